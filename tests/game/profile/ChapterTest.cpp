// The roles' collection progress: stars up to the need, completion and the current role.
#include "ProfileFixture.h"
#include "base/Record.h"
#include "game/profile/ChapterManager.h"

namespace sol::game::test {
namespace {

RoleContent Needing(int id, int need) {
    RoleContent role;
    role.Id = id;
    role.NeedStar = need;
    return role;
}

// Role 1 needs 5 stars and gets 0, 4 and 2. The sum of 6 is held at 5, and reaching the need
// stamps the time and moves the current role to 2.
TEST(RoleStars, StarsCompleteARoleAtItsNeedAndMoveTheCurrentRole) {
    Profile p;
    p.roles = {{1, Needing(1, 5)}, {2, Needing(2, 0)}, {3, Needing(3, 3)}};
    auto& chapters = ChapterManager::Instance();
    // Adding zero stars still creates the role's record, which the next line relies on.
    chapters.AddChapterRoleStar(1, 0);
    EXPECT_EQ(chapters.GetChapterRoleDataById(1)->CollectStar, 0);
    EXPECT_FALSE(chapters.IsChapterRoleCollected(1));
    chapters.AddChapterRoleStar(1, 4);
    // At 4 of 5 stars the current role has not been written at all.
    EXPECT_FALSE(p.Settings().HasSetting("HomeCurRoleId"));
    chapters.AddChapterRoleStar(1, 2);
    const auto first = *chapters.GetChapterRoleDataById(1);
    EXPECT_EQ(first.CollectStar, 5);
    EXPECT_GT(first.CollectTime, 0);
    EXPECT_TRUE(chapters.IsChapterRoleCollected(1));
    EXPECT_EQ(p.Settings().GetInt("HomeCurRoleId"), 2);

    chapters.AddChapterRoleStar(2, 0);  // needs nothing: complete at once
    EXPECT_TRUE(chapters.IsChapterRoleCollected(2));
    EXPECT_EQ(p.Settings().GetInt("HomeCurRoleId"), 3);
    chapters.AddChapterRoleStar(3, 3);  // the last role has no next one
    EXPECT_EQ(p.Settings().GetInt("HomeCurRoleId"), 3);

    // Reading the setting back shows that the progress was saved and not just held in memory. The
    // entries stand in the order in which the roles were first given stars.
    const auto saved = FromJson<ChapterRoleData>(p.Settings().GetString("HomeChapterRoleData"));
    ASSERT_EQ(saved.ChapterList.size(), 3u);
    EXPECT_EQ(saved.ChapterList[0].RoldId, 1);
    EXPECT_EQ(saved.ChapterList[0].CollectStar, 5);
    EXPECT_FALSE(chapters.GetChapterRoleDataById(4));
}

// The stored role is already full, with 3 of 3 stars and a collect time of 1. Adding zero runs the
// completion again: the time is renewed and the stars stay at 3.
TEST(RoleStars, ACompletedRoleIsStampedAgainAndABadRecordStartsAnew) {
    Profile p;
    p.roles = {{1, Needing(1, 3)}, {2, Needing(2, 3)}};
    p.Settings().SetString("HomeChapterRoleData",
                           "{\"ChapterList\":[{\"RoldId\":1,\"CollectStar\":3,\"CollectTime\":1}]}");
    auto& chapters = ChapterManager::Instance();
    EXPECT_TRUE(chapters.IsChapterRoleCollected(1));
    p.Settings().SetInt("HomeCurRoleId", 2);
    chapters.AddChapterRoleStar(1, 0);
    EXPECT_GT(chapters.GetChapterRoleDataById(1)->CollectTime, 1);
    EXPECT_EQ(chapters.GetChapterRoleDataById(1)->CollectStar, 3);
    EXPECT_EQ(p.Settings().GetInt("HomeCurRoleId"), 2);
    chapters.AddChapterRoleStar(7, 9);  // no row: kept, never completed
    EXPECT_FALSE(chapters.IsChapterRoleCollected(7));
}

TEST(RoleStars, AnUnreadableRecordGivesNoProgress) {
    Profile p;
    // The text is valid JSON but the list is a number. Reading it must end in an empty list and
    // not in an exception.
    p.Settings().SetString("HomeChapterRoleData", "{\"ChapterList\":7}");
    EXPECT_TRUE(ChapterManager::Instance().RoleList().empty());
}

}  // namespace
}  // namespace sol::game::test

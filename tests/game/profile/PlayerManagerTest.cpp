// The player profile: the first and later starts, the wallet and counters, the content
// variant of roles, the offered gifts and the lottery draw.
#include <climits>

#include "ProfileFixture.h"
#include "base/Record.h"
#include "framework/core/QXNotification.h"
#include "framework/util/QXTimeUtils.h"
#include "game/profile/PlayerData.h"

namespace sol::game::test {
namespace {

// Parses the saved text, so expectations on it prove that a change was written and not merely held
// by the manager.
PlayerData Stored(Profile& p) { return FromJson<PlayerData>(p.Settings().GetString("PlayerInfo")); }

// With no saved record the manager starts from the new player's values and writes them at once.
TEST(PlayerStart, AFirstStartMakesAndWritesTheNewProfile) {
    Profile p(DateTime(2025, 3, 5, 10, 7, 9));
    auto& player = p.Player();
    EXPECT_EQ(player.MagicWandCount(), 2);
    EXPECT_EQ(player.RefreshWandCount(), 2);
    EXPECT_EQ(player.Gold(), 0);
    EXPECT_EQ(player.Difficult(), 1);
    EXPECT_EQ(player.LoginTimes(), 1);
    EXPECT_EQ(player.GamePlayType(), 1);
    EXPECT_EQ(player.CurPassGameId(), 0);
    // There is no earlier login to compare with, so the first start counts as not logged in today
    // and one day apart.
    EXPECT_FALSE(player.HasLoginToday());
    EXPECT_EQ(player.GetLoginDateDiff(), 1);
    const PlayerData saved = Stored(p);
    EXPECT_EQ(saved.LoginTime, DateTime(2025, 3, 5, 10, 7, 9).ToUnixMilliseconds());
    // The parts of this date are joined without leading zeros.
    EXPECT_EQ(saved.LastTimeRoulette, "2025|3|5|10|7|9");
    EXPECT_EQ(saved.MagicWandCount, 2);
    const std::string text = p.Settings().GetString("PlayerInfo");
    // rfind with position 0 can match at the very start alone, so this fixes the order of the
    // first fields in the saved text.
    EXPECT_EQ(text.rfind("{\"MagicWandCount\":2,\"RefreshWandCount\":2,\"Exp\":0,\"DealTime\":0", 0), 0u) << text;
}

// Days are compared as local calendar dates, not as spans of 24 hours. In the third case 18:00 on
// the 4th and 17:00 on the 5th are less than a day apart and still count as 1. The last case spans
// 32 days, yet the login count rises just once, from 4 to 5.
TEST(PlayerStart, LoginDaysCountLocalDaysOnce) {
    // The zone is UTC+8: 20:00 UTC on the 4th is already the 5th on the device.
    struct Case {
        DateTime previous, now;
        int loginTimes, dateDiff;
        bool today;
    } cases[] = {
        {DateTime(2025, 3, 5, 1, 0, 0), DateTime(2025, 3, 5, 9, 0, 0), 4, 0, true},
        {DateTime(2025, 3, 4, 20, 0, 0), DateTime(2025, 3, 5, 9, 0, 0), 4, 0, true},
        {DateTime(2025, 3, 4, 10, 0, 0), DateTime(2025, 3, 5, 9, 0, 0), 5, 1, false},
        {DateTime(2025, 2, 1, 10, 0, 0), DateTime(2025, 3, 5, 9, 0, 0), 5, 32, false},
    };
    for (const auto& c : cases) {
        // Names the failing case by its expected numbers: 532 is five logins and 32 days.
        SCOPED_TRACE(c.loginTimes * 100 + c.dateDiff);
        // Each case runs in a child process, so the state of one start cannot reach the next. An
        // expectation that fails in the child would not count in the parent, so the outcome
        // travels as the exit code.
        EXPECT_EXIT(
            {
                Profile p(c.now, 8);
                PlayerData before;
                before.LoginTime = c.previous.ToUnixMilliseconds();
                before.LoginTimes = 4;
                before.Gold = 77;
                p.Settings().SetString("PlayerInfo", ToJson(before));
                auto& player = p.Player();
                const PlayerData saved = Stored(p);
                const bool ok = player.LoginTimes() == c.loginTimes && player.GetLoginDateDiff() == c.dateDiff &&
                                player.HasLoginToday() == c.today && saved.LastLoginTime == before.LoginTime &&
                                saved.LoginTime == c.now.ToUnixMilliseconds() && saved.Gold == 77;
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Both records are cut off or malformed. The start must go on with a new profile and an empty gift
// list, and the profile is written back so that the next start can read it.
TEST(PlayerStart, AnUnreadableRecordStartsAnewAndIsRewritten) {
    Profile p;
    p.Settings().SetString("PlayerInfo", "{\"Gold\":\"lots\"");
    p.Settings().SetString("DrawGiftIdList", "[broken");
    auto& player = p.Player();
    EXPECT_EQ(player.Gold(), 0);
    EXPECT_EQ(player.MagicWandCount(), 2);
    EXPECT_EQ(player.GetDrawGiftCacheDataCount(), 0);
    EXPECT_EQ(Stored(p).MagicWandCount, 2);
}

// Taking 500 from 300 gives 0 and not -200. Adding INT_MAX twice stays at INT_MAX, so the sum must
// not be formed in a plain int, where it would overflow.
TEST(Wallet, GoldAndWandsStayInRangeAndRefusalsWriteNothing) {
    Profile p;
    auto& player = p.Player();
    player.AddGold(300);
    player.AddGold(-500);
    EXPECT_EQ(player.Gold(), 0);
    player.AddGold(INT_MAX);
    player.AddGold(INT_MAX);
    EXPECT_EQ(player.Gold(), INT_MAX);
    EXPECT_EQ(Stored(p).Gold, INT_MAX);

    player.AddBoxStar(3);
    player.AddBoxStar(-9);
    EXPECT_EQ(player.BoxStar(), 0);

    // A new player has two wands of each kind. Spending both succeeds, and one more is refused.
    EXPECT_TRUE(player.MinusMagicWandCount(2));
    const std::string before = p.Settings().GetString("PlayerInfo");
    EXPECT_FALSE(player.MinusMagicWandCount(1));
    // Three are asked for and two are there: the refusal takes none instead of the two. The saved
    // text must also stay the same.
    EXPECT_FALSE(player.MinusRefreshWandCount(3));
    EXPECT_EQ(p.Settings().GetString("PlayerInfo"), before);
    EXPECT_EQ(player.RefreshWandCount(), 2);
    EXPECT_TRUE(player.MinusRefreshWandCount(2));
    EXPECT_EQ(Stored(p).RefreshWandCount, 0);
}

// An award is a type and a count joined by a colon: 1 is gold, 2 magic wands, 3 refresh wands. An
// unknown type, a missing count, a count that is no number and a third part are skipped, and the
// valid entry after them still counts. Refresh wands go from 2 to 6 by the last one.
TEST(Wallet, AwardsGrantKnownTypesAndSkipTheRest) {
    Profile p;
    auto& player = p.Player();
    player.AddAward({"1:100", "2:1", "9:5", "3", "3:x", "1:2:3", "3:4"});
    EXPECT_EQ(player.Gold(), 100);
    EXPECT_EQ(player.MagicWandCount(), 3);
    EXPECT_EQ(player.RefreshWandCount(), 6);
    EXPECT_EQ(Stored(p).Gold, 100);
}

// The difficulty runs from 1 to 50, so a decrease at 1 and sixty increases both stop at a bound.
TEST(Counters, DifficultyStaysWithinItsBoundsAndItsLimitsAreStrict) {
    Profile p;
    auto& player = p.Player();
    player.TryToMinusDifficult(500, 500);
    EXPECT_EQ(player.Difficult(), 1);
    for (int i = 0; i < 60; ++i)
        player.AddDifficult();
    EXPECT_EQ(player.Difficult(), 50);
    EXPECT_EQ(Stored(p).Difficult, 50);
    // Exactly 180 and 60 do not lower it. Going past either limit is enough: 180.5 with 0 gives
    // 49, then 0 with 61 gives 48.
    player.TryToMinusDifficult(180, 60);
    EXPECT_EQ(player.Difficult(), 50);
    player.TryToMinusDifficult(180.5f, 0);
    player.TryToMinusDifficult(0, 61);
    EXPECT_EQ(player.Difficult(), 48);
    EXPECT_EQ(Stored(p).Difficult, 48);
}

// The zone is UTC+8, and the three deals fall on the same UTC date. On the device the last one is
// at 00:30 on the 6th, so a comparison of UTC days would miss the new day.
TEST(Counters, TheFirstWinOfALocalDayIsMarked) {
    Profile p(DateTime(2025, 3, 5, 10, 0, 0), 8);
    auto& player = p.Player();
    player.MarkDeal();
    EXPECT_TRUE(player.DayFirstWin());
    EXPECT_TRUE(player.HasDealToday());
    p.SetNow(DateTime(2025, 3, 5, 15, 0, 0));  // 23:00 on the device
    player.MarkDeal();
    EXPECT_FALSE(player.DayFirstWin());
    p.SetNow(DateTime(2025, 3, 5, 16, 30, 0));  // past midnight on the device
    // Moving the clock alone ends the day. The deal time is renewed by the next MarkDeal.
    EXPECT_FALSE(player.HasDealToday());
    player.MarkDeal();
    EXPECT_TRUE(player.DayFirstWin());
    EXPECT_EQ(Stored(p).DealTime, DateTime(2025, 3, 5, 16, 30, 0).ToUnixMilliseconds());

    player.AddGamePlayNum();
    player.AddGamePlayNum();
    EXPECT_EQ(Stored(p).TotalGamePlay, 2);
    player.ClearGamePlayNum();
    EXPECT_EQ(player.TotalGamePlay(), 0);
}

// At most ten timed spins are held, so the second grant of 7 adds 3, and the event carries the
// amount really added.
TEST(Counters, TimedSpinsAreCappedAndSpentFirst) {
    Profile p;
    auto& player = p.Player();
    std::vector<int> added;
    // Subscribed before the first grant so that no event is missed. The address of the local list
    // serves as the handler's owner.
    p.events.Subscribe(10001, EventHandler::Named(&added, "spins", [&](const void*, GameEventArgs& e) {
                           added.push_back(static_cast<QXEventArgs&>(e).UserData().AsInt());
                       }));
    player.AddRouletteNum(0, 7);
    player.AddRouletteNum(0, 7);
    // The queued events are delivered here, so the list is complete before it is compared.
    p.events.Update();
    EXPECT_EQ(added, (std::vector<int>{7, 3}));
    EXPECT_EQ(player.TimeRouletteUseNum(), 10);
    player.ReduceRouletteNum(4);
    EXPECT_EQ(player.TimeRouletteUseNum(), 6);
    // Six timed spins cover part of the 8. The remaining two come off the other counter, which
    // goes from 0 to -2.
    player.ReduceRouletteNum(8);
    EXPECT_EQ(player.TimeRouletteUseNum(), 0);
    EXPECT_EQ(player.RouletteNum(), -2);
    EXPECT_EQ(Stored(p).RouletteUseNum, -2);
}

// ---- Content variant.

RoleContent Role(int id, int bLevelType) {
    RoleContent role;
    role.Id = id;
    role.BLevelType = bLevelType;
    // The columns differ by their letter, so a returned name shows which one was chosen. The tests
    // below see b for an ordinary player in the Europe and America region and d for a B player.
    const char* columns[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        role.PhotoPic[i] = std::string("photo_") + columns[i];
        role.BgPic[i] = std::string("bg_") + columns[i];
        role.ResGroupName[i] = std::string("Group") + columns[i];
    }
    return role;
}

// The listed Asian languages map to one region, and the two European ones tried here to the other.
TEST(Variant, TheRegionFollowsTheDeviceLanguage) {
    EXPECT_EQ(PlayerManager::RegionOf(Language::Korean), SystemLanguagePic::Asia);
    EXPECT_EQ(PlayerManager::RegionOf(Language::ChineseTraditional), SystemLanguagePic::Asia);
    EXPECT_EQ(PlayerManager::RegionOf(Language::Indonesian), SystemLanguagePic::Asia);
    EXPECT_EQ(PlayerManager::RegionOf(Language::Japanese), SystemLanguagePic::Asia);
    EXPECT_EQ(PlayerManager::RegionOf(Language::PortuguesePortugal), SystemLanguagePic::EuropeAmerica);
    EXPECT_EQ(PlayerManager::RegionOf(Language::English), SystemLanguagePic::EuropeAmerica);
}

// Organic and an empty attribution leave an ordinary player, while another campaign name makes a B
// player. The empty text also undoes an earlier campaign.
TEST(Variant, AttributionAndDeepLinksMakeBPlayers) {
    Profile p;
    p.roles[1] = Role(1, 1);
    auto& player = p.Player();
    EXPECT_EQ(player.GetDownLoadResourceGroup(1), "Groupb");  // no localization: Europe and America
    player.SingularAttributionConfig("Organic");
    EXPECT_FALSE(player.IsB());
    player.SingularAttributionConfig("campaign-7");
    EXPECT_TRUE(player.IsB());
    EXPECT_EQ(player.GetSmallPhotoName(1), "photo_d");
    player.SingularAttributionConfig("");
    EXPECT_FALSE(player.IsB());
    // The deep link counts whatever its text is. It makes a B player although the attribution is
    // empty, and the flag is saved for later starts.
    player.AppFromDeepLink("ignored");
    EXPECT_TRUE(player.IsB());
    EXPECT_TRUE(p.Settings().GetBool("DeepLink"));
}

// The roles cover the four kinds of B content, 0 to 3, with a second role of kind 3 to stand ahead
// of the current one.
TEST(Variant, PathsFollowTheColumnAndTheBContentKind) {
    Profile p;
    p.Settings().SetInt("HomeCurRoleId", 3);
    p.roles[1] = Role(1, 1);
    p.roles[2] = Role(2, 2);
    p.roles[3] = Role(3, 3);
    p.roles[4] = Role(4, 3);
    p.roles[5] = Role(5, 0);
    auto& player = p.Player();
    const std::string photo = "Assets/GameMain/QXResources/Modules/Common/SpritesPhoto/";
    const std::string bg = "Assets/GameMain/QXResources/Modules/Common/SpritesBg/";
    EXPECT_EQ(player.GetSmallPhotoBg(5), photo + "photo_b.jpg");
    // An ordinary player gets the plain picture, and the suffix passed in is ignored.
    EXPECT_EQ(player.GetPicBg(2, "_a"), bg + "bg_b.jpg");
    p.Settings().SetBool("DeepLink", true);
    player.AppFromDeepLink("");
    EXPECT_EQ(player.GetSmallPhotoBg(1), photo + "photo_d.jpg");
    EXPECT_EQ(player.GetSmallPhotoBg(2), photo + "photo_d.jpg");
    // Kind 2 has a video as its background, while its small photo remains a picture.
    EXPECT_EQ(player.GetPicBg(2, ""), bg + "bg_d_video.bytes");
    // Kind 3 is the one where the caller's suffix becomes part of the file name.
    EXPECT_EQ(player.GetPicBg(3, "_b"), bg + "bg_d_b.jpg");
    EXPECT_EQ(player.GetSmallPhotoBg(3), photo + "photo_d_a.jpg");  // the current role
    EXPECT_EQ(player.GetSmallPhotoBg(4), photo + "photo_d_a.jpg");  // ahead
    // Moving the current role to 4 puts role 3 behind it, so its photo changes from the _a to the
    // _c picture.
    p.Settings().SetInt("HomeCurRoleId", 4);
    EXPECT_EQ(player.GetSmallPhotoBg(3), photo + "photo_d_c.jpg");  // collected
    // Kind 0 has no B content, so a B player gets an empty path for the role that gave photo_b
    // before. An id without a row gives the same.
    EXPECT_EQ(player.GetSmallPhotoBg(5), "");
    EXPECT_EQ(player.GetPicBg(5, ""), "");
    EXPECT_EQ(player.GetSmallPhotoBg(99), "");
}

// ---- Gifts.

GiftContent Gift(int id, int type, int ab, int sell, int theme = 1) {
    // The picture, background and group names are built from the id, so an expected path can be
    // read off the gift: 600001 has p600001, b600001 and G600001.
    return {id, type, ab, sell, theme, "p" + std::to_string(id), "b" + std::to_string(id), "G" + std::to_string(id)};
}

// Keeps the order of the rows, so the comparisons check the order of the offer as well.
std::vector<int> Ids(const std::vector<const GiftContent*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows)
        ids.push_back(row->Id);
    return ids;
}

// A gift is offered by type, then by audience (1 for ordinary players, 2 for B players) and by
// sell level. Type 3 appears for an ordinary player although its row is marked 2, so the audience
// does not hold it back.
TEST(Gifts, TheOfferFollowsAudienceSellLevelAndTheFourthLockEntry) {
    Profile p;
    p.gifts = {Gift(600001, 1, 1, 0), Gift(600002, 1, 2, 0), Gift(600003, 1, 1, 2), Gift(600004, 2, 1, 1),
               Gift(600005, 3, 2, 0)};
    auto& player = p.Player();
    EXPECT_EQ(Ids(player.GetDrawGiftCfDataList(1)), (std::vector<int>{600001}));
    EXPECT_EQ(Ids(player.GetDrawGiftCfDataList(2)), (std::vector<int>{600004}));
    EXPECT_EQ(Ids(player.GetDrawGiftCfDataList(3)), (std::vector<int>{600005}));
    EXPECT_TRUE(player.GetDrawGiftCfDataList(4).empty());
    // Role 16 reaches the fourth lock entry, which opens the B pictures to an ordinary player too.
    p.Settings().SetInt("HomeCurRoleId", 16);
    EXPECT_EQ(Ids(player.GetDrawGiftCfDataList(1)), (std::vector<int>{600001, 600002}));
    EXPECT_TRUE(player.isInDrawGiftCfList(1, 600002));
    // The list has three entries, so the wider pool is closed again at the same role. The raised
    // sell level 2 brings in 600003.
    p.giftSettings = GiftOfferSettings{2, "5,8,12"};  // too short to open the wider pool
    EXPECT_EQ(Ids(player.GetDrawGiftCfDataList(1)), (std::vector<int>{600001, 600003}));
    p.giftSettings.reset();  // not received yet: sell level 0 only
    EXPECT_TRUE(player.GetDrawGiftCfDataList(2).empty());
    // A B player is offered the rows for audience 2 alone. The fourth entry is back and reached,
    // yet it does not add the ordinary pictures.
    player.AppFromDeepLink("");
    p.giftSettings = GiftOfferSettings{1, "5,8,12,16"};
    EXPECT_EQ(Ids(player.GetDrawGiftCfDataList(1)), (std::vector<int>{600002}));
}

// Drawing 600002 twice keeps one entry at its first place. Adding changes memory only, and the
// setting appears with SaveDrawCacheData.
TEST(Gifts, DrawnGiftsAreListedOnceAndSavedByName) {
    Profile p;
    p.gifts = {Gift(600001, 1, 1, 0, 1), Gift(600002, 1, 2, 0, 1), Gift(600004, 2, 1, 0, 3)};
    auto& player = p.Player();
    player.AddDrawGiftCacheData(600002);
    player.AddDrawGiftCacheData(600001);
    player.AddDrawGiftCacheData(600002);
    player.AddDrawGiftCacheData(600004);
    EXPECT_FALSE(p.Settings().HasSetting("DrawGiftIdList"));
    player.SaveDrawCacheData();
    player.SetGiftPlayedById(600001);
    // This id is within the gift range but was not drawn, so marking it adds no entry.
    player.SetGiftPlayedById(612345);
    EXPECT_EQ(p.Settings().GetString("DrawGiftIdList"),
              "{\"GiftList\":[{\"Id\":600002,\"isPlayed\":false},{\"Id\":600001,\"isPlayed\":true},"
              "{\"Id\":600004,\"isPlayed\":false}]}");
    EXPECT_EQ(player.GetDrawGiftCacheDataCount(), 3);
    ASSERT_EQ(player.GetDrawGiftCacheDataList(1).size(), 1u);  // 600002 is for B players
    EXPECT_EQ(player.GetDrawGiftCacheDataList(1)[0].Id, 600001);
    // The lookup by type and theme does not filter by audience, so 600002 is counted here although
    // the list above leaves it out.
    EXPECT_EQ(player.GetDrawGiftCacheDataListByTypeAndThemeId(1, 1).size(), 2u);
    EXPECT_EQ(player.GetDrawGiftCacheDataListByTypeAndThemeId(2, 3).size(), 1u);
    EXPECT_FALSE(player.GetDrawGiftCacheDataById(600005));
    EXPECT_TRUE(player.GetDrawGiftCacheDataById(600001)->isPlayed);
    EXPECT_EQ(player.GetGiftBgResPath(600001), "Assets/GameMain/QXResources/Modules/Common/SpritesGift/Bg/b600001.jpg");
    // Type 2 gifts have a video as background, in another folder and with another extension, but
    // their small photo is a jpg like the rest.
    EXPECT_EQ(player.GetGiftBgResPath(600004),
              "Assets/GameMain/QXResources/Modules/Common/SpritesGift/Video/b600004.bytes");
    EXPECT_EQ(player.GetGiftSmallPhotoResPath(600004),
              "Assets/GameMain/QXResources/Modules/Common/SpritesGift/Photo/p600004.jpg");
    EXPECT_EQ(player.GetGiftDownLoadResourceGroup(600004), "G600004");
    EXPECT_EQ(player.GetGiftBgResPath(700000), "");
    // Both ends of the range 600000 to 899999 belong to it.
    EXPECT_TRUE(PlayerManager::IsGiftLevel(600000) && PlayerManager::IsGiftLevel(899999));
    EXPECT_FALSE(PlayerManager::IsGiftLevel(599999) || PlayerManager::IsGiftLevel(900000));
}

// A draw picks from gifts that are offered, of the asked type, in download state 3 and not yet
// drawn. The role entry and the type 2 gift are there to be left out.
TEST(Lottery, ADrawTakesDownloadedUndrawnGiftsOfItsTypeWithoutRepeats) {
    Profile p;
    for (int i = 1; i <= 9; ++i)
        p.gifts.push_back(Gift(600000 + i, 1, 1, 0));
    p.gifts.push_back(Gift(600010, 2, 1, 0));
    auto& player = p.Player();
    for (int i = 1; i <= 9; ++i)
        player.AddDownLoadCacheData({"G" + std::to_string(600000 + i), 600000 + i, 3});
    player.AddDownLoadCacheData({"G600010", 600010, 3});
    player.AddDownLoadCacheData({"Role01", 1, 3});
    // The second entry for the group replaces the first, which leaves eight drawable gifts of type
    // 1.
    player.AddDownLoadCacheData({"G600009", 600009, 4});  // failed again: not drawable

    // Ten are asked for and eight exist. The result is false, but the eight found are still
    // available through the id list.
    EXPECT_FALSE(player.GetRandomDarwLotteryNotGet(1, 10));
    EXPECT_EQ(player.GetShowDarwLotteryIds().size(), 8u);
    EXPECT_EQ(player.GetDrawGiftCacheDataCount(), 0);  // the draw records nothing

    player.AddDrawGiftCacheData(600001);
    // With 600001 drawn, exactly seven remain. Asking for seven must return them all, so the
    // expected set is fixed in spite of the random choice.
    ASSERT_TRUE(player.GetRandomDarwLotteryNotGet(1, 7));
    std::vector<int> ids = player.GetShowDarwLotteryIds();
    // The draw order is not fixed, so the ids are sorted before they are compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{600002, 600003, 600004, 600005, 600006, 600007, 600008}));
    player.ClearShowDarwLotteryIdList();
    EXPECT_TRUE(player.GetShowDarwLotteryIds().empty());
    ASSERT_TRUE(player.GetRandomDarwLotteryNotGet(2, 1));
    EXPECT_EQ(player.GetShowDarwLotteryIds(), (std::vector<int>{600010}));
}

// The download list starts empty, and the draw itself finds the files. 600002 has no local file,
// and 600003 has one but is meant for B players, so 600001 remains.
TEST(Lottery, GiftsWhoseFilesAreLocalBecomeDrawable) {
    Profile p;
    p.gifts = {Gift(600001, 1, 1, 0), Gift(600002, 1, 1, 0), Gift(600003, 1, 2, 0)};
    p.localAssets = {"Assets/GameMain/QXResources/Modules/Common/SpritesGift/Bg/b600001.jpg",
                     "Assets/GameMain/QXResources/Modules/Common/SpritesGift/Bg/b600003.jpg"};
    auto& player = p.Player();
    EXPECT_TRUE(player.DownLoadCacheList().empty());  // nothing is seeded at start
    ASSERT_TRUE(player.GetRandomDarwLotteryNotGet(1, 1));
    EXPECT_EQ(player.GetShowDarwLotteryIds(), (std::vector<int>{600001}));
    // Only the offered gift with local files is recorded; the B picture is not offered.
    ASSERT_EQ(player.DownLoadCacheList().size(), 1u);
    // The found gift is entered in state 3, the same as a finished download, and the list is saved
    // with its group and id.
    EXPECT_EQ(player.GetDownLoadCacheData("G600001")->state, 3);
    EXPECT_NE(p.Settings().GetString("DownLoadCacheDataList").find("\"resGroup\":\"G600001\",\"roldId\":600001"),
              std::string::npos);
}

TEST(Lottery, TheShippedPicturesOfferElevenToAnAPlayer) {
    Profile p;
    for (const auto& cells : ReadTableRows("GiftInfo.txt")) {
        // Checked before the cells are indexed, since the last one read is number 9.
        ASSERT_GE(cells.size(), 10u);
        // Cells 0 and 2 of a row are not used. The others fill the gift in the order of its
        // fields: id, type, audience, sell level, theme and the three names.
        p.gifts.push_back({std::stoi(cells[1]), std::stoi(cells[3]), std::stoi(cells[4]), std::stoi(cells[5]),
                           std::stoi(cells[6]), cells[7], cells[8], cells[9]});
    }
    auto& player = p.Player();
    // Role 4 is below the fourth lock entry, so the counts are those of the ordinary pool.
    p.Settings().SetInt("HomeCurRoleId", 4);
    EXPECT_EQ(player.GetDrawGiftCfDataList(1).size(), 11u);
    EXPECT_EQ(player.GetDrawGiftCfDataList(2).size(), 11u);
    EXPECT_EQ(player.GetDrawGiftCfDataList(3).size(), 11u);
}

}  // namespace
}  // namespace sol::game::test

// The board in a window, played by pointer events: what the match record holds once cards have
// settled, the magic picture's flight from a dialog onto its card, and the word to the guide.
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/scene/Object.h"
#include "framework/core/QXNotification.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "rules/Ids.h"

namespace sol::game::test {
namespace {

using nlohmann::json;

// A key that was never written gives a null value here; json::parse would throw on the empty text.
json Stored(std::string_view key) {
    const std::string text = MatchSettings().GetString(key, "");
    return text.empty() ? json() : json::parse(text);
}

/// The card ids of one pile in the stored snapshot, bottom first.
std::vector<int> SnapshotPile(int pileId) {
    std::vector<int> ids;
    // The named copy keeps the parsed document alive for the whole loop, because the range refers
    // into it. Since it is const, a lookup can't add a missing key, so a snapshot must already be
    // stored when this is called: on a null document the lookup throws.
    const json stored = Stored("DataInMatch");
    for (const auto& group : stored["private_ad"])
        if (group["id"] == pileId)
            for (const auto& entry : group["dataCardResumes"])
                ids.push_back(entry["id"]);
    // A pile id that the snapshot doesn't list gives the same empty result as a pile without
    // cards.
    return ids;
}

json LastStep() {
    // Indexing the unnamed, non-const result turns a null document into an object with a null
    // entry. With no steps stored the list therefore counts as empty and the caller gets null, not
    // an exception.
    const json steps = Stored("ClickCard")["dataCardResumes"];
    return steps.empty() ? json() : steps.back();
}

TEST_F(ScreenTest, EverySettledCardWritesTheStepsThePilesAndTheScore) {
    Open(DealW());
    EXPECT_EQ(MatchSettings().GetString("DataInMatch", ""), "") << "the deal's own flights are not recorded";

    // The Ace of Hearts goes up from the first column.
    Tap(14);
    Settle();
    const int foundation = PileOf(14);
    ASSERT_TRUE(rules::IsFoundationId(foundation));
    // The whole object is compared, so a missing or additional field fails the test, while the
    // order of the fields doesn't matter.
    EXPECT_EQ(LastStep(), (json{{"id", 14},
                                {"bestPlaceId", foundation},
                                {"parentID", -105},
                                {"isOpen", true},
                                {"isSkill", false},
                                {"type", 0}}));
    EXPECT_EQ(SnapshotPile(foundation), std::vector<int>{14});
    EXPECT_EQ(SnapshotPile(rules::COMMUNITY_PIVOT_IDS[0]), std::vector<int>{});
    auto& board = GameDataManager::Instance();
    // The reference reads the live counters, so this check and the later ones compare the stored
    // status with the count at that moment and need no fixed number.
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["move"], board.Moves);
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["score"], board.Score);

    // A draw from the stock lands on the waste.
    TapStock();
    Settle();
    EXPECT_EQ(LastStep()["id"], -99);
    EXPECT_EQ(LastStep()["parentID"], 1);
    EXPECT_EQ(SnapshotPile(rules::WASTE_HOLDER), Pile(rules::WASTE_HOLDER));
    // The stock is compared by size alone, the waste above it card by card.
    EXPECT_EQ(SnapshotPile(rules::DECK_PIVOT).size(), Pile(rules::DECK_PIVOT).size());
    EXPECT_EQ(Stored("ClickCard")["dataCardResumes"].size(), 2u);
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["move"], board.Moves);

    // Undone, the draw's step goes and the card lies on the stock again.
    c.OnUndoPressed();
    Settle();
    EXPECT_EQ(Stored("ClickCard")["dataCardResumes"].size(), 1u);
    EXPECT_EQ(SnapshotPile(rules::WASTE_HOLDER), std::vector<int>{});
    // An undo counts as a move of its own, so the status has to be stored again here although the
    // step list got shorter.
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["move"], board.Moves);
}

TEST_F(ScreenTest, TheMagicPictureWaitsFliesOntoItsCardAndHidesAndANewFlightCancelsTheOld) {
    Open(DealW());
    Object& picture = form->At("Center/SafeArea/Effect/ImageMagic");
    EXPECT_FALSE(picture.ActiveSelf());
    const Vec3 from = table->CardObject(52)->WorldPosition() + Vec3{0, 300, 0};
    CardItem& card = *table->Item(40);
    const Vec3 target = screen->WandArtPosition(card);
    // Only x and y are compared, to within one unit; a difference in depth is ignored.
    auto near = [](Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1; };
    constexpr int kFps = 60;
    int first = 0, second = 0;

    screen->FlyMagic(from, 40, [&] { ++first; });
    // 24 frames, or 0.4 s, is still inside the first flight's wait. Were the second call to leave
    // that flight running, the picture would set off 6 frames later and fail the next position
    // check.
    Step(kFps * 4 / 10);
    EXPECT_TRUE(picture.ActiveSelf());
    EXPECT_TRUE(near(picture.WorldPosition(), from)) << "it waits where the dialog showed it";

    // A second flight starts over; the first one's hand-over never comes.
    screen->FlyMagic(from, 40, [&] { ++second; });
    // Counted from the second call, the checks fall at frames 27 and 33 around the start at 30, at
    // 63 just after the landing at 60, and at 87 and 93 around the hiding at 90. The margin of
    // three frames absorbs rounding in the summed frame times.
    Step(kFps / 2 - 3);
    EXPECT_TRUE(near(picture.WorldPosition(), from)) << "half a second of waiting";
    Step(6);
    EXPECT_FALSE(near(picture.WorldPosition(), from)) << "then it moves";
    Step(kFps / 4 - 6);
    Picture("magic-flight-halfway");
    Step(kFps / 4 + 6);
    EXPECT_TRUE(near(picture.WorldPosition(), target)) << "half a second later it is over the card";
    Picture("magic-flight-landed");
    const float scale = picture.WorldScale().y;
    EXPECT_NEAR(scale, form->At("Center/SafeArea/EffSpin").WorldScale().y, 1e-3f) << "at the wand's size";
    Step(kFps / 2 - 6);
    EXPECT_TRUE(picture.ActiveSelf());
    EXPECT_EQ(second, 0);
    Step(6);
    EXPECT_FALSE(picture.ActiveSelf()) << "it hides a second and a half after its start";
    EXPECT_EQ(second, 1);
    Step(kFps);
    // The extra second takes the run well past the time when the first flight would have ended, so
    // a late hand-over would be counted.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ScreenTest, UnderGuidanceTheHintAndUndoButtonsHideTheGuidesFinger) {
    Open(DealW());
    std::vector<std::string> heard;
    // The handler writes into a local list, so it has to be removed before the test returns. The
    // cast to a reference throws if an event of another type arrives.
    auto guide = EventHandler::Named(this, "guide", [&](const void*, GameEventArgs& e) {
        heard.push_back(dynamic_cast<QXEventArgs&>(e).EventType());
    });
    QXNotification::AddNotification(Constant::Notification::EID_GUIDE_UI, guide);
    screen->Board().OnBtnHint();
    Step(2);
    EXPECT_TRUE(heard.empty()) << "no guide, no word to it";
    c.IsGuiding = true;
    screen->Board().OnBtnHint();
    Settle();
    screen->Board().OnBtnUndo();
    Step(2);
    c.IsGuiding = false;
    QXNotification::RemoveNotification(Constant::Notification::EID_GUIDE_UI, guide);
    // One word comes from the hint and one from the undo; the hint pressed before guiding began
    // adds none.
    EXPECT_EQ(heard, (std::vector<std::string>{"GuideFingerHide", "GuideFingerHide"}));
}

}  // namespace
}  // namespace sol::game::test

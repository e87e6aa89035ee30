// The table's automatic play on the real screen, stepped frame by frame on the fixed 1/60 s
// clock: when auto-collect taps, when the sweep sends each card up, and how long a met task
// holds both behind the screen's input mask.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "ScreenFixture.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "game/cards/dance/DanceIniter.h"
#include "game/cards/dance/DanceManager.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/SettingsStore.h"
#include "rules/Ids.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game::test {
namespace {

/// Deal A with two cards traded places.
std::string DealASwapped(int a, int b) {
    std::string text;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        text += (id > 1 ? "," : "") + std::to_string(id == a ? b : id == b ? a : id);
    return text;
}

class AutoCollectScreen : public ScreenTest {
protected:
    AutoCollectScreen() : ScreenTest({.autoCollect = true}) {}
};

TEST_F(AutoCollectScreen, AnUncoveredTwoGoesUpAFifthOfASecondAfterTheTapAndTheRoutineThenEnds) {
    // Column 2 holds the Three of Spades face down under the Two: the Ace's tap lets the Two
    // go up by itself, and the Three it uncovers is not safe (no red Two is up).
    Open(DealASwapped(2, 3));
    ASSERT_EQ(Pile(rules::COMMUNITY_PIVOT_IDS[1]).back(), 2);
    const int moves = GameDataManager::Instance().Moves;
    driver->TapAt(PixelOf(1));
    ASSERT_TRUE(rules::IsFoundationId(PileOf(1))) << "the tap moved the Ace on its release";
    int frames = 0;
    while (frames < 60 && !rules::IsFoundationId(PileOf(2))) {
        Step();
        ++frames;
    }
    // 0.2 s after the tap that started the routine: 12 frames, or 13 where the game clock,
    // summed in floats, falls a trace short of the wait.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    EXPECT_EQ(GameDataManager::Instance().Moves, moves + 2) << "the tap is the player's, counted";
    // The passes after it find nothing: the routine ends 1.2 s after the tap (its tap pass, the
    // waste's wait, the end, then an empty pass of both) and leaves the table at rest.
    Step(70 - frames);
    EXPECT_TRUE(table->IsBusy()) << "the routine still waits";
    Step(8);
    EXPECT_FALSE(table->IsBusy());
    EXPECT_EQ(PileOf(3), rules::COMMUNITY_PIVOT_IDS[1]);
    EXPECT_TRUE(IsOpen(3));
    ExpectConsistent();
}

TEST_F(ScreenTest, TheSweepSendsACardEveryFourFramesTenFramesAfterItStartsAndBetweenRanks) {
    Open(DealA());
    c.AutoCompleteGame();
    std::map<int, int> upAt;  // card id: the frame it was sent to its foundation
    for (int frame = 1; frame <= 600 && upAt.size() < rules::CARD_COUNT; ++frame) {
        Step();
        for (int id = 1; id <= rules::CARD_COUNT; ++id)
            if (!upAt.count(id) && rules::IsFoundationId(PileOf(id))) upAt[id] = frame;
    }
    ASSERT_EQ(upAt.size(), static_cast<size_t>(rules::CARD_COUNT));
    // Rank by rank, Spades, Hearts, Clubs and Diamonds: a rank's first card ten frames after
    // the last of the rank below, then one every fourth frame.
    int expected = 10;
    for (int rank = 1; rank <= 13; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            const int id = suit * 13 + rank;
            EXPECT_EQ(upAt[id], expected) << "card " << id;
            expected += suit < 3 ? 4 : 0;
        }
        expected += 10;
    }
    EXPECT_FALSE(table->IsActiveAutoMove()) << "the last King ends the sweep";
    Settle();
    for (int pile : rules::THRON_PIVOT_IDS)
        EXPECT_EQ(Pile(pile).size(), 13u);
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        EXPECT_TRUE(IsOpen(id)) << "closed cards turned on their way up: " << id;
}

TEST_F(ScreenTest, AMetTaskHoldsTheTableASecondBehindTheMaskThenTheOfferedSweepTakesOver) {
    Open(DealA());
    Object& mask = form->At("AutoMask");
    table->GameTaskPauseMask();
    EXPECT_TRUE(mask.ActiveSelf());
    Step(59);
    EXPECT_TRUE(table->TaskMask());
    // One second of game time: the 60th frame, or the 61st where the table's clock, summed
    // in floats, falls a trace short of the second.
    EXPECT_TRUE(driver->StepUntil([&] { return !table->TaskMask(); }, 2));
    EXPECT_FALSE(mask.ActiveSelf()) << "in play the mask goes";

    // Once the complete button was offered, the pause ends in the sweep and the mask stays.
    GameDataManager::Instance().IsAllowAutoComplete = false;
    table->GameTaskPauseMask();
    Step(61);
    EXPECT_FALSE(table->TaskMask());
    EXPECT_TRUE(table->IsActiveAutoMove());
    EXPECT_TRUE(mask.ActiveSelf());
}

TEST_F(ScreenTest, TheRefreshSwapsAtOnePointNineSecondsEndsAtTwoAndAHalfAndTheModelKeepsTheFacesTheViewsShow) {
    Open(DealA());
    Tap(1);  // the Ace of Spades goes up: the next card that can go up is the hidden Ace of Hearts
    Settle();
    for (int k = 0; k < 3; ++k) {
        TapStock();
        Settle();
    }
    const auto waste = Pile(rules::WASTE_HOLDER);
    ASSERT_EQ(waste.size(), 3u);
    ASSERT_EQ(c.MainSolitaire()->GetMagicCard()->IdFrom(), 14);
    Object& mask = form->At("AutoMask");
    const auto& steps = ContinueManager::Instance().Steps().dataCardResumes;
    const size_t recorded = steps.size();
    c.mUsingSkill = true;  // as the wand's press leaves it
    table->FlyFreshWand();
    EXPECT_TRUE(mask.ActiveSelf());
    int swappedAt = -1, frame = 0;
    for (; frame < 200 && c.mUsingSkill; ++frame) {
        Step();
        if (swappedAt < 0 && Pile(rules::WASTE_HOLDER).front() != waste.front()) swappedAt = frame + 1;
    }
    // 0.3 s out, 1.6 s in the middle, 0.6 s back; a frame more where the table's clock,
    // summed in floats, falls a trace short.
    EXPECT_GE(swappedAt, 114);
    EXPECT_LE(swappedAt, 115);
    EXPECT_GE(frame, 150);
    EXPECT_LE(frame, 151);
    EXPECT_FALSE(mask.ActiveSelf()) << "the end steps take the mask down";
    EXPECT_EQ(table->RefreshingPiles(), 0);
    // One step per swap (the three open waste cards and the 21 closed column cards), and one
    // per pile that took part: the stock, the waste and the six columns left.
    int swaps = 0, uses = 0;
    for (size_t k = recorded; k < steps.size(); ++k) {
        swaps += steps[k].type == static_cast<int>(ContinueType::Change2Card);
        uses += steps[k].type == static_cast<int>(ContinueType::UseSkill);
    }
    EXPECT_EQ(swaps, 24);
    EXPECT_EQ(uses, 8);
    const auto after = Pile(rules::WASTE_HOLDER);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.front(), 14) << "the bottom waste card shows the magic card";
    for (int id : after)
        EXPECT_TRUE(IsOpen(id)) << id;
    bool hidden = false;
    for (CardItem* card : table->TempRefreshCards())
        hidden = hidden || card->Id == waste.front();
    EXPECT_TRUE(hidden) << "the former bottom waste card lies face down among the candidates";
    EXPECT_FALSE(IsOpen(waste.front()));
    // The model keeps each place's face: the magic card open on the waste, the card it traded
    // with closed where the magic card lay.
    EXPECT_TRUE(c.MainSolitaire()->IsCardOpen(14));
    EXPECT_FALSE(c.MainSolitaire()->IsCardOpen(waste.front()));
    Settle();
    ExpectConsistent();
}

TEST_F(ScreenTest, ASpecialGoldTokenLeapsForTwoSecondsThenCreditsTheActivityOnce) {
    services.speGold = {1};
    Open(DealA());
    ASSERT_TRUE(table->Item(1)->IsSpeGoldShown());
    table->FlySpeGold(1);
    EXPECT_FALSE(table->Item(1)->IsSpeGoldShown());
    EXPECT_TRUE(services.speGold.empty());
    Object* token = form->Find("SpeGold 1");
    ASSERT_TRUE(token) << "the copy leaps over the screen";
    Step(60);
    EXPECT_NEAR(token->LocalScale().x, 2.0f, 0.05f) << "grown to twice its size over the first second";
    EXPECT_EQ(services.speGoldCredited, 0);
    Step(59);
    EXPECT_EQ(services.speGoldCredited, 0);
    EXPECT_TRUE(driver->StepUntil([&] { return services.speGoldCredited == 1; }, 3)) << "two seconds of tweens";
    EXPECT_FALSE(form->Find("SpeGold 1")) << "the copy is gone";
    table->FlySpeGold(1);
    Step(150);
    EXPECT_EQ(services.speGoldCredited, 1) << "a card without its mark flies nothing";
}

TEST_F(ScreenTest, TwoTracksWakeFromTheLastTrackRunFromTheFirstAndFadeAfterTheLongestLaps) {
    Open(DealA());
    // Two rings: 32 cards on the first track (6 s a lap), 20 on the second (4 s), two laps.
    const auto* group = GameEntryBase::DataTable->GetDataTable<CFAnimationGroupInfo>()->GetDataRow(2);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Num(), (std::vector<int>{32, 20}));
    bool ended = false;
    c.GameState = PlayState::Success;
    c.PlayCardDance(*group, [&] { ended = true; });
    auto& dance = table->Dance().Manager();
    const auto dancers = dance.Dancers();
    ASSERT_EQ(dancers.size(), 52u);
    auto at = [&](int slot) { return dancers[slot]->LocalPosition(); };
    auto near = [](Vec3 p, Vec2 q) { return std::abs(p.x - q.x) < 1 && std::abs(p.y - q.y) < 1; };
    // The wake-up hands its slots out from the last track. The first slot wakes once a twentieth
    // of the two seconds has passed (the second track has 20 slots), the 21st after a 32nd:
    // each then flies a second, so by 1.17 s the first stands at the second track's start and
    // the 21st at the first track's, neither yet on a track.
    Step(70);
    EXPECT_TRUE(near(at(0), dance.TrackPoint(1, 0))) << at(0).x << "," << at(0).y;
    EXPECT_TRUE(near(at(20), dance.TrackPoint(0, 0))) << at(20).x << "," << at(20).y;
    // The track phase hands them out from the first track: at 8 s the second track has gone
    // round once, and slot 32 leads its snake there.
    Step(7 * 60);
    ASSERT_TRUE(dance.IsCircling());
    for (const int track : {0, 1}) {
        const int first = track == 0 ? 0 : 32, n = track == 0 ? 32 : 20;
        const float tau = dance.Data().currentTime[track] / group->Time()[track];
        float lead = tau + static_cast<float>(n - 1) / static_cast<float>(n);
        if (lead > 1) lead -= 1;
        EXPECT_TRUE(near(at(first), dance.TrackPoint(track, lead))) << "track " << track;
    }
    // The fade begins once the longest track's two laps and the first second are over (13 s),
    // and the dance ends half a second later.
    int frames = 70 + 7 * 60;
    auto stepUntil = [&](const std::function<bool()>& done) {
        for (int guard = 0; guard < 900 && !done(); ++guard)
            Step(), ++frames;
        return static_cast<float>(frames) / 60.0f;
    };
    EXPECT_NEAR(stepUntil([&] { return dance.IsFading(); }), 13.0f, 0.05f);
    EXPECT_NEAR(stepUntil([&] { return ended; }), 13.5f, 0.05f);
    for (Object* card : dancers)
        EXPECT_FALSE(card->ActiveSelf());
}

}  // namespace
}  // namespace sol::game::test

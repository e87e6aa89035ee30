// A card's own motions on the table: flights, flips, the refusal shake and the nudge, and the
// presses that count as a tap anywhere.
#include <cmath>
#include <functional>
#include <vector>

#include "TableFixture.h"
#include "base/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/match/ConditonType.h"
#include "game/match/ContinueManager.h"
#include "game/shell/Constant.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(TableTest, AFlightGoesAtAnEvenPaceAndLandsOnItsSlotOnce) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const Vec3 slot = six.Slot();
    const Vec3 away = slot + Vec3{0, -400, 0};
    int landed = 0;
    six.Move(away, 0.2f, [&] { ++landed; });
    EXPECT_TRUE(table->IsCardMoveing(6));
    EXPECT_TRUE(table->IsCardInMovingList(six.RootId)) << "it flies towards its own pile";
    EXPECT_FALSE(table->IsCardInMovingList(rules::COMMUNITY_PIVOT_IDS[0]));
    Step(6);  // half the flight: half the way
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().y, slot.y - 200, 1.0f);
    Step(6);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(table->IsCardMoveing(6));
    EXPECT_FALSE(table->IsCardInMovingList(six.RootId));
    EXPECT_EQ(table->CardObject(6)->LocalPosition().y, away.y);
    Step(10);
    EXPECT_EQ(landed, 1);
}

TEST_F(TableTest, AFlipTakesTwelveStepsAndChangesTheFaceOnTheSixth) {
    Deal(DealA());
    EXPECT_FLOAT_EQ(CardTable::FlipSeconds(), 0.2f);
    CardItem& two = *table->Item(2);
    ASSERT_FALSE(two.isOpen);
    two.Flip(true, CardTable::FlipSeconds());
    int changed = -1, ended = -1;
    std::vector<float> widths;
    for (int step = 1; step <= 20 && ended < 0; ++step) {
        Step();
        widths.push_back(table->CardObject(2)->LocalScale().x);
        if (changed < 0 && two.isOpen) changed = step;
        if (!two.IsFlipping()) ended = step;
    }
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(ended, 12);
    // It narrows in sixths and widens again, and never grows thinner than a sixth: the step
    // on which the face changes keeps the last width.
    const std::vector<float> sixths{5, 4, 3, 2, 1, 1, 1, 2, 3, 4, 5, 6};
    ASSERT_EQ(widths.size(), sixths.size());
    for (std::size_t k = 0; k < widths.size(); ++k)
        EXPECT_NEAR(widths[k], sixths[k] / 6, 1e-3f) << "step " << k + 1;
    EXPECT_EQ(table->CardObject(2)->LocalScale().x, 1.0f);
    EXPECT_TRUE(two.IsCardShadowShown()) << "a turned card lies with its shadow";
}

TEST_F(TableTest, AFlipAskedForDuringAFlipGoesOnFromWhereItIsAndATurnToTheFaceItShowsIsNone) {
    // Card 2 lies face down under the open 3 in column 2; card 1 is face up in column 1.
    struct Case {
        const char* what;
        int id;
        std::function<void()> start;
        int flipsFor;    // steps until the flip has ended; 0: no flip at all
        bool endsOpen;   // the face it shows at the end
        int faceSwitch;  // the step on which the shown face changes; 0: never
    };
    const std::vector<Case> cases{
        {"asked again before the midpoint", 2,
         [&] {
             table->TurnCard(2, true);
             Step(3);
             table->TurnCard(2, true);
         },
         9, true, 3},
        {"turned back after the midpoint, as an undo does", 2,
         [&] {
             table->TurnCard(2, true);
             Step(8);
             table->TurnCard(2, false);
         },
         4, false, 1},
        {"a face-up card told to open", 1, [&] { table->TurnCard(1, true); }, 0, true, 0},
        {"a face-down card told to close", 2, [&] { table->TurnCard(2, false); }, 12, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Deal(DealA());
        CardItem& card = *table->Item(k.id);
        k.start();
        const bool shownAtStart = card.isOpen;
        int ended = card.IsFlipping() ? -1 : 0, switched = 0;
        for (int step = 1; step <= 20 && ended < 0; ++step) {
            Step();
            if (!switched && card.isOpen != shownAtStart) switched = step;
            if (!card.IsFlipping()) ended = step;
        }
        EXPECT_EQ(ended, k.flipsFor);
        EXPECT_EQ(switched, k.faceSwitch);
        EXPECT_EQ(card.isOpen, k.endsOpen);
        EXPECT_EQ(card.turnOpen, k.endsOpen);
        EXPECT_EQ(card.Owner().LocalScale().x, 1.0f);
    }
}

TEST_F(TableTest, ACardOpenedBeforeTheMatchRecordHasOpenedShowsItsFaceAtOnce) {
    Deal(DealA());
    auto& recorder = ContinueManager::Instance();
    recorder.SetLoadSuccess(false);
    CardItem& card = *table->Item(2);  // face down under the open 3
    table->TurnCard(2, true);
    const bool flipping = card.IsFlipping(), shown = card.isOpen;
    // Closing still turns the card over.
    table->TurnCard(2, false);
    const bool closing = card.IsFlipping();
    recorder.SetLoadSuccess(true);
    EXPECT_FALSE(flipping);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closing);
}

TEST_F(TableTest, ACardListedToOpenIsTickedOffAsItsFaceShowsInPlayWhereverItTurns) {
    struct Case {
        const char* what;
        int id;
        std::function<void()> turn;
        bool playing;
        bool ticked;
    };
    const std::vector<Case> cases{
        {"a column card turned by the view", 2, [&] { table->TurnCard(2, true); }, true, true},
        {"the stock's top drawn to the waste", 29, [&] { TapStock(); }, true, true},
        {"a card shown outside play", 2, [&] { table->Item(2)->openCard(true); }, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Deal(DealA());
        c.mNeedCondition = {ConditonType::OpenCard};
        c.mOpenList = c.mOpenListOri = {k.id, 40};
        if (!k.playing) c.GameState = PlayState::End;
        CardItem& card = *table->Item(k.id);
        k.turn();
        // Still listed while the card shows its back; ticked off in the step its face shows.
        for (int step = 0; step < 30 && !card.isOpen; ++step) {
            EXPECT_EQ(c.mOpenList.size(), 2u) << "step " << step;
            Step();
        }
        ASSERT_TRUE(card.isOpen);
        const std::vector<int> left = k.ticked ? std::vector<int>{40} : std::vector<int>{k.id, 40};
        EXPECT_EQ(c.mOpenList, left);
        card.openCard(true);  // shown again: ticked once
        EXPECT_EQ(c.mOpenList.size(), k.ticked ? 1u : 2u);
        c.GameState = PlayState::Start;
        c.mNeedCondition.clear();
        Settle();
    }
}

TEST_F(TableTest, TheTutorialPulseEasesBackToTheCardsSizeOverHalfItsCycle) {
    Deal(DealA());
    CardItem& card = *table->Item(1);
    table->GuideTutorialCard(1);
    // At the top of a breath.
    Step(static_cast<int>(c.GuideScaleTime / 2 / kFrame));
    const float grown = card.Owner().LocalScale().y;
    ASSERT_GT(grown, 1.05f);
    card.ShowGuideEffect(false);
    EXPECT_FALSE(card.IsHintEffectShown()) << "the frame goes at once";
    EXPECT_FALSE(card.IsGuidePulsing());
    const int frames = static_cast<int>(std::lround(c.GuideScaleTime / 2 / kFrame));
    float last = grown;
    for (int i = 1; i < frames; ++i) {
        Step();
        const float now = card.Owner().LocalScale().y;
        EXPECT_LT(now, last) << i;
        EXPECT_GT(now, 1.0f) << i;
        last = now;
    }
    Step(2);
    EXPECT_FLOAT_EQ(card.Owner().LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(card.Owner().LocalScale().x, 1.0f);
    Step(30);
    EXPECT_EQ(card.Owner().LocalScale().y, 1.0f) << "it rests";
}

TEST_F(TableTest, AShakeGoesOutAndBackInSixStepsAndRaisesItsPile) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const float x = six.Slot().x;
    const float a = c.ShakeAmount, t = c.ShakeTime;
    services.sounds.clear();
    table->ShakeCard(6);
    table->ShakeCard(6);  // a second shake while shaking is ignored
    EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), Constant::SoundId::CanNotMove), 1);
    // The column draws over the other piles while it shakes.
    const Object& holder = *table->Holder(six.RootId);
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        if (pile != six.RootId) {
            EXPECT_GT(holder.SiblingIndex(), table->Holder(pile)->SiblingIndex());
        }
    // Where the card is, from its slot, at the ends of the shake's legs.
    const std::vector<std::pair<float, float>> legs{{t / 2, a},     {1.5f * t, -a}, {2.5f * t, a},
                                                    {3.5f * t, -a}, {4.5f * t, a},  {5.5f * t, -a / 2}};
    float elapsed = 0;
    for (const auto& [at, offset] : legs) {
        while (elapsed + kFrame / 2 < at) {
            Step();
            elapsed += kFrame;
        }
        EXPECT_NEAR(table->CardObject(6)->LocalPosition().x - x, offset, a * 0.5f) << at;
    }
    Step(4);
    EXPECT_FALSE(six.IsShaking());
    EXPECT_EQ(table->CardObject(6)->LocalPosition().x, x);
    EXPECT_NEAR(6 * t, 0.24f, 1e-6f);
}

TEST_F(TableTest, ANudgeWaitsForAFlightAndAFlightForANudge) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const Vec3 slot = six.Slot();
    // Alone: it slides there in the nudge's time, and a stop puts it back.
    six.DistanceMove({slot.x + 30, slot.y});
    EXPECT_TRUE(six.IsNudging());
    Step(static_cast<int>(c.DistanceCardInterval / kFrame) + 1);
    EXPECT_FALSE(six.IsNudging());
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 30, 1e-3f);
    six.DistanceMove({slot.x + 60, slot.y});
    Step(2);
    six.StopDistanceMove();
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 30, 1e-3f) << "back where that nudge began";

    // Asked for in flight: it starts from the slot once the card has landed.
    six.Move(slot, 0.2f);
    six.DistanceMove({slot.x + 20, slot.y});
    EXPECT_FALSE(six.IsNudging());
    Step(13);
    EXPECT_TRUE(six.IsNudging() || table->CardObject(6)->LocalPosition().x == slot.x + 20);
    Step(10);
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 20, 1e-3f);

    // A flight asked for during a nudge waits for it, then flies the whole way.
    six.DistanceMove({slot.x + 50, slot.y});
    six.Move(slot, 0.2f);
    EXPECT_FALSE(six.IsMoving());
    Step(static_cast<int>(c.DistanceCardInterval / kFrame) + 1);
    EXPECT_TRUE(six.IsMoving());
    Settle();
    EXPECT_EQ(table->CardObject(6)->LocalPosition().x, slot.x);
    six.SetLocation(slot + Vec3{1, 0, 0});
    EXPECT_EQ(table->CardObject(6)->LocalPosition().x, slot.x + 1);
    six.Place(slot);
}

TEST_F(TableTest, AFlightTakesTheControllersMoveTimeAndTellsItsLandingBeforeAHeldNudgeStarts) {
    Deal(DealA());
    // The time the controller holds when the flight starts: a speed class it does not know
    // keeps the hint's 0.8 s chosen before it, 48 steps.
    c.SetMovingSpeed(Speed::Hint);
    c.SetMovingSpeed(static_cast<Speed>(9));
    table->AddCards(rules::COMMUNITY_PIVOT_IDS[0], 15);
    table->MoveCardAni(15);
    int steps = 0;
    for (; table->IsCardMoveing(15) && steps < 100; ++steps)
        Step();
    EXPECT_GE(steps, 47);
    EXPECT_LE(steps, 48);
    c.SetMovingSpeed(Speed::Move);

    // A nudge asked for in flight waits until the landing has been told, and then again for a
    // flight that the landing started.
    CardItem& six = *table->Item(6);
    const Vec3 slot = six.Slot();
    const Vec3 away = slot + Vec3{0, -100, 0};
    bool nudgingAtLanding = true;
    six.Move(away, 0.2f, [&] { nudgingAtLanding = six.IsNudging(); });
    six.DistanceMove({slot.x + 20, away.y});
    Settle();
    EXPECT_FALSE(nudgingAtLanding);
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 20, 1e-3f);
    six.Move(away, 0.2f, [&] { six.Move(slot, 0.2f); });
    six.DistanceMove({slot.x + 40, slot.y});
    Settle();
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 40, 1e-3f) << "nudged after both flights";
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().y, slot.y, 1e-3f);
    six.Place(slot);
}

TEST_F(TableTest, AFlightAskedForInFlightStartsOverFromWhereTheCardIsAndALiftInFlightIsRefused) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const Vec3 slot = six.Slot();
    int first = 0, second = 0;
    six.Move(slot + Vec3{0, -240, 0}, 0.2f, [&] { ++first; });
    Step(6);
    const float halfWay = table->CardObject(6)->LocalPosition().y;
    EXPECT_NEAR(halfWay, slot.y - 120, 1.0f);
    int lines = 0;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) {
        if (line.find(">>> lerpmove drag return") != std::string_view::npos) ++lines;
    });
    six.MoveDragCard(true);
    Log::RemoveSink(sink);
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(six.IsLifted());
    EXPECT_FALSE(six.DragShadow()->ActiveSelf());
    // Back towards the slot: the whole 0.2 s from where it is, and only this landing is told.
    six.Move(slot, 0.2f, [&] { ++second; });
    Step(6);
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().y, halfWay + 60, 1.0f);
    EXPECT_TRUE(six.IsMoving());
    Step(6);
    EXPECT_FALSE(six.IsMoving());
    EXPECT_EQ(table->CardObject(6)->LocalPosition(), slot);
    Step(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Landed or still, there is nothing to finish.
    six.QuickFinishMove();
    EXPECT_EQ(second, 1);
}

TEST_F(TableTest, APressOnAClosedCardCutsAHintShortButACoveredWasteCardTakesNoPress) {
    Deal(DealA());
    auto press = [&](Vec2 at) {
        input.Press(scene, at);
        Step();
        input.Release(scene, at);
        Step();
    };
    table->ShowMoveHint(15, 3, -109);
    ASSERT_GT(table->GhostCount(), 0u);
    press(PointOf(11));  // the bottom card of column 5, face down
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_EQ(Pile(rules::COMMUNITY_PIVOT_IDS[4]).back(), 15) << "nothing moved";

    // Three draws: the waste's first card lies covered at the holder.
    for (int draw = 0; draw < 3; ++draw) {
        TapStock();
        Settle();
    }
    const auto waste = Pile(rules::WASTE_HOLDER);
    ASSERT_EQ(waste.size(), 3u);
    table->ShowMoveHint(15, 3, -109);
    const Vec3 covered = table->CardObject(waste.front())->WorldPosition();
    press({covered.x - CardTable::kCardSize.x / 2 + 8, covered.y});
    EXPECT_GT(table->GhostCount(), 0u) << "a covered waste card takes no gesture";
    EXPECT_EQ(Pile(rules::WASTE_HOLDER), waste);
    // With the stock empty, a turn of the stock names its holder.
    table->QuickFinishHint();
    while (!Pile(rules::DECK_PIVOT).empty())
        table->ShiftDeck(true);
    EXPECT_EQ(table->ShiftDeck(true), rules::DECK_PIVOT);
}

TEST_F(TableTest, AHintsGhostLeavesWithItsShadowFliesItsTimeFadesAndHoldsTheHintButtonMeanwhile) {
    Deal(DealA());
    // 15 (with nothing on it) towards 3: its ghost lands one open step below 3.
    table->ShowMoveHint(15, 3, -109);
    EXPECT_TRUE(c.IsHiting);
    EXPECT_TRUE(c.IsShowingHint);
    ASSERT_EQ(table->GhostCount(), 1u);
    Object& ghost = table->Stacks().At("HintContent").Child(0);
    // The copy's clear hit image stays clear; its face is as opaque as the card's.
    EXPECT_EQ(ghost.Need<Image>().GetColor().a, 0.0f);
    EXPECT_EQ(ghost.At(CardTable::kFaceName).Need<Image>().GetColor().a, 1.0f);
    const Vec3 start = ghost.WorldPosition();
    Step(2);
    EXPECT_EQ(ghost.WorldPosition().x, start.x) << "it waits a moment before it leaves";
    Step(1 + static_cast<int>(c.DragShadowAniInterval / kFrame));
    EXPECT_TRUE(ghost.At(CardTable::kDragShadowName).ActiveSelf()) << "its drag shadow under it";
    EXPECT_EQ(ghost.LocalScale().y, 1.0f) << "at its own size in flight";
    // It flies the hint's time, 0.8 s, and holds the hint button all the while.
    Step(static_cast<int>((c.SpeedHint - c.DragShadowAniInterval) / kFrame) - 4);
    EXPECT_TRUE(c.IsHiting);
    Step(6);
    EXPECT_FALSE(c.IsHiting);
    const Vec3 three = table->CardObject(3)->WorldPosition();
    EXPECT_NEAR(ghost.WorldPosition().x, three.x, 1.5f);
    EXPECT_NEAR(ghost.WorldPosition().y, three.y - table->Item(3)->Spacing, 1.5f);
    // Then it fades and goes.
    Step(static_cast<int>((c.HintFadeTime + 0.1f) / kFrame) + 3);
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_FALSE(c.IsShowingHint);

    // A card the player moves while its ghost flies makes the ghost stale: it goes as it lands.
    table->ShowMoveHint(15, 3, -109);
    Step(10);
    table->AddCards(-106, 15);
    table->MoveCardAni(15);
    EXPECT_TRUE(table->IsBusy()) << "a flying ghost keeps the table busy";
    Settle();
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_FALSE(c.IsHiting);
    EXPECT_FALSE(c.IsShowingHint);
}

TEST_F(TableTest, AHintsGhostFollowsItsPilesToANewLayoutAndLandsOnItsTargetThere) {
    // Laid out but not gone yet, or half way there, when the piles turn to landscape.
    for (int frames : {1, 20}) {
        SCOPED_TRACE(frames);
        Deal(DealA());
        table->SetLayout(false, false);
        table->ShowMoveHint(15, 3, -109);
        Step(frames);
        ASSERT_TRUE(c.IsHiting);
        table->SetLayout(true, false);
        Object& ghost = table->HintCardItems().front()->Owner();
        if (frames == 1) {
            const Vec3 fifteen = table->CardObject(15)->WorldPosition();
            EXPECT_NEAR(ghost.WorldPosition().x, fifteen.x, 0.01f) << "over its card still";
            EXPECT_NEAR(ghost.WorldPosition().y, fifteen.y, 0.01f);
        }
        int steps = 0;
        for (; c.IsHiting && steps < 100; ++steps)
            Step();
        EXPECT_LE(steps + frames, 51) << "in the hint's time";
        const float scale = table->Stacks().LocalScale().y;
        const Vec3 three = table->CardObject(3)->WorldPosition();
        EXPECT_NEAR(ghost.WorldPosition().x, three.x, 1.5f * scale);
        EXPECT_NEAR(ghost.WorldPosition().y, three.y - table->Item(3)->Spacing * scale, 1.5f * scale);
        Settle();
        EXPECT_EQ(table->GhostCount(), 0u);
    }
    table->SetLayout(false, false);
}

TEST_F(TableTest, AHintLayerGoneMissingIsLookedUpByItsPathWithAWarning) {
    Deal(DealA());
    int warnings = 0;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning && line.find(">>>> hintContent null do find") != std::string_view::npos)
            ++warnings;
    });
    // The layer this table made goes; a layout's layer at the looked-up path takes its place.
    table->Stacks().At("HintContent").Destroy();
    Step();
    Object& found =
        table->Owner().CreateChild("Center").CreateChild("SafeArea").CreateChild("Stacks").CreateChild("HintContent");
    found.Add<LayoutRect>().Stretch();
    table->ShowMoveHint(15, 3, -109);
    EXPECT_EQ(warnings, 1);
    ASSERT_EQ(table->GhostCount(), 1u);
    EXPECT_TRUE(table->HintCardItems().front()->Owner().IsChildOf(found));
    const Vec3 fifteen = table->CardObject(15)->WorldPosition();
    EXPECT_NEAR(table->HintCardItems().front()->Owner().WorldPosition().x, fifteen.x, 0.01f);
    Settle();
    EXPECT_EQ(table->GhostCount(), 0u) << "it lands, fades and goes as any hint";
    EXPECT_FALSE(c.IsHiting);
    table->ShowMoveHint(15, 3, -109);
    EXPECT_EQ(warnings, 1) << "found once, kept";
    Log::RemoveSink(sink);
}

TEST_F(TableTest, UnblinkingAListThatHoldsAViewGoneEmptiesItWithAnError) {
    Deal(DealA());
    table->UnblinkAll();  // an empty list: nothing to say
    table->HighlightCard(table->Item(28));
    table->HighlightCard(table->Item(15));
    table->UnblinkAll();
    EXPECT_TRUE(table->BlinkCards().empty());
    table->HighlightCard(table->Item(28));
    table->HighlightCard(table->Item(15));
    table->CardObject(28)->Destroy();
    sol::test::ExpectErrorLog("Detected null reference in blink cards. List forced cleared!");
    table->UnblinkAll();
    EXPECT_TRUE(table->BlinkCards().empty());
}

TEST_F(TableTest, AGhostHiddenBeforeItLandsOrAClearedTableEndsItsHint) {
    Deal(DealA());
    for (int frames : {0, 10}) {
        table->ShowMoveHint(15, 3, -109);
        Step(frames);
        ASSERT_TRUE(c.IsHiting);
        table->HideHintCards();  // as a drag step does
        EXPECT_FALSE(c.IsHiting) << frames;
        Step(60);
        EXPECT_FALSE(c.IsHiting) << frames;
    }
    table->ShowMoveHint(15, 3, -109);
    table->RemoveCards(true);
    EXPECT_FALSE(c.IsHiting);
    EXPECT_FALSE(c.IsShowingHint);
}

TEST_F(TableTest, ACardShowsItsFaceOrItsBackAndAnswersWhatItIsAndWhereItLies) {
    Deal(DealA());
    // Column 2: 2 face down under 3 face up.
    struct Case {
        int id;
        bool open;
    };
    for (const Case& k : {Case{2, false}, Case{3, true}}) {
        CardItem& card = *table->Item(k.id);
        EXPECT_EQ(card.Owner().Name(), "Card id: " + std::to_string(k.id));
        EXPECT_EQ(card.Owner().At(CardTable::kFaceName).ActiveSelf(), k.open) << k.id;
        EXPECT_EQ(card.Owner().At(CardTable::kBackName).ActiveSelf(), !k.open) << k.id;
        EXPECT_EQ(card.clickable(), k.open) << k.id;
        ASSERT_NE(card.getRootCard(), nullptr);
        EXPECT_EQ(card.getRootCard()->Id, rules::COMMUNITY_PIVOT_IDS[1]);
        EXPECT_EQ(card.BackImg()->SpriteName(), "Game_Pokers/ui_Back_box_3");
        EXPECT_EQ(&card.BaseImg(), &card.BaseImage());
        EXPECT_EQ(card.rect().Size(), CardTable::kCardSize);
    }
    EXPECT_EQ(CardItem::OffSetChildCard(3, true), -40.0f);
    EXPECT_EQ(CardItem::OffSetChildCard(3, false), -72.0f);
    CardItem& two = *table->Item(2);
    two.ShowBack(false);
    EXPECT_FALSE(two.Owner().At(CardTable::kBackName).ActiveSelf());
    two.openCard(false);
    EXPECT_TRUE(two.Owner().At(CardTable::kBackName).ActiveSelf());
    // Half way into a turn it shows its back still, but it is a face-up card already.
    table->TurnCard(2, true);
    Step();
    EXPECT_FALSE(two.isOpen);
    EXPECT_TRUE(two.clickable());
    Settle();
    two.openCard(false);
    two.SetYRotation(30);
    EXPECT_EQ(two.Owner().LocalRotation().y, 30.0f);
    two.SetYRotation(0);
    // Pointer input of the face and back: off and on together; the base image keeps its own.
    EXPECT_FALSE(two.allowClick());
    two.allowClick(true);
    EXPECT_TRUE(two.allowClick());
    two.allowClick(false);
    EXPECT_FALSE(two.allowClick());
    EXPECT_TRUE(two.BaseImage().RaycastTarget());
    // A card lying in no pile has no holder; a name the template keeps comes back.
    CardItem& eight = *table->Item(8);
    eight.ResetName();
    EXPECT_EQ(eight.Owner().Name(), "Card id: 8") << "the card template keeps the id in the name";
    eight.mNeedChangeName = true;
    eight.ResetName();
    EXPECT_EQ(eight.Owner().Name(), "Card 8");
    EXPECT_EQ(table->Item(-300)->getRootCard(), table->Item(-300)) << "a holder is its own pile's holder";
    // The templates' marker does nothing wherever it is put.
    Object& marker = canvas.CreateChild("Marker");
    marker.Add<CardHasChild>();
    Step();
    EXPECT_TRUE(marker.Get<CardHasChild>());
}

TEST_F(TableTest, ACardListsTheCardsOnItByLinksOrByNestingAndNestsThemForAMove) {
    Deal(DealA());
    const int column = rules::COMMUNITY_PIVOT_IDS[2];  // 4, 5, 6 (6 face up)
    CardItem& holder = *table->Item(column);
    CardItem& four = *table->Item(4);
    auto ids = [](const std::vector<CardItem*>& cards) {
        std::vector<int> out;
        for (const CardItem* card : cards)
            out.push_back(card->Id);
        return out;
    };
    EXPECT_EQ(ids(holder.getChildCardsList()), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(four.getChildCardsList().empty()) << "flat in its pile, nothing is nested on it";
    EXPECT_EQ(ids(four.getChildCardsWithSelfList(false)), (std::vector<int>{5, 6})) << "by its links";
    EXPECT_TRUE(table->Item(6)->getChildCardsList().empty());
    // Nested for a move: each card under the one below it, nothing moved in the world.
    const Vec3 at6 = table->CardObject(6)->WorldPosition();
    four.AddAllNextCardForAni();
    EXPECT_EQ(table->CardObject(5)->Parent(), table->CardObject(4));
    EXPECT_EQ(table->CardObject(6)->Parent(), table->CardObject(5));
    EXPECT_EQ(ids(four.getChildCardsList()), (std::vector<int>{5, 6}));
    EXPECT_NEAR(table->CardObject(6)->WorldPosition().y, at6.y, 1e-3f);
    four.CompleteAniResetAllNextCardParent();
    EXPECT_EQ(Pile(column), (std::vector<int>{4, 5, 6}));
    EXPECT_NEAR(table->CardObject(6)->WorldPosition().y, at6.y, 1e-3f);
    ExpectConsistent();
}

TEST_F(TableTest, AFadeHidesTheViewAndComesBackOpaqueOrDoesNothingWithoutACanvasGroup) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    int done = 0;
    six.FadeHide([&] { ++done; });
    EXPECT_TRUE(six.IsFading());
    auto& group = table->CardObject(6)->Need<CanvasGroup>();
    // It fades at an even pace: half way through, the view is half seen.
    constexpr int kHalfFade = 3;
    Step(kHalfFade);
    EXPECT_NEAR(group.Alpha(), 1 - kHalfFade * kFrame / c.HintFadeTime, 1e-3f);
    Step(static_cast<int>(c.HintFadeTime / kFrame) + 1 - kHalfFade);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(done, 0) << "it rests a moment after the fade";
    Step(static_cast<int>(0.1f / kFrame) + 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(group.Alpha(), 1.0f);
    // A second fade started in the middle of one replaces it: one callback in all.
    six.FadeHide([&] { ++done; });
    Step(3);
    six.FadeHide([&] { done += 10; });
    EXPECT_EQ(Tweens::Pause(*table->CardObject(6)), 2) << "the new fade's alpha and wait, and nothing of the old";
    Tweens::Play(*table->CardObject(6));
    Step(30);
    EXPECT_EQ(done, 11);
    // A holder has no canvas group: nothing, not even the callback.
    table->Item(-300)->FadeHide([&] { ++done; });
    Step(30);
    EXPECT_EQ(done, 11);
}

TEST_F(TableTest, ATurnedCardLiftsWithItsShadowASaluteSoundsOnAFoundationAndTheMarkCopies) {
    Deal(DealA());
    CardItem& eight = *table->Item(8);
    eight.HideCardShadow();
    eight.OpenCardShadow(true);
    EXPECT_TRUE(eight.IsCardShadowShown());
    Step(static_cast<int>(c.OpenShadowAniInterval / kFrame) + 2);
    EXPECT_NEAR(table->CardObject(8)->LocalScale().x, c.OpenShadowScale, 1e-4f);
    eight.OpenCardShadow(false);
    Step(static_cast<int>(c.OpenShadowAniInterval / kFrame) + 2);
    EXPECT_NEAR(table->CardObject(8)->LocalScale().x, 1.0f, 1e-4f);
    // On a foundation the salute lights the suit and sounds in play; elsewhere it only sounds.
    services.sounds.clear();
    table->AddCards(rules::THRON_PIVOT_IDS[1], 1);
    Settle();
    table->Item(1)->showSalute();
    EXPECT_TRUE(table->FoundationEffect(0)->ActiveSelf());
    eight.showSalute();
    EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), Constant::SoundId::CardA), 2);
    c.GameState = PlayState::Success;
    eight.showSalute();
    EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), Constant::SoundId::CardA), 2);
    c.GameState = PlayState::Start;
    // The special-gold mark: shown only for cards the activity lists; a copy is a new object.
    EXPECT_FALSE(eight.IsShowSpeGold());
    services.speGold.insert(8);
    EXPECT_TRUE(eight.IsShowSpeGold());
    Object* copy = eight.CloneSpeGold(&table->Owner());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, eight.SpeGoldMark());
    EXPECT_EQ(copy->Parent(), &table->Owner());
}

}  // namespace
}  // namespace sol::game::test

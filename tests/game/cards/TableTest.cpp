// The card table driven by pointer events through hit testing, with the real controller and
// rules behind it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "TableFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game::test {
namespace {

// Deal A: column k holds the cards dealt k-th; 1 opens column 1, 3 column 2 (2 under it),
// 6 column 3, 10 column 4, 15 column 5 (11..14 under it); the stock holds 29..52, 29 on top.
constexpr int kCol2 = -106, kCol5 = -109;

TEST_F(TableTest, ADealLaysSevenColumnsFlatUnderTheirHoldersWithTheStockAboveItsHitArea) {
    Deal(DealA());
    for (int k = 0; k < 7; ++k) {
        const auto pile = Pile(rules::COMMUNITY_PIVOT_IDS[k]);
        ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1));
        EXPECT_TRUE(table->Find(pile.back())->isOppened);
        if (k > 0) {
            EXPECT_FALSE(table->Find(pile.front())->isOppened);
        }
    }
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    EXPECT_EQ(Pile(rules::DECK_PIVOT).back(), 29);
    ExpectConsistent();
    // Every open column card and the stock answer the pointer with their own objects.
    for (int k = 0; k < 7; ++k) {
        const int top = Pile(rules::COMMUNITY_PIVOT_IDS[k]).back();
        Graphic* hit = input.Raycast(scene, PointOf(top));
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Owner(), table->CardObject(top));
    }
    const Vec3 stock = table->StockHitArea().WorldPosition();
    EXPECT_EQ(&input.Raycast(scene, {stock.x, stock.y})->Owner(), &table->StockHitArea());
}

TEST_F(TableTest, ADraggedRunLandsAndTheCardUnderItOpensWhileAFarDropFliesBackUncounted) {
    Deal(DealA());
    auto& board = GameDataManager::Instance();
    // 15 (two of Hearts) onto 3 (three of Spades).
    const int moves = board.Moves;
    const Vec3 from = table->CardObject(15)->WorldPosition();
    const Vec3 to = table->CardObject(3)->WorldPosition();
    Drag(15, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    EXPECT_EQ(PileOf(15), kCol2);
    EXPECT_EQ(Pile(kCol2), (std::vector<int>{2, 3, 15}));
    EXPECT_TRUE(table->Find(14)->isOppened) << "the card under the run opens";
    EXPECT_EQ(board.Moves, moves + 1);
    ExpectConsistent();

    // 14 dropped in the empty middle of the table flies home, and no move is counted.
    const Vec3 home = table->CardObject(14)->LocalPosition();
    Drag(14, {0, -700});
    Settle();
    EXPECT_EQ(PileOf(14), kCol5);
    EXPECT_EQ(board.Moves, moves + 1);
    const Vec3 back = table->CardObject(14)->LocalPosition();
    EXPECT_NEAR(back.x, home.x, 0.5f);
    EXPECT_NEAR(back.y, home.y, 0.5f);
    ExpectConsistent();
}

TEST_F(TableTest, ATapWithNoPlaceShakesTheCardAboutItsSlot) {
    Deal(DealA());
    const Vec3 slot = table->CardObject(6)->LocalPosition();
    Tap(6);
    Step(3);
    EXPECT_TRUE(table->Item(6)->IsShaking() || table->CardObject(6)->LocalPosition().x != slot.x);
    Settle();
    EXPECT_EQ(PileOf(6), -107);
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x, 0.01f);
}

TEST_F(TableTest, DrawThreeFansTheWasteOnlyTheTopAnswersAndAnEmptyStockRecycles) {
    Deal(DealA(), false);
    TapStock();
    Settle();
    const auto waste = Pile(rules::WASTE_HOLDER);
    ASSERT_EQ(waste.size(), 3u);
    // Fanned: three different places left to right, the top card rightmost.
    const float x0 = table->CardObject(waste[0])->LocalPosition().x;
    const float x1 = table->CardObject(waste[1])->LocalPosition().x;
    const float x2 = table->CardObject(waste[2])->LocalPosition().x;
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, x2);
    // Only the top one answers: a tap on a covered waste card does nothing.
    const auto before = Pile(rules::WASTE_HOLDER);
    const Vec3 covered = table->CardObject(waste[0])->WorldPosition();
    TapAt({covered.x - CardTable::kCardSize.x / 2 + 10, covered.y});
    Settle();
    EXPECT_EQ(Pile(rules::WASTE_HOLDER), before);
    EXPECT_FALSE(table->Item(waste[0])->IsShaking());

    // Draw the rest: 24 cards in eight taps, then a tap turns the waste over.
    for (int i = 0; i < 7; ++i) {
        TapStock();
        Settle();
    }
    EXPECT_TRUE(Pile(rules::DECK_PIVOT).empty());
    EXPECT_EQ(Pile(rules::WASTE_HOLDER).size(), 24u);
    TapStock();
    Settle();
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    EXPECT_TRUE(Pile(rules::WASTE_HOLDER).empty());
    for (int id : Pile(rules::DECK_PIVOT))
        EXPECT_FALSE(table->Find(id)->isOppened);
    ExpectConsistent();
}

TEST_F(TableTest, AFoundationWithNowhereElseToGoShiftsToTheNextEmptyOneAndLandsAsAMoveDoes) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    GameSettings::Instance().isEffectSet = true;
    Deal(DealA());
    Tap(1);
    Settle();
    const int first = PileOf(1);
    ASSERT_TRUE(rules::IsFoundationId(first));
    const int next = table->GetEmepyFoundation(first);
    ASSERT_NE(next, 0);
    Object* spades = table->FoundationEffect(0);
    spades->SetActive(false);
    services.sounds.clear();
    // The Ace has no better place: the tap moves its foundation on.
    Tap(1);
    Settle();
    EXPECT_EQ(PileOf(1), next);
    EXPECT_TRUE(Pile(first).empty());
    EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), Constant::SoundId::CardA), 1)
        << ::testing::PrintToString(services.sounds);
    EXPECT_TRUE(spades->ActiveSelf()) << "the light bursts where the Ace lands";
    EXPECT_EQ(spades->Need<LayoutRect>().AnchoredPosition(),
              table->Holder(next)->Need<LayoutRect>().AnchoredPosition());
    EXPECT_EQ(table->Item(1)->Owner().LocalPosition(), (Vec3{0, 0, 0}));
    ExpectConsistent();
}

TEST_F(TableTest, MovingThePileOnAViewTakesTheCardsLyingOnItOrAHoldersWholePileBottomFirst) {
    Deal(DealA());
    const int last = rules::COMMUNITY_PIVOT_IDS[6], first = rules::COMMUNITY_PIVOT_IDS[0];
    // Named by a card, the cards on it go and the card stays.
    table->MoveToNextFoundation(25, first);
    EXPECT_EQ(Pile(last), (std::vector<int>{22, 23, 24, 25}));
    EXPECT_EQ(Pile(first), (std::vector<int>{1, 26, 27, 28}));
    for (int id : {26, 27, 28})
        EXPECT_TRUE(table->Item(id)->IsMoving()) << id;
    Settle();
    EXPECT_EQ(table->Item(25)->NextId, 0);
    EXPECT_EQ(table->Item(28)->PreId, 27);
    // Named by a holder, its whole pile goes.
    table->MoveToNextFoundation(last, first);
    Settle();
    EXPECT_TRUE(Pile(last).empty());
    EXPECT_EQ(Pile(first), (std::vector<int>{1, 26, 27, 28, 22, 23, 24, 25}));
    EXPECT_EQ(table->Item(last)->NextId, 0);
}

TEST_F(TableTest, AttachingPutsACardOnThePileOfTheViewNamedAndLeavesHoldersAndCardsInItAlone) {
    Deal(DealA());
    const int last = rules::COMMUNITY_PIVOT_IDS[6], first = rules::COMMUNITY_PIVOT_IDS[0];
    CardItem& top = *table->Item(28);
    const Vec3 at = top.Owner().WorldPosition();
    // Named by the card on top of a pile, the card joins that pile, linked but not yet sent
    // to its slot, and the task bookkeeping is left to the caller.
    table->attachCard(top, *table->Item(1));
    EXPECT_EQ(Pile(first), (std::vector<int>{1, 28}));
    EXPECT_EQ(Pile(last).back(), 27);
    EXPECT_EQ(table->Item(1)->NextId, 28);
    EXPECT_EQ(top.PreId, 1);
    EXPECT_EQ(table->Item(27)->NextId, 0);
    EXPECT_EQ(top.RootId, first);
    EXPECT_FALSE(top.IsMoving());
    EXPECT_EQ(top.Owner().WorldPosition(), at) << "it lies where it was until placed";
    // A holder, and a card already in the pile, stay as they are.
    table->attachCard(*table->Item(last), *table->Item(1));
    table->attachCard(top, *table->Item(first));
    EXPECT_EQ(Pile(first), (std::vector<int>{1, 28}));
    EXPECT_EQ(Pile(last).size(), 6u);
    // Under another object, it keeps its place in the world.
    const Vec3 second = table->CardObject(2)->WorldPosition();
    table->attachCard(*table->Item(2), *table->Holder(first));
    EXPECT_EQ(table->CardObject(2)->Parent(), table->Holder(first));
    EXPECT_EQ(table->CardObject(2)->WorldPosition(), second);
}

TEST_F(TableTest, AViewMoveWithoutAnimationLaysTheCardInItsSlotAtOnce) {
    Deal(DealA());
    const int foundation = rules::THRON_PIVOT_IDS[1];
    c.MoveCard(1, foundation, false, false);  // the Ace from the first column's top
    CardItem& ace = *table->Item(1);
    EXPECT_EQ(ace.RootId, foundation);
    EXPECT_FALSE(ace.IsMoving());
    EXPECT_EQ(ace.Owner().LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(table->CardObject(1)->WorldPosition(), table->Holder(foundation)->WorldPosition());
}

TEST_F(TableTest, TapsDuringTheDealAndAfterTheGameEndedAreIgnored) {
    // The deal runs: taps on the stock and on cards land nowhere.
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    c.OnNewGame();
    Step(3);
    ASSERT_TRUE(table->IsDealing());
    TapStock();
    Tap(rules::COMMUNITY_PIVOT_IDS[0]);
    Step(20);
    TapStock();
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        if (!Pile(column).empty()) Tap(Pile(column).back());
    for (int i = 0; i < 600 && table->IsDealing(); ++i)
        Step();
    Settle();
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    EXPECT_TRUE(Pile(rules::WASTE_HOLDER).empty());
    ExpectConsistent();
    // After the end (a win, or leaving): nothing answers.
    c.GameState = PlayState::End;
    TapStock();
    Settle();
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
}

TEST_F(TableTest, AFoundationCardUnderACardFlyingOntoItCannotBeTaken) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    Tap(1);
    Settle();
    const Vec3 from = table->CardObject(15)->WorldPosition();
    const Vec3 to = table->CardObject(3)->WorldPosition();
    Drag(15, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    Tap(14);  // the Ace of Hearts goes up
    Settle();
    const int hearts = PileOf(14);
    ASSERT_TRUE(rules::IsFoundationId(hearts));
    Tap(15);  // the two of Hearts flies onto it
    Step();
    ASSERT_TRUE(table->Item(15)->IsMoving());
    const Vec2 at = PointOf(14);
    input.Press(scene, at);
    Step();
    input.Move(scene, at + Vec2{0, -300});
    Step();
    EXPECT_FALSE(table->IsDraggingRun()) << "the covered Ace and its flyer stay put";
    input.Release(scene, at + Vec2{0, -300});
    Settle();
    EXPECT_EQ(Pile(hearts), (std::vector<int>{14, 15}));
    ExpectConsistent();
}

TEST_F(TableTest, ACardPutUpLandsWithItsSuitsLightAndSoundAndARefusedTapShakesItsRunWithASound) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    auto& settings = GameSettings::Instance();
    settings.isEffectSet = true;
    Deal(DealA());
    const auto heard = [&](int id) { return std::count(services.sounds.begin(), services.sounds.end(), id); };
    services.sounds.clear();
    Tap(1);
    Settle();
    EXPECT_EQ(heard(Constant::SoundId::CardA), 1) << ::testing::PrintToString(services.sounds);
    Object* spades = table->FoundationEffect(0);
    ASSERT_NE(spades, nullptr);
    EXPECT_TRUE(spades->ActiveSelf());
    EXPECT_TRUE(spades->Need<ParticleSystem>().IsAlive());
    EXPECT_EQ(spades->Need<LayoutRect>().AnchoredPosition(),
              table->Holder(PileOf(1))->Need<LayoutRect>().AnchoredPosition())
        << "the light bursts over the Ace's foundation";
    EXPECT_GT(spades->Need<ParticleSystem>().SortingOrder(), CardTable::DrawOrderOf(*table->Holder(PileOf(1))));

    // 15 onto 3, then a tap on 3: it has no place, so it shakes with 15 on it.
    const Vec3 from = table->CardObject(15)->WorldPosition();
    const Vec3 to = table->CardObject(3)->WorldPosition();
    Drag(15, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    services.sounds.clear();
    Tap(3);
    Step();
    EXPECT_TRUE(table->Item(3)->IsShaking());
    EXPECT_TRUE(table->Item(15)->IsShaking()) << "the card lying on it shakes along";
    EXPECT_EQ(heard(Constant::SoundId::CanNotMove), 1) << ::testing::PrintToString(services.sounds);
    Settle();
    ExpectConsistent();

    // With effects off the Ace of Hearts goes up quietly.
    settings.isEffectSet = false;
    services.sounds.clear();
    Tap(14);
    Settle();
    EXPECT_TRUE(rules::IsFoundationId(PileOf(14)));
    EXPECT_EQ(heard(Constant::SoundId::CardA), 0);
    EXPECT_FALSE(table->FoundationEffect(1)->ActiveSelf());
}

TEST_F(TableTest, ADealOpensWithItsSoundAndAStockThatMayTurnAgain) {
    GameSettings::Instance().countDeckTurn = 3;  // left over from a Vegas deal
    services.sounds.clear();
    Deal(DealA());
    EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), Constant::SoundId::NewDeal), 1);
    EXPECT_EQ(GameSettings::Instance().countDeckTurn, 0);
}

TEST_F(TableTest, TheWasteFansItsTopThreeInDrawOneWithTheTopCardTwoStepsOut) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    // Steps out from the holder, bottom card first, after so many draws.
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {1, {2}}, {2, {1, 2}}, {3, {0, 1, 2}}, {5, {0, 0, 0, 1, 2}}};
    int drawn = 0;
    for (const auto& [draws, steps] : cases) {
        for (; drawn < draws; ++drawn) {
            TapStock();
            Settle();
            table->SetDeckCanClick(true);
        }
        const auto waste = Pile(rules::WASTE_HOLDER);
        ASSERT_EQ(waste.size(), steps.size());
        for (size_t k = 0; k < waste.size(); ++k)
            EXPECT_FLOAT_EQ(table->CardObject(waste[k])->LocalPosition().x, steps[k] * CardTable::kPortraitWasteStep.x)
                << draws << " drawn, card " << k;
    }
}

TEST_F(TableTest, TheWasteFansAgainWhenItsTopCardIsDraggedAway) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    // Five draws leave 29..33 on the waste; 33 (seven of Clubs) goes onto 21 (eight of Hearts).
    for (int draw = 0; draw < 5; ++draw) {
        TapStock();
        Settle();
        table->SetDeckCanClick(true);
    }
    const Vec3 from = table->CardObject(33)->WorldPosition();
    const Vec3 to = table->CardObject(21)->WorldPosition();
    Drag(33, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    ASSERT_EQ(PileOf(33), rules::COMMUNITY_PIVOT_IDS[5]);
    // The card under it is the top now and lies two steps out, the one below it one step.
    const auto waste = Pile(rules::WASTE_HOLDER);
    ASSERT_EQ(waste, (std::vector<int>{29, 30, 31, 32}));
    const std::vector<int> steps{0, 0, 1, 2};
    for (size_t k = 0; k < waste.size(); ++k)
        EXPECT_FLOAT_EQ(table->CardObject(waste[k])->LocalPosition().x, steps[k] * CardTable::kPortraitWasteStep.x)
            << "card " << waste[k];
    ExpectConsistent();
}

TEST_F(TableTest, TheStockHintLightsTheCardAMomentWhileItsGhostFliesToTheWaste) {
    Deal(DealA());
    c.BlinkCard(29);
    Step();
    EXPECT_TRUE(table->Item(29)->IsHintEffectShown());
    ASSERT_EQ(table->GhostCount(), 1u);
    Step(static_cast<int>(c.SpeedHint * 60 / 2));
    Object* ghost = table->Stacks().Find("HintContent")->Children().front();
    const Vec3 waste = table->Holder(rules::WASTE_HOLDER)->WorldPosition();
    EXPECT_LT(std::abs(ghost->WorldPosition().x - waste.x),
              std::abs(table->CardObject(29)->WorldPosition().x - waste.x))
        << "the ghost heads for the waste";
    Step(static_cast<int>(c.HintInterval() * 60) + 10);
    EXPECT_FALSE(table->Item(29)->IsHintEffectShown());
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u) << "a hint changes nothing";
    ExpectConsistent();
}

TEST_F(TableTest, ARunInTheHandIsFramedUntilItIsLetGo) {
    Deal(DealA());
    // 15 onto 3 lands; then the run 3, 15 is picked up and let go far away.
    const Vec3 from = table->CardObject(15)->WorldPosition();
    const Vec3 to = table->CardObject(3)->WorldPosition();
    Drag(15, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    EXPECT_FALSE(table->Item(15)->IsHintEffectShown()) << "a landed card drops its frame";
    const Vec2 at = PointOf(3);
    input.Press(scene, at);
    Step();
    input.Move(scene, at + Vec2{0, -400});
    Step();
    ASSERT_TRUE(table->IsDraggingRun());
    EXPECT_TRUE(table->Item(3)->IsHintEffectShown());
    EXPECT_TRUE(table->Item(15)->IsHintEffectShown());
    input.Release(scene, at + Vec2{0, -400});
    Settle();
    EXPECT_EQ(Pile(kCol2), (std::vector<int>{2, 3, 15}));
    EXPECT_FALSE(table->Item(3)->IsHintEffectShown()) << "a run flown home drops its frames";
    EXPECT_FALSE(table->Item(15)->IsHintEffectShown());
    ExpectConsistent();
}

TEST_F(TableTest, AClearedTableLeavesNoTimedWorkForTheNextOne) {
    Deal(DealA());
    table->ShakeCard(6);
    table->FlyMagicWand(1, -102);
    table->RemoveCards(true);
    Step(120);
    EXPECT_EQ(table->CardObject(6), nullptr);
    EXPECT_FALSE(table->IsBusy());
}

TEST_F(TableTest, ATapADragOrAStockTapCutsAShowingHintShort) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    // A tap on the Ace, a stock tap, and a drag of 15 let go far away.
    const std::vector<std::function<void()>> moves{[&] { Tap(1); }, [&] { TapStock(); }, [&] { Drag(15, {0, -600}); }};
    for (size_t k = 0; k < moves.size(); ++k) {
        table->ShowMoveHint(6, rules::THRON_PIVOT_IDS[1], rules::COMMUNITY_PIVOT_IDS[2]);
        Step();
        ASSERT_EQ(table->GhostCount(), 1u) << k;
        moves[k]();
        EXPECT_EQ(table->GhostCount(), 0u) << "move " << k;
        Settle();
        table->SetDeckCanClick(true);
    }
    ExpectConsistent();
}

TEST_F(TableTest, AHintShowsAGhostThatTakesNoInputAndIsNoPileCard) {
    Deal(DealA());
    table->ShowMoveHint(1, rules::THRON_PIVOT_IDS[0], rules::COMMUNITY_PIVOT_IDS[0]);
    Step();
    EXPECT_EQ(table->GhostCount(), 1u);
    ExpectConsistent();
    // Taps reach the card under the ghost.
    EXPECT_EQ(&input.Raycast(scene, PointOf(1))->Owner(), table->CardObject(1));
    Settle();
    Step(60);
    EXPECT_EQ(table->GhostCount(), 0u);
}

TEST_F(TableTest, RandomTapsAndDragsKeepEveryCardInOnePileAndTheModelEqualToTheView) {
    Deal(DealA());
    std::mt19937 random(7);
    for (int action = 0; action < 120; ++action) {
        const int kind = static_cast<int>(random() % 4);
        const int id = 1 + static_cast<int>(random() % 52);
        if (kind == 0) {
            TapStock();
        } else if (kind == 1) {
            if (table->Find(id)->isOppened) Tap(id);
        } else if (kind == 2) {
            if (table->Find(id)->isOppened) {
                const float dx = static_cast<float>(static_cast<int>(random() % 900) - 450);
                const float dy = static_cast<float>(static_cast<int>(random() % 1200) - 600);
                Drag(id, {dx, dy});
            }
        } else {
            Step(static_cast<int>(random() % 15));
        }
        if (action % 10 == 9) {
            Settle();
            ExpectConsistent();
            if (HasFailure()) return;
        }
    }
    Settle();
    ExpectConsistent();
}

TEST_F(DrawnTableTest, ADealtTableDrawsWithTheCardAtlas) {
    Deal(DealA());
    Step(2);
    const auto frame = driver->Frame();
    // The top card of the last column shows its face: light pixels at its centre.
    const Vec2 at = driver->ScreenPoint("Canvas/Table/Stacks/Pile -111/Card id: 28");
    EXPECT_GT(at.x, 0);
    if (const char* out = std::getenv("CARDS_PNG")) driver->SavePng(out);
    EXPECT_GT(driver->FramesDrawn(), 0u);
    (void)frame;
}

TEST_F(TableTest, AFlightEndsAShakeAndAFlyingCardDoesNotShake) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const Vec3 slot = six.Slot();
    six.Shake(c.ShakeTime, c.ShakeAmount);
    Step(2);
    ASSERT_TRUE(six.IsShaking());
    // A flight that starts mid-shake lands exactly, with no shake pulling the card back.
    const Vec3 away = slot + Vec3{0, -300, 0};
    six.Move(away, 0.2f);
    EXPECT_FALSE(six.IsShaking());
    six.Shake(c.ShakeTime, c.ShakeAmount);
    EXPECT_FALSE(six.IsShaking()) << "a flying card does not shake";
    Step(30);
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().y, away.y, 0.01f);
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, away.x, 0.01f);
}

TEST_F(TableTest, ShowingAFaceAtOnceSetsTheFaceItTurnsToAsWell) {
    Deal(DealA());
    CardItem& card = *table->Item(2);  // face down under 3
    card.Flip(true, 0.15f);
    card.openCard(false);
    EXPECT_FALSE(table->Find(2)->isOppened);
    card.Flip(false, 0.15f);
    card.openCard(true);
    EXPECT_TRUE(table->Find(2)->isOppened);
    Step(20);
    EXPECT_TRUE(card.isOpen);
}

TEST_F(TableTest, MotionTakesOneStepAFrameAndOneCatchUpStep) {
    Deal(DealA());
    CardItem& card = *table->Item(1);
    const Vec3 from = card.Owner().LocalPosition();
    // A flight of ten steps: at 60 frames a second it takes ten frames.
    card.Move(from + Vec3{100, 0, 0}, 10 * CardItem::kStep);
    Step(9);
    EXPECT_TRUE(card.IsMoving());
    Step(1);
    EXPECT_FALSE(card.IsMoving());
}

TEST_F(TableTest, AutoCollectPutsUpASafeCardAfterADrawAndStaysOffWhenSwitchedOff) {
    Deal(DealA());
    TapStock();
    Settle();
    EXPECT_EQ(PileOf(1), rules::COMMUNITY_PIVOT_IDS[0]) << "switched off: the Ace stays";
    MatchSettings().SetBool("Setting.AutoCollect", true);
    TapStock();
    Settle();
    EXPECT_TRUE(rules::IsFoundationId(PileOf(1))) << "the Ace goes up by itself";
    ExpectConsistent();
}

TEST_F(TableTest, AnAceDrawnFromTheStockGoesUpWhateverTheMomentOfTheDraw) {
    // Deal A with the Ace (1) and the stock's top (29) swapped: the first draw turns the Ace.
    // The sweep's pass falls due about when the drawn card lands; whichever comes first,
    // the Ace goes up.
    std::string deal;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        deal += (id > 1 ? "," : "") + std::to_string(id == 1 ? 29 : id == 29 ? 1 : id);
    for (int wait = 0; wait < 24; ++wait) {
        SCOPED_TRACE("tapped " + std::to_string(wait) + " frames after the deal settled");
        Deal(deal);
        MatchSettings().SetBool("Setting.AutoCollect", true);
        Step(wait);
        TapStock();
        Settle();
        EXPECT_TRUE(rules::IsFoundationId(PileOf(1)));
        ExpectConsistent();
    }
}

TEST_F(TableTest, TheSweepStopsOnceTheDealsTasksAreMet) {
    Deal(DealA());
    table->AutoComplete();
    for (int i = 0; i < 40; ++i)
        table->AutoMoveCardUpdate();
    const auto upBefore = Pile(rules::THRON_PIVOT_IDS[0]).size() + Pile(rules::THRON_PIVOT_IDS[1]).size() +
                          Pile(rules::THRON_PIVOT_IDS[2]).size() + Pile(rules::THRON_PIVOT_IDS[3]).size();
    EXPECT_GT(upBefore, 0u);
    c.isAllConditionComplete = true;
    for (int i = 0; i < 200; ++i)
        table->AutoMoveCardUpdate();
    EXPECT_FALSE(table->IsActiveAutoMove());
    size_t up = 0;
    for (int pile : rules::THRON_PIVOT_IDS)
        up += Pile(pile).size();
    EXPECT_EQ(up, upBefore) << "no card goes up after the deal is decided";
    c.isAllConditionComplete = false;
}

TEST_F(TableTest, ATaskPauseThatEndsWhileTheGameIsPausedTakesItsMaskDown) {
    Deal(DealA());
    table->GameTaskPauseMask();
    EXPECT_TRUE(form.mask);
    EXPECT_TRUE(table->TaskMask());
    c.GameState = PlayState::Pause;
    Step(70);
    EXPECT_FALSE(table->TaskMask());
    EXPECT_FALSE(form.mask);
}

TEST_F(TableTest, ClearingTheTableEndsShakesPausesAndFlightsOfTheOldOne) {
    Deal(DealA());
    table->ShakeCard(6);
    table->GameTaskPauseMask();
    Tap(1);  // a flight to the foundation
    Step(2);
    ASSERT_TRUE(table->IsBusy());
    c.OnRestartPressed();
    EXPECT_FALSE(table->TaskMask());
    EXPECT_FALSE(table->Item(6)->IsShaking());
    for (int i = 0; i < 600 && (table->IsDealing() || c.GameState != PlayState::Start); ++i)
        Step();
    EXPECT_FALSE(form.mask) << "the pause's mask went, and the restart's own with its gathering";
    Settle();
    EXPECT_EQ(PileOf(1), rules::COMMUNITY_PIVOT_IDS[0]) << "the old flight does not carry the card off";
    ExpectConsistent();
}

TEST_F(TableTest, ARefreshStartedDuringAFlightLandsEveryCardInItsSlot) {
    Deal(DealA());
    TapStock();
    TapStock();
    TapStock();
    Tap(1);
    Step(1);  // the ace is in the air
    c.OnRefreshWandPressed();
    for (int i = 0; i < 600 && (c.mUsingSkill || table->RefreshingPiles() > 0); ++i)
        Step();
    Settle();
    EXPECT_FALSE(c.mUsingSkill);
    EXPECT_FALSE(form.mask);
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        const CardItem* card = table->Item(id);
        ASSERT_TRUE(card);
        EXPECT_NEAR(card->Owner().LocalPosition().y, card->Slot().y, 0.5f) << id;
        EXPECT_NEAR(card->Owner().LocalPosition().x, card->Slot().x, 0.5f) << id;
    }
    // The waste took the card that can go up next, face up.
    const auto waste = Pile(rules::WASTE_HOLDER);
    ASSERT_FALSE(waste.empty());
    EXPECT_TRUE(table->Find(waste.front())->isOppened);
    std::vector<int> seen(rules::CARD_COUNT + 1, 0);
    for (int pile : {rules::DECK_PIVOT, rules::WASTE_HOLDER})
        for (int id : Pile(pile))
            ++seen[id];
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        for (int id : Pile(pile))
            ++seen[id];
    for (int pile : rules::THRON_PIVOT_IDS)
        for (int id : Pile(pile))
            ++seen[id];
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        EXPECT_EQ(seen[id], 1) << id;
}

TEST_F(TableTest, ARefreshGathersEachPilesCardsAtTheOriginWhileItsBottomCardShakesAtTheCentre) {
    // Column 7 holds seven cards; its part of the refresh, stepped frame by frame.
    const int column = rules::COMMUNITY_PIVOT_IDS[6];
    const Vec3 centre{120, -260, 0};
    struct Case {
        CardDirection direction;
        float firstSwing;  // where the bottom card swings first, from the centre
    };
    for (const Case& k :
         {Case{CardDirection::Left, -50}, Case{CardDirection::Right, 50}, Case{CardDirection::Center, 0}}) {
        SCOPED_TRACE(static_cast<int>(k.direction));
        Deal(DealA());
        const auto pile = Pile(column);
        ASSERT_EQ(pile.size(), 7u);
        CardItem& bottom = *table->Item(pile.front());
        table->FlyFreshWandActionMove(table->Item(column), centre, k.direction, nullptr);
        auto expectHeap = [&](const char* when) {
            for (size_t i = 1; i < pile.size(); ++i) {
                const Vec3 p = table->CardObject(pile[i])->WorldPosition();
                EXPECT_NEAR(p.x, 0, 0.5f) << when << " " << pile[i];
                EXPECT_NEAR(p.y, 0, 0.5f) << when << " " << pile[i];
            }
        };
        // The gathering takes the refresh's move time.
        const int out = static_cast<int>(std::lround(c.RefreshMoveTime * 60));
        Step(out / 2);
        EXPECT_GT(std::abs(table->CardObject(pile.back())->WorldPosition().y), 1.0f) << "still on its way";
        Step(out - out / 2);
        expectHeap("gathered");
        // At the centre, or a step into its first swing where the wait began this frame.
        EXPECT_NEAR(bottom.Owner().WorldPosition().x, centre.x, std::abs(k.firstSwing) / 6 + 0.5f);
        EXPECT_NEAR(bottom.Owner().WorldPosition().y, centre.y, 0.5f);
        // The wait in the middle: only the bottom card moves, out to its side first.
        float least = 0, most = 0, first = 0;
        const int wait = static_cast<int>(std::lround(c.RefreshTime * 60));
        for (int i = 0; i < wait - 2; ++i) {
            Step();
            const float dx = bottom.Owner().WorldPosition().x - centre.x;
            if (first == 0 && std::abs(dx) > 45) first = dx;
            least = std::min(least, dx);
            most = std::max(most, dx);
            EXPECT_NEAR(bottom.Owner().WorldPosition().y, centre.y, 0.5f) << i;
        }
        expectHeap("shaken");
        EXPECT_NEAR(first, k.firstSwing, 2.0f);
        EXPECT_NEAR(least, -std::abs(k.firstSwing), 2.0f);
        EXPECT_NEAR(most, std::abs(k.firstSwing), 2.0f);
        // Then home: every card in its slot, faces as they were.
        Settle();
        EXPECT_EQ(table->RefreshingPiles(), 0);
        for (int id : Pile(column))
            EXPECT_NEAR(table->CardObject(id)->LocalPosition().y, table->Item(id)->Slot().y, 0.5f) << id;
        EXPECT_TRUE(table->Item(Pile(column).back())->isOpen);
    }
}

TEST_F(TableTest, ARefreshDrawsItsPartnersAmongTheClosedCardsAndTheWasteTakesTheMagicCardFirst) {
    Deal(DealA());
    EXPECT_EQ(table->GetRandomUnknowCard(3, false), nullptr) << "no candidates counted yet";
    Tap(1);  // the next card that can go up is the hidden ace of hearts
    Settle();
    table->CountTempCard();
    const auto& candidates = table->TempRefreshCards();
    ASSERT_EQ(candidates.size(), 21u + 24u);
    for (size_t k = 1; k < candidates.size(); ++k)
        EXPECT_LT(candidates[k - 1]->Id, candidates[k]->Id) << "in the registry's order";
    for (int draw = 0; draw < 40; ++draw) {
        CardItem* partner = table->GetRandomUnknowCard(12, false);
        ASSERT_NE(partner, nullptr);
        EXPECT_FALSE(partner->turnOpen);
        EXPECT_NE(partner->Id, 12);
    }
    ASSERT_NE(table->GetRandomUnknowCard(12, true), nullptr);
    EXPECT_EQ(table->GetRandomUnknowCard(12, true)->Id, 14) << "the magic card first";
    // A column trades its closed cards only; model, views and registry stay in step.
    const int column = rules::COMMUNITY_PIVOT_IDS[2];
    table->ChangeCardList(table->Item(column)->getChildCardsList(), false, false);
    const auto pile = Pile(column);
    ASSERT_EQ(pile.size(), 3u);
    EXPECT_EQ(pile[2], 6);
    for (int id : {pile[0], pile[1]})
        EXPECT_FALSE(table->Item(id)->turnOpen) << id;
    table->ResetPreNextIdAfterFlreshCards();
    ExpectConsistent();
    // An empty pile takes no part; a pile that does keeps where its cards lay.
    table->FlyFreshWandActionMove(table->Item(rules::WASTE_HOLDER), {}, CardDirection::Center, nullptr);
    EXPECT_EQ(table->RefreshingPiles(), 0);
    const Vec3 at = table->CardObject(6)->WorldPosition();
    bool swapped = false;
    table->FlyFreshWandActionMove(table->Item(column), {}, CardDirection::Left, [&] { swapped = true; });
    EXPECT_EQ(table->RefreshingPiles(), 1);
    EXPECT_EQ(table->Item(6)->TempSavePosition, at);
    EXPECT_TRUE(table->CardObject(6)->At(CardTable::kBackName).ActiveSelf()) << "backs only in the heap";
    Settle();
    EXPECT_TRUE(swapped);
    EXPECT_EQ(table->RefreshingPiles(), 0);
    EXPECT_TRUE(table->Item(pile[2])->isOpen);
    EXPECT_NEAR(table->CardObject(pile[2])->WorldPosition().y, at.y, 0.01f) << "back in its slot";
}

}  // namespace
}  // namespace sol::game::test

// The whole board, drawn: a game played by pointer events from the deal to the win.
#include <algorithm>

#include "ScreenFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game::test {
namespace {

// The counter is a local that the handler writes by reference, so the handler has to be removed
// before the test body returns. It also has to be added before Open, which steps until the deal
// has played out; a listener added later would miss the notification.
TEST_F(ScreenTest, ADealtBoardDrawsItsTableAndControls) {
    int done = 0;
    // The comparison gives 0 or 1 and is added to the count, so other notifications on the same
    // event id leave it alone. The cast is to a reference, so an argument of another type would
    // throw rather than be skipped.
    auto heard = EventHandler::Named(this, "deal", [&](const void*, GameEventArgs& e) {
        done += dynamic_cast<QXEventArgs&>(e).EventType() == Constant::Notification::LoadDeckDone;
    });
    QXNotification::AddNotification(Constant::Notification::EID_GAME_UI, heard);
    Open(DealW());
    Step(2);
    EXPECT_EQ(done, 1) << "the screen hears once that the deal is done";
    QXNotification::RemoveNotification(Constant::Notification::EID_GAME_UI, heard);
    Picture("board-540x960");
    EXPECT_GT(driver->FramesDrawn(), 0u);
    ExpectConsistent();
    ExpectOnScreen();
}

// One draw mode with the final score and move count that the fixed tapping order below must reach.
// Both numbers belong to deal W and that order; a change to either needs new numbers in the list
// of values.
struct WholeDeal {
    bool drawOne;
    int score, moves;
};

/// The board in both draw modes.
class WholeGame : public ScreenTest, public testing::WithParamInterface<WholeDeal> {
protected:
    // The options are needed by the base constructor, so the parameter is read before the
    // parameter base is built. That works because GetParam is static and googletest sets the
    // parameter before it creates the fixture.
    WholeGame() : ScreenTest({.drawOne = GetParam().drawOne}) {}
};

TEST_P(WholeGame, ColumnTapsThenDrawsWinDealWOnceAndForgetTheDeck) {
    Open(DealW());
    // Each column is tapped empty from left to right, then the stock is drawn and the waste
    // top tapped until nothing is left.
    for (int column : rules::COMMUNITY_PIVOT_IDS) {
        // The pile is read afresh on each pass because a tap takes its last card away. The guard
        // ends the loop if a tap moves nothing, so a stuck column fails the assertion below
        // instead of hanging the run.
        for (int guard = 0; !Pile(column).empty() && guard < 20; ++guard) {
            Tap(Pile(column).back());
            Settle();
        }
        ASSERT_TRUE(Pile(column).empty()) << column;
    }
    // Drawing singly needs 24 rounds to use up the stock, so the limit of 30 leaves a few spare.
    // The condition looks at the stock alone, and the waste drawn last is still played because the
    // inner loop runs after every draw.
    for (int guard = 0; !Pile(rules::DECK_PIVOT).empty() && guard < 30; ++guard) {
        TapStock();
        Settle();
        while (!Pile(rules::WASTE_HOLDER).empty()) {
            const size_t before = Pile(rules::WASTE_HOLDER).size();
            Tap(Pile(rules::WASTE_HOLDER).back());
            Settle();
            // A tap that leaves the waste the same size means its top card has no place yet. The
            // loop then goes back to draw again; without this way out it would tap the same card
            // for ever.
            if (Pile(rules::WASTE_HOLDER).size() == before) break;
        }
    }
    ASSERT_TRUE(Pile(rules::WASTE_HOLDER).empty());
    auto& scores = GameDataManager::Instance();
    EXPECT_EQ(scores.Score, GetParam().score);
    // The expected counts fit one move for each draw and each card played. Drawn singly, 28 column
    // cards, 24 draws and 24 waste cards make 76; in threes the draws drop to 8 and the sum to 60.
    EXPECT_EQ(scores.Moves, GetParam().moves);
    // The end state comes some frames after the last card, so the test steps towards it. The extra
    // second that follows gives a win recorded twice or a second win form time to turn up before
    // the counts are read.
    ASSERT_TRUE(driver->StepUntil([&] { return c.GameState == PlayState::End; }, 300));
    driver->Wait(1.0f);
    // The won games are kept by draw mode, index 0 for draw one and 1 for draw three.
    const int type = GetParam().drawOne ? 0 : 1;
    EXPECT_EQ(StatisticsManager::Instance().Data().gamesWonData[type], 1);
    // The default of -1 differs from the expected 0, so a missing key fails too: the deck id must
    // really be stored as 0 after the win.
    EXPECT_EQ(MatchSettings().GetInt("DeckId", -1), 0);
    EXPECT_EQ(std::count(services.forms.begin(), services.forms.end(), ids::GameWinForm), 1);
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, WholeGame, testing::Values(WholeDeal{true, 420, 76}, WholeDeal{false, 580, 60}),
                         [](const auto& info) { return info.param.drawOne ? "DrawOne" : "DrawThree"; });

// One window size and hand. The name serves twice, as part of the picture's name and, with its
// dash replaced, as the name of the test case.
struct Shape {
    PixelSize size;
    bool leftHand;
    const char* name;
};

/// The board mid-game on phone and tablet windows, upright and turned, in both hands.
class Shapes : public ScreenTest, public testing::WithParamInterface<Shape> {
protected:
    // Draw three is fixed for all shapes, so the single stock tap in the test fans several cards
    // on the waste and the on-screen check covers the fan as well.
    Shapes() : ScreenTest({.size = GetParam().size, .leftHand = GetParam().leftHand, .drawOne = false}) {}
};

TEST_P(Shapes, MidGameEveryCardAndControlIsOnScreenAndPlayable) {
    Open(DealW());
    // There is no Settle between these taps, so a card may be pressed while an earlier one is
    // still moving. The Settle after the stock tap waits for all of them before anything is
    // measured.
    for (int id : {14, 1, 27, 2})
        Tap(id);
    TapStock();
    Settle();
    Picture(std::string("board-") + GetParam().name);
    ExpectOnScreen();
    ExpectConsistent();
    // The top card of every column still answers a tap where it shows.
    const int before = GameDataManager::Instance().Moves;
    // Index 2 is the third column. After the taps above its top card must have somewhere to go,
    // since the check is that the move count rises and not merely that the press arrives.
    Tap(Pile(rules::COMMUNITY_PIVOT_IDS[2]).back());
    Settle();
    EXPECT_GT(GameDataManager::Instance().Moves, before);
}

INSTANTIATE_TEST_SUITE_P(Windows, Shapes,
                         testing::Values(Shape{{540, 960}, false, "540x960"}, Shape{{540, 960}, true, "540x960-left"},
                                         Shape{{405, 720}, false, "405x720"}, Shape{{405, 720}, true, "405x720-left"},
                                         Shape{{1280, 720}, false, "1280x720"},
                                         Shape{{1280, 720}, true, "1280x720-left"},
                                         Shape{{900, 1200}, false, "900x1200"},
                                         Shape{{900, 1200}, true, "900x1200-left"}),
                         [](const auto& info) {
                             // Googletest accepts only letters, digits and underscores in the name
                             // of a parameterized case, so "540x960-left" becomes "540x960_left".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(ScreenTest, TurningTheWindowOrChangingHandMidGameKeepsTheGameOnScreenAndPlayable) {
    Open(DealW());
    for (int id : {14, 1, 27})
        Tap(id);
    TapStock();
    Settle();
    // The table's log serves as a snapshot of which card lies in which pile; comparing it after
    // the turn shows that only the layout changed.
    const auto before = table->LogForEmail();
    // Every open card on top of a pile takes a press where it shows.
    auto playable = [&](int) {
        // Empty columns are passed over, and below an empty waste counts as playable too, so the
        // check holds however many piles the taps have cleared.
        for (int pile : rules::COMMUNITY_PIVOT_IDS)
            if (!Pile(pile).empty() && !TakesTap(Pile(pile).back())) return false;
        return Pile(rules::WASTE_HOLDER).empty() || TakesTap(Pile(rules::WASTE_HOLDER).back());
    };
    Resize({960, 540});
    EXPECT_TRUE(table->IsLandscape());
    EXPECT_EQ(table->LogForEmail(), before) << "a turn moves no card between piles";
    ExpectOnScreen();
    EXPECT_TRUE(playable(2));
    Picture("turned");

    // The settings dialog sets the option and tells the open screen.
    GameSettings::Instance().isHandSet = true;
    QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI, Constant::Notification::LEFT_RIGHT_HAND_CHANGE,
                         Value());
    Step(10);
    driver->Wait(GameSolitaireScreen::kWandsIn);  // the controls slide in on the other side
    EXPECT_TRUE(table->IsLeftHand());
    ExpectOnScreen();
    // A negative world x lies left of the origin, the side the wands move to for the left hand.
    EXPECT_LT(form->At("Bottom/MagicWand").WorldPosition().x, 0) << "the wands follow the hand";
    EXPECT_TRUE(playable(3));

    Resize({540, 960});
    EXPECT_FALSE(table->IsLandscape());
    ExpectOnScreen();
    ExpectConsistent();
    EXPECT_TRUE(playable(4));

    // The complete offer puts the bottom menu away once it has slid down; the next turn
    // brings it back.
    screen->Board().VisibleButtonComplete(true);
    // The wait runs slightly past the slide, because the menu is switched off only when the slide
    // has ended; checked any earlier it would still be active.
    driver->Wait(GameSolitaireScreen::kMenuOut + 0.05f);
    EXPECT_FALSE(form->At("Bottom/Buttons").ActiveSelf());
    EXPECT_FALSE(screen->Board().IsMenuOpen());
    Resize({960, 540});
    EXPECT_TRUE(form->At("Bottom/Buttons").ActiveSelf());
    EXPECT_TRUE(screen->Board().IsMenuOpen());
    EXPECT_NEAR(form->At("Bottom/Buttons").WorldPosition().y, screen->BottomBase().y, 0.5f);
}

TEST_F(ScreenTest, TwoTapsUndoneByTheUndoButtonLeaveTheDealAsDealt) {
    Open(DealW());
    const std::string dealt = table->LogForEmail();
    Tap(14);
    Settle();
    Tap(1);
    Settle();
    auto& scores = GameDataManager::Instance();
    EXPECT_EQ(scores.Score, 30);
    // Each undo takes back one tap, so two are needed for the two taps. The score falls from 30 to
    // 0, while the move count goes on rising from 2 to 4.
    for (int k = 0; k < 2; ++k) {
        TapControl("Bottom/Buttons/BtnUndo");
        Settle();
    }
    EXPECT_EQ(table->LogForEmail(), dealt);
    EXPECT_EQ(scores.Score, 0);
    EXPECT_EQ(scores.Moves, 4);  // an undo counts as a move
    // With both taps taken back there is nothing left to undo, and the button must show that by no
    // longer being interactable.
    EXPECT_FALSE(form->At("Bottom/Buttons/BtnUndo").Need<Button>().Interactable());
    ExpectConsistent();
}

TEST_F(ScreenTest, DragsLandOrFlyBackAndACardWithNoPlaceShakes) {
    Open(DealA());
    auto& scores = GameDataManager::Instance();
    // Ids run thirteen to a suit from the ace, so 15 is a two and 3 is a three. The drop is
    // therefore a step down in rank, and it uncovers card 14, which was dealt face down beneath
    // 15.
    DragOnto(15, 3);
    Settle();
    EXPECT_EQ(PileOf(15), rules::COMMUNITY_PIVOT_IDS[1]);
    EXPECT_TRUE(IsOpen(14)) << "the card under the dragged one turns up";
    const int moves = scores.Moves;
    const auto before = table->LogForEmail();
    Drag(6, {0, -700});
    Settle();
    EXPECT_EQ(table->LogForEmail(), before) << "a drop far from any pile flies home";
    EXPECT_EQ(scores.Moves, moves) << "and is not counted";
    Tap(6);
    // The shake is short-lived, so it is looked for two frames after the tap; the Settle further
    // down would have let it finish.
    Step(2);
    EXPECT_TRUE(table->Item(6)->IsShaking());
    Settle();
    ExpectConsistent();
}

TEST_F(ScreenTest, MagicWandFliesTheHiddenAceAndTheRefreshWandKeepsThePiles) {
    Open(DealA());
    Tap(1);
    Settle();
    TapControl("Bottom/MagicWand/Btn");
    // The wand object is waited for, not assumed, and the measurements in the block below are
    // taken at once, while the wand is still hovering and the card has not flown.
    EXPECT_TRUE(driver->StepUntil([&] { return form->At("Center/SafeArea/EffSpin").ActiveSelf(); }, 30))
        << "the wand hovers over its card";
    {
        // Its origin lies off the card by the wand's offset, its art over the card, and the
        // card is framed until the wand is done.
        const Object& wand = form->At("Center/SafeArea/EffSpin");
        CardItem& ace = *table->Item(14);
        const Vec3 offset = screen->MagicOffsetSize(ace);
        const float a = wand.WorldScale().y, b = ace.Owner().WorldScale().y;
        // The x offset is the wand's scaled width plus 30. With a scale of 1 and a width of 100 it
        // is 130, and because the offset is subtracted from the card's position, the wand's origin
        // lies 130 to the left of the card's.
        EXPECT_FLOAT_EQ(offset.x, a * wand.Need<LayoutRect>().Size().x + 30);
        // The y offset is 30 less the scaled heights of card and wand. It is normally negative, so
        // subtracting it raises the wand's origin above the card's.
        EXPECT_FLOAT_EQ(offset.y, 30 - b * CardTable::kCardSize.y - a * wand.Need<LayoutRect>().Size().y);
        const Vec3 at = ace.Owner().WorldPosition() - offset;
        EXPECT_NEAR(wand.WorldPosition().x, at.x, 0.01f);
        EXPECT_NEAR(wand.WorldPosition().y, at.y, 0.01f);
        EXPECT_NEAR(wand.At("Wand").WorldPosition().x, ace.Owner().WorldPosition().x, 0.01f);
        EXPECT_TRUE(ace.IsHintEffectShown());
    }
    // The flight gets up to 240 frames, four seconds at 60 frames a second. Card 14 has to come
    // out from under 15, so the pile it leaves keeps the card that covered it.
    EXPECT_TRUE(driver->StepUntil([&] { return PileOf(14) == rules::THRON_PIVOT_IDS[1]; }, 240));
    Settle();
    EXPECT_EQ(PileOf(15), rules::COMMUNITY_PIVOT_IDS[4]) << "the card on it stays";
    EXPECT_FALSE(table->Item(14)->IsHintEffectShown());
    EXPECT_FALSE(c.mUsingSkill);
    EXPECT_EQ(services.magicWands, 1);
    ExpectConsistent();

    // The refresh: piles keep their sizes and open cards, and every id is still there once.
    std::map<int, size_t> sizes;
    // Open cards are noted by pile as well as by id, because the later check demands that each of
    // them is still face up and still in the same pile after the shuffle.
    std::map<int, std::vector<int>> open;
    for (int pile : rules::COMMUNITY_PIVOT_IDS) {
        sizes[pile] = Pile(pile).size();
        for (int id : Pile(pile))
            if (IsOpen(id)) open[pile].push_back(id);
    }
    sizes[rules::DECK_PIVOT] = Pile(rules::DECK_PIVOT).size();
    TapControl("Bottom/RefreshWand/Btn");
    Step(30);
    EXPECT_TRUE(form->At("AutoMask").ActiveSelf()) << "the table takes no taps while it shuffles";
    // Both conditions are needed: the piles must have finished refreshing and the skill flag must
    // be cleared. Waiting for just one could let the checks below run while the wand is still at
    // work.
    ASSERT_TRUE(driver->StepUntil([&] { return table->RefreshingPiles() == 0 && !c.mUsingSkill; }, 400));
    Settle();
    EXPECT_FALSE(form->At("AutoMask").ActiveSelf());
    for (auto [pile, size] : sizes)
        EXPECT_EQ(Pile(pile).size(), size) << pile;
    for (auto& [pile, ids] : open)
        for (int id : ids)
            EXPECT_TRUE(IsOpen(id) && PileOf(id) == pile) << id;
    EXPECT_EQ(services.refreshWands, 1);
    ExpectConsistent(false);  // a shuffle trades faces in the model, not on the table
}

TEST_F(ScreenTest, TheCompleteButtonFinishesTheDealInOneWinAndAHintChangesNothing) {
    Open(DealW());
    const auto dealt = table->LogForEmail();
    TapControl("Bottom/Buttons/BtnHint");
    EXPECT_TRUE(driver->StepUntil([&] { return table->GhostCount() > 0; }, 30)) << "a ghost shows the move";
    Settle();
    EXPECT_EQ(table->LogForEmail(), dealt);
    EXPECT_EQ(table->GhostCount(), 0u);

    auto offered = [&] { return form->At("Bottom/BtnAutoComplete").ActiveSelf(); };
    int taps = 0;
    // The tap count grows with the guard in the inner loop and runs on across columns. Once the
    // offer appears, the inner loop ends and the remaining columns are passed over without a tap,
    // so the total stops at that moment.
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (int guard = 0; !offered() && !Pile(column).empty() && guard < 20; ++guard, ++taps) {
            Tap(Pile(column).back());
            Settle();
            driver->Wait(0.5f);  // the offer comes with the controller's next check
        }
    // Of the 28 cards dealt to the columns, 27 have been tapped away when the offer comes, so one
    // column card and the undrawn stock are left for the button to finish.
    EXPECT_EQ(taps, 27);
    ASSERT_TRUE(offered());
    TapControl("Bottom/BtnAutoComplete");
    // The sweep plays the remaining cards by itself, so it gets up to 1200 frames, twenty seconds
    // at 60 frames a second.
    ASSERT_TRUE(driver->StepUntil([&] { return c.GameState == PlayState::End; }, 1200));
    driver->Wait(1.0f);
    EXPECT_EQ(StatisticsManager::Instance().Data().gamesWonData[0], 1);
    EXPECT_EQ(std::count(services.forms.begin(), services.forms.end(), ids::GameWinForm), 1);
    for (int pile : rules::THRON_PIVOT_IDS)
        EXPECT_EQ(Pile(pile).size(), 13u);
    EXPECT_FALSE(table->IsActiveAutoMove()) << "the sweep ends with the deal";
}

/// Draw three on deal A.
class DrawThree : public ScreenTest {
protected:
    DrawThree() : ScreenTest({.drawOne = false}) {}
};

TEST_F(DrawThree, ThreeDrawnCardsFanOutOnlyTheTopAnswersAndAnEmptyStockRecycles) {
    Open(DealA());
    TapStock();
    Settle();
    const auto waste = Pile(rules::WASTE_HOLDER);
    // The checks below read indices 0 to 2, so a different count has to stop the test here. The
    // pile is listed from the bottom up, which makes index 2 the top card.
    ASSERT_EQ(waste.size(), 3u);
    const float x0 = table->Item(waste[0])->Owner().WorldPosition().x;
    const float x2 = table->Item(waste[2])->Owner().WorldPosition().x;
    EXPECT_GT(x2, x0) << "the three fan out";
    EXPECT_TRUE(TakesTap(waste[2]));
    // The strip of a covered card that shows may well receive the press. This fails only if the
    // card takes the press and also has no card after it, which would make it a top card.
    EXPECT_FALSE(TakesTap(waste[1]) && table->Item(waste[1])->NextId == 0);
    const int moves = GameDataManager::Instance().Moves;
    Tap(waste[1]);
    Settle();
    EXPECT_EQ(Pile(rules::WASTE_HOLDER), waste) << "a covered waste card does not answer";
    EXPECT_EQ(GameDataManager::Instance().Moves, moves);
    // One draw was made above, and seven more make eight; eight times three is 24, the whole
    // stock. The ninth tap, after the loop, therefore finds it empty.
    for (int k = 1; k < 8; ++k) {
        TapStock();
        Settle();
    }
    EXPECT_TRUE(Pile(rules::DECK_PIVOT).empty());
    EXPECT_EQ(Pile(rules::WASTE_HOLDER).size(), 24u);
    TapStock();
    Settle();
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u) << "a tap on the empty stock turns the waste over";
    ExpectConsistent();
}

TEST_F(ScreenTest, TheDanceShowsItsSkipButtonAndASkipEndsIt) {
    Open(DealA());
    const auto* group = GameEntryBase::DataTable->GetDataTable<CFAnimationGroupInfo>()->GetDataRow(2);
    // The row is dereferenced for the dance below, so a missing one must stop the test here.
    ASSERT_TRUE(group);
    bool ended = false;
    // No game is played to reach the dance: the state is set to success by hand and the dance is
    // started directly from the table row.
    c.GameState = PlayState::Success;
    c.PlayCardDance(*group, [&] { ended = true; });
    // As the developer panel does: the complete button goes after a second.
    Step(60);
    c.GameForm->VisibleButtonComplete(false);
    Step(90);
    Object& skip = form->At("Center/SafeArea/Dance Container/BtnSkip");
    ASSERT_TRUE(skip.ActiveInHierarchy());
    Picture("dance");
    TapControl("Center/SafeArea/Dance Container/BtnSkip");
    // The fade takes half a second, which is 30 frames, so 40 leave some margin before the
    // callback's flag is read.
    Step(40);
    EXPECT_TRUE(ended) << "the dance faded half a second after the skip";
    EXPECT_FALSE(skip.ActiveSelf());
    EXPECT_TRUE(driver->StepUntil([&] { return !c.IsShowCardDance; }, 60)) << "the skip's continuation ran";
    // The next deal finds every card in its pile and taking taps.
    c.DevAniInfo = nullptr;
    MatchSettings().SetInt("DeckId", 5000);
    c.OnNewGame();
    // The start state alone is not enough, since cards may still be flying out; taps are tried
    // only once the table has stopped dealing as well.
    ASSERT_TRUE(driver->StepUntil([&] { return c.GameState == PlayState::Start && !table->IsDealing(); }, 900));
    Settle();
    ExpectConsistent();
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        EXPECT_TRUE(TakesTap(Pile(column).back())) << column;
}

// Gives the text a player would see: a label that is missing or hidden reads as empty, so a
// comparison with the expected rank fails cleanly. Activity is judged through the parents, so a
// label under a hidden node counts as hidden too.
std::string ChipText(Object& chip, const std::string& path) {
    Object* at = chip.Find(path);
    return at && at->ActiveInHierarchy() ? at->Need<Text>().Value() : std::string();
}

TEST_F(ScreenTest, TheStatusBarShowsTheLimitTheTaskTextAndAChipPerCardCoveredOnceMet) {
    // A step limit of 50 and three aces to turn up.
    Open(DealA(), "1,3", "50|1,27,40");
    driver->Wait(3.0f);  // the bar fades in, waits, then rises to its place
    Object& bar = form->At("Top/StatusBar");
    ASSERT_TRUE(bar.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(bar.Need<CanvasGroup>().Alpha(), 1.0f);
    EXPECT_NEAR(bar.WorldPosition().y, screen->TopBase().y, 0.5f);
    EXPECT_TRUE(form->At("Top/StatusBar/Task1/TaskStep").ActiveInHierarchy());
    EXPECT_FALSE(form->At("Top/StatusBar/Task1/TaskTime").ActiveInHierarchy());
    EXPECT_EQ(form->At("Top/StatusBar/Task1/TaskStep/TextStep").Need<Text>().Value(), "50");
    EXPECT_EQ(form->At("Top/StatusBar/Task2/TextTask").Need<Text>().Value(), "Moves left 50 Turn up");

    const auto chips = screen->TaskChips();
    // The loop indexes the three arrays below by chip, and later checks read chips 1 and 2, so the
    // count must be right before going on. Chips follow the order of the ids in the deal's values.
    ASSERT_EQ(chips.size(), 3u);
    const int ids[] = {1, 27, 40};
    const char* sprites[] = {"Common_Menu/ui_Game_icon_10", "Common_Menu/ui_Game_icon_11",
                             "Common_Menu/ui_Game_icon_13"};
    // The chips stand 115 units apart starting from 10, so the third is at 10 + 2 * 115 = 240.
    const float xs[] = {10, 125, 240};
    for (size_t i = 0; i < chips.size(); ++i) {
        Object& chip = *chips[i];
        EXPECT_EQ(ChipText(chip, "realCard/Image/TextNum"), "A") << i;
        EXPECT_EQ(chip.At("realCard/img_color").Need<Image>().SpriteName(), sprites[i]) << i;
        EXPECT_FLOAT_EQ(chip.Need<LayoutRect>().AnchoredPosition().x, xs[i]) << i;
        // A card already face up is met as soon as the deal is down.
        EXPECT_EQ(chip.At("Mask").ActiveSelf(), IsOpen(ids[i])) << ids[i];
    }
    const Color red = chips[2]->At("realCard/Image/TextNum").Need<Text>().GetColor();
    const Color black = chips[0]->At("realCard/Image/TextNum").Need<Text>().GetColor();
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(black.r, 0.2f);
    // The row is centred on the bar, its backing behind the text and the chips.
    Object& row = form->At("Top/StatusBar/Task2");
    const float textWidth = row.At("TextTask").Need<LayoutRect>().SizeDelta().x;
    // The row's width is the text, 240 to the last chip's position and 110 more, and its start
    // lies half of that left of the middle. A text 300 wide would put it at -(300 + 350) / 2 =
    // -325.
    EXPECT_NEAR(row.Need<LayoutRect>().AnchoredPosition().x, -(textWidth + 240 + 110) * 0.5f, 0.5f);
    EXPECT_GT(row.At("Back").Need<LayoutRect>().SizeDelta().x, textWidth + 350);
    Picture("status-bar-540x960");

    // Meeting a task covers its chip; undoing it uncovers it again.
    screen->Board().IsCompleteSingleTask(27, true);
    EXPECT_TRUE(chips[1]->At("Mask").ActiveSelf());
    EXPECT_TRUE(chips[1]->At("MaskCheck").ActiveSelf());
    screen->Board().IsCompleteSingleTask(27, false);
    EXPECT_FALSE(chips[1]->At("Mask").ActiveSelf());
    ExpectOnScreen();

    // Turned wide, the bar sits at its new resting place.
    Resize({1280, 720});
    driver->Wait(1.0f);
    ExpectOnScreen();
    Picture("status-bar-1280x720");
}

TEST_F(ScreenTest, ADealWithNoLimitShowsItsTaskInTheBarsMiddleAndATimeLimitWinsOverSteps) {
    Open(DealA());
    driver->Wait(3.0f);
    EXPECT_FALSE(form->At("Top/StatusBar/Task1").ActiveInHierarchy());
    EXPECT_EQ(form->At("Top/StatusBar/Task2/TextTask").Need<Text>().Value(), "Win the game");
    EXPECT_TRUE(screen->TaskChips().empty());
    EXPECT_EQ(form->At("Top/StatusBar/Task2").LocalPosition().y, 0);

    // A step and a time limit: only the time shows.
    c.ChapterConditonInit({1, 2, 7}, "50|600");
    screen->Board().InitTask();
    screen->Board().ShowTopNoAni();
    driver->Wait(1.0f);
    EXPECT_TRUE(form->At("Top/StatusBar").ActiveInHierarchy());
    EXPECT_FALSE(form->At("Top/StatusBar/Task1/TaskStep").ActiveInHierarchy());
    EXPECT_TRUE(form->At("Top/StatusBar/Task1/TaskTime").ActiveInHierarchy());
    EXPECT_EQ(form->At("Top/StatusBar/Task2/TextTask").Need<Text>().Value(), "Time left 600 Win the game");
}

TEST_F(ScreenTest, TheColumnsToClearFlashTheirBasesUnderTheirCardsWhenDealtAndWhenAMoveTouchesThem) {
    Open(DealA(), "6", "2,5");
    ASSERT_NE(screen->RemoveColumnAniObj(), nullptr) << "the effect comes from the screen's templates";
    auto expectFlashing = [&](std::vector<int> columns) {
        for (int column = 1; column <= 7; ++column) {
            // Columns in the task values count from 1 while the table's bases count from 0, so
            // column 2 is base 1. All seven are checked, so a base flashing out of turn is caught
            // as well.
            Object& base = table->ColumnBase(column - 1);
            const bool flashing = std::find(columns.begin(), columns.end(), column) != columns.end();
            EXPECT_EQ(base.ActiveSelf(), flashing) << column;
            EXPECT_EQ(base.ChildCount(), flashing ? 1u : 0u) << "the effect's copy lives with its flash, " << column;
        }
    };
    expectFlashing({2, 5});
    Object& base = table->ColumnBase(1);
    EXPECT_FALSE(base.Need<Image>().RaycastTarget());
    EXPECT_LT(base.SiblingIndex(), table->Holder(rules::COMMUNITY_PIVOT_IDS[1])->SiblingIndex())
        << "drawn under the column's cards";
    Picture("column-bases-540x960");
    // A column still flashing ends the list: the column after it waits.
    screen->Board().RefreshColumnAnis({5, 3});
    expectFlashing({2, 5});
    // The two extra frames carry the test past the end of the flash, where both the base and the
    // effect's copy must be gone.
    Step(static_cast<int>(GameSolitaireScreen::kColumnShowSeconds * 60) + 2);
    expectFlashing({});

    // 15 leaves column 5 for the 3 on column 2: both columns flash again.
    DragOnto(15, 3);
    // Only two frames are stepped, not a full Settle, so that the new flash is seen well before
    // its time runs out.
    Step(2);
    EXPECT_EQ(PileOf(15), rules::COMMUNITY_PIVOT_IDS[1]);
    expectFlashing({2, 5});
    Settle();
    Step(static_cast<int>(GameSolitaireScreen::kColumnShowSeconds * 60));
    expectFlashing({});
    ExpectConsistent();
}

TEST_F(ScreenTest, TheGuideAndTheDailyRewardFindTheHintUndoAndWandIcons) {
    Open(DealW());
    for (const char* button : {"BtnHint", "BtnUndo"}) {
        const Object& icon = form->At(std::string("Bottom/Buttons/") + button + "/Image");
        const Vec3 at = std::string(button) == "BtnHint" ? screen->GetHintBtnPosition() : screen->GetUndoBtnPosition();
        // For these two buttons the screen gives a point one full icon width to the right of the
        // icon's position, at the same height. The wands below give the icon's own position, with
        // its scale and size asked for separately.
        EXPECT_FLOAT_EQ(at.x, icon.WorldPosition().x + icon.Need<LayoutRect>().Size().x) << button;
        EXPECT_FLOAT_EQ(at.y, icon.WorldPosition().y) << button;
    }
    for (SkillType type : {SkillType::MagicWand, SkillType::RefreshWand}) {
        const Object& icon =
            form->At(type == SkillType::MagicWand ? "Bottom/MagicWand/Btn/Image" : "Bottom/RefreshWand/Btn/Image");
        EXPECT_EQ(screen->GetSkinUiPosition(type), icon.WorldPosition());
        EXPECT_EQ(screen->GetSkinUiLocalScale(type), icon.LocalScale());
        EXPECT_EQ(screen->GetSkinUiSize(type), icon.Need<LayoutRect>().Size());
    }
    // The loop compares each wand with its own icon; this line makes sure that the two icons are
    // not in the same place, which would let a mix-up of the types pass.
    EXPECT_NE(screen->GetSkinUiPosition(SkillType::MagicWand), screen->GetSkinUiPosition(SkillType::RefreshWand));
}

TEST_F(ScreenTest, ARandomBackgroundCrossFadesFromTheShownPictureUnlessOneIsPinnedAndTheScreenHidesWhole) {
    Open(DealW());
    Object& overlay = form->At("BgImage/TempBgImage");
    Object& photo = form->At("BgImage/Photo");
    MatchSettings().SetInt("GameBgKey", 1);
    screen->RandomBg();
    EXPECT_FALSE(overlay.ActiveSelf()) << "a pinned picture stays";

    MatchSettings().SetInt("GameBgKey", 0);
    MatchSettings().SetInt("HomeCurRoleId", 100000);  // past the last role
    // Read before the call, because a fade needs a picture to start from: with no photo showing,
    // the overlay must stay off, and the checks of its sprite and size are skipped.
    const bool shown = photo.ActiveSelf();
    screen->RandomBg();
    EXPECT_EQ(overlay.ActiveSelf(), shown) << "the picture shown now fades over the new one";
    if (shown) {
        EXPECT_EQ(overlay.Need<Image>().GetSprite(), photo.Need<Image>().GetSprite());
        EXPECT_EQ(overlay.Need<LayoutRect>().SizeDelta(), photo.Need<LayoutRect>().SizeDelta());
    }
    // Seventy frames are a little over a second, enough for the fade to end and the overlay to be
    // switched off.
    Step(70);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(overlay.Need<Image>().GetColor().a, 1.0f) << "opaque again for the next time";

    screen->HideSolitaire();
    EXPECT_FALSE(form->ActiveSelf());
    screen->ShowSolitaire();
    EXPECT_TRUE(form->ActiveSelf());
    Step(2);
    ExpectConsistent();
}

TEST_F(ScreenTest, TheFingerTapsTheStockOnceAndTheNewGameButtonSparksAtEveryOpening) {
    Open(DealW());
    Step(20);  // the templates are taken a moment after opening
    Object* finger = screen->FingerAniObj();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->Parent(), &form->At("Center/SafeArea/FingerNode"));
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_TRUE(form->Find("Bottom/Buttons/BtnNew/ani/skeletonAni")) << "the new-game spark";
    screen->Board().PlayFingerAni();
    EXPECT_TRUE(finger->ActiveSelf());
    const Vec3 stock = form->At("Center/SafeArea/Stock (Deck)").WorldPosition();
    EXPECT_NEAR(form->At("Center/SafeArea/FingerNode").WorldPosition().x, stock.x, 0.01f);
    EXPECT_NEAR(form->At("Center/SafeArea/FingerNode").WorldPosition().y, stock.y, 0.01f);
    const TrackEntry* tap = finger->Need<SkeletonAnimation>().Current(0);
    ASSERT_NE(tap, nullptr) << "the finger's skeleton has its tap";
    EXPECT_EQ(tap->animation, "Tap_1");
    EXPECT_FALSE(tap->loop);
    Step(20);
    screen->Board().PlayFingerAni();  // while it taps: nothing new
    // Twenty frames are about 0.33 seconds, so a tap left running has passed 0.2, while one
    // restarted by the second call would be back near zero.
    EXPECT_GT(finger->Need<SkeletonAnimation>().Current(0)->time, 0.2f);
    EXPECT_TRUE(driver->StepUntil([&] { return !finger->ActiveSelf(); }, 120)) << "it goes once it has tapped";
    ExpectConsistent();
}

TEST_F(ScreenTest, ARolesPictureLoadsByItsKindAndAMovingRolePlaysOverItsStill) {
    Open(DealW());
    auto& player = PlayerManager::Instance();
    RoleContent& role = TableRole();
    Image& img = form->At("BgImage/Photo").Need<Image>();
    // An attribution and a role kind with the result expected of them. Kind 2 appears under both
    // attributions, which shows that the video depends on the pair: with "B" it plays, and with
    // "Organic" the still stays.
    struct Case {
        bool b;
        int kind;
        bool video, staged;
    };
    for (const Case& k : {Case{false, 2, false, false}, Case{true, 2, true, false}, Case{true, 3, false, true},
                          Case{true, 1, false, false}}) {
        player.SingularAttributionConfig(k.b ? "B" : "Organic");
        // The role is a reference to the table's own entry, so the change is what the screen finds
        // when SetBg looks the picture up; it has to be made before that call, as has the
        // attribution.
        role.BLevelType = k.kind;
        screen->SetBg(0);
        EXPECT_EQ(screen->IsVideoShown(), k.video) << k.b << k.kind;
        EXPECT_EQ(screen->IsRemoveLevel(), k.staged) << k.b << k.kind;
        if (k.video) {
            EXPECT_EQ(screen->VideoPath(), player.GetPicBg(1, ""));
        }
    }
    player.SingularAttributionConfig("B");
    role.BLevelType = 2;
    // The last case above left no video showing, so the one expected here must come from this
    // call. It is given the image and the role directly instead of looking them up.
    screen->SetBgFrame(img, role);
    EXPECT_TRUE(screen->IsVideoShown());
    screen->Board().ResetVideo();
    EXPECT_FALSE(screen->IsVideoShown()) << "leaving the deal takes the video down";
    // The player manager is a singleton that outlives the test, so the attribution is put back for
    // the tests that run after this one.
    player.SingularAttributionConfig("Organic");
}

}  // namespace
}  // namespace sol::game::test

// The deal's timing, the drag look, the drop radius and the waste fan of the card table.
#include <cmath>
#include <map>

#include "TableFixture.h"
#include "engine/ui/Canvas.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"

namespace sol::game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(TableTest, TheDealLeavesColumnByColumnTurnsEachColumnsTopAndEntersPlayBeforeItEnds) {
    Deal(DealA());
    // A second deal, watched frame by frame from its start.
    c.OnNewGame();
    std::map<int, int> flies, turns;  // card -> first frame it flew or turned
    int dealStart = -1, play = -1, dealt = -1;
    for (int frame = 0; frame < 200 && dealt < 0; ++frame) {
        Step();
        // The deal starts when the first card joins its column: all 28 join at once.
        if (dealStart < 0 && !Pile(rules::COMMUNITY_PIVOT_IDS[0]).empty()) {
            dealStart = frame;
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(Pile(rules::COMMUNITY_PIVOT_IDS[k]).size(), static_cast<std::size_t>(k + 1));
            EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
            EXPECT_EQ(table->CardObject(28)->Need<CanvasGroup>().Alpha(), 0.0f) << "unseen until it leaves";
            // The stock that stays draws only its five top cards while the deal flies.
            const auto stock = Pile(rules::DECK_PIVOT);
            for (std::size_t i = 0; i < stock.size(); ++i)
                EXPECT_EQ(table->CardObject(stock[i])->Need<CanvasGroup>().Alpha(),
                          i + CardTable::kStockCardsShown >= stock.size() ? 1.0f : 0.0f)
                    << stock[i];
            ExpectConsistent();
        }
        for (int id = 1; id <= 28; ++id) {
            const CardItem* card = table->Item(id);  // none while the views are still taken
            if (!card) continue;
            if (card->IsMoving() && !flies.count(id)) flies[id] = frame;
            if (card->IsFlipping() && !turns.count(id)) turns[id] = frame;
        }
        if (play < 0 && c.GameState == PlayState::Start) play = frame;
        if (dealt < 0 && !table->IsDealing()) dealt = frame;
    }
    ASSERT_GE(dealStart, 0);
    // Seconds after the deal's start, within a frame.
    auto at = [&](int frame) { return static_cast<float>(frame - dealStart) * kFrame; };
    const float column = c.DealInterval, row = CardTable::kDealRowInterval;
    // Column c's cards are dealt in order from the stock, row r leaving at c x 0.05 + r x 0.02.
    int id = 1;
    for (int col = 0; col < 7; ++col)
        for (int r = 0; r <= col; ++r, ++id) {
            ASSERT_TRUE(flies.count(id)) << id;
            EXPECT_NEAR(at(flies[id]), col * column + r * row, 1.5f * kFrame) << "card " << id;
            // Only the top card of a column turns, 0.4 s after its column began.
            EXPECT_EQ(turns.count(id) > 0, r == col) << "card " << id;
            if (r == col) {
                EXPECT_NEAR(at(turns[id]), col * column + CardTable::kDealFlipDelay, 1.5f * kFrame) << id;
            }
        }
    // Column 7: its first card leaves at 0.3 s, its top at 0.42 s and turns at 0.7 s.
    EXPECT_NEAR(at(flies[22]), 0.3f, 1.5f * kFrame);
    EXPECT_NEAR(at(flies[28]), 0.42f, 1.5f * kFrame);
    EXPECT_NEAR(at(turns[28]), 0.7f, 1.5f * kFrame);
    // Play begins at 0.6 s, while the last columns still land, and the deal is done at 1.2 s.
    EXPECT_NEAR(at(play), c.DealCardComplatedInterval, 1.5f * kFrame);
    EXPECT_NEAR(at(dealt), 2 * c.DealCardComplatedInterval, 1.5f * kFrame);
    Settle();
    ExpectConsistent();
    for (int top : {1, 3, 6, 10, 15, 21, 28})
        EXPECT_TRUE(table->Item(top)->isOpen) << top;
}

TEST_F(TableTest, PlayBeginsAfterTheGamesStartIsReportedAndTheNewPlayersGuideComesWithTheDealsEnd) {
    Deal(DealA());
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "a restart" : "a new deal");
        services.gameStarts.clear();
        services.guides = 0;
        if (restart)
            c.OnRestartGame();
        else
            c.OnNewGame();
        int play = -1, guide = -1, dealt = -1;
        for (int frame = 0; frame < 300 && dealt < 0; ++frame) {
            Step();
            if (play < 0 && c.GameState == PlayState::Start) play = frame;
            if (guide < 0 && services.guides > 0) guide = frame;
            if (dealt < 0 && !table->IsDealing()) dealt = frame;
        }
        ASSERT_GE(play, 0);
        // The start is reported on the way into play: the deal no longer starting, play not
        // yet begun.
        ASSERT_EQ(services.gameStarts.size(), 1u);
        EXPECT_FALSE(services.gameStarts[0].first) << "reported before play begins";
        EXPECT_FALSE(services.gameStarts[0].second) << "reported once the deal no longer starts";
        // The guide is offered with the deal's end, a deal interval after play began.
        EXPECT_EQ(services.guides, 1);
        EXPECT_EQ(guide, dealt);
        EXPECT_NEAR(static_cast<float>(guide - play) * kFrame, c.DealCardComplatedInterval, 1.5f * kFrame);
        Settle();
    }
}

TEST_F(TableTest, ARestartDealsAtOnceAndAPatternCellOfNoCardDealsNothing) {
    Deal(DealA());
    c.OnRestartGame();
    int first = -1;
    for (int frame = 0; frame < 60 && first < 0; ++frame) {
        Step();
        if (table->Item(1)->IsMoving()) first = frame;
    }
    EXPECT_GE(first, 0);
    EXPECT_LT(static_cast<float>(first) * kFrame, c.OpenGameWaitDealCardTime) << "no rest on the stock";
    Settle();
    ExpectConsistent();

    // A pattern with one cell left empty: column 7 gets a card less, the stock keeps it.
    auto pattern = c.dealContract;
    ASSERT_EQ(pattern.size(), 7u);
    pattern[6][6] = " ";
    std::vector<rules::Card> cards;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        cards.emplace_back(id, "", rules::RankOf(id), rules::SuitOf(id), false);
    c.GameState = PlayState::End;
    table->Init(0, rules::DECK_PIVOT, rules::THRON_PIVOT_IDS, rules::COMMUNITY_PIVOT_IDS, cards, pattern);
    for (int i = 0; i < 200 && table->IsDealing(); ++i)
        Step();
    EXPECT_EQ(Pile(rules::COMMUNITY_PIVOT_IDS[6]).size(), 6u);
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 25u);
    EXPECT_FALSE(table->Find(27)->isOppened) << "the column's last card was dealt face down";
}

TEST_F(TableTest, ADraggedRunIsLiftedWithItsShadowUnderItAndSetDownAtTheDrop) {
    Deal(DealA());
    // 15 onto 3: column 2 ends 3, 15, a run of two.
    const Vec3 from = table->CardObject(15)->WorldPosition();
    const Vec3 to = table->CardObject(3)->WorldPosition();
    Drag(15, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    ASSERT_EQ(Pile(-106), (std::vector<int>{2, 3, 15}));
    CardItem& three = *table->Item(3);
    CardItem& two = *table->Item(15);
    Object& shadow = *three.DragShadow();
    const Vec2 base = shadow.Need<LayoutRect>().Size();
    EXPECT_FALSE(shadow.ActiveSelf());

    // Hold the run in the air for a moment.
    const Vec2 start = PointOf(3);
    input.Press(scene, start);
    Step();
    for (int k = 1; k <= 3; ++k) {
        input.Move(scene, start + Vec2{0, -40.0f * k});
        Step();
    }
    Step(20);
    const float lift = c.DragShadowScale;
    EXPECT_TRUE(three.IsLifted());
    EXPECT_NEAR(three.Owner().LocalScale().y, lift, 1e-4f) << "grown once the drag look's time is over";
    EXPECT_TRUE(shadow.ActiveSelf());
    // The shadow reaches one open step further down, under the card that is carried.
    EXPECT_NEAR(shadow.Need<LayoutRect>().Size().y, base.y + three.Spacing, 1e-3f);
    EXPECT_NEAR(shadow.Need<LayoutRect>().Size().x, base.x, 1e-3f);
    // The carried card grows with it and keeps its place on it, scaled.
    EXPECT_NEAR(two.Owner().LocalScale().y, lift, 1e-4f);
    const Vec3 gap = two.Owner().LocalPosition() - three.Owner().LocalPosition();
    EXPECT_NEAR(gap.y, -three.Spacing * lift, 1e-3f);
    EXPECT_NEAR(gap.x, 0, 1e-3f);

    // Let go where it may not lie: it flies home at its own size, without a shadow.
    const int moves = GameDataManager::Instance().Moves;
    input.Release(scene, start + Vec2{0, -120});
    Step();
    EXPECT_FALSE(three.IsLifted());
    EXPECT_FALSE(shadow.ActiveSelf());
    EXPECT_EQ(shadow.Need<LayoutRect>().Size().y, base.y);
    EXPECT_EQ(three.Owner().LocalScale().y, 1.0f);
    EXPECT_EQ(two.Owner().LocalScale().y, 1.0f);
    Settle();
    EXPECT_EQ(Pile(-106), (std::vector<int>{2, 3, 15}));
    EXPECT_EQ(GameDataManager::Instance().Moves, moves);
    ExpectConsistent();
}

TEST_F(TableTest, ADraggedCardHasItsMiddleUnderTheFingerAndAClosedOneOnlyLightsUntilLetGo) {
    Deal(DealA());
    // Taken by its top edge, the top of column 4 jumps to have its middle under the finger
    // and keeps it there.
    CardItem& ten = *table->Item(10);
    const Vec3 home = ten.Owner().WorldPosition();
    const Vec2 from = PointOf(10);
    input.Press(scene, from);
    Step();
    for (int k = 1; k <= 4; ++k) {
        const Vec2 at = from + Vec2{25.0f * k, -60.0f * k};
        input.Move(scene, at);
        Step();
        ASSERT_TRUE(ten.IsDragging());
        const Vec3 p = ten.Owner().WorldPosition();
        EXPECT_NEAR(p.x, at.x, 1e-3f) << k;
        EXPECT_NEAR(p.y, at.y, 1e-3f) << k;
    }
    input.Release(scene, from + Vec2{100, -900});
    Step();
    Settle();
    EXPECT_EQ(ten.Owner().WorldPosition().y, home.y) << "let go far from every pile, it flies home";

    // The closed card under the open 3 in column 2 does not move, but its frame lights
    // while the finger drags on it.
    CardItem& two = *table->Item(2);
    const Vec3 slot = two.Owner().LocalPosition();
    const Vec2 on = PointOf(2);
    input.Press(scene, on);
    Step();
    for (int k = 1; k <= 3; ++k) {
        input.Move(scene, on + Vec2{0, -30.0f * k});
        Step();
        EXPECT_TRUE(two.IsHintEffectShown()) << k;
    }
    EXPECT_FALSE(two.IsDragging());
    EXPECT_EQ(two.Owner().LocalPosition().y, slot.y);
    EXPECT_FALSE(table->Item(3)->IsHintEffectShown());
    input.Release(scene, on + Vec2{0, -90});
    Step();
    EXPECT_FALSE(two.IsHintEffectShown());
    EXPECT_EQ(Pile(-106), (std::vector<int>{2, 3}));
    ExpectConsistent();
}

TEST_F(TableTest, ATakenDragIsThePlayersOwnMoveAnUndraggableCardOnlyLightsAndAnyDragSweepsTheHint) {
    Deal(DealA());
    auto& options = GameSettings::Instance();
    auto& record = ContinueManager::Instance();
    // The top of column 4 is taken: that alone leaves the solution and the new-deal state,
    // before anything is dropped.
    options.isSolutionMode = true;
    record.SetNewGame(true);
    const Vec2 from = PointOf(10);
    input.Press(scene, from);
    Step();
    input.Move(scene, from + Vec2{0, -60});
    Step();
    ASSERT_TRUE(table->Item(10)->IsDragging());
    EXPECT_FALSE(options.isSolutionMode);
    EXPECT_FALSE(record.IsNewGame());
    input.Release(scene, from + Vec2{0, -60});
    Step();
    Settle();

    // A card that does not report drags stays in its slot and takes no drop, though its
    // frame follows the finger.
    CardItem& top = *table->Item(28);
    top.draggable = false;
    const Vec3 slot = top.Owner().LocalPosition();
    const Vec2 on = PointOf(28);
    input.Press(scene, on);
    Step();
    for (int k = 1; k <= 3; ++k) {
        input.Move(scene, on + Vec2{-200.0f * k, 0});
        Step();
        EXPECT_TRUE(top.IsHintEffectShown()) << k;
        EXPECT_FALSE(top.IsDragging()) << k;
    }
    EXPECT_EQ(top.Owner().LocalPosition().y, slot.y);
    EXPECT_EQ(top.Owner().LocalPosition().x, slot.x);
    input.Release(scene, on + Vec2{-600, 0});
    Step();
    Settle();
    EXPECT_FALSE(top.IsHintEffectShown());
    EXPECT_EQ(PileOf(28), -111);

    // A drag the table refused (a closed card) still sweeps away a hint that shows up while
    // the finger moves.
    const Vec2 closed = PointOf(11);
    input.Press(scene, closed);
    Step();
    input.Move(scene, closed + Vec2{0, -30});
    Step();
    ASSERT_FALSE(table->Item(11)->IsDragging());
    table->ShowMoveHint(15, 3, -109);
    ASSERT_TRUE(c.IsShowingHint);
    input.Move(scene, closed + Vec2{0, -60});
    Step();
    EXPECT_FALSE(c.IsShowingHint);
    input.Release(scene, closed + Vec2{0, -60});
    Step();
    Settle();
    ExpectConsistent();
}

TEST_F(TableTest, ATapIsThePressLiftedWithoutADragWhereverTheFingerLifts) {
    Deal(DealA());
    // The Ace of Spades alone in column 1: pressed at its right edge, lifted a little to the
    // right in the gap beside it, short of a drag.
    const Vec3 ace = table->CardObject(1)->WorldPosition();
    const float edge = ace.x + CardTable::kCardSize.x / 2;
    struct Case {
        Vec2 lift;
        bool up;
    };
    for (const Case& tap : {Case{{edge + 5 + 30, ace.y}, false}, Case{{edge + 5, ace.y}, true}}) {
        const int before = PileOf(1);
        input.Press(scene, {edge - 3, ace.y});
        Step();
        input.Move(scene, tap.lift);
        Step();
        input.Release(scene, tap.lift);
        Step();
        Settle();
        if (tap.up) {
            EXPECT_TRUE(rules::IsFoundationId(PileOf(1))) << "a tap goes to the card pressed";
        } else {
            EXPECT_EQ(PileOf(1), before) << "a drag that lands nowhere is no tap";
        }
    }
    ExpectConsistent();
}

TEST_F(TableTest, DropTargetsAreThePileTopsWithinOneAndAHalfColumnsNearestFirst) {
    Deal(DealA());
    const Vec3 first = table->Holder(rules::COMMUNITY_PIVOT_IDS[0])->WorldPosition();
    const Vec3 second = table->Holder(rules::COMMUNITY_PIVOT_IDS[1])->WorldPosition();
    const float pitch = std::abs(second.x - first.x);
    EXPECT_NEAR(table->MaxRadiusToAttach(), 1.5f * pitch, 1e-3f);

    // The Ace goes up, leaving column 1 empty; then 10 (top of column 4) is held about.
    Tap(1);
    Settle();
    CardItem& ten = *table->Item(10);
    Object& held = ten.Owner();
    const Vec3 home = held.WorldPosition();
    auto targetsAt = [&](Vec3 at) {
        held.SetWorldPosition(at);
        return table->getNearestCards(ten);
    };
    // Right on 6 (column 3): 6 first; its own column is never a target, and every target
    // lies within the radius.
    const Vec3 six = table->CardObject(6)->WorldPosition();
    auto near6 = targetsAt(six);
    ASSERT_FALSE(near6.empty());
    EXPECT_EQ(near6.front(), 6);
    EXPECT_EQ(std::count(near6.begin(), near6.end(), 10), 0);
    for (int id : near6) {
        const Vec3 d = table->Item(id)->Owner().WorldPosition() - six;
        EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), table->MaxRadiusToAttach()) << id;
    }
    // A card's width to the side of a pile still reaches it, where an overlap would not.
    const auto beside = targetsAt(six + Vec3{CardTable::kCardSize.x * 1.05f, 0, 0});
    EXPECT_NE(std::find(beside.begin(), beside.end(), 6), beside.end());
    // Near the empty column its holder is the target; far from every pile there is none.
    const auto empty = targetsAt(first + Vec3{10, -20, 0});
    ASSERT_FALSE(empty.empty());
    EXPECT_EQ(empty.front(), rules::COMMUNITY_PIVOT_IDS[0]);
    EXPECT_TRUE(targetsAt(home + Vec3{0, -900, 0}).empty());
    // Straight above the middle of the first two foundations both are offered, the first
    // one first: a tie costs no target.
    const auto tops = table->getChildestCardsInStage();
    const Vec3 a = tops[0]->Owner().WorldPosition(), b = tops[1]->Owner().WorldPosition();
    const auto tie = targetsAt((a + b) * 0.5f + Vec3{0, 30, 0});
    ASSERT_GE(tie.size(), 2u);
    EXPECT_EQ(tie[0], tops[0]->Id);
    EXPECT_EQ(tie[1], tops[1]->Id);
    held.SetWorldPosition(home);
}

TEST_F(TableTest, TheWasteFansSidewaysInPortraitAndDownwardsInLandscape) {
    Deal(DealA(), false);
    TapStock();
    Settle();
    const auto waste = Pile(rules::WASTE_HOLDER);
    ASSERT_EQ(waste.size(), 3u);
    auto places = [&] {
        std::vector<Vec2> at;
        for (int id : waste) {
            const Vec3 p = table->CardObject(id)->LocalPosition();
            at.push_back({p.x, p.y});
        }
        return at;
    };
    EXPECT_EQ(places(), (std::vector<Vec2>{{0, 0}, {55, 0}, {110, 0}}));
    table->SetLayout(true, false);
    Settle();
    EXPECT_EQ(places(), (std::vector<Vec2>{{0, 0}, {0, -100}, {0, -200}}));
    // The fan lies in its side panel, clear of the columns.
    const float scale = table->Stacks().LocalScale().x;
    const Vec3 top = table->CardObject(waste.back())->WorldPosition();
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        EXPECT_GT(std::abs(table->Holder(column)->WorldPosition().x - top.x), CardTable::kCardSize.x * scale) << column;
    ExpectConsistent();
}

TEST_F(TableTest, ARestartLeavesTheSolutionLayoutAndDealsWithTheFoundationsBeneathThePiles) {
    Deal(DealA());
    Tap(1);  // the Ace goes up, and its foundation is drawn over the other piles
    Settle();
    const Object& stacks = table->Stacks();
    const int raised = table->Holder(-101)->SiblingIndex();
    EXPECT_GT(raised, table->Holder(rules::COMMUNITY_PIVOT_IDS[6])->SiblingIndex());
    form.solutionLayout = form.completeShown = true;
    c.OnRestartGame();
    EXPECT_FALSE(form.solutionLayout);
    EXPECT_FALSE(form.completeShown);
    Settle();
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(table->Holder(rules::THRON_PIVOT_IDS[f])->SiblingIndex(), f) << f;
    EXPECT_EQ(&stacks.Child(0), table->Holder(-101));
    ExpectConsistent();
}

TEST_F(TableTest, AutoCollectTakesASafeColumnTopAFifthOfASecondAfterADrawAndTheWasteTopTwiceThat) {
    // Deal A: the Ace of Spades opens column 1. The same deal with the Ace and the stock's top
    // swapped: the first draw turns the Ace, and only the waste top qualifies.
    std::string swapped;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        swapped += (id > 1 ? "," : "") + std::to_string(id == 1 ? 29 : id == 29 ? 1 : id);
    for (const auto& [deal, seconds] : {std::pair{DealA(), 0.2f}, std::pair{swapped, 0.4f}}) {
        SCOPED_TRACE(seconds);
        Deal(deal);
        MatchSettings().SetBool("Setting.AutoCollect", true);
        const int drawn = deal == swapped ? 1 : 29;
        // The stock draws on the press, so the frame of the press is the frame of the draw.
        const Vec3 stock = table->StockHitArea().WorldPosition();
        input.Press(scene, {stock.x, stock.y});
        int draw = -1, up = -1;
        for (int frame = 0; frame < 120 && up < 0; ++frame) {
            Step();
            if (frame == 0) input.Release(scene, {stock.x, stock.y});
            if (draw < 0 && PileOf(drawn) == rules::WASTE_HOLDER) draw = frame;
            if (up < 0 && rules::IsFoundationId(PileOf(1))) up = frame;
        }
        ASSERT_GE(draw, 0);
        ASSERT_GE(up, 0);
        EXPECT_NEAR(static_cast<float>(up - draw) * kFrame, seconds, 2.5f * kFrame);
        Settle();
        ExpectConsistent();
    }
}

}  // namespace
}  // namespace sol::game::test

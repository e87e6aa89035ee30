// The card dance: its tracks, its phases in time, the skip, and the table it leaves behind.
#include <cmath>

#include "TableFixture.h"
#include "base/Error.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/core/GameEntryBase.h"
#include "game/cards/dance/DanceIniter.h"
#include "game/cards/dance/DanceManager.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game::test {
namespace {

// The row is looked up in the data table and handed out by reference, so nothing is copied. An id
// without a row throws here, with the id in the message, and the tests never work with a null row.
const CFAnimationGroupInfo& Group(int id) {
    const auto* row = GameEntryBase::DataTable->GetDataTable<CFAnimationGroupInfo>()->GetDataRow(id);
    if (!row) throw KeyError("no dance group " + std::to_string(id));
    return *row;
}

TEST(DanceTracks, ParseMeasureAndRefuseTracksThatCannotBeDanced) {
    // Four corners are enough for the whole square: the side from the last point back to the first
    // is not written out, yet it counts in the length measured below.
    const auto square = DanceIniter::ParseDanceValue("0,0|1,0|1,1|0,1");
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square[2].x, 1);
    EXPECT_TRUE(DanceIniter::ParseDanceValue("").empty());
    // In turn: a point with one coordinate missing, a coordinate that is no number, a trailing
    // comma, and a wrong separator. Each must throw rather than yield a shortened track.
    for (const char* bad : {"0,0|1", "0,0|x,1", "0,0|1,1,", "0.5;0.5"})
        EXPECT_THROW(DanceIniter::ParseDanceValue(bad), ParseError) << bad;

    DancerData data;
    data.Add(square, 52, 4, 2);
    ASSERT_TRUE(data.Init());
    // A lap of 4 s danced twice gives 8 s. The track length is four sides of 1, the closing side
    // from (0,1) to (0,0) included.
    EXPECT_FLOAT_EQ(data.LongestTime, 8);
    EXPECT_FLOAT_EQ(data.trackLength[0], 4);
    // The closed square walked by length: a quarter per side, back to the start at the end.
    const struct {
        float f;
        Vec2 at;
    } walk[] = {{0, {0, 0}}, {0.125f, {0.5f, 0}}, {0.5f, {1, 1}}, {0.875f, {0, 0.5f}}, {1, {0, 0}}};
    // The fraction is of the track's length, not of its point count: 0.125 * 4 is 0.5 along the
    // first side, and 0.875 * 4 is 3.5, half way down the closing side, at (0, 0.5).
    for (const auto& point : walk) {
        const Vec2 at = data.PointAt(0, point.f);
        EXPECT_NEAR(at.x, point.at.x, 1e-5) << point.f;
        EXPECT_NEAR(at.y, point.at.y, 1e-5) << point.f;
    }

    const struct {
        const char* what;
        std::vector<Vec2> points;
        int cards;
        float lap;
    } refused[] = {{"no points", {}, 52, 4},
                   {"all points equal", {{0.2f, 0.2f}, {0.2f, 0.2f}}, 52, 4},
                   {"no cards", square, 0, 4},
                   {"no lap time", square, 52, 0}};
    for (const auto& track : refused) {
        DancerData bad;
        // A sound track goes in first, so a refusal shows that one bad track is enough to fail the
        // whole set.
        bad.Add(square, 26, 4, 2);
        bad.Add(track.points, track.cards, track.lap, 2);
        EXPECT_FALSE(bad.Init()) << track.what;
    }
    // A card that has been given no track has nothing to start on, so asking it for its next frame
    // is a StateError.
    DancerCard card;
    EXPECT_THROW(card.NextFrameToStart(0.1f), StateError);
}

TEST_F(TableTest, TheDanceRunsItsLapsFadesOnSkipAndTheNextDealFindsASoundTable) {
    Deal(DealA());
    const auto& group = Group(1);  // one track of all 52 cards
    ASSERT_EQ(group.Num(), std::vector<int>{52});
    bool ended = false;
    c.GameState = PlayState::Success;
    c.PlayCardDance(group, [&] { ended = true; });
    auto& dance = table->Dance().Manager();
    ASSERT_TRUE(dance.IsAnimate());
    const auto dancers = dance.Dancers();
    ASSERT_EQ(dancers.size(), 52u);
    // The dance order: the first holder's suit from the King down, then the next holder's.
    EXPECT_EQ(dancers.front()->Get<CardItem>()->Id, 26);
    EXPECT_EQ(dancers.back()->Get<CardItem>()->Id, 40);
    // While it dances, a card hangs under the dance's own object instead of its pile, face up even
    // if it was dealt closed.
    for (Object* card : dancers) {
        EXPECT_EQ(card->Parent(), &dance.Owner());
        EXPECT_TRUE(card->ActiveSelf());
        EXPECT_TRUE(card->Get<CardItem>()->isOpen);
    }

    Step(54);  // 0.9 s: still waking
    EXPECT_TRUE(dance.IsWaking());
    EXPECT_FALSE(dance.IsCircling());
    Step(120);  // 2.9 s: on the track, the first card a little more than a card behind the lead
    ASSERT_TRUE(dance.IsCircling());
    const float lap = group.Time()[0];
    // The time on the track is folded into one lap and scaled to 0..1, which is how far round the
    // lead point is.
    const float tau = std::fmod(dance.Data().currentTime[0], lap) / lap;
    const Vec3 first = dancers.front()->LocalPosition();
    // The cards are spread evenly over the track, so the first one lies at lead + 51/52, the same
    // as 1/52 behind it. Past 1 it wraps: 0.5 + 0.981 is 1.481, which becomes 0.481.
    float lead = tau + 51.0f / 52;
    if (lead > 1) lead -= 1;
    const Vec2 expected = dance.TrackPoint(0, lead);
    EXPECT_NEAR(first.x, expected.x, 1.0f);
    EXPECT_NEAR(first.y, expected.y, 1.0f);

    // The skip: the fade at once, the dance's end half a second later, the continuation at 1 s.
    c.OnSkipPressed();
    Step(2);
    EXPECT_TRUE(dance.IsFading());
    EXPECT_FALSE(dance.IsCircling());
    // With the two steps above this makes 32, about 0.53 s: past the end of the dance at 0.5 s,
    // but short of the continuation at 1 s. The flag checked below is therefore still set, and 30
    // more steps clear it.
    Step(30);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(dance.IsAnimate());
    // The ended dance leaves its cards inactive, so the next deal has to switch them on again as
    // well as put them back under their piles.
    for (Object* card : dancers)
        EXPECT_FALSE(card->ActiveSelf());
    EXPECT_TRUE(c.IsShowCardDance);
    Step(30);
    EXPECT_FALSE(c.IsShowCardDance) << "the skip's continuation ran";

    // The next deal takes every card back: shown, opaque (but for the stock cards under its
    // top five, which are not drawn), at its size, each in its pile.
    c.DevAniInfo = nullptr;
    Deal(DealA());
    ExpectConsistent();
    const auto stock = Pile(rules::DECK_PIVOT);
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        Object* card = table->CardObject(id);
        EXPECT_TRUE(card->ActiveInHierarchy()) << id;
        EXPECT_EQ(card->Parent(), table->Holder(PileOf(id))) << id;
        const auto inStock = std::find(stock.begin(), stock.end(), id);
        // The stock's top is at the back of the list, so the distance to the end is 1 for the top
        // card and grows downwards: 5 is still drawn, 6 is not. A card outside the stock counts as
        // drawn.
        const bool drawn = inStock == stock.end() || stock.end() - inStock <= CardTable::kStockCardsShown;
        // Inside this block the name means the card's canvas group and hides the dance group
        // above. A card without one has no alpha to check.
        if (auto* group = card->Get<CanvasGroup>()) {
            EXPECT_EQ(group->Alpha(), drawn ? 1 : 0) << id;
        }
        EXPECT_EQ(card->LocalScale().y, 1) << id;
    }
    for (int column : rules::COMMUNITY_PIVOT_IDS) {
        const int top = Pile(column).back();
        // The press has to reach the top card itself, so anything the dance left lying over a
        // column, or a card that no longer takes input, fails here.
        Graphic* hit = input.Raycast(scene, PointOf(top));
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Owner(), table->CardObject(top)) << top;
    }
}

TEST_F(TableTest, AnUnskippedDanceEndsAfterItsLapsAndAFade) {
    Deal(DealA());
    const auto& group = Group(1);
    // The group has a single track, so its lap time multiplied by its repeats is the length of the
    // whole dance.
    const float longest = group.Time()[0] * group.Repeat();
    bool ended = false;
    c.GameState = PlayState::Success;
    c.PlayCardDance(group, [&] { ended = true; });
    auto& dance = table->Dance().Manager();
    // The extra second is the waking before the first lap. This stops 0.1 s before the laps end,
    // and the 12 steps that follow (0.2 s) carry the dance about 0.1 s into its fade.
    Step(static_cast<int>((longest + 1 - 0.1f) * 60));
    EXPECT_TRUE(dance.IsCircling());
    Step(12);
    EXPECT_TRUE(dance.IsFading());
    EXPECT_FALSE(ended);
    // Half a second more outlasts what is left of the fade, and only then is the end callback
    // told.
    Step(30);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(dance.IsAnimate());
}

TEST_F(TableTest, ANewDealDuringADanceStopsItAndEveryCardRestsInItsSlot) {
    Deal(DealA());
    c.GameState = PlayState::Success;
    bool ended = false;
    c.PlayCardDance(Group(1), [&] { ended = true; });
    // 2.5 s, well past the waking, so the deal below interrupts cards that are in motion and away
    // from their piles.
    Step(150);  // on the tracks
    ASSERT_TRUE(table->Dance().Manager().IsCircling());
    c.DevAniInfo = nullptr;
    Deal(DealA());
    // Half a second after the deal, a dance still running would have moved cards off their slots
    // or told its end.
    Step(30);
    EXPECT_FALSE(table->Dance().Manager().IsAnimate());
    EXPECT_FALSE(ended) << "a dance cut off by a deal has no end to run";
    ExpectConsistent();
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        const CardItem& card = *table->Item(id);
        EXPECT_NEAR(card.Owner().LocalPosition().x, card.Slot().x, 0.5f) << id;
        EXPECT_NEAR(card.Owner().LocalPosition().y, card.Slot().y, 0.5f) << id;
    }
    for (int column : rules::COMMUNITY_PIVOT_IDS) {
        const int top = Pile(column).back();
        Graphic* hit = input.Raycast(scene, PointOf(top));
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Owner(), table->CardObject(top)) << top;
    }
}

}  // namespace
}  // namespace sol::game::test

// The table's rules of play through the real table and controller: which cards auto-collect
// sends up, how a column closes up when a card leaves its middle, which taps made for the
// player count, and what the tutorial hears when its card lands.
#include <functional>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "framework/core/QXNotification.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game::test {
namespace {

constexpr int kCol4 = -108, kCol5 = -109;

int CardId(int suit, int rank) { return suit * 13 + rank; }

std::string Join(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

/// Deal A with pairs of cards traded.
std::string DealASwapped(const std::vector<std::pair<int, int>>& swaps) {
    std::vector<int> ids;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        ids.push_back(id);
    for (auto [a, b] : swaps)
        std::swap(ids[a - 1], ids[b - 1]);
    return Join(ids);
}

TEST_F(TableTest, AutoCollectSendsUpEveryRankOnceTheOtherColourNoLongerNeedsIt) {
    // The stock holds ranks 1 to 6, drawn rank by rank (Spades, Hearts, Clubs, Diamonds), so
    // each drawn card is safe when it turns. The columns open on the four Sevens with the
    // Eights under them, so once the Sixes are up the column tops follow.
    std::vector<int> deal{
        CardId(0, 7),                              // column 1
        CardId(0, 8), CardId(1, 7),                // column 2
        CardId(3, 8), CardId(1, 8), CardId(2, 7),  // column 3
    };
    for (int suit = 0; suit < 4; ++suit)  // the rest of the columns: Nines to Kings
        for (int rank = 9; rank <= 13; ++rank)
            deal.push_back(CardId(suit, rank));
    // Column 4 ends with the Eight of Clubs under the Seven of Diamonds.
    deal.insert(deal.begin() + 8, {CardId(2, 8), CardId(3, 7)});
    std::vector<int> stock;
    for (int rank = 1; rank <= 6; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            stock.push_back(CardId(suit, rank));
    deal.insert(deal.end(), stock.begin(), stock.end());
    ASSERT_EQ(deal.size(), static_cast<size_t>(rules::CARD_COUNT));
    Deal(Join(deal));
    ASSERT_EQ(Pile(kCol4), (std::vector<int>{CardId(0, 9), CardId(0, 10), CardId(2, 8), CardId(3, 7)}));
    MatchSettings().SetBool("Setting.AutoCollect", true);
    for (int drawn : stock) {
        TapStock();
        Settle();
        EXPECT_TRUE(rules::IsFoundationId(PileOf(drawn))) << drawn << " stays in " << PileOf(drawn);
    }
    // The Sixes up, the Sevens and the Eights leave the columns by themselves.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank : {7, 8})
            EXPECT_TRUE(rules::IsFoundationId(PileOf(CardId(suit, rank)))) << CardId(suit, rank);
    ExpectConsistent();
    // Each collect is an ordinary move: undo takes the last one down again.
    const int up = table->GetFoundationCardsNum();
    c.OnUndoPressed();
    Settle();
    EXPECT_EQ(table->GetFoundationCardsNum(), up - 1);
    ExpectConsistent();
}

TEST_F(TableTest, ACardTheWandTakesFromUnderAColumnTopClosesTheGapAndTheNextCardLandsBelowTheTop) {
    // Deal A with the Ace of Spades on the stock, the Seven of Spades on column 5 over the
    // closed Ace of Hearts, and the Six of Hearts opening column 4: the wand's card is the
    // Ace of Hearts, from the middle of column 5.
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealASwapped({{1, 29}, {15, 7}, {10, 19}}));
    ASSERT_EQ(Pile(kCol5), (std::vector<int>{11, 12, 13, 14, 7}));
    ASSERT_EQ(Pile(kCol4), (std::vector<int>{15, 8, 9, 19}));
    auto y = [&](int id) { return table->CardObject(id)->LocalPosition().y; };
    c.OnMagicWandPressed(false, {});
    Settle();
    ASSERT_EQ(form.wandPick.first, 14);
    c.OnMagicWandPicked(form.wandPick.first, form.wandPick.second);
    Settle();
    ASSERT_TRUE(rules::IsFoundationId(PileOf(14)));
    EXPECT_EQ(Pile(kCol5), (std::vector<int>{11, 12, 13, 7}));
    EXPECT_NEAR(y(7), y(13) - CardTable::kClosedGap, 0.5f) << "the Seven closes up on the card under it";
    ExpectConsistent();

    // The Six of Hearts goes onto the Seven and lies one open step below it.
    Tap(19);
    Settle();
    ASSERT_EQ(Pile(kCol5), (std::vector<int>{11, 12, 13, 7, 19}));
    EXPECT_NEAR(y(19), y(7) - CardTable::kOpenGap, 0.5f);
    Graphic* hit = input.Raycast(scene, PointOf(7));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->Owner(), table->CardObject(7)) << "the Seven shows and answers above the Six";
    ExpectConsistent();

    // Undo takes the Six home and leaves the Seven where it closed up; the wand itself is
    // not undone.
    c.OnUndoPressed();
    Settle();
    EXPECT_EQ(Pile(kCol5), (std::vector<int>{11, 12, 13, 7}));
    EXPECT_EQ(Pile(kCol4), (std::vector<int>{15, 8, 9, 19}));
    EXPECT_NEAR(y(7), y(13) - CardTable::kClosedGap, 0.5f);
    EXPECT_NEAR(y(19), y(9) - CardTable::kClosedGap, 0.5f);
    c.OnUndoPressed();
    Settle();
    EXPECT_EQ(Pile(kCol5), (std::vector<int>{11, 12, 13, 7}));
    EXPECT_TRUE(rules::IsFoundationId(PileOf(14)));
    for (int id : Pile(kCol5))
        EXPECT_NEAR(y(id), table->Item(id)->Slot().y, 0.5f) << id;
    ExpectConsistent();
}

TEST_F(TableTest, AColumnThatGrowsPastTheBottomSqueezesEveryStepNotOnlyTheNewCards) {
    // Open stock cards laid one by one on column 7 (six closed cards under an open one) until
    // it would run past the bottom of the table: every card, not only those laid after that,
    // lies one squeezed step below the card under it.
    Deal(DealA());
    constexpr int kCol7 = -111;
    auto y = [&](int id) { return table->CardObject(id)->LocalPosition().y; };
    for (int id = 52; id > 36; --id) {
        table->Item(id)->openCard(true);
        table->AddCards(kCol7, id);
        table->MoveCardAni(id);
        Settle();
    }
    const auto pile = Pile(kCol7);
    ASSERT_EQ(pile.size(), 23u);
    ASSERT_LT(table->Item(pile[pile.size() - 2])->Spacing, CardTable::kOpenGap) << "the column is squeezed";
    for (size_t i = 0; i + 1 < pile.size(); ++i)
        EXPECT_NEAR(y(pile[i + 1]), y(pile[i]) - table->Item(pile[i])->Spacing, 0.5f) << pile[i + 1];
}

TEST_F(TableTest, ATapMadeForTheHintOrAutoCollectSkipsClosedFlyingAndDancingCards) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    struct Case {
        const char* what;
        int id;
        std::function<void()> before, after;
    };
    const std::vector<Case> cases{
        {"a closed card", 14, [] {}, [] {}},
        {"a card in flight", 1,
         [&] {
             Tap(1);
             ASSERT_TRUE(table->Item(1)->IsMoving());
         },
         [] {}},
        {"a card during the dance", 1, [&] { c.IsShowCardDance = true; }, [&] { c.IsShowCardDance = false; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Deal(DealA());
        k.before();
        const int pile = PileOf(k.id);
        const auto undo = c.Excutor().Count();
        const int moves = GameDataManager::Instance().Moves;
        table->clickByCard(k.id);
        EXPECT_FALSE(table->Item(k.id)->IsShaking());
        Settle();
        k.after();
        EXPECT_EQ(PileOf(k.id), pile);
        EXPECT_EQ(c.Excutor().Count(), undo);
        EXPECT_EQ(GameDataManager::Instance().Moves, moves);
        ExpectConsistent();
    }
    // A face-up card at rest takes the tap.
    Deal(DealA());
    table->clickByCard(1);
    Settle();
    EXPECT_TRUE(rules::IsFoundationId(PileOf(1)));
}

TEST_F(TableTest, TheSweepLandsEachCardWithItsSuitsLight) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    GameSettings::Instance().isEffectSet = true;
    Deal(DealA());
    table->HideFoundationEffcts();
    c.AutoCompleteGame();
    // The screen steps the sweep every frame: the Ace of Spades leaves first.
    for (int i = 0; i < 120 && (!rules::IsFoundationId(PileOf(1)) || table->Item(1)->IsMoving()); ++i) {
        table->AutoMoveCardUpdate();
        Step();
    }
    ASSERT_TRUE(rules::IsFoundationId(PileOf(1)));
    Object* spades = table->FoundationEffect(0);
    ASSERT_NE(spades, nullptr);
    EXPECT_TRUE(spades->ActiveSelf());
    EXPECT_TRUE(spades->Need<ParticleSystem>().IsAlive());
    EXPECT_FALSE(table->FoundationEffect(1)->ActiveSelf()) << "no Heart has landed yet";
}

TEST_F(TableTest, TheTutorialsFingerGoesWhenTheGuidedCardLands) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    std::vector<std::string> heard;
    auto listener = EventHandler::Named(this, "guide", [&](const void*, GameEventArgs& e) {
        heard.push_back(dynamic_cast<QXEventArgs&>(e).EventType());
    });
    QXNotification::AddNotification(Constant::Notification::EID_GUIDE_UI, listener);
    c.IsGuiding = true;
    table->GuideTutorialCard(1);
    DeliverNotifications();
    EXPECT_EQ(heard, std::vector<std::string>{"GuideFingerShow"});
    Tap(1);
    Step();
    DeliverNotifications();
    EXPECT_EQ(heard.size(), 1u) << "the finger stays while the card flies";
    Settle();
    DeliverNotifications();
    c.IsGuiding = false;
    QXNotification::RemoveNotification(Constant::Notification::EID_GUIDE_UI, listener);
    EXPECT_EQ(heard, (std::vector<std::string>{"GuideFingerShow", "GuideFingerHide"}));
    EXPECT_FALSE(table->Item(1)->IsGuidePulsing());
    // Outside the tutorial a landing says nothing to it: the Two of Hearts onto the Three.
    heard.clear();
    QXNotification::AddNotification(Constant::Notification::EID_GUIDE_UI, listener);
    const Vec3 from = table->CardObject(15)->WorldPosition();
    const Vec3 to = table->CardObject(3)->WorldPosition();
    Drag(15, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    ASSERT_EQ(PileOf(15), -106);
    DeliverNotifications();
    QXNotification::RemoveNotification(Constant::Notification::EID_GUIDE_UI, listener);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace sol::game::test

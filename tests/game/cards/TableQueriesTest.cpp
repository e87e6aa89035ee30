// What the card table answers about its piles, and how it draws their shadows and the stock.
#include <algorithm>

#include "TableFixture.h"
#include "base/Error.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/cards/BeatEffect.h"
#include "game/cards/CardHeader.h"
#include "game/cards/CardImage.h"

namespace sol::game::test {
namespace {

// Deal A: column k (1-based) holds the next k cards, its last one open; the stock holds
// 29..52 with 29 on top.
const std::vector<int> kColumnTops{1, 3, 6, 10, 15, 21, 28};

TEST_F(TableTest, ThePilesTopsColumnsStatesAndPlacesAreAnsweredByCard) {
    Deal(DealA());
    // The tops: the four empty foundations give their holders, then the columns' open cards.
    std::vector<int> tops;
    for (CardItem* top : table->getChildestCardsInStage())
        tops.push_back(top->Id);
    std::vector<int> expected(rules::THRON_PIVOT_IDS.begin(), rules::THRON_PIVOT_IDS.end());
    expected.insert(expected.end(), kColumnTops.begin(), kColumnTops.end());
    EXPECT_EQ(tops, expected);

    // The column of a card; a holder, a stock card or a foundation card has none.
    EXPECT_EQ(table->GetTableStageIndex(28), 6);
    EXPECT_EQ(table->GetTableStageIndex(22), 6);
    EXPECT_EQ(table->GetTableStageIndex(1), 0);
    EXPECT_EQ(table->GetTableStageIndex(rules::COMMUNITY_PIVOT_IDS[0]), -1);
    EXPECT_EQ(table->GetTableStageIndex(29), -1);

    // Lookups: a holder or card by id, and an unknown id.
    EXPECT_TRUE(table->hasCardById(-300));
    EXPECT_EQ(table->FindCardItem(99), nullptr);
    EXPECT_EQ(&table->getCardById(28), table->Item(28));
    try {
        table->getCardById(99);
        ADD_FAILURE() << "an unknown id throws";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Can't find card with id 99");
    }
    EXPECT_EQ(table->GetFoundationByCardType(-102), table->Item(-102));
    EXPECT_EQ(table->GetFoundationByCardType(rules::DECK_PIVOT), nullptr);

    // Open 1, closed 2, hidden -1.
    EXPECT_EQ(table->CardStateInfo(*table->Item(28)), 1);
    EXPECT_EQ(table->CardStateInfo(*table->Item(22)), 0);
    table->CardObject(22)->SetActive(false);
    EXPECT_EQ(table->CardStateInfo(*table->Item(22)), -1);
    table->CardObject(22)->SetActive(true);

    // Places in a pile: from the bottom in a column, from the top on the stock (zone 0).
    EXPECT_EQ(table->getDebugIndexInStack(*table->Item(22)), 0);
    EXPECT_EQ(table->getDebugIndexInStack(*table->Item(28)), 6);
    EXPECT_EQ(table->getDebugZoneIndex(*table->Item(29)), 0);
    EXPECT_EQ(table->getDebugIndexInStack(*table->Item(29)), 0) << "the stock's top";
    EXPECT_EQ(table->getDebugIndexInStack(*table->Item(52)), 23) << "the stock's bottom";
    EXPECT_EQ(table->getDebugIndexInStack(*table->Item(rules::DECK_PIVOT)), -1) << "a holder lies in no pile";

    // The Ace goes up: one foundation card, and column 1 is empty now.
    EXPECT_EQ(table->GetFoundationCardsNum(), 0);
    Tap(1);
    Settle();
    EXPECT_EQ(table->GetFoundationCardsNum(), 1);
    EXPECT_EQ(table->GetTableStageIndex(1), -1);
    EXPECT_EQ(table->getChildestCardsInStage()[4]->Id, rules::COMMUNITY_PIVOT_IDS[0]);
}

TEST_F(TableTest, ThePilesAnswerByNameTheStillOperationsChangeNothingAndUpdateOffsetSendsACardHome) {
    Deal(DealA());
    ASSERT_EQ(table->GetTableuStacks().size(), 7u);
    ASSERT_EQ(table->GetFoundationStacks().size(), 4u);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(table->GetTableuStacks()[k], table->Item(rules::COMMUNITY_PIVOT_IDS[k])) << k;
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(table->GetFoundationStacks()[f], table->Item(rules::THRON_PIVOT_IDS[f])) << f;
    EXPECT_EQ(&table->GetDeckStack(), table->Item(rules::WASTE_HOLDER));
    EXPECT_EQ(&table->GetStockStack(), table->Item(rules::DECK_PIVOT));
    EXPECT_EQ(&table->GetDeckContainer(), table);
    const auto stage = table->CardsOnStage();
    EXPECT_EQ(stage.size(), static_cast<std::size_t>(rules::CARD_COUNT + 13)) << "52 cards and 13 holders";
    for (const auto& [id, view] : stage)
        EXPECT_EQ(view, table->Item(id)) << id;

    // The operations kept for their callers leave every card where and as it was.
    auto look = [&] {
        std::string text = table->LogForEmail();
        for (int id = 1; id <= rules::CARD_COUNT; ++id) {
            const Object& card = *table->CardObject(id);
            const Vec3 at = card.LocalPosition(), scale = card.LocalScale();
            text += " " + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(scale.x) +
                    std::to_string(card.SiblingIndex());
        }
        return text;
    };
    const std::string before = look();
    table->CheckShowShader();
    table->CheckParentCard();
    table->ReCheckCardDistance();
    table->SetDistanceBetweenCard(10);
    table->UpdateOriginationCardOffset();
    table->SetTopLayerFor(table->Item(3));
    table->ShowBeatEffect(1);
    table->CloseBeatEffect();
    table->MoveToDeck({1, 2, 3});
    table->CheckDeckImage();
    table->SetDeckImage(true);
    Step(3);
    EXPECT_EQ(look(), before);
    EXPECT_FALSE(table->beat_effect->Owner().ActiveSelf()) << "the sweep light stays hidden";
    EXPECT_FALSE(table->IsBusy());

    // A card knocked out of its slot goes home at once, or flies there.
    CardItem& top = *table->Item(28);
    const Vec3 slot = table->GetOffset(top);
    top.Owner().SetLocalPosition(slot + Vec3{40, -30, 0});
    table->updateOffset(&top, false);
    EXPECT_EQ(top.Owner().LocalPosition(), slot);
    top.Owner().SetLocalPosition(slot + Vec3{40, -30, 0});
    table->updateOffset(&top, true);
    EXPECT_TRUE(top.IsMoving());
    Settle();
    EXPECT_EQ(top.Owner().LocalPosition(), slot);
    // No card, or a card in no pile (a hint's ghost), only warns.
    LogLines noCard(">>> updateOffset cardFrom null"), noPile(">>> updateOffset cardTo null");
    table->updateOffset(nullptr, true);
    CardItem& ghost = *table->HintCardItems().front();
    const Vec3 ghostAt = ghost.Owner().LocalPosition();
    table->updateOffset(&ghost, true);
    EXPECT_EQ(noCard.count, 1);
    EXPECT_EQ(noPile.count, 1);
    EXPECT_FALSE(ghost.IsMoving());
    EXPECT_EQ(ghost.Owner().LocalPosition(), ghostAt);
}

TEST_F(TableTest, TheScreensRatioIsItsLongerSideOverItsShorterInBothOrientations) {
    auto& scaler = canvas.Need<CanvasScaler>();
    for (const Vec2 screen : {Vec2{1080, 2340}, Vec2{2340, 1080}}) {
        scaler.SetScreenSize(screen);
        EXPECT_FLOAT_EQ(table->RatioResolution(), 2340.0f / 1080.0f);
    }
}

TEST_F(TableTest, TopCardsShowTheirShadowsAndOnlyTheTopFiveStockCardsAreDrawn) {
    Deal(DealA());
    // Five draws: the waste holds 29..33 with 33 on top.
    for (int draw = 0; draw < 5; ++draw) {
        TapStock();
        Settle();
    }
    ASSERT_EQ(Pile(rules::WASTE_HOLDER).size(), 5u);
    // Every card starts with its shadow; the checks keep it on the tops only.
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        ASSERT_TRUE(table->Item(id)->IsCardShadowShown()) << id;
    table->CheckStackShowShader();
    table->CheckContainerStacksShowShader();
    table->CheckStockStacksShowShader();
    auto shown = [&](int pile) {
        std::vector<int> ids;
        for (int id : Pile(pile))
            if (table->Item(id)->IsCardShadowShown()) ids.push_back(id);
        return ids;
    };
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(shown(rules::COMMUNITY_PIVOT_IDS[k]), std::vector<int>{kColumnTops[k]}) << k;
    EXPECT_EQ(shown(rules::WASTE_HOLDER), (std::vector<int>{31, 32, 33}));
    EXPECT_EQ(shown(rules::DECK_PIVOT), std::vector<int>{34});
    // The foundations: the top of a pile of one shows it, an empty one has nothing to show.
    Tap(1);
    Settle();
    table->Item(1)->HideCardShadow();
    table->CheckFoundationStacksShowShader();
    EXPECT_TRUE(table->Item(1)->IsCardShadowShown());

    // The stock draws its five top cards; those under them are not drawn.
    const auto stock = Pile(rules::DECK_PIVOT);
    for (std::size_t i = 0; i < stock.size(); ++i) {
        const float alpha = table->CardObject(stock[i])->Need<CanvasGroup>().Alpha();
        EXPECT_EQ(alpha, i + CardTable::kStockCardsShown >= stock.size() ? 1.0f : 0.0f) << stock[i];
    }
    // A draw brings the next card into the five drawn.
    ASSERT_EQ(stock[stock.size() - 1 - CardTable::kStockCardsShown], 39);
    TapStock();
    Settle();
    EXPECT_EQ(table->CardObject(39)->Need<CanvasGroup>().Alpha(), 1.0f);
    EXPECT_EQ(table->CardObject(34)->Need<CanvasGroup>().Alpha(), 1.0f) << "on the waste";
}

TEST_F(TableTest, ARemoveLevelTagsTwoClosedColumnCardsAndARestartCoversThemAgain) {
    form.removeLevel = true;
    form.uncovered = [this] { return table->GetRemoveLevelCompleteCardsCount(); };
    Deal(DealA());
    // Two different face-down column cards: never a column top, never a stock card.
    std::vector<int> tagged;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        if (table->IsRemoveLevelTag(id)) tagged.push_back(id);
    ASSERT_EQ(tagged.size(), 2u);
    for (int id : tagged) {
        EXPECT_NE(table->GetTableStageIndex(id), -1) << id;
        EXPECT_FALSE(table->Find(id)->isOppened) << id;
        // The tag shows on its back, and the other cards keep the plain back.
        EXPECT_EQ(table->Item(id)->BackImg()->SpriteName(), "Game_Pokers/ui_Back_box_4") << id;
    }
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        if (!table->IsRemoveLevelTag(id)) {
            EXPECT_EQ(table->Item(id)->BackImg()->SpriteName(), "Game_Pokers/ui_Back_box_3") << id;
        }
    ASSERT_FALSE(form.backgroundsChosen.empty());
    EXPECT_EQ(form.backgroundsChosen.back(), 0) << "a deal starts from the first picture";
    // Uncovering one changes the picture once.
    const std::size_t chosen = form.backgroundsChosen.size();
    table->TurnCard(tagged[0], true);
    table->TurnCard(tagged[0], true);
    Settle();
    EXPECT_EQ(form.backgroundsChosen.size(), chosen + 1);
    EXPECT_EQ(form.backgroundsChosen.back(), 1);
    EXPECT_EQ(table->CardObject(tagged[0])->At("[Face]/[Main]").Need<Image>().SpriteName(), "Game_Pokers/ui_Back_box_7")
        << "its face shows the tag in the middle";
    // A restart deals the same tagged cards face down, and the picture goes back.
    c.OnRestartGame();
    for (int i = 0; i < 600 && (table->IsDealing() || c.GameState != PlayState::Start); ++i)
        Step();
    EXPECT_EQ(table->GetRemoveLevelCompleteCardsCount(), 0);
    EXPECT_EQ(form.backgroundsChosen.back(), 0);
    for (int id : tagged)
        EXPECT_TRUE(table->IsRemoveLevelTag(id)) << id;
}

TEST_F(TableTest, APilesLinksFollowTheOrderOfItsShownViewsFromAHolderThatLinksNothingBelow) {
    Deal(DealA());
    constexpr int kCol7 = -111;
    const auto cards = Pile(kCol7);
    ASSERT_EQ(cards.size(), 7u);
    // A view hidden in its pile (as a dancer left there is) is passed over by the links; the
    // holder has nothing below it.
    table->CardObject(cards[2])->SetActive(false);
    table->Item(kCol7)->PreId = 5;
    table->ResetPreNextIdAfterFlreshCards();
    struct Link {
        int id, pre, next;
    };
    const std::vector<Link> links{{kCol7, 0, cards[0]},           {cards[0], kCol7, cards[1]},
                                  {cards[1], cards[0], cards[3]}, {cards[3], cards[1], cards[4]},
                                  {cards[4], cards[3], cards[5]}, {cards[6], cards[5], 0}};
    for (const auto& link : links) {
        EXPECT_EQ(table->Item(link.id)->PreId, link.pre) << link.id;
        EXPECT_EQ(table->Item(link.id)->NextId, link.next) << link.id;
    }
    table->CardObject(cards[2])->SetActive(true);
    table->ResetPreNextIdAfterFlreshCards();
    EXPECT_EQ(table->Item(cards[1])->NextId, cards[2]);
    EXPECT_EQ(table->Item(cards[3])->PreId, cards[2]);
    // An empty pile links nothing.
    table->Item(rules::WASTE_HOLDER)->NextId = 7;
    table->ResetPreNextId(table->Item(rules::WASTE_HOLDER));
    EXPECT_EQ(table->Item(rules::WASTE_HOLDER)->NextId, 0);
    EXPECT_EQ(table->Item(rules::WASTE_HOLDER)->PreId, 0);
    ExpectConsistent();
}

TEST_F(TableTest, TheFoundationsKeepTheirPlacesAndTheirAceMarkersShowOverTheEmptyOnesJustAboveThem) {
    Deal(DealA());
    table->CopyBaseFoundtion();
    ASSERT_EQ(table->BaseFoundtionList().size(), 4u);
    ASSERT_EQ(table->BaseFoundtionCardList().size(), 4u);
    for (int f = 0; f < 4; ++f) {
        const int id = rules::THRON_PIVOT_IDS[f];
        EXPECT_EQ(table->BaseFoundtionCardList()[f], table->Item(id)) << f;
        EXPECT_EQ(table->BaseFoundtionList()[f], table->Holder(id)->LocalPosition()) << f;
        Object& marker = table->ImgA(f);
        EXPECT_TRUE(marker.ActiveSelf()) << f;
        EXPECT_EQ(marker.Need<LayoutRect>().AnchoredPosition(),
                  table->Holder(id)->Need<LayoutRect>().AnchoredPosition());
        EXPECT_FALSE(marker.Need<Image>().RaycastTarget()) << "a marker takes no taps";
    }
    // Recorded again, the lists hold the four once more, not eight.
    table->CopyBaseFoundtion();
    EXPECT_EQ(table->BaseFoundtionList().size(), 4u);

    Tap(1);
    Settle();
    const int up = static_cast<int>(std::find(rules::THRON_PIVOT_IDS.begin(), rules::THRON_PIVOT_IDS.end(), PileOf(1)) -
                                    rules::THRON_PIVOT_IDS.begin());
    ASSERT_LT(up, 4);
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(table->ImgA(f).ActiveSelf(), f != up) << "only the empty foundations show their marker";

    // The foundation with the Ace was raised for its flight; the markers go just above it.
    table->UpdateImageA();
    int highest = -1;
    for (int id : rules::THRON_PIVOT_IDS)
        highest = std::max(highest, table->Holder(id)->SiblingIndex());
    std::vector<int> markers;
    for (int f = 0; f < 4; ++f)
        markers.push_back(table->ImgA(f).SiblingIndex());
    std::sort(markers.begin(), markers.end());
    EXPECT_EQ(markers, (std::vector<int>{highest + 1, highest + 2, highest + 3, highest + 4}));
    ExpectConsistent();
}

TEST_F(TableTest, AFlightsArrivalGivesEveryColumnCardItsColumnAgain) {
    Deal(DealA());
    CardItem* stray = table->Item(5);  // closed in the third column
    const int column = stray->RootId;
    stray->RootId = rules::DECK_PIVOT;
    table->CheckChildrensRootCard();
    EXPECT_EQ(stray->RootId, column);

    stray->RootId = rules::WASTE_HOLDER;
    table->Item(2)->RootId = 0;  // a card in no pile is left alone
    Tap(1);                      // another column's card goes up
    EXPECT_EQ(stray->RootId, rules::WASTE_HOLDER) << "repaired on arrival, not at the start";
    Settle();
    EXPECT_EQ(stray->RootId, column);
    EXPECT_EQ(table->Item(2)->RootId, 0);
    table->Item(2)->RootId = rules::COMMUNITY_PIVOT_IDS[1];
    ExpectConsistent();
}

TEST_F(TableTest, ACardAnswersWhatItIsWhatLiesOnItAndTakesItsLook) {
    Deal(DealA());
    struct Case {
        int id;
        bool king, ace, red, black;
    };
    for (const Case& k :
         {Case{1, false, true, false, true}, Case{13, true, false, false, true}, Case{14, false, true, true, false},
          Case{27, false, true, false, true}, Case{52, true, false, true, false}}) {
        const CardItem& card = *table->Item(k.id);
        EXPECT_EQ(card.King(), k.king) << k.id;
        EXPECT_EQ(card.Ace(), k.ace) << k.id;
        EXPECT_EQ(card.isRedSuit(), k.red) << k.id;
        EXPECT_EQ(card.isBlackSuit(), k.black) << k.id;
    }
    auto ids = [](const std::vector<CardItem*>& cards) {
        std::vector<int> out;
        for (const CardItem* card : cards)
            out.push_back(card->Id);
        return out;
    };
    CardItem& eleven = *table->Item(11);  // the fifth column: 11 to 15, 15 open
    EXPECT_TRUE(eleven.hasChildCard());
    EXPECT_EQ(ids(eleven.getChildCardsWithSelfList(true)), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(ids(eleven.getChildCardsWithSelfList(false)), (std::vector<int>{12, 13, 14, 15}));
    EXPECT_EQ(ids(table->Item(rules::COMMUNITY_PIVOT_IDS[4])->getChildCardsWithSelfList(false)),
              (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(eleven.getChildestLastCard(), table->Item(15));
    EXPECT_FALSE(table->Item(15)->hasChildCard());
    EXPECT_EQ(table->Item(15)->getChildestLastCard(), table->Item(15));

    Tap(1);
    Settle();
    EXPECT_TRUE(table->Item(1)->CardInFoundationStack());
    EXPECT_FALSE(table->Item(15)->CardInFoundationStack());

    CardItem& fifteen = *table->Item(15);
    fifteen.SetAlpha(0.5f);
    EXPECT_EQ(fifteen.Owner().Need<CanvasGroup>().Alpha(), 0.5f);
    fifteen.SetAlpha(1);
    fifteen.SetScale(0.5f);
    EXPECT_EQ(fifteen.Owner().LocalScale(), Vec3(0.5f, 1, 1));
    fifteen.SetScale(1);
    fifteen.SetSortingOrder(7);
    EXPECT_EQ(fifteen.GetSortingOrder(), 0) << "a card draws in its table's order";
    ExpectConsistent();

    // Holders know their kind; a card turns over in the table's flip time.
    for (int id : rules::THRON_PIVOT_IDS)
        EXPECT_TRUE(table->Item(id)->isFoundation && !table->Item(id)->isTableu) << id;
    for (int id : rules::COMMUNITY_PIVOT_IDS)
        EXPECT_TRUE(table->Item(id)->isTableu && !table->Item(id)->isFoundation) << id;
    EXPECT_FALSE(table->Item(rules::DECK_PIVOT)->isFoundation || table->Item(rules::DECK_PIVOT)->isTableu);
    fifteen.openCardAnim(false);
    EXPECT_TRUE(fifteen.IsFlipping());
    EXPECT_FALSE(fifteen.turnOpen);
    Step(static_cast<int>(CardTable::FlipSeconds() * 60) + 2);
    EXPECT_FALSE(fifteen.isOpen);
    fifteen.openCardAnim(true);
    Settle();
    EXPECT_TRUE(fifteen.isOpen);
    ExpectConsistent();

    fifteen.ReSetCard();
    EXPECT_EQ(fifteen.RootId, 0);
    EXPECT_EQ(fifteen.PreId, 0);
    EXPECT_EQ(fifteen.NextId, 0);
}

TEST_F(TableTest, AutoCollectReadsTheColumnTopsAndPutsUpOnlyWhatTheOtherColourNoLongerNeeds) {
    Deal(DealA());
    auto ids = [](const std::vector<CardItem*>& cards) {
        std::vector<int> out;
        for (const CardItem* card : cards)
            out.push_back(card->Id);
        return out;
    };
    table->GetCardAutoMove();
    EXPECT_EQ(ids(table->CardItemAutoMove()), (std::vector<int>{1, 3, 6, 10, 15, 21, 28}));
    EXPECT_TRUE(table->IsCanToBase(1)) << "an ace goes up";
    EXPECT_FALSE(table->IsCanToBase(3));
    // The cards of the other colour one rank below, put up as views.
    struct Case {
        int id;
        std::vector<int> up;
        bool safe;
    };
    const std::vector<Case> cases{
        {18, {4, 30}, true},   // a red five over the black fours
        {18, {4}, false},      // one black four still down
        {5, {17, 43}, true},   // a black five over the red fours
        {5, {17, 30}, false},  // a black four is no help to a black five
    };
    for (const Case& k : cases) {
        Deal(DealA());
        int foundation = 0;
        for (int id : k.up)
            table->AddCards(rules::THRON_PIVOT_IDS[foundation++], id);
        EXPECT_EQ(table->IsDiffrentColorInFoundation(*table->Item(k.id)), k.safe) << k.id;
    }
    table->StopAllAutoCollectCoroutine();
    EXPECT_FALSE(table->IsAutoMoving());
}

TEST_F(TableTest, HighlightedCardsAreTheCardOrTheHolderWithItsPileAndANullCardIsRefused) {
    Deal(DealA());
    EXPECT_THROW(table->HighlightCard(nullptr), StateError);
    table->blinkStack(table->Item(6), false);
    EXPECT_TRUE(table->BlinkCards().empty());
    table->HighlightCard(table->Item(6));
    table->HighlightCard(table->Item(rules::COMMUNITY_PIVOT_IDS[2]));
    EXPECT_EQ(table->BlinkCards(), (std::vector<int>{6, rules::COMMUNITY_PIVOT_IDS[2], 4, 5, 6}));
    table->UnblinkAll();
    EXPECT_TRUE(table->BlinkCards().empty());
    // A press anywhere on the table, on the stock's area or on the empty table empties them too
    // (the controller's tap anywhere).
    for (void (CardTable::*press)() : {&CardTable::touchAnywhere, &CardTable::pressByDeck, &CardTable::pressByVoid}) {
        table->HighlightCard(table->Item(6));
        (table->*press)();
        EXPECT_TRUE(table->BlinkCards().empty());
    }
    // The ghosts of a hint are laid over the card and the cards on it, outside the piles.
    CardItem& ghost = table->ShowHintCards(*table->Item(15));
    EXPECT_TRUE(c.IsShowingHint);
    EXPECT_NE(table->Item(ghost.Id), &ghost) << "a ghost is no card of the table";
    EXPECT_EQ(table->GhostCount(), 1u);
    table->HideHintCards();
    EXPECT_FALSE(c.IsShowingHint);
    // The dance hides every card view and no holder.
    table->SetActiveCards(false);
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        EXPECT_FALSE(table->CardObject(id)->ActiveSelf()) << id;
    EXPECT_TRUE(table->Holder(rules::DECK_PIVOT)->ActiveSelf());
    table->SetActiveCards(true);
    EXPECT_TRUE(table->CardObject(52)->ActiveSelf());
}

TEST_F(TableTest, AHolderSnapshotsItsPileIntoTheSameRecordsAndAFaceScalesOnceForTheDance) {
    Deal(DealA());
    auto& stock = table->Holder(rules::DECK_PIVOT)->Need<CardHeader>();
    const DataCardResumeGroup& dealt = stock.GetAllChildCard(false);
    EXPECT_EQ(dealt.id, rules::DECK_PIVOT);
    ASSERT_EQ(dealt.dataCardResumes.size(), 24u);
    EXPECT_EQ(dealt.dataCardResumes.front().id, Pile(rules::DECK_PIVOT).front());
    for (const auto& record : dealt.dataCardResumes)
        EXPECT_FALSE(record.isOpen) << record.id;
    const auto& waste = table->Holder(rules::WASTE_HOLDER)->Need<CardHeader>().GetAllChildCard(true);
    EXPECT_EQ(waste.id, rules::WASTE_HOLDER);
    EXPECT_TRUE(waste.dataCardResumes.empty());
    TapStock();
    Settle();
    EXPECT_EQ(&stock.GetAllChildCard(false), &dealt) << "one group, overwritten";
    EXPECT_EQ(dealt.dataCardResumes.size(), 23u);
    const auto& column = table->Holder(rules::COMMUNITY_PIVOT_IDS[1])->Need<CardHeader>().GetAllChildCard(false);
    ASSERT_EQ(column.dataCardResumes.size(), 2u);
    EXPECT_FALSE(column.dataCardResumes[0].isOpen);
    EXPECT_TRUE(column.dataCardResumes[1].isOpen);

    // The dance's growth happens once; the normal scale is the one the face was made with.
    auto& face = table->CardObject(6)->Need<CardImage>();
    c.DancingScale = 1.5f;
    face.DancingScale(0);
    face.DancingScale(0);
    EXPECT_FLOAT_EQ(table->CardObject(6)->LocalScale().y, 1.5f);
    face.NormalScale();
    EXPECT_EQ(table->CardObject(6)->LocalScale(), Vec3(1, 1, 1));
    c.DancingScale = 1;
    // A face given no rank draws nothing; given one it draws that card.
    Object& middle = table->CardObject(6)->At("[Face]/[Main]");
    const std::string drawn = middle.Need<Image>().SpriteName();
    face.SetCard(1, -1);
    EXPECT_EQ(middle.Need<Image>().SpriteName(), drawn);
    face.SetCard(1, 0);
    EXPECT_NE(middle.Need<Image>().SpriteName(), drawn);
    face.UpdateCardImage();
    EXPECT_EQ(middle.Need<Image>().SpriteName(), drawn);
    // A restart deals the same views again, each ready to grow in the next dance.
    c.DancingScale = 1.5f;
    face.DancingScale(0);
    c.OnRestartGame();
    for (int i = 0; i < 600 && (table->IsDealing() || c.GameState != PlayState::Start); ++i)
        Step();
    c.DancingScale = 1;
    EXPECT_EQ(&table->CardObject(6)->Need<CardImage>(), &face);
    EXPECT_EQ(table->CardObject(6)->LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(face.mIsDance);
    // The sweep light is the table's, hidden until it plays.
    ASSERT_NE(table->beat_effect, nullptr);
    EXPECT_FALSE(table->beat_effect->Owner().ActiveSelf());
}

}  // namespace
}  // namespace sol::game::test

// The table's side of the two wands: the magic wand's hand-over to the screen, the refresh
// wand's gathering, shake and shuffle of the closed cards, and the card swaps it is made of.
#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/QXDebug.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/shell/Constant.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game {
namespace {
/// How far a column's bottom card swings either way while the cards are shuffled, canvas units.
constexpr float kRefreshSwing = 50;
}  // namespace

void CardTable::FlyMagicWand(int cardId, int destId) {
    // The screen plays the wand over the card; the end of its animation performs the move.
    if (auto* form = Controller().GameForm) {
        form->FlyMagicWand(cardId, destId);
        return;
    }
    After(kWandHover, [cardId, destId] { GameSolitaireService::Instance().OnMagicWandPicked(cardId, destId); });
}

void CardTable::FlyFreshWand() {
    auto& c = Controller();
    // Everything settles first: a card saved in mid-flight would come back to mid-air, and a
    // collect step or a hint must not move a card while the piles are being dealt anew.
    QuickFinishHint();
    QuickFinishMove();
    StopAutoCollect();
    UnblinkAll();
    DropDragRun();
    if (c.GameForm) c.GameForm->ShowAutoMask(true);
    CountTempCard();
    if (c.Services) c.Services->PlaySound(Constant::SoundId::ShuffleCards);

    // The bottom cards shake in the middle of the table, where the dance plays.
    const Vec3 centre = mDance ? mDance->WorldPosition() : Owner().WorldPosition();
    mRefreshing = 0;
    // The waste trades its open cards, the magic card first; the columns their closed ones.
    FlyFreshWandActionMove(Item(rules::DECK_PIVOT), centre, CardDirection::Center, nullptr);
    FlyFreshWandActionMove(Item(rules::WASTE_HOLDER), centre, CardDirection::Center,
                           [this] { ChangeCardList(PileCards(rules::WASTE_HOLDER), true, true); });
    for (size_t c = 0; c < rules::COMMUNITY_PIVOT_IDS.size(); ++c) {
        const int pile = rules::COMMUNITY_PIVOT_IDS[c];
        BringToFront(pile);
        FlyFreshWandActionMove(Item(pile), centre, c < 4 ? CardDirection::Left : CardDirection::Right,
                               [this, pile] { ChangeCardList(PileCards(pile), false, false); });
    }
    if (mRefreshing == 0) {
        // Nothing to shuffle: the wand still ends as a used wand does.
        c.OnRefreshWandFinished();
    }
    BringToFront(rules::DECK_PIVOT);
    BringToFront(rules::WASTE_HOLDER);
}

void CardTable::FlyFreshWandActionMove(CardItem* root, Vec3 center, CardDirection direction,
                                       std::function<void()> ChangeCardCall) {
    // An empty pile takes no part, not even its end steps.
    if (!root || root->NextId <= 0 || PileCardCount(root->Id) == 0) return;
    const int pile = root->Id;
    const auto cards = PileCards(pile);
    ++mRefreshing;
    auto& c = Controller();
    const float out = c.RefreshMoveTime, wait = c.RefreshTime, back = c.RefreshMoveBackTime;
    const float swing = direction == CardDirection::Left    ? -kRefreshSwing
                        : direction == CardDirection::Right ? kRefreshSwing
                                                            : 0.0f;
    // Every card goes to the table's origin, and the bottom card on to the centre, where it
    // shakes: the heap stays still while each pile's bottom card swings out from under it.
    const Vec3 heap = Holder(pile)->ToLocal(Vec3{});
    for (CardItem* card : cards) {
        // Backs only while the cards are in the heap.
        card->isOpen = false;
        ApplyFace(*card);
        card->TempSavePosition = card->Owner().WorldPosition();
        card->TempChangeLock = false;
        card->Move(heap, out);
    }
    cards.front()->Move(Holder(pile)->ToLocal(center), out);
    // The swing: out to one side, five swings across, back to the middle.
    if (swing != 0) {
        float at = out;
        const std::vector<std::pair<float, float>> legs{{swing, wait / 12}, {-swing, wait / 6}, {swing, wait / 6},
                                                        {-swing, wait / 6}, {swing, wait / 6},  {-swing, wait / 6},
                                                        {0, wait / 12}};
        for (const auto& leg : legs) {
            const float x = leg.first;
            const float seconds = leg.second;
            After(at, [this, pile, center, x, seconds] {
                const auto now = PileCards(pile);
                if (now.empty()) return;
                // Each leg starts where the one before ends, though the table's clock may
                // run a step ahead of the card's.
                now.front()->QuickFinishMove();
                now.front()->Move(Holder(pile)->ToLocal(center + Vec3{x, 0, 0}), seconds);
            });
            at += seconds;
        }
    }
    After(out + wait, [this, pile, change = std::move(ChangeCardCall)] {
        if (change) change();
        for (CardItem* card : PileCards(pile)) {
            card->openCard(card->turnOpen);
            Relink(pile);
        }
        // Back to their slots, which the table lays out again should it have turned meanwhile.
        for (CardItem* card : PileCards(pile))
            FlyToSlotIn(*card, Controller().RefreshMoveBackTime);
    });
    After(out + wait + back, [this] { FinishRefreshPile(); });
}

void CardTable::FinishRefreshPile() {
    ResetPreNextIdAfterFlreshCards();
    if (mRefreshing > 0) --mRefreshing;
    // Each pile's part ends as a used wand: the record and the fresh undo history follow.
    Controller().OnRefreshWandFinished();
}

void CardTable::ResetPreNextIdAfterFlreshCards() {
    // The swapped views carry other ids now: every link is read again from the order.
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        Relink(pile);
    Relink(rules::DECK_PIVOT);
    Relink(rules::WASTE_HOLDER);
}

void CardTable::CountTempCard() {
    mTempRefreshCards.clear();
    for (const auto& [id, handle] : mCards)
        if (auto* card = handle ? handle->Get<CardItem>() : nullptr; card && !card->isRoot && !card->turnOpen)
            mTempRefreshCards.push_back(card);
}

CardItem* CardTable::GetRandomUnknowCard(int ignoreId, bool magicfrist, int) {
    // Only candidates that qualify now are drawn from, so the search always ends: a swapped
    // candidate shows another card but stays face down.
    std::vector<CardItem*> qualified;
    for (CardItem* card : mTempRefreshCards)
        if (card && !card->isRoot && !card->turnOpen && card->Id != ignoreId) qualified.push_back(card);
    if (mTempRefreshCards.size() < 2 || qualified.empty()) {
        Log::Warning(">>>> cardsOnStage count error ");
        return nullptr;
    }
    CardItem* partner = qualified[Random::Shared().Range(0, static_cast<int>(qualified.size()))];
    auto& c = Controller();
    if (magicfrist && c.IsMagicOnlyBack && c.MainSolitaire())
        if (const auto magic = c.MainSolitaire()->GetMagicCard())
            for (CardItem* card : qualified)
                if (card->Id == magic->IdFrom()) partner = card;
    return partner;
}

void CardTable::ChangeCardList(const std::vector<CardItem*>& cardList, bool IsSelectOpen, bool magicFrist) {
    for (CardItem* card : cardList) {
        if (!card || card->turnOpen != IsSelectOpen) continue;
        if (CardItem* partner = GetRandomUnknowCard(card->Id, magicFrist)) Change2Card(*card, *partner);
    }
}

void CardTable::Change2Card(CardItem& one, CardItem& two) {
    QXDebug::Log(">>>>> Change2Card " + one.Owner().Name() + "  / " + two.Owner().Name(), QXDebug::blackTheme);
    const int first = one.Id, second = two.Id;
    ContinueManager::Instance().AddDataStep(first, second, -1, false, ContinueType::Change2Card);
    // Outside the undo history: a shuffle is never taken back.
    auto* swap = rules::GamePoolManager::Instance().GetChange2CardsCommand(&Controller(), first, second);
    swap->execute();
}

void CardTable::SwapCardIdentities(int id1, int id2) {
    CardItem* a = Item(id1);
    CardItem* b = Item(id2);
    if (!a || !b || a->isRoot || b->isRoot) return;
    std::swap(a->Id, b->Id);
    std::swap(a->Suit, b->Suit);
    std::swap(a->Rank, b->Rank);
    std::swap(mCards[id1], mCards[id2]);
    a->Owner().SetName("Card id: " + std::to_string(a->Id));
    b->Owner().SetName("Card id: " + std::to_string(b->Id));
    ApplyFace(*a);
    ApplyFace(*b);
    Relink(a->RootId);
    Relink(b->RootId);
}

void CardTable::ChangeTwoCard(int id1, int id2) {
    // The registry follows the identities already (SwapCardIdentities); an id it does not
    // hold is worth a warning.
    if (!CardObject(id1) || !CardObject(id2))
        Log::Warning(">>> ChangeTwoCard error " + std::to_string(id1) + " / " + std::to_string(id2));
}

void CardTable::FlySpeGold(int cardId) {
    auto& c = Controller();
    CardItem* card = Item(cardId);
    if (!card || !card->IsShowSpeGold()) return;
    card->ShowOrHideSpeGold(false);
    c.Services->CollectSpeGold(cardId);
    Object* mark = card->SpeGoldMark();
    // The token leaps over the screen, above the table and the bars; with no screen it
    // leaps over the table.
    Object* layer = c.GameForm && c.GameForm->FormObject() ? c.GameForm->FormObject() : &Owner();
    if (!mark) return;
    // It leaps off from where the mark sat on the card's face, so the mark seems to jump.
    const Vec3 from = mark->WorldPosition();
    Object& token = *card->CloneSpeGold(layer);
    token.SetName("SpeGold " + std::to_string(cardId));
    token.SetActive(true);
    token.SetWorldPosition(from);
    token.SetLocalScale({1, 1, 1});
    auto& canvas = token.GetOrAdd<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(DrawOrderOf(*layer) + kSpeGoldSortingOrder);
    const Vec3 middle{0, token.LocalPosition().y, 0};
    const Vec3 counter = c.GameForm ? c.GameForm->GetActivtiyPos() : Vec3{};
    Handle<Object> handle(&token);
    auto& sequence = Tweens::NewSequence(token.GetScene());
    sequence.SetTarget(token);
    sequence.Append(Tweens::Jump(token, middle, kSpeGoldLeapHeight, kSpeGoldLeaps, kSpeGoldLeg))
        .Join(Tweens::Scale(token, kSpeGoldGrowth, kSpeGoldLeg));
    sequence.Append(Tweens::Jump(token, counter, kSpeGoldHopHeight, kSpeGoldHops, kSpeGoldLeg).SetEase(Ease::OutExpo));
    sequence.AppendCallback([handle] {
        if (handle) handle->Destroy();
        auto& controller = GameSolitaireService::Instance();
        if (controller.Services) controller.Services->AddActivitySpeGold(1);
        if (controller.GameForm) controller.GameForm->UpdateActivityFlyNum(1);
    });
}

}  // namespace sol::game

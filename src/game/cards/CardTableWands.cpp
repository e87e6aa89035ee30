// The table's side of the two wands: the magic wand's hand-over to the screen, the refresh
// wand's gathering, shake and shuffle of the closed cards, and the card swaps it is made of.
#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game {
namespace {
constexpr int kShuffleSound = 11;
/// How far a column swings either way while its cards are shuffled, canvas units.
constexpr float kRefreshSwing = 50;
/// The gathered piles lie a little apart, so the heap in the middle reads as many cards.
constexpr float kGatherSpread = 6;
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
    if (c.Services) c.Services->PlaySound(kShuffleSound);

    const Vec3 centre = mStacks->ToWorld(
        Vec3{mStacks->Need<LayoutRect>().SizeDelta().x / 2, -mStacks->Need<LayoutRect>().SizeDelta().y * 0.42f, 0});
    const float out = c.RefreshMoveTime, wait = c.RefreshTime, back = c.RefreshMoveBackTime;
    std::vector<int> piles{rules::DECK_PIVOT, rules::WASTE_HOLDER};
    piles.insert(piles.end(), rules::COMMUNITY_PIVOT_IDS.begin(), rules::COMMUNITY_PIVOT_IDS.end());
    mRefreshing = 0;
    for (size_t index = 0; index < piles.size(); ++index) {
        const int pile = piles[index];
        const auto cards = PileCards(pile);
        if (cards.empty()) continue;  // an empty pile takes no part, not even its end steps
        ++mRefreshing;
        BringToFront(pile);
        const float swing = index < 2 ? 0.0f : (index - 2 < 4 ? -kRefreshSwing : kRefreshSwing);
        const Vec3 gather = Holder(pile)->ToLocal(centre) + Vec3{(index - 4.5f) * kGatherSpread, 0, 0};
        for (CardItem* card : cards) {
            card->isOpen = false;  // backs only while the cards are in the heap
            ApplyFace(*card);
            card->Move(gather, out);
        }
        // The swing: out to one side, five swings across, back to the middle.
        if (swing != 0) {
            float at = out;
            const std::vector<std::pair<float, float>> legs{{swing, wait / 12}, {-swing, wait / 6}, {swing, wait / 6},
                                                            {-swing, wait / 6}, {swing, wait / 6},  {-swing, wait / 6},
                                                            {0, wait / 12}};
            for (const auto& leg : legs) {
                const float x = leg.first;
                const float seconds = leg.second;
                After(at, [this, pile, gather, x, seconds] {
                    for (CardItem* card : PileCards(pile))
                        card->Move(gather + Vec3{x, 0, 0}, seconds);
                });
                at += seconds;
            }
        }
        After(out + wait, [this, pile, isWaste = pile == rules::WASTE_HOLDER] {
            ShuffleClosed(pile, isWaste);
            for (CardItem* card : PileCards(pile)) {
                card->openCard(card->turnOpen);
                Relink(pile);
            }
            for (CardItem* card : PileCards(pile))
                FlyToSlotIn(*card, Controller().RefreshMoveBackTime);
        });
        After(out + wait + back, [this] { FinishRefreshPile(); });
    }
    if (mRefreshing == 0) {
        // Nothing to shuffle: the wand still ends as a used wand does.
        c.OnRefreshWandFinished();
    }
    BringToFront(rules::DECK_PIVOT);
    BringToFront(rules::WASTE_HOLDER);
}

void CardTable::FinishRefreshPile() {
    for (const auto& [id, holder] : mHolders)
        Relink(id);
    if (mRefreshing > 0) --mRefreshing;
    // Each pile's part ends as a used wand: the record and the fresh undo history follow.
    Controller().OnRefreshWandFinished();
}

void CardTable::ShuffleClosed(int pile, bool isWaste) {
    // The waste trades its open cards, the columns their closed ones, each with a closed card
    // chosen among those that qualify now, so the search always ends.
    auto& c = Controller();
    for (CardItem* card : PileCards(pile)) {
        if (card->turnOpen != isWaste) continue;
        std::vector<CardItem*> candidates;
        for (const auto& [id, handle] : mCards)
            if (auto* other = handle ? handle->Get<CardItem>() : nullptr;
                other && other != card && !other->isRoot && !other->turnOpen)
                candidates.push_back(other);
        if (candidates.empty()) {
            Log::Warning(">>>> cardsOnStage count error ");
            return;
        }
        CardItem* partner = candidates[Random::Shared().Range(0, static_cast<int>(candidates.size()))];
        if (isWaste && c.IsMagicOnlyBack && c.MainSolitaire()) {
            // The waste takes the card that can go up next, when it lies hidden.
            if (const auto magic = c.MainSolitaire()->GetMagicCard())
                for (CardItem* other : candidates)
                    if (other->Id == magic->IdFrom()) partner = other;
        }
        Change2Card(*card, *partner);
    }
}

void CardTable::Change2Card(CardItem& one, CardItem& two) {
    Log::Debug(">>>>> Change2Card " + one.Owner().Name() + "  / " + two.Owner().Name());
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
    if (!card || !c.Services || !c.Services->HasSpeGold(cardId)) return;
    card->ShowOrHideSpeGold(false);
    c.Services->CollectSpeGold(cardId);
    Object* mark = card->SpeGoldMark();
    // The token leaps over the screen, above the table and the bars; with no screen it
    // leaps over the table.
    Object* layer = c.GameForm && c.GameForm->FormObject() ? c.GameForm->FormObject() : &Owner();
    if (!mark) return;
    const Vec3 from = mark->WorldPosition();
    Object& token = mark->Clone(layer);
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

// The two aids that put cards up without the player: auto-collect taps safe cards through
// the controller, so they are ordinary moves; the auto-complete sweep flies the views only,
// rank by rank, and the deal is judged on the foundations it fills. The task pause holds
// both for a moment while the screen celebrates a met task.
#include "engine/scene/Object.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/ConditonType.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
bool TasksDecided(const GameSolitaireService& c) { return c.isConditionFail || c.isAllConditionComplete; }
}  // namespace

void CardTable::ResetAutoCollectStatue() {
    mDefaultAutoCollectCard = MatchSettings().GetBool(Constant::Setting::AutoCollect, true);
}

void CardTable::AutoCollectCard() {
    // The switch is read afresh at every use rather than once when the table is made, so a
    // change in the options counts from the next move.
    ResetAutoCollectStatue();
    if (!mDefaultAutoCollectCard) return;
    auto& c = Controller();
    if (TasksDecided(c) || !GameDataManager::Instance().IsAllowAutoComplete || mTaskMask) {
        StopAutoCollect();
        return;
    }
    // Each start runs its own passes beside any that run already; a card one of them has
    // sent flying takes no second tap.
    std::erase_if(mAutoCollectRoutines, [this](RoutineId id) { return !IsRunning(id); });
    mAutoCollectRoutines.push_back(StartRoutine(AutoCollectMoveCard(mGeneration)));
}

bool CardTable::AutoCollectGoesOn(int generation) {
    if (generation != mGeneration) return false;  // the table was cleared
    if (!TasksDecided(Controller())) return true;
    mQuickAutoCollectMove = false;
    return false;
}

void CardTable::GetCardAutoMove() {
    cardItemAutoMove.clear();
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        if (const auto cards = PileCards(pile); !cards.empty()) cardItemAutoMove.push_back(cards.back());
}

bool CardTable::TapSafeTop(CardItem* top) {
    // A closed top is no candidate: the rules list no place for it, and its tap would be refused.
    if (!top || top->isRoot || !top->turnOpen || !IsSafeToCollect(*top)) return false;
    auto& c = Controller();
    // The tap is the player's: scored, recorded and undoable. A card still flying (the one
    // just drawn) ignores it, as it would the player's, and the next pass finds it landed;
    // outside play (a won deal, a wand at work) none is made, as the player's would be refused.
    if (c.GameState == PlayState::Start && !c.mUsingSkill && !top->IsMoving()) clickByCard(top->Id);
    return true;
}

Routine CardTable::AutoCollectMoveCard(int generation) {
    const float w = Controller().SpeedAutoCompleteInterval;
    mQuickAutoCollectMove = true;
    co_await Wait(w);
    for (;;) {
        // A column top first, left to right, one card a pass.
        if (!AutoCollectGoesOn(generation)) co_return;
        bool moved = false;
        // The tops are read as the pass looks at them, not a wait earlier, so a top the player
        // covered meanwhile is not tapped; the list is not kept past the pass, where its views
        // could go back to the pool.
        GetCardAutoMove();
        for (CardItem* top : cardItemAutoMove)
            if ((moved = TapSafeTop(top))) break;
        cardItemAutoMove.clear();
        co_await Wait(w);
        // Else the waste's top.
        if (!AutoCollectGoesOn(generation)) co_return;
        const auto waste = PileCards(rules::WASTE_HOLDER);
        if (moved) {
            co_await Wait(w);
        } else if (TapSafeTop(waste.empty() ? nullptr : waste.back())) {
            moved = true;
            co_await Wait(w);
            co_await Wait(w);
        } else {
            co_await Wait(w);
        }
        if (!AutoCollectGoesOn(generation)) co_return;
        auto& c = Controller();
        if (c.MainSolitaire() && c.MainSolitaire()->IsComplete()) {
            if (c.IsHaveCondition(ConditonType::CompleteGame))
                c.SetConditionComplete(static_cast<int>(ConditonType::CompleteGame), true);
            co_return;
        }
        if (!moved || !mQuickAutoCollectMove) co_return;
        co_await Wait(w);
    }
}

bool CardTable::IsCanToBase(int id) const {
    // The rules name a foundation's top card as the place for every card but an Ace, so a
    // place counts when it is a foundation's holder or a card lying on one.
    auto& c = Controller();
    if (!c.MainSolitaire()) return false;
    for (int place : c.GetMoveList(id)) {
        const CardItem* view = Item(place);
        if (view && (view->isRoot ? rules::IsFoundationId(view->Id) : rules::IsFoundationId(view->RootId))) return true;
    }
    return false;
}

bool CardTable::IsDiffrentColorInFoundation(const CardItem& card) const {
    const int rank = card.Rank;
    // An Ace has no rank below it (the ids would name Kings); it is safe by its rank anyway.
    if (rank < 2) return false;
    // Hearts and Diamonds below a black card, Spades and Clubs below a red one.
    const bool black = card.Suit == 0 || card.Suit == 2;
    const int first = black ? rank + 12 : rank - 1;
    const int second = black ? rank + 38 : rank + 25;
    return IsInFoundation(first) && IsInFoundation(second);
}

bool CardTable::IsSafeToCollect(const CardItem& card) const {
    if (!IsCanToBase(card.Id)) return false;
    // Safe when both cards of the other colour one rank below are up already: nothing on the
    // table could still want to lie on this one.
    return card.Rank <= 2 || IsDiffrentColorInFoundation(card);
}

void CardTable::StopAutoCollect() { mQuickAutoCollectMove = false; }

void CardTable::AutoComplete() {
    auto& c = Controller();
    if (TasksDecided(c)) return;
    // The piles that receive cards draw over those that give them.
    for (auto it = rules::THRON_PIVOT_IDS.rbegin(); it != rules::THRON_PIVOT_IDS.rend(); ++it)
        BringToFront(*it);
    for (auto it = rules::COMMUNITY_PIVOT_IDS.rbegin(); it != rules::COMMUNITY_PIVOT_IDS.rend(); ++it)
        BringToFront(*it);
    BringToFront(rules::DECK_PIVOT);
    BringToFront(rules::WASTE_HOLDER);
    // The sweep takes every card now: auto-collect has nothing left to tap.
    StopAutoCollect();
    mAutoCollectList.clear();
    mAutoCollectCd = mAutoTopCollectCd = 0;
    mActiveAutoMove = true;
}

bool CardTable::IsInFoundation(int id) const {
    const CardItem* card = Item(id);
    return card && !card->isRoot && rules::IsFoundationId(card->RootId);
}

int CardTable::GetAutoCollectFoundation(int suit) const {
    // The suit's own foundation wins over an empty one listed before it, or the suit would
    // start a second foundation.
    for (int pile : rules::THRON_PIVOT_IDS) {
        const auto cards = PileCards(pile);
        if (!cards.empty() && cards.front()->Suit == suit) return pile;
    }
    for (int pile : rules::THRON_PIVOT_IDS)
        if (PileCardCount(pile) == 0) return pile;
    return 0;
}

void CardTable::AutoMoveCardUpdate() {
    if (!mActiveAutoMove) return;
    auto& c = Controller();
    // Once the deal is decided the sweep has nothing left to do; going on would mark the
    // completion again with every card.
    if (TasksDecided(c)) {
        mActiveAutoMove = false;
        mAutoCollectList.clear();
        return;
    }
    if (mAutoCollectList.empty()) {
        if (++mAutoCollectCd <= mAutoCollectTime) return;
        mAutoCollectCd = 0;
        for (int rank = 1; rank <= 13 && mAutoCollectList.empty(); ++rank)
            for (int suit = 0; suit < 4; ++suit)
                if (const int id = suit * 13 + rank; !IsInFoundation(id)) mAutoCollectList.push_back(id);
        return;
    }
    if (++mAutoTopCollectCd <= mAutoTopCollectTime) return;
    mAutoTopCollectCd = 0;
    const int id = mAutoCollectList.front();
    mAutoCollectList.erase(mAutoCollectList.begin());
    CardItem* card = Item(id);
    const int foundation = card ? GetAutoCollectFoundation(card->Suit) : 0;
    if (card && foundation) {
        // Whatever the card was doing (a flight, a nudge, a flip) gives way to the sweep's flight.
        card->StopMotion();
        AddCards(foundation, id);
        if (!card->turnOpen) card->Flip(true, FlipSeconds());
        // A flying card lies in the pile it flies to, so that pile draws over the columns even
        // while the sweep runs, or the card would pass beneath them.
        BringToFront(foundation);
        // Each card lands as a move does, with its suit's light.
        c.SetMovingSpeed(Speed::Move);
        MoveCardAni(id);
    }
    if (rules::RankOf(id) == 13 && mAutoCollectList.empty()) mActiveAutoMove = false;
    if (c.MainSolitaire() && c.MainSolitaire()->IsComplete() && c.IsHaveCondition(ConditonType::CompleteGame))
        c.SetConditionComplete(static_cast<int>(ConditonType::CompleteGame), true);
}

void CardTable::GameTaskPauseMask() {
    auto& c = Controller();
    mTaskMask = true;
    if (c.GameForm) c.GameForm->ShowAutoMask(true);
    StopAutoCollect();
    After(kTaskPauseSeconds, [this] {
        mTaskMask = false;
        auto& c = Controller();
        if (!GameDataManager::Instance().IsAllowAutoComplete) {
            AutoComplete();  // the offer was made: the sweep takes over, behind the mask
            return;
        }
        if (c.GameState == PlayState::Start) AutoCollectCard();
        // A pause that ends while the game is paused must not leave the table blocked.
        if (c.GameForm && (c.GameState == PlayState::Start || c.GameState == PlayState::Pause))
            c.GameForm->ShowAutoMask(false);
    });
}

}  // namespace sol::game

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

namespace sol::game {

namespace {
bool TasksDecided(const GameSolitaireService& c) { return c.isConditionFail || c.isAllConditionComplete; }
}  // namespace

void CardTable::ResetAutoCollectStatue() {
    mDefaultAutoCollectCard = MatchSettings().GetBool("Setting.AutoCollect", true);
}

void CardTable::AutoCollectCard() {
    ResetAutoCollectStatue();
    if (!mDefaultAutoCollectCard) return;
    auto& c = Controller();
    if (TasksDecided(c) || !GameDataManager::Instance().IsAllowAutoComplete || mTaskMask) {
        StopAutoCollect();
        return;
    }
    if (mAutoCollect) return;  // a pass is due already; it looks at the table as it is then
    mAutoCollect = true;
    After(c.SpeedAutoCompleteInterval, [this] { StepAutoCollect(); });
}

void CardTable::StepAutoCollect() {
    if (!mAutoCollect) return;
    mAutoCollect = false;
    auto& c = Controller();
    if (TasksDecided(c) || mTaskMask || c.GameState != PlayState::Start || c.mUsingSkill || !c.MainSolitaire()) return;
    // One card a pass: a column top that is safe to put up, else the waste top. The tap is
    // the player's, so it is scored, recorded and undoable, and it asks for the next pass.
    std::vector<int> piles(rules::COMMUNITY_PIVOT_IDS.begin(), rules::COMMUNITY_PIVOT_IDS.end());
    piles.push_back(rules::WASTE_HOLDER);
    bool landing = false;
    bool collected = false;
    for (int pile : piles) {
        const auto cards = PileCards(pile);
        if (cards.empty() || !cards.back()->turnOpen || !IsSafeToCollect(*cards.back())) continue;
        // A card still on its way (the one just drawn) is taken once it has landed: the
        // pass is due about when the draw lands, and which comes first must not decide.
        if (cards.back()->IsFlying()) {
            landing = true;
            continue;
        }
        clickByCard(cards.back()->Id);
        collected = true;
        break;
    }
    if (landing && !collected && !mAutoCollect) {
        mAutoCollect = true;
        After(c.SpeedAutoCompleteInterval, [this] { StepAutoCollect(); });
    }
    if (c.MainSolitaire()->IsComplete() && c.IsHaveCondition(ConditonType::CompleteGame))
        c.SetConditionComplete(static_cast<int>(ConditonType::CompleteGame), true);
}

bool CardTable::IsSafeToCollect(const CardItem& card) const {
    auto* rules = Controller().MainSolitaire();
    if (!rules || !rules->HasBetterPlace(card.Id) || !rules::IsFoundationId(rules->GetBetterPlace(card.Id)))
        return false;
    if (card.Rank <= 2) return true;
    // Safe when both cards of the other colour one rank below are up already: nothing on the
    // table could still want to lie on this one.
    int up = 0;
    for (int pile : rules::THRON_PIVOT_IDS)
        for (CardItem* other : PileCards(pile))
            if (other->Rank == card.Rank - 1 && rules::IsRedSuit(other->Suit) != rules::IsRedSuit(card.Suit)) ++up;
    return up == 2;
}

void CardTable::StopAutoCollect() { mAutoCollect = false; }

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
    StopAutoCollect();
    mAutoCollectList.clear();
    mAutoCollectCd = mAutoTopCollectCd = 0;
    mAutoMoving = true;
}

bool CardTable::IsInFoundation(int id) const {
    const CardItem* card = Item(id);
    return card && !card->isRoot && rules::IsFoundationId(card->RootId);
}

int CardTable::GetAutoCollectFoundation(int suit) const {
    for (int pile : rules::THRON_PIVOT_IDS) {
        const auto cards = PileCards(pile);
        if (!cards.empty() && cards.front()->Suit == suit) return pile;
    }
    for (int pile : rules::THRON_PIVOT_IDS)
        if (PileCardCount(pile) == 0) return pile;
    return 0;
}

void CardTable::AutoMoveCardUpdate() {
    if (!mAutoMoving) return;
    auto& c = Controller();
    // Once the deal is decided the sweep has nothing left to do; going on would mark the
    // completion again with every card.
    if (TasksDecided(c)) {
        mAutoMoving = false;
        mAutoCollectList.clear();
        return;
    }
    if (mAutoCollectList.empty()) {
        if (++mAutoCollectCd <= kAutoCollectFrames) return;
        mAutoCollectCd = 0;
        for (int rank = 1; rank <= 13 && mAutoCollectList.empty(); ++rank)
            for (int suit = 0; suit < 4; ++suit)
                if (const int id = suit * 13 + rank; !IsInFoundation(id)) mAutoCollectList.push_back(id);
        return;
    }
    if (++mAutoTopCollectCd <= kAutoTopCollectFrames) return;
    mAutoTopCollectCd = 0;
    const int id = mAutoCollectList.front();
    mAutoCollectList.erase(mAutoCollectList.begin());
    CardItem* card = Item(id);
    const int foundation = card ? GetAutoCollectFoundation(card->Suit) : 0;
    if (card && foundation) {
        card->StopMotion();
        AddCards(foundation, id);
        if (!card->turnOpen) card->Flip(true, FlipSeconds());
        BringToFront(foundation);
        c.SetMovingSpeed(Speed::Move);
        FlyToSlot(*card);
    }
    if (rules::RankOf(id) == 13 && mAutoCollectList.empty()) mAutoMoving = false;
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

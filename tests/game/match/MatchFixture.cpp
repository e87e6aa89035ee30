/*
 * Plays the card table, the game screen and the services in memory, so that whole games run
 * through the one controller instance. A tap goes from Match to the controller, which calls back
 * into FakeTable to move or turn cards; the table changes its piles first and then reports goal
 * events to the controller. The fakes end no deal or wand flight by themselves: NewGame or a test
 * calls FinishDeal, and a test calls FinishWandAnimation. The controller, the settings and the
 * board are shared instances, and each Match points the controller at its own fakes.
 */
#include "MatchFixture.h"

#include "services/setting/SettingComponent.h"

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

#include "framework/core/GameEntryBase.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "rules/commands/CommandsManager.h"

namespace sol::game::test {

// Dealt from the left, this puts card 14 in column 1, cards 27 and 1 in column 2, and cards 2, 15
// and 40 in column 3. The last 24 numbers, from 21 on, are the stock, and 21 is drawn first.
const char* kDealW =
    "14,27,1,2,15,40,3,16,41,28,30,4,17,42,29,19,44,31,5,18,43,46,33,7,20,45,32,6,21,8,34,47,22,9,35,48,23,10,36,49,"
    "24,11,37,50,25,12,38,51,26,13,39,52";

std::string DealA() {
    std::string text;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        text += (id > 1 ? "," : "") + std::to_string(id);
    return text;
}

namespace {
GameSolitaireService& Controller() { return GameSolitaireService::Instance(); }
}  // namespace

// ---- The table.

FakeTable::FakeTable() {
    // Each pile must exist even when empty: PileOf knows a pile by its key, and several const
    // methods read with at(), which throws on a missing key.
    piles[rules::DECK_PIVOT];
    piles[rules::WASTE_HOLDER];
    for (int id : rules::THRON_PIVOT_IDS)
        piles[id];
    for (int id : rules::COMMUNITY_PIVOT_IDS)
        piles[id];
}

int FakeTable::PileOf(int id) const {
    if (piles.count(id)) return id;
    for (const auto& [pile, cards] : piles)
        for (const auto& card : cards)
            if (card.id == id) return pile;
    return 0;
}

ViewCard* FakeTable::CardView(int id) {
    for (auto& [pile, cards] : piles)
        for (auto& card : cards)
            if (card.id == id) return &card;
    return nullptr;
}

// The holder comes first, then the cards from bottom to top, so an empty pile still lists one
// entry and an unknown one lists none. Column 2 of deal A links as holder, 2, 3: card 2 has the
// column's id as PreId and 3 as NextId.
rules::PileListing FakeTable::List(int pileId) const {
    auto it = piles.find(pileId);
    if (it == piles.end()) return {};
    rules::PileListing listing;
    rules::TableCard holder;
    holder.Id = pileId;
    holder.isRoot = true;
    holder.isTableu = rules::IsColumnId(pileId);
    holder.isFoundation = rules::IsFoundationId(pileId);
    holder.isDeck = pileId == rules::DECK_PIVOT || pileId == rules::WASTE_HOLDER;
    holder.RootId = pileId;
    listing.push_back(holder);
    for (const auto& card : it->second) {
        rules::TableCard view;
        view.Id = card.id;
        view.Suit = rules::SuitOf(card.id);
        view.Rank = rules::RankOf(card.id);
        view.isOppened = card.open && !flippingUp.count(card.id);
        view.RootId = pileId;
        view.PreId = listing.back().Id;
        listing.push_back(view);
    }
    for (size_t i = 0; i + 1 < listing.size(); ++i)
        listing[i].NextId = listing[i + 1].Id;
    return listing;
}

std::optional<rules::TableCard> FakeTable::Find(int id) const {
    const int pile = PileOf(id);
    if (!pile) return std::nullopt;
    for (const auto& view : List(pile))
        if (view.Id == id) return view;
    return std::nullopt;
}

void FakeTable::Init(int, int, const std::array<int, 4>&, const std::array<int, 7>&,
                     const std::vector<rules::Card>& cards, const std::vector<std::vector<std::string>>&) {
    std::vector<int> ids;
    for (const auto& card : cards)
        ids.push_back(card.id);
    Reset(ids, nullptr);
}

void FakeTable::Reset(const std::vector<int>& ids, std::function<void()> onDealt) {
    for (auto& [id, cards] : piles)
        cards.clear();
    size_t next = 0;
    for (int c = 0; c < 7; ++c)
        for (int k = 0; k <= c; ++k)
            piles[rules::COMMUNITY_PIVOT_IDS[c]].push_back({ids[next++], k == c});
    // Pushed from the end backwards, as the back of a pile is its top: with 52 ids, ids[28] goes
    // in last and is drawn first.
    for (size_t i = ids.size(); i > next; --i)
        piles[rules::DECK_PIVOT].push_back({ids[i - 1], false});
    if (onDealt) onDealt();
    calls.push_back("Dealt");
}

void FakeTable::RemoveCards(bool) {
    for (auto& [id, cards] : piles)
        cards.clear();
}

void FakeTable::AddCards(int rootId, int cardId, bool) {
    auto& c = Controller();
    const int from = PileOf(cardId);
    auto& source = piles[from];
    auto it = std::find_if(source.begin(), source.end(), [&](const ViewCard& v) { return v.id == cardId; });
    if (it == source.end()) return;
    // Copied before the erase, which invalidates the iterator; the face state travels with the
    // card.
    const ViewCard card = *it;
    source.erase(it);
    piles[rootId].push_back(card);
    // The task events of a placement, as the card table sends them.
    const int rank = rules::RankOf(cardId);
    // Only crossing the edge of the foundations counts: a card going onto one is ticked off, a
    // card coming back is wanted again, and a move between two foundations reports neither.
    if (rules::IsFoundationId(rootId) && !rules::IsFoundationId(from)) {
        if (c.IsHaveCondition(ConditonType::CollectCard)) c.RemoveCollectList(cardId);
        if (c.IsHaveCondition(ConditonType::CollectCardNum)) c.RemoveCollectCardNumDict(cardId, rank);
    } else if (!rules::IsFoundationId(rootId) && rules::IsFoundationId(from)) {
        if (c.IsHaveCondition(ConditonType::CollectCard)) c.AddCollectList(cardId);
        if (c.IsHaveCondition(ConditonType::CollectCardNum)) c.AddCollectCardNumDict(cardId, rank);
    }
    if (c.IsHaveCondition(ConditonType::RemoveColumn) &&
        (c.GameState == PlayState::Start || c.GameState == PlayState::Success))
        c.CheckTableuColumn();
}

void FakeTable::TurnCard(int cardId, bool isOpen) {
    if (auto* card = CardView(cardId)) card->open = isOpen;
    auto& c = Controller();
    // Only turns made during play are reported; cards dealt face up get their flag straight from
    // Reset and reach the goal through FinishDeal.
    if (isOpen && c.GameState == PlayState::Start && c.IsHaveCondition(ConditonType::OpenCard))
        c.RemoveOpenList(cardId);
}

void FakeTable::FlyAndOpenCard(int cardId, int destId) {
    TurnCard(cardId, true);
    Controller().OnClickMagicCard(cardId, destId);
}

void FakeTable::SwapCardIdentities(int id1, int id2) {
    auto* a = CardView(id1);
    auto* b = CardView(id2);
    // Only the ids change places; each position keeps its own face state.
    if (a && b) std::swap(a->id, b->id);
}

void FakeTable::MoveToNextFoundation(int id, int destId) {
    auto& from = piles[id];
    auto& to = piles[destId];
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
}

// Moves one card, turned face up on its way to the waste and face down on its way back; 0 means
// there was none to move.
int FakeTable::ShiftDeck(bool forward) {
    auto& from = piles[forward ? rules::DECK_PIVOT : rules::WASTE_HOLDER];
    auto& to = piles[forward ? rules::WASTE_HOLDER : rules::DECK_PIVOT];
    if (from.empty()) return 0;
    ViewCard card = from.back();
    from.pop_back();
    card.open = forward;
    to.push_back(card);
    return card.id;
}

void FakeTable::TurnDeck(bool forward) {
    auto& from = piles[forward ? rules::WASTE_HOLDER : rules::DECK_PIVOT];
    auto& to = piles[forward ? rules::DECK_PIVOT : rules::WASTE_HOLDER];
    // Reversed, so the order of drawing survives: a waste of 29, 30, 31 becomes a stock of 31, 30,
    // 29 with 29 on top again. Going back, the same reversal restores the waste.
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        to.push_back({it->id, !forward});
    from.clear();
}

bool FakeTable::DeckHasChildCard(bool forward) const {
    return !piles.at(forward ? rules::WASTE_HOLDER : rules::DECK_PIVOT).empty();
}

bool FakeTable::IsInBackThreeDeckOpenContainer(int cardId) const {
    const auto& waste = piles.at(rules::WASTE_HOLDER);
    // The size is unsigned, so a waste of three or fewer starts at 0 instead of wrapping round;
    // five cards start at index 2.
    for (size_t i = waste.size() > 3 ? waste.size() - 3 : 0; i < waste.size(); ++i)
        if (waste[i].id == cardId) return true;
    return false;
}

void FakeTable::clickByCard(int cardId) {
    const auto card = Find(cardId);
    if (!card) return;
    Controller().OnClickAnywhere();
    Controller().OnClickCard(cardId, card->PreId);
}

int FakeTable::GetEmepyFoundation(int foundationId) const {
    const auto& ids = rules::THRON_PIVOT_IDS;
    const int own = static_cast<int>(std::find(ids.begin(), ids.end(), foundationId) - ids.begin());
    for (int k = 1; k < 4; ++k) {
        // The search starts after the given foundation and wraps, so for the third it tries the
        // fourth, the first and the second, never the third itself.
        const int id = ids[(own + k) % 4];
        if (piles.at(id).empty()) return id;
    }
    return 0;
}

bool FakeTable::IsTableCardsAllOpened() const {
    // Face-down cards in the stock or waste do not matter here, but a column card still in
    // flippingUp does, as List shows it face down.
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (const auto& view : List(column))
            if (!view.isRoot && !view.isOppened) return false;
    return true;
}

void FakeTable::FinishDeal() {
    auto& c = Controller();
    c.GameState = PlayState::Start;
    c.SetNewPlay();
    c.IsStartingNew = false;
    ContinueManager::Instance().SaveDaily();
    // The end-of-deal check ticks open goals that lie face up already.
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (const auto& view : List(column))
            if (!view.isRoot && view.isOppened) c.RemoveOpenList(view.Id);
}

void FakeTable::FinishWandAnimation() {
    const auto pick = pendingPick;
    // Cleared before the call, so that a new pick the controller asks for in response is kept.
    pendingPick = {0, 0};
    Controller().OnMagicWandPicked(pick.first, pick.second);
}

std::string FakeTable::Describe() const {
    std::string text;
    for (const auto& [pile, cards] : piles) {
        text += std::to_string(pile) + ":";
        for (const auto& card : cards)
            text += " " + std::to_string(card.id) + (card.open ? "+" : "-");
        text += "\n";
    }
    return text;
}

// ---- The screen and the services.

void FakeForm::SetMove(int) { Controller().TestStepLimit(); }

void FakeForm::SetTime(int seconds) {
    auto& board = GameDataManager::Instance();
    // A clock set to 0 is not saved, but the limit is tested either way.
    if (seconds > 0) ContinueManager::Instance().SaveTimeAndMove(board.Moves, seconds, board.Score);
    Controller().TestTimeLimit();
}

void FakeServices::OpenUIForm(int formId, const Value& userData) {
    std::string entry = std::to_string(formId);
    if (userData.IsInt()) entry += " " + std::to_string(userData.AsInt());
    forms.push_back(entry);
}

// ---- The whole set.

Match::Match(const std::string& deckRows)
    : c(GameSolitaireService::Instance()),
      mStores(std::make_unique<soak::GameStores>("match_tests", SOLITAIRE_TABLES, deckRows)) {
    c.GameForm = &form;
    c.GameFormHelper = &table;
    c.Services = &services;
    c.GameTimers = &timers;
}

Match::~Match() = default;

void Match::NewGame(bool drawOne) {
    // The draw mode has to be in both the store and the live settings before OnNewGame deals.
    mStores->Settings().SetBool("Setting.IsOneCardSet", drawOne);
    GameSettings::Instance().isOneCardSet = drawOne;
    c.SaveSettingState();
    c.OnNewGame();
    table.FinishDeal();
}

void Match::Tap(int id) {
    const auto card = table.Find(id);
    ASSERT_TRUE(card) << "no card " << id;
    ASSERT_TRUE(card->isOppened) << "the table reports taps on face-up cards only: " << id;
    c.OnClickAnywhere();
    c.OnClickCard(id, card->PreId);
}

void Match::TapStock() {
    c.OnClickAnywhere();
    if (!table.piles[rules::DECK_PIVOT].empty())
        c.OnClickDeck();
    else if (!table.piles[rules::WASTE_HOLDER].empty())
        c.OnTurnDeck();
}

void Match::RunCommands() {
    // A fixed count, so a queue that keeps refilling cannot hang the test.
    for (int i = 0; i < 64; ++i)
        rules::CommandsManager::Instance().UpdateNow();
}

void Match::Advance(float seconds) {
    // Tick gets the running total, not the step: advances of 0.6 and then 3.5 arrive as 0.6 and
    // 4.1. The board's own clock is left to Second.
    now += seconds;
    timers.Tick(now, now);
}

void Match::Second() {
    auto& board = GameDataManager::Instance();
    if (!c.IsStartTime || c.isAllConditionComplete || c.isConditionFail) return;
    ++board.Timer;
    form.SetTime(board.Timer);
}

}  // namespace sol::game::test

#pragma once
// A table with no screen for the controller's tests: a table view that keeps its piles in
// memory and reports what the real one reports (the magic flight, the task events, the end
// of the deal), a game screen that tests the limits as the real one does, and the game's
// services as plain counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameStage.h"
#include "engine/scene/Timers.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/data/CFDecksInfo.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"

namespace sol::game::test {

struct ViewCard {
    int id = 0;
    bool open = false;
};

class FakeTable : public GameSolitaireHelper, public rules::TableReader {
public:
    FakeTable();
    const rules::TableReader& Table() const override { return *this; }
    std::optional<rules::TableCard> Find(int id) const override;
    rules::PileListing List(int pileId) const override;

    void Init(int, int, const std::array<int, 4>&, const std::array<int, 7>&, const std::vector<rules::Card>& cards,
              const std::vector<std::vector<std::string>>&) override;
    void Reset(const std::vector<int>& cardIds, std::function<void()> onDealt) override;
    void RemoveCards(bool) override;
    void ReSetCards() override { calls.push_back("ReSetCards"); }
    void ResetView() override { calls.push_back("ResetView"); }
    void ResetValue() override { calls.push_back("ResetValue"); }
    void HideFoundationEffcts() override {}
    void AddCards(int rootId, int cardId, bool animation) override;
    void MoveCardAni(int cardId) override { calls.push_back("Fly " + std::to_string(cardId)); }
    bool IsMoveAllChild(int cardId) const override { return !alone.count(cardId); }
    void SetMoveAllChild(int cardId, bool moveAll) override {
        if (moveAll)
            alone.erase(cardId);
        else
            alone.insert(cardId);
    }
    void TurnCard(int cardId, bool isOpen) override;
    void FlyAndOpenCard(int cardId, int destId) override;
    void FlyMagicWand(int cardId, int destId) override { pendingPick = {cardId, destId}; }
    void FlyFreshWand() override { calls.push_back("FlyFreshWand"); }
    void ShakeCard(int cardId) override { calls.push_back("Shake " + std::to_string(cardId)); }
    void ShowHintInterval(int cardId, float) override { calls.push_back("Blink " + std::to_string(cardId)); }
    void UnblinkAll() override {}
    void ShowSalute(int) override {}
    void NormalScaleAll() override {}
    void SwapCardIdentities(int id1, int id2) override;
    void ChangeTwoCard(int, int) override {}
    void FlySpeGold(int) override {}
    void MoveToNextFoundation(int id, int destId) override;
    int ShiftDeck(bool forward) override;
    void TurnDeck(bool forward) override;
    bool DeckHasChildCard(bool forward) const override;
    void updateDeckOffsets(bool) override {}
    void ClickDeck() override {}
    int GetDeckHideContainerCount() const override { return static_cast<int>(piles.at(rules::DECK_PIVOT).size()); }
    bool IsInBackThreeDeckOpenContainer(int cardId) const override;
    void ShowMoveHint(int cardId, int towardId, int) override {
        calls.push_back("Hint " + std::to_string(cardId) + " " + std::to_string(towardId));
    }
    void QuickFinishHint() override {}
    void QuickFinishMove() override {}
    void GuideCard(int cardId) override { calls.push_back("Guide " + std::to_string(cardId)); }
    void GuideTutorialCard(int cardId) override { calls.push_back("GuideTutorialCard " + std::to_string(cardId)); }
    void GuideStockDeck() override {}
    void EndGuide() override {}
    void clickByCard(int cardId) override;
    void AutoCollectCard() override {}
    void StopAutoCollect() override {}
    bool IsActiveAutoMove() const override { return false; }
    void AutoComplete() override { calls.push_back("AutoComplete"); }
    void AutoMoveCardUpdate() override {}
    void GameTaskPauseMask() override { calls.push_back("GameTaskPauseMask"); }
    void ShowDance(std::function<void()> action) override { action(); }
    void StopDance(std::function<void()> onStopped) override { onStopped(); }
    int GetEmepyFoundation(int foundationId) const override;
    bool IsTableCardsAllOpened() const override;
    bool IsCardsAllOpened() const override { return IsTableCardsAllOpened(); }

    /// The end of the deal playback: the game starts and open goals already met are ticked.
    void FinishDeal();
    /// The game screen's end of the wand animation.
    void FinishWandAnimation();
    int PileOf(int id) const;
    ViewCard* CardView(int id);
    /// The table as "pile: id+ id- ..." lines, + face up.
    std::string Describe() const;

    std::map<int, std::vector<ViewCard>> piles;
    std::set<int> alone;
    std::vector<std::string> calls;
    std::pair<int, int> pendingPick{0, 0};
    /// Cards whose view flip has not reached face up yet; they read face down.
    std::set<int> flippingUp;
};

class FakeForm : public GameSolitaireForm {
public:
    void VisibleButtonComplete(bool visible) override { completeShown = visible; }
    void SetStatus() override {}
    void SetScore(int) override {}
    void SetMove(int) override;
    void SetTime(int) override;
    void UpdateSkillNum(bool) override {}
    void UpdateStockHaveText() override {}
    void PlayFingerAni() override { calls.push_back("Finger"); }
    void InitTask() override { calls.push_back("InitTask"); }
    void HideTask() override {}
    void IsCompleteSingleTask(int key, bool complete) override {
        calls.push_back("Chip " + std::to_string(key) + (complete ? " done" : " open"));
    }
    void AddTaskCardsAnimation(int) override {}
    void PlayTaskCompleteAnimation(int) override {}
    void UpdateStepText(int steps) override { calls.push_back("Steps " + std::to_string(steps)); }
    void UpdateTimeText(int seconds) override { calls.push_back("Time " + std::to_string(seconds)); }
    void FlyMagic(Vec3, int, std::function<void()> done) override { pendingFly = std::move(done); }
    void ShowBtnSkip(bool) override {}
    void SetSolutionLayout(bool) override {}
    void ShowAutoMask(bool) override {}
    void ResetVideo() override {}

    bool completeShown = false;
    std::vector<std::string> calls;
    std::function<void()> pendingFly;
};

class FakeServices : public MatchServices {
public:
    void OpenUIForm(int formId, const Value& userData) override;
    void PlaySound(int soundId) override { sounds.push_back(soundId); }
    std::string GetString(std::string_view key) override { return std::string(key); }
    int PlayGameType() const override { return playType; }
    bool MinusMagicWandCount(int count) override { return Spend(magicWands, count); }
    bool MinusRefreshWandCount(int count) override { return Spend(refreshWands, count); }
    void TryToMinusDifficult(float, int) override {}
    void AddDifficult() override {}
    void AddGamePlayNum() override {}
    void MarkDeal() override {}
    void CalculateSpeGoldIndex() override {}
    void PutWinCalendarGame() override { ++calendarWins; }
    void GameStart() override {}
    void GameFail() override { ++fails; }
    void AddLifePlayNum() override {}
    int AbDeckAbValue(bool) override { return 1; }

    static bool Spend(int& have, int count) {
        if (have < count) return false;
        have -= count;
        return true;
    }
    int playType = ids::GameTypeMain;
    int magicWands = 2, refreshWands = 2;
    int calendarWins = 0, fails = 0;
    std::vector<int> sounds;
    /// Form ids opened, with the user data's number where it has one.
    std::vector<std::string> forms;
};

/// The whole set: the game's stores and shipped tables (as the soak stands them up), and
/// fakes of the table, the screen and the shell registered with the controller.
class Match {
public:
    /// Loads the real deck tables, or only the rows of deckRows (tab-separated text) when given.
    explicit Match(const std::string& deckRows = {});
    ~Match();

    GameSolitaireService& c;
    FakeTable table;
    FakeForm form;
    FakeServices services;
    Timers timers;
    float now = 0;

    /// Deals the next deal as the game screen does when it opens, and plays the deal out.
    void NewGame(bool drawOne = true);
    /// A tap on a face-up card, as the table view reports it.
    void Tap(int id);
    /// A tap on the stock, as the table view reports it.
    void TapStock();
    /// Runs the timed command player until its queue is played out.
    void RunCommands();
    /// Advances game time, firing the interval timers.
    void Advance(float seconds);
    /// One clock second as the game screen counts it.
    void Second();

private:
    std::unique_ptr<soak::GameStores> mStores;
};

/// Deal W of the tests: every column can be emptied left to right onto the foundations, then
/// the stock in order.
extern const char* kDealW;
/// The cards 1 to 52 in order.
std::string DealA();

}  // namespace sol::game::test

#pragma once
// The real card table on a scene with the real controller and rules, on the game's stores
// as the soak stands them up, driven by pointer events through hit testing, with stand-ins
// for the game screen and the shell.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameStage.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "support/Driver.h"

namespace sol::game::test {

class QuietForm : public GameSolitaireForm {
public:
    void VisibleButtonComplete(bool visible) override { completeShown = visible; }
    void SetStatus() override {}
    void SetScore(int) override {}
    void SetMove(int) override {}
    void SetTime(int) override {}
    void UpdateSkillNum(bool) override {}
    void UpdateStockHaveText() override {}
    void PlayFingerAni() override {}
    void InitTask() override {}
    void HideTask() override {}
    void IsCompleteSingleTask(int, bool) override {}
    void AddTaskCardsAnimation(int) override {}
    void PlayTaskCompleteAnimation(int) override {}
    void UpdateStepText(int) override {}
    void UpdateTimeText(int) override {}
    void FlyMagic(Vec3, int, std::function<void()> done) override { done(); }
    /// The screen would play the wand over the card and then hand the pick back.
    void FlyMagicWand(int cardFrom, int cardTo) override { wandPick = {cardFrom, cardTo}; }
    std::pair<int, int> wandPick{};
    void ShowBtnSkip(bool) override {}
    void SetSolutionLayout(bool on) override { solutionLayout = on; }
    void ShowAutoMask(bool visible) override { mask = visible; }
    bool IsRemoveLevel() const override { return removeLevel; }
    void SetBg(int) override { backgroundsChosen.push_back(uncovered ? uncovered() : 0); }
    void ResetVideo() override {}
    Vec3 GetActivtiyPos() const override { return activityAt; }
    void UpdateActivityFlyNum(int num) override { flyNums.push_back(num); }
    void RefreshColumnAnis(const std::vector<int>& columns) override { columnFlashes.push_back(columns); }
    void SetBarsVisibility(bool moves, bool time, bool score) override { bars.push_back({moves, time, score}); }
    void CloseLoading() override { ++loadingsClosed; }
    int loadingsClosed = 0;
    bool mask = false;
    bool completeShown = false, solutionLayout = false;
    bool removeLevel = false;
    /// How many tagged cards were uncovered at each choice of background.
    std::vector<int> backgroundsChosen;
    std::function<int()> uncovered;
    Vec3 activityAt{300, 800, 0};
    std::vector<int> flyNums;
    /// The column lists the table asked to flash, and the bar settings it passed, in order.
    std::vector<std::vector<int>> columnFlashes;
    std::vector<std::array<bool, 3>> bars;
};

class QuietServices : public MatchServices {
public:
    void OpenUIForm(int, const Value&) override {}
    void PlaySound(int id) override { sounds.push_back(id); }
    std::string GetString(std::string_view key) override { return std::string(key); }
    int PlayGameType() const override { return ids::GameTypeMain; }
    bool MinusMagicWandCount(int) override { return true; }
    bool MinusRefreshWandCount(int) override { return true; }
    void TryToMinusDifficult(float, int) override {}
    void AddDifficult() override {}
    void AddGamePlayNum() override {}
    void MarkDeal() override {}
    void CalculateSpeGoldIndex() override {}
    void PutWinCalendarGame() override {}
    /// Whether play had begun, and whether the deal still counted as starting, at each
    /// report of a game's start.
    void GameStart() override {
        const auto& c = GameSolitaireService::Instance();
        gameStarts.push_back({c.GameState == PlayState::Start, c.IsStartingNew});
    }
    std::vector<std::pair<bool, bool>> gameStarts;
    void OpenNewUserGuide() override { ++guides; }
    int guides = 0;
    void GameFail() override {}
    void AddLifePlayNum() override {}
    int AbDeckAbValue(bool) override { return 1; }
    bool HasSpeGold(int cardId) const override { return speGold.count(cardId) > 0; }
    void CollectSpeGold(int cardId) override { speGold.erase(cardId); }
    void AddActivitySpeGold(int count) override { credited += count; }
    /// The cards the activity marks with special gold, and what it was credited.
    std::set<int> speGold;
    int credited = 0;
    /// The sounds asked for, in order.
    std::vector<int> sounds;
};

class TableTest : public ::testing::Test {
protected:
    /// With a window, the table is drawn by the real frame loop with the built atlases.
    explicit TableTest(bool withWindow = false);
    ~TableTest() override;

    /// Deals this deal (card ids joined by ",") and steps until the deal has played out.
    void Deal(const std::string& deal, bool drawOne = true);
    /// Starts dealing it and returns while the cards are still in the stock.
    void StartDeal(const std::string& deal, bool drawOne = true);
    /// Steps frames of 1/60 s, running the command player as the game screen does.
    void Step(int frames = 1);
    /// Steps until nothing on the table moves.
    void Settle();
    Vec2 PointOf(int id);
    void TapAt(Vec2 at);
    void Tap(int id) { TapAt(PointOf(id)); }
    void TapStock();
    /// Presses on the card, drags by the offset in a few moves and lets go.
    void Drag(int id, Vec2 by);
    int PileOf(int id);
    std::vector<int> Pile(int pileId);
    /// Each card in one pile, links matching child order, and the model equal to the view.
    void ExpectConsistent();
    /// Delivers the notifications posted so far, as the framework's next update would.
    void DeliverNotifications();

    std::unique_ptr<sol::test::Driver> driver;
    std::unique_ptr<Scene> ownScene;
    Scene& scene;
    PointerInput& input;
    Object& canvas;
    CardTable* table = nullptr;
    GameSolitaireService& c;
    QuietForm form;
    QuietServices services;

private:
    std::unique_ptr<soak::GameStores> mStores;
};

/// The table in a window, drawn.
class DrawnTableTest : public TableTest {
protected:
    DrawnTableTest() : TableTest(true) {}
};

/// Counts the log lines that contain a text while it lives.
class LogLines {
public:
    explicit LogLines(std::string fragment);
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    int count = 0;

private:
    std::string mFragment;
    int mSink = 0;
};

/// The cards 1 to 52 in order.
std::string DealA();

}  // namespace sol::game::test

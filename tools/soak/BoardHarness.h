#pragma once
/// The real board in a hidden window on a stepped clock: the game's stage (the card table,
/// the controller, the rules, the forms, the built content and the shipped tables) with
/// stand-ins for the shell and the player profile. What the soak plays on.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameStage.h"
#include "base/Vec.h"
#include "engine/app/App.h"
#include "engine/scene/FrameClock.h"
#include "game/match/MatchServices.h"

namespace sol {
class Object;
}  // namespace sol

namespace sol::game {
class CardTable;
class GameSolitaireScreen;
class GameSolitaireService;
}  // namespace sol::game

namespace sol::soak {

/// The shell and the profile as the board sees them; wands never run out, and each one
/// spent is counted.
class SoakServices : public game::MatchServices {
public:
    void OpenUIForm(int formId, const Value&) override { forms.push_back(formId); }
    void PlaySound(int) override {}
    std::string GetString(std::string_view key) override { return std::string(key); }
    int PlayGameType() const override { return 1; }
    int MagicWandCount() const override { return 9; }
    int RefreshWandCount() const override { return 9; }
    bool MinusMagicWandCount(int count) override { return Spend(count); }
    bool MinusRefreshWandCount(int count) override { return Spend(count); }
    void TryToMinusDifficult(float, int) override {}
    void AddDifficult() override {}
    void AddGamePlayNum() override {}
    void MarkDeal() override {}
    void CalculateSpeGoldIndex() override {}
    void PutWinCalendarGame() override {}
    void GameStart() override {}
    void GameFail() override {}
    void AddLifePlayNum() override {}
    int AbDeckAbValue(bool) override { return 1; }
    bool Spend(int count) {
        wandsSpent += count;
        return true;
    }
    std::vector<int> forms;
    int wandsSpent = 0;
};

/// Gives the window a new size, as a rotation or a drag of its border does.
void ResizeWindow(App& app, PixelSize size);
/// The window's size now: the game turns it too (the settings' screen choice).
PixelSize WindowPixels(App& app);

class BoardHarness {
public:
    /// content: the built content folder; size: the window in pixels.
    BoardHarness(std::filesystem::path content, PixelSize size);
    ~BoardHarness();
    BoardHarness(const BoardHarness&) = delete;
    BoardHarness& operator=(const BoardHarness&) = delete;

    /// Opens the board as form 10001 with the deal row as the unfinished deal; false when the
    /// board did not open or the deal never started.
    bool Open(int dealId, bool drawOne);
    /// Advances the clock by one frame of 1/fps seconds and runs a pass of the loop.
    void Frame(int fps = 60);
    void Post(HostEvent event) { mApp->Post(std::move(event)); }
    void Resize(PixelSize size);

    App& GetApp() { return *mApp; }
    game::CardTable& Table() const { return *mTable; }
    game::GameSolitaireScreen& Screen() const { return *mScreen; }
    Object& Form() const { return *mForm; }
    game::GameSolitaireService& Controller() const;
    SoakServices& Services() { return mServices; }

private:
    SteppedClock mClock;
    std::unique_ptr<App> mApp;
    std::unique_ptr<GameStage> mStage;
    SoakServices mServices;
    Object* mForm = nullptr;
    game::GameSolitaireScreen* mScreen = nullptr;
    game::CardTable* mTable = nullptr;
};

}  // namespace sol::soak

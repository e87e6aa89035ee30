#pragma once
// The real game screen, card table, controller and rules in a hidden window, on the game's
// stage that the soak plays on too, drawn by the real frame loop with the built content and
// played by real pointer events through the test driver. Stand-ins take the place of the
// shell and the player profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameStage.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "support/Driver.h"

namespace sol::game::test {

/// Gives the hidden window another size (kept apart: the window's header and the UI's name
/// the orientation alike).
void ResizeWindow(App& app, PixelSize size);

/// The shell and the profile as the board sees them: forms opened are noted, wands counted.
class ScreenServices : public MatchServices {
public:
    void OpenUIForm(int formId, const Value& userData) override;
    void PlaySound(int) override {}
    std::string GetString(std::string_view key) override { return std::string(key); }
    int PlayGameType() const override { return 1; }
    int MagicWandCount() const override { return magicWands; }
    int RefreshWandCount() const override { return refreshWands; }
    bool MinusMagicWandCount(int count) override { return Spend(magicWands, count); }
    bool MinusRefreshWandCount(int count) override { return Spend(refreshWands, count); }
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
    bool HasSpeGold(int cardId) const override { return speGold.count(cardId) > 0; }
    void CollectSpeGold(int cardId) override { speGold.erase(cardId); }
    void AddActivitySpeGold(int count) override { speGoldCredited += count; }
    void ShowBanner() override { ++banners; }
    int AbHintValue(bool log) override {
        hintAsks.push_back(log);
        return 1;
    }

    static bool Spend(int& have, int count) {
        if (have < count) return false;
        have -= count;
        return true;
    }
    int magicWands = 2, refreshWands = 2;
    /// The cards the activity marks with special gold, and what it was credited.
    std::set<int> speGold;
    int speGoldCredited = 0;
    std::vector<int> forms;
    int banners = 0;
    /// The log flag of each ask for the hint test group.
    std::vector<bool> hintAsks;
};

struct ScreenOptions {
    PixelSize size{540, 960};
    bool leftHand = false;
    bool drawOne = true;
    bool autoCollect = false;
};

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(ScreenOptions options = {});
    ~ScreenTest() override;

    /// Opens the board with this deal (card ids joined by ",") as the deck row in play and
    /// steps until the deal has played out and the table is at rest.
    void Open(const std::string& deal, const std::string& tasks = "7", const std::string& values = "");
    void Step(int frames = 1) { driver->Step(frames); }
    /// Opens the board once more, as the home screen does after it was closed, and steps not
    /// at all: the screen comes back at once from the closed forms the UI keeps.
    void OpenAgain();
    /// Steps until no card moves and the timed command list is played out.
    void Settle();
    /// The point in window pixels a player would touch on the card: a little below its top
    /// edge, the part that shows when others lie on it.
    Vec2 PixelOf(int id);
    Vec2 PixelOfObject(const std::string& path);
    void Tap(int id) { driver->TapAt(PixelOf(id)); }
    void TapStock();
    void TapControl(const std::string& path) { driver->TapAt(PixelOfObject(path)); }
    /// Presses on the card, drags by the offset in canvas units and lets go.
    void Drag(int id, Vec2 byUnits);
    /// Presses on a card and lets go over another card or pile.
    void DragOnto(int id, int targetId);
    /// Gives the window another size, as a rotation or a resize does.
    void Resize(PixelSize size);
    int PileOf(int id);
    std::vector<int> Pile(int pileId);
    bool IsOpen(int id);
    /// Each card in one pile, links matching child order, and the model equal to the view.
    void ExpectConsistent(bool faces = true);
    /// Whether a press on the card where it shows reaches the card itself.
    bool TakesTap(int id);
    /// Whether every card and every control of the board lies inside the window.
    void ExpectOnScreen();
    /// Saves the frame when the environment names a folder for pictures.
    void Picture(const std::string& name);

    static std::string DealA();
    static std::string DealW();
    /// The role whose picture the table shows (id 1); a test may change its kind.
    static RoleContent& TableRole();

    ScreenOptions options;
    std::unique_ptr<sol::test::Driver> driver;
    Object* canvas = nullptr;
    Object* form = nullptr;
    GameSolitaireScreen* screen = nullptr;
    CardTable* table = nullptr;
    GameSolitaireService& c;
    ScreenServices services;

private:
    std::unique_ptr<soak::GameStage> mStage;
};

}  // namespace sol::game::test

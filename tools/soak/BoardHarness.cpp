/*
 * Builds the app and its stage on one stepped clock, then plays frames by hand until a deal is on
 * the table. Time moves only in Frame, so the waits in Open are counted in frames, not in real
 * seconds.
 */
#include "BoardHarness.h"

#include <cstdlib>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardTable.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "services/setting/SettingComponent.h"

namespace sol::soak {

BoardHarness::BoardHarness(std::filesystem::path content, PixelSize size) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppOptions options;
    options.title = "soak";
    options.windowSize = size;
    options.hiddenWindow = true;
    options.contentFolder = content;
    options.clock = &mClock;
    mApp = std::make_unique<App>(options);
    mStage = std::make_unique<GameStage>(*mApp, "solitaire_soak", content, SOLITAIRE_SOURCE_CONTENT, size);
    Controller().Services = &mServices;
    game::MatchSettings().SetBool("Setting.AutoCollect", true);
}

// Resetting by hand lets the app go before the stage; the members' own order would destroy the
// stage first. mServices outlives both.
BoardHarness::~BoardHarness() {
    game::UIExtension::Init();
    mApp.reset();
    mStage.reset();
}

game::GameSolitaireService& BoardHarness::Controller() const { return game::GameSolitaireService::Instance(); }

bool BoardHarness::Open(int dealId, bool drawOne) {
    game::MatchSettings().SetInt("DeckId", dealId);
    mStage->Settings().SetBool("Setting.IsOneCardSet", drawOne);
    if (!game::UIExtension::OpenUIForm(mStage->Ui(), game::UIFormId::GameSolitaireForm)) return false;
    // Stops at the first frame that shows the screen, or after 120 frames: 2 seconds of stepped
    // time at 60 fps.
    for (int i = 0; i < 120 && !mScreen; ++i) {
        Frame();
        mScreen = mStage->Canvas().FindInChildren<game::GameSolitaireScreen>(true);
    }
    if (!mScreen) return false;
    mForm = &mScreen->Owner();
    mTable = mScreen->Table();
    auto& c = Controller();
    // The state can reach Start while cards are still being dealt, so both are awaited, for 900
    // frames (15 stepped seconds) at most.
    for (int i = 0; i < 900 && (c.GameState != game::PlayState::Start || mTable->IsDealing()); ++i)
        Frame();
    return mTable && c.GameState == game::PlayState::Start;
}

void BoardHarness::Frame(int fps) {
    // 1.0 keeps the division fractional: 60 gives about 0.0167 s, where 1 / 60 in integers would
    // give 0. fps must not be 0.
    mClock.Advance(1.0 / fps);
    mApp->RunFrame();
}

}  // namespace sol::soak

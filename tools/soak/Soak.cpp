/*
 * Plays the board with seeded random input and checks it after every frame. Each action tries one
 * input, which may run frames of its own, then lets 1 to 16 more pass; a frame beats the watchdog,
 * steps the harness and runs the board check. All choices, even whether a frame is drawn, come
 * from one generator, so an extra draw anywhere shifts the ones after it. The first failed check
 * ends the loop.
 */
#include "Soak.h"

#include <algorithm>
#include <map>

#include "BoardCheck.h"
#include "BoardHarness.h"
#include "GameStage.h"
#include "Watchdog.h"
#include "base/Random.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/StatisticsManager.h"
#include "rules/Data.h"

namespace sol::soak {
namespace {

using game::CardItem;
using game::CardTable;
using game::PlayState;

constexpr int kDealRows[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kFrameRates[] = {60, 30, 20};
constexpr int kMaxGap = 15;  // frames between two inputs
// One pass in this many is drawn: the checks read the scene, not the pixels, and rasterising
// on the software renderer is most of a pass, but the drawing code keeps being run.
constexpr int kDrawOneIn = 48;
const PixelSize kPortrait{405, 720}, kLandscape{720, 405};

class Soak {
public:
    Soak(const SoakOptions& options, SoakResult& result)
        : mOptions(options), mResult(result), mRandom(options.seed), mBoard(options.content, kPortrait) {}

    void Run() {
        if (!Restart(true)) return;
        for (int action = 0; action < mOptions.actions && mResult.ok; ++action) {
            Throw();
            const int gap = mRandom.Range(0, kMaxGap + 1);
            const int fps = kFrameRates[mRandom.Range(0, 3)];
            // The bound is inclusive: a gap of 0 still runs one frame, so the release that ends a
            // tap gets a frame before the next input, and a gap of 15 runs 16.
            for (int f = 0; f <= gap && mResult.ok; ++f)
                Frame(fps);
            // A finished or failed deal is followed by the next one, as the screens after it do.
            auto& c = mBoard.Controller();
            // This draw moves on about one time in four, so later throws also land on a board in
            // its End or Fail state.
            if (mResult.ok && (c.GameState == PlayState::End || c.GameState == PlayState::Fail) &&
                mRandom.Range(0, 4) == 0)
                Restart(false);
        }
    }

private:
    void Note(std::string line) {
        // The watchdog takes the line before the move empties it. Taps and drags are noted before
        // they are posted, so one that hangs is already on the list.
        Watchdog::Note(line);
        mResult.inputs.push_back(std::move(line));
    }

    void Fail(const std::string& what) {
        // Keeps the first failure: a drag goes on running frames after a fault, and their reports
        // would replace the cause.
        if (!mResult.ok) return;
        mResult.ok = false;
        mResult.failure = "frame " + std::to_string(mResult.frames) + ": " + what;
    }

    bool Restart(bool first) {
        const int row = kDealRows[mRandom.Range(0, static_cast<int>(std::size(kDealRows)))];
        const bool drawOne = mRandom.Range(0, 2) == 0;
        Note("deal " + std::to_string(row) + (drawOne ? " draw one" : " draw three"));
        if (first) {
            if (!mBoard.Open(row, drawOne)) {
                Fail("the board did not open");
                return false;
            }
        } else {
            game::GameSettings::Instance().isOneCardSet = drawOne;
            mBoard.Controller().OnRestartPressed();
        }
        // Taken after the deal, so wands spent earlier don't count: with 3 spent by now, the faces
        // flag in Frame stays true until the count reads 4.
        mWandsAtDeal = mBoard.Services().wandsSpent;
        return true;
    }

    Vec2 PixelOfCard(const CardItem& card) { return BoardCheck::PixelOfCard(mBoard.GetApp(), mBoard.Screen(), card); }

    // Gives the centre of the control as it stands now, the midpoint of two opposite corners
    // mapped to the screen. A path that finds nothing, or an object without a rect, gives a
    // default Vec2, and Throw still taps there.
    Vec2 PixelOfControl(const std::string& path) {
        Object* object = mBoard.Form().Find(path);
        if (!object || !object->Rect()) return {};
        const auto corners = object->Rect()->WorldCorners();
        return mBoard.GetApp().CanvasToScreen((corners[0].XY() + corners[2].XY()) * 0.5f);
    }

    void Pointer(HostEventKind kind, Vec2 at) {
        HostEvent event;
        event.kind = kind;
        event.position = at;
        mBoard.Post(event);
    }

    // Press and release fall in different frames: one runs between them here, and the release
    // waits for the next, which Run supplies.
    void TapAt(Vec2 at) {
        Pointer(HostEventKind::PointerDown, at);
        Frame(60);
        Pointer(HostEventKind::PointerUp, at);
    }

    CardItem* RandomCard() {
        const int id = mRandom.Range(1, rules::CARD_COUNT + 1);
        return mBoard.Table().Item(id);
    }

    // One draw from 0 to 99 picks the input against cumulative bounds: card tap 35 in 100, stock
    // 15, drag 18, control 18, rotation 4, hand 3, replay 3, new deal 4. Raising one bound takes
    // its share from the branch after it.
    void Throw() {
        auto& table = mBoard.Table();
        const int kind = mRandom.Range(0, 100);
        if (kind < 35) {
            if (CardItem* card = RandomCard()) {
                Note("tap " + std::to_string(card->Id));
                TapAt(PixelOfCard(*card));
            }
        } else if (kind < 50) {
            Note("tap stock");
            TapAt(mBoard.GetApp().CanvasToScreen(table.StockHitArea().WorldPosition().XY()));
        } else if (kind < 68) {
            CardItem* card = RandomCard();
            CardItem* onto = RandomCard();
            // With either card absent nothing is noted or posted, yet the action still counts and
            // its frames still run.
            if (!card || !onto) return;
            const int steps = mRandom.Range(1, 9);
            Note("drag " + std::to_string(card->Id) + " onto " + std::to_string(onto->Id) + " in " +
                 std::to_string(steps));
            const Vec2 from = PixelOfCard(*card), to = PixelOfCard(*onto);
            Pointer(HostEventKind::PointerDown, from);
            for (int k = 1; k <= steps; ++k) {
                Frame(kFrameRates[mRandom.Range(0, 3)]);
                // With 4 steps the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the last
                // reaches the target. Without the cast, integer division would give 0 until the
                // final step.
                Pointer(HostEventKind::PointerMove, from + (to - from) * (static_cast<float>(k) / steps));
            }
            Frame(60);
            Pointer(HostEventKind::PointerUp, to);
        } else if (kind < 86) {
            static const char* kControls[] = {"Bottom/Buttons/BtnHint", "Bottom/Buttons/BtnUndo",
                                              "Bottom/MagicWand/Btn",   "Bottom/RefreshWand/Btn",
                                              "Bottom/BtnAutoComplete", "BgImage"};
            const std::string control = kControls[mRandom.Range(0, static_cast<int>(std::size(kControls)))];
            Note("press " + control);
            TapAt(PixelOfControl(control));
        } else if (kind < 90) {
            mLandscape = !mLandscape;
            Note(mLandscape ? "turn to landscape" : "turn to portrait");
            mBoard.Resize(mLandscape ? kLandscape : kPortrait);
        } else if (kind < 93) {
            auto& hand = game::GameSettings::Instance().isHandSet;
            hand = !hand;
            Note(hand ? "left hand" : "right hand");
        } else if (kind < 96) {
            Note("replay");
            mBoard.Screen().Board().ReplayGame();
            mWandsAtDeal = mBoard.Services().wandsSpent;
        } else {
            Restart(false);
        }
    }

    void Frame(int fps) {
        mBoard.GetApp().SetDrawing(mRandom.Range(0, kDrawOneIn) == 0);
        Watchdog::Beat();
        mBoard.Frame(fps);
        ++mResult.frames;
        mResult.wins = BoardCheck::Wins();
        // The model's faces part from the view's once a wand has been used. A wand counts when
        // the game spends one, not when the soak aims at its button: a tap aimed at another
        // control while the board still takes on a new window shape can land on a wand.
        const bool faces = mBoard.Services().wandsSpent == mWandsAtDeal;
        if (auto fault = mCheck.Frame(mBoard.GetApp(), mBoard.Screen(), faces, [] { return true; }); !fault.empty())
            Fail(fault);
        mResult.settles = mCheck.Settles();
    }

    const SoakOptions& mOptions;
    SoakResult& mResult;
    Random mRandom;
    BoardHarness mBoard;
    // Has to match the portrait size the harness is built with, or the first turn would ask for
    // the shape the window already has.
    bool mLandscape = false;
    int mWandsAtDeal = 0;  // wands spent before this deal was dealt or replayed
    BoardCheck mCheck;
};

}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
    SoakResult result;
    Soak soak(options, result);
    soak.Run();
    return result;
}

}  // namespace sol::soak

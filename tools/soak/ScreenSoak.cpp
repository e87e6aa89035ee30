#include "ScreenSoak.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

#include "BoardCheck.h"
#include "BoardHarness.h"
#include "Watchdog.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/app/App.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Pixels.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/PlayState.h"
#include "rules/Data.h"
#include "services/localization/LocalizationComponent.h"
#include "services/ui/UIComponent.h"
#include "tour/play/HeadlessGame.h"
#include "tour/play/ScreenTour.h"
#include "tour/play/SolutionPlay.h"

namespace sol::soak {
namespace {

using game::CardItem;
using game::UIExtension;
using game::UIFormId;

constexpr int kFrameRates[] = {60, 30, 20};
constexpr int kMaxGap = 15;     // frames between two inputs
constexpr int kDrawOneIn = 48;  // passes drawn, one in this many (see the board's soak)
const PixelSize kPortrait{405, 720}, kLandscape{720, 405};
constexpr float kStartSeconds = 60;
/// One action in this many on the board plays the deal again to its win; the frames a new
/// deal is given to be dealt.
constexpr int kWinOneIn = 150, kDealFrames = 900;
/// Presses of close and back buttons that must bring any screen back to home: a few, and
/// some for each form open.
constexpr int kLeavePresses = 4, kLeavePressesPerForm = 3;
/// Frames given after each of those presses: a closing form fades out for a second.
constexpr int kLeaveFrames = 75;
/// Actions between two walks back to home, at least and at most.
constexpr int kLeaveEvery[] = {20, 80};
/// The slowest pass that is not a hang, in seconds; the sanitizers slow everything down.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kPassBudget = 25;
#else
constexpr double kPassBudget = 5;
#endif

/// The names the game gives the buttons that close a form or step back.
constexpr std::string_view kCloseNames[] = {"BtnClose", "BtnBack", "CloseButton", "BtnCancel", "Cancel"};
/// The board's menu, the menu's way home, and the confirm of a question, which is also the
/// only way out of a dialog that just tells something.
constexpr std::string_view kBoardMenu = "BtnNew", kBackHome = "BtnBackHome", kConfirm = "BtnOk";
/// The win's way on: its gold claimed.
constexpr std::string_view kClaim = "BtnClaim";
/// A tap on the board's background shows its menu again when a tap there hid it; it is
/// tapped where no card lies over it.
constexpr std::string_view kBoardBackground = "BgImage";
/// The back key asks whether to leave the game; its "Leave" is never pressed, or the soak ends.
constexpr std::string_view kLeaveKey = "Exit.Submit";

std::string Localized(std::string_view key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : std::string(key);
}

/// A control the pointer reaches now: on screen, on top at its centre.
struct Control {
    Object* object = nullptr;
    Vec2 pixel;
    bool interactable = true;
};

class ScreenSoak {
public:
    ScreenSoak(const SoakOptions& options, SoakResult& result)
        : mOptions(options), mResult(result), mRandom(options.seed), mLeaveLabel() {}

    void Run() {
        play::HeadlessOptions game;
        game.content = mOptions.content;
        game.size = kPortrait;
        game.seed = mOptions.seed;
        mGame = std::make_unique<play::HeadlessGame>(game);
        mErrors = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) Fail("an error was logged: " + std::string(line));
        });
        try {
            Note("start");
            if (!mGame->RunToHome(kStartSeconds)) return Fail("the start did not reach home");
            mScreens = play::TourScreens(mOptions.content);
            int nextLeave = NextLeave(0);
            for (int action = 0; action < mOptions.actions && mResult.ok; ++action) {
                mAction = action;
                Throw();
                const int gap = mRandom.Range(0, kMaxGap + 1);
                const int fps = kFrameRates[mRandom.Range(0, 3)];
                for (int f = 0; f <= gap && mResult.ok; ++f)
                    Frame(fps);
                Record();
                if (action >= nextLeave && mResult.ok) {
                    LeaveToHome();
                    nextLeave = NextLeave(action);
                }
            }
        } catch (const std::exception& e) {
            Fail(std::string("the soak stopped: ") + e.what());
        }
        Log::RemoveSink(mErrors);
        if (!mResult.ok && !mOptions.picture.empty() && mGame) SavePicture();
    }

    ~ScreenSoak() {
        Log::RemoveSink(mErrors);
        mGame.reset();
    }

private:
    /// The screen at the failure, drawn by one more pass.
    void SavePicture() {
        try {
            GetApp().SetDrawing(true);
            mGame->Step(1);
            mGame->Capture().SavePng(mOptions.picture);
        } catch (const std::exception& e) {
            mResult.failure += std::string("\n(no picture: ") + e.what() + ")";
        }
    }

    int NextLeave(int action) { return action + mRandom.Range(kLeaveEvery[0], kLeaveEvery[1] + 1); }

    void Note(std::string line) {
        mResult.inputs.push_back(std::move(line));
        Watchdog::Note(mResult.inputs.back());
    }

    void Fail(const std::string& what) {
        if (!mResult.ok) return;
        mResult.ok = false;
        mResult.failure = "action " + std::to_string(mAction) + ", frame " + std::to_string(mResult.frames) + " (" +
                          OpenForms() + "): " + what;
    }

    UIComponent& Ui() { return mGame->UI(); }
    App& GetApp() { return mGame->GetApp(); }

    std::vector<std::string> FormNames() {
        std::vector<std::string> names;
        if (!GameEntryBase::UI) return names;
        for (auto* form : Ui().GetAllLoadedUIForms()) {
            // The asset's file name without its folders and extension: the form's name.
            std::string name = form->UIFormAssetName();
            name = name.substr(name.find_last_of('/') + 1);
            names.push_back(name.substr(0, name.rfind(".xml")));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string OpenForms() {
        std::string text;
        for (auto& name : FormNames())
            text += (text.empty() ? "" : ", ") + name;
        return text.empty() ? "no form" : text;
    }

    void Record() {
        for (auto& name : FormNames())
            mResult.screens.insert(name);
    }

    bool AtHome() {
        const auto names = FormNames();
        return names == std::vector<std::string>{"HomeForm"} && !mGame->LoadingShown();
    }

    game::GameSolitaireScreen* Board() {
        auto* form = UIExtension::GetUIForm(Ui(), UIFormId::GameSolitaireForm);
        if (!form || !form->IsOpen()) return nullptr;
        auto* screen = form->Owner().Get<game::GameSolitaireScreen>();
        return screen && screen->Table() ? screen : nullptr;
    }

    /// Nothing lies over the board: only home is open beside it and the stock takes the pointer.
    bool BoardUncovered(game::GameSolitaireScreen& board) {
        for (auto& name : FormNames())
            if (name != "HomeForm" && name != "GameSolitaireForm") return false;
        auto& scene = GetApp().GetScene();
        Graphic* hit = PointerInput::Of(scene).Raycast(scene, board.Table()->StockHitArea().WorldPosition().XY());
        return hit && hit->Owner().IsChildOf(board.Owner());
    }

    Vec2 Centre(const Object& object) {
        Vec2 centre = object.WorldPosition().XY();
        if (LayoutRect* rect = object.Rect()) {
            const auto corners = rect->WorldCorners();
            centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
        }
        return centre;
    }

    bool LeavesTheGame(const Object& object) {
        for (const Text* text : object.FindAllInChildren<Text>())
            if (text->Value() == mLeaveLabel) return true;
        return false;
    }

    /// Whether a press at this pixel would reach the button that leaves the game.
    bool OnLeaveButton(Vec2 pixel) {
        auto& scene = GetApp().GetScene();
        Graphic* hit = PointerInput::Of(scene).Raycast(scene, GetApp().ScreenToCanvas(pixel));
        mLeaveLabel = Localized(kLeaveKey);
        for (Object* at = hit ? &hit->Owner() : nullptr; at; at = at->Parent())
            if (at->FindInChildren<PointerClickHandler>() && at->Get<Selectable>()) return LeavesTheGame(*at);
        return false;
    }

    /// Every control that takes a click and that a press at its centre reaches now, in scene
    /// order, found the same way on every form.
    std::vector<Control> LiveControls() {
        std::vector<Control> controls;
        auto& scene = GetApp().GetScene();
        auto& pointer = PointerInput::Of(scene);
        // In the language of the moment: the soak may have chosen another.
        mLeaveLabel = Localized(kLeaveKey);
        for (auto* handler : scene.Root().FindAllInChildren<PointerClickHandler>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (!component || !component->IsActiveAndEnabled()) continue;
            Object& object = component->Owner();
            const Vec2 centre = Centre(object);
            // A control scrolled past the window's edge is out of a player's reach, even where
            // nothing covers it there.
            const Vec2 pixel = GetApp().CanvasToScreen(centre);
            if (!OnScreen(pixel)) continue;
            Graphic* hit = pointer.Raycast(scene, centre);
            if (!hit || (&hit->Owner() != &object && !hit->Owner().IsChildOf(object))) continue;
            if (LeavesTheGame(object)) continue;
            const auto* selectable = dynamic_cast<Selectable*>(component);
            controls.push_back({&object, pixel, !selectable || selectable->IsInteractable()});
        }
        return controls;
    }

    void Pointer(HostEventKind kind, Vec2 at) {
        HostEvent event;
        event.kind = kind;
        event.position = at;
        GetApp().Post(event);
    }

    void TapAt(Vec2 at) {
        Pointer(HostEventKind::PointerDown, at);
        Frame(60);
        Pointer(HostEventKind::PointerUp, at);
    }

    void Tap(const Control& control) {
        Note("tap " + control.object->Path());
        TapAt(control.pixel);
    }

    bool OnScreen(Vec2 pixel) {
        const PixelSize size = WindowPixels(GetApp());
        return pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(size.width) &&
               pixel.y < static_cast<float>(size.height);
    }

    Vec2 RandomPixel() {
        const PixelSize size = WindowPixels(GetApp());
        return {static_cast<float>(mRandom.Range(0, size.width)), static_cast<float>(mRandom.Range(0, size.height))};
    }

    void Throw() {
        game::GameSolitaireScreen* board = Board();
        // Now and then the deal is started again and played to its win, which leads to the
        // screens after a win.
        if (board && game::GameSolitaireService::Instance().GameState == game::PlayState::Start &&
            mRandom.Range(0, kWinOneIn) == 0 && BoardUncovered(*board))
            return PlayToWin(*board);
        if (board && mRandom.Range(0, 100) < 40) return PlayBoard(*board);
        const int kind = mRandom.Range(0, 100);
        if (kind < 72) {
            const auto controls = LiveControls();
            if (!controls.empty()) Tap(controls[mRandom.Range(0, static_cast<int>(controls.size()))]);
        } else if (kind < 80) {
            const Vec2 at = RandomPixel();
            if (OnLeaveButton(at)) return;
            Note("tap at " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
            TapAt(at);
        } else if (kind < 85) {
            const Vec2 from = RandomPixel(), to = RandomPixel();
            if (OnLeaveButton(from) || OnLeaveButton(to)) return;
            Drag(from, to);
        } else if (kind < 89) {
            Note("back key");
            HostEvent key;
            key.kind = HostEventKind::KeyDown;
            key.key = Key::Escape;
            GetApp().Post(key);
        } else if (kind < 93) {
            // From the window's shape now, which the settings' screen choice may have turned.
            const PixelSize now = WindowPixels(GetApp());
            const bool landscape = now.width <= now.height;
            Note(landscape ? "turn to landscape" : "turn to portrait");
            ResizeWindow(GetApp(), landscape ? kLandscape : kPortrait);
        } else {
            OpenSomeForm();
        }
    }

    void Drag(Vec2 from, Vec2 to) {
        const int steps = mRandom.Range(1, 9);
        Note("drag " + std::to_string(static_cast<int>(from.x)) + "," + std::to_string(static_cast<int>(from.y)) +
             " to " + std::to_string(static_cast<int>(to.x)) + "," + std::to_string(static_cast<int>(to.y)) + " in " +
             std::to_string(steps));
        Pointer(HostEventKind::PointerDown, from);
        for (int k = 1; k <= steps; ++k) {
            Frame(kFrameRates[mRandom.Range(0, 3)]);
            Pointer(HostEventKind::PointerMove, from + (to - from) * (static_cast<float>(k) / steps));
        }
        Frame(60);
        Pointer(HostEventKind::PointerUp, to);
    }

    /// At home, a form that opens over home, opened by its id with what its opener passes.
    /// The board's dialogs are left to the board's own buttons and play: their openers set the
    /// match up first, and one opened out of turn would prove nothing about the game.
    void OpenSomeForm() {
        if (!AtHome()) return;
        std::vector<const play::TourScreen*> candidates;
        for (const auto& screen : mScreens) {
            const auto id = static_cast<UIFormId>(screen.id);
            // Pages are reached by their buttons; a win by winning; the wait for an
            // advertisement only by asking for one, which also ends it.
            if (id == UIFormId::HomeForm || id == UIFormId::GameSolitaireForm || id == UIFormId::GameWinForm ||
                id == UIFormId::AdLoadingForm)
                continue;
            if (screen.over == play::Backdrop::Home) candidates.push_back(&screen);
        }
        if (candidates.empty()) return;
        const auto& screen = *candidates[mRandom.Range(0, static_cast<int>(candidates.size()))];
        Note("open " + screen.name);
        UIExtension::OpenUIForm(Ui(), screen.id, screen.userData);
    }

    void PlayToWin(game::GameSolitaireScreen& board) {
        auto& c = game::GameSolitaireService::Instance();
        if (game::GameDataManager::Instance().Moves > 0) {
            Note("replay");
            board.Board().ReplayGame();
            for (int f = 0; f < kDealFrames && mResult.ok &&
                            (c.GameState != game::PlayState::Start || !board.Table() || board.Table()->IsDealing());
                 ++f)
                Frame(60);
            if (!mResult.ok || c.GameState != game::PlayState::Start) return;
        }
        Note("play the deal to its win");
        const std::string fault = play::PlayDealToWin([this](const std::function<bool()>& condition, float seconds) {
            for (int f = 0; f < static_cast<int>(seconds * 60) && mResult.ok; ++f) {
                if (condition()) return true;
                Frame(60);
            }
            return mResult.ok && condition();
        });
        // A deal with no win in this mode, or play cut short by a failed check, is no fault
        // of the win's road.
        if (!fault.empty()) Note("  (" + fault + ")");
    }

    void PlayBoard(game::GameSolitaireScreen& board) {
        auto& table = *board.Table();
        auto card = [&]() -> CardItem* { return table.Item(mRandom.Range(1, rules::CARD_COUNT + 1)); };
        const int kind = mRandom.Range(0, 100);
        if (kind < 50) {
            if (CardItem* c = card()) {
                Note("tap card " + std::to_string(c->Id));
                TapAt(BoardCheck::PixelOfCard(GetApp(), board, *c));
            }
        } else if (kind < 75) {
            Note("tap stock");
            TapAt(GetApp().CanvasToScreen(table.StockHitArea().WorldPosition().XY()));
        } else {
            CardItem* c = card();
            CardItem* onto = card();
            if (!c || !onto) return;
            Note("drag card " + std::to_string(c->Id) + " onto " + std::to_string(onto->Id));
            Drag(BoardCheck::PixelOfCard(GetApp(), board, *c), BoardCheck::PixelOfCard(GetApp(), board, *onto));
        }
    }

    /// Whether the control is a live button of a form above home and the board.
    static bool OnDialog(const Control& control) {
        const auto* form = control.object->FindInParents<UIFormLogic>();
        if (!control.interactable || !form) return false;
        const std::string& asset = form->UIFormAssetName();
        return asset.find("/HomeForm") == std::string::npos && asset.find("/GameSolitaireForm") == std::string::npos;
    }

    /// The one live control of the forms above home and the board, if there is just one.
    const Control* OnlyDialogControl(const std::vector<Control>& controls) {
        const Control* only = nullptr;
        for (const auto& control : controls) {
            if (!OnDialog(control)) continue;
            if (only) return nullptr;
            only = &control;
        }
        return only;
    }

    const Control* UntriedDialogControl(const std::vector<Control>& controls, const std::set<const Object*>& tried) {
        for (const auto& control : controls)
            if (OnDialog(control) && !tried.count(control.object)) return &control;
        return nullptr;
    }

    /// A point of the board's background that the cards leave bare, where a tap shows the
    /// menu again; false when there is none.
    bool BoardBackground(game::GameSolitaireScreen& board, Control& out) {
        Object* background = board.Owner().Find(std::string(kBoardBackground));
        if (!background) return false;
        auto& scene = GetApp().GetScene();
        const PixelSize size = WindowPixels(GetApp());
        constexpr int kSteps = 12;
        for (int i = 1; i < kSteps; ++i)
            for (int j = 1; j < kSteps; ++j) {
                const Vec2 pixel{size.width * i / static_cast<float>(kSteps),
                                 size.height * j / static_cast<float>(kSteps)};
                Graphic* hit = PointerInput::Of(scene).Raycast(scene, GetApp().ScreenToCanvas(pixel));
                if (hit && &hit->Owner() == background) {
                    out = {background, pixel, true};
                    return true;
                }
            }
        return false;
    }

    const Control* Named(const std::vector<Control>& controls, std::string_view name) {
        for (const auto& control : controls)
            if (control.interactable && control.object->Name() == name) return &control;
        return nullptr;
    }

    /// Where each shown close and back button is, and what a press at its centre reaches.
    std::string WaysOut() {
        std::string text;
        auto& scene = GetApp().GetScene();
        for (auto* handler : scene.Root().FindAllInChildren<PointerClickHandler>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (!component || !component->IsActiveAndEnabled()) continue;
            Object& object = component->Owner();
            if (std::find(std::begin(kCloseNames), std::end(kCloseNames), object.Name()) == std::end(kCloseNames))
                continue;
            const Vec2 centre = Centre(object), pixel = GetApp().CanvasToScreen(centre);
            Graphic* hit = PointerInput::Of(scene).Raycast(scene, centre);
            text += " " + object.Path() + " at " + std::to_string(static_cast<int>(pixel.x)) + "," +
                    std::to_string(static_cast<int>(pixel.y)) + " reaches " + (hit ? hit->Owner().Path() : "nothing");
        }
        return text;
    }

    /// Presses close, back and the board's way home until only home is open.
    void LeaveToHome() {
        Note("leave to home");
        std::string last;
        std::set<const Object*> tried;
        const int presses = kLeavePresses + kLeavePressesPerForm * static_cast<int>(FormNames().size());
        for (int press = 0; press <= presses && mResult.ok; ++press) {
            if (AtHome()) {
                ++mResult.leaves;
                return;
            }
            if (press == presses) break;
            const auto controls = LiveControls();
            const Control* choice = nullptr;
            // A question after the way home (give the deal up?) is answered yes.
            if (last == kBackHome) choice = Named(controls, kConfirm);
            if (!choice) choice = Named(controls, kBackHome);
            for (auto name : kCloseNames)
                if (!choice) choice = Named(controls, name);
            if (!choice) choice = Named(controls, kConfirm);
            if (!choice) choice = Named(controls, kClaim);
            if (!choice && Board()) choice = Named(controls, kBoardMenu);
            // A dialog with one button has that button for its way out; one with no button
            // named as a way out has each of its buttons tried in turn.
            if (!choice) choice = OnlyDialogControl(controls);
            if (!choice) choice = UntriedDialogControl(controls, tried);
            if (choice) tried.insert(choice->object);
            Control background;
            if (!choice && Board() && last != kBoardBackground && BoardBackground(*Board(), background))
                choice = &background;
            if (choice) {
                last = choice->object->Name();
                Tap(*choice);
            } else {
                last.clear();
                Note("wait");
            }
            for (int f = 0; f < kLeaveFrames && mResult.ok; ++f)
                Frame(60);
        }
        if (!mResult.ok) return;
        std::string live;
        for (const auto& control : LiveControls())
            live += " " + control.object->Path();
        Fail(std::to_string(presses) + " presses of close and back do not reach home; live controls:" + live +
             "; ways out:" + WaysOut());
    }

    /// The game's state and wand among the inputs, whenever they change: a fault found later
    /// often grew from a dialog or a deal that changed them.
    void NoteState() {
        const auto& c = game::GameSolitaireService::Instance();
        const std::pair state{static_cast<int>(c.GameState), c.mUsingSkill};
        if (state == mLastState) return;
        mLastState = state;
        static constexpr const char* kNames[] = {"none", "Start", "Pause", "Fail", "Success", "End", "Exit"};
        const bool known = state.first >= 0 && state.first < static_cast<int>(std::size(kNames));
        Note(std::string("  (") + (known ? kNames[state.first] : "state " + std::to_string(state.first)) +
             (state.second ? ", a wand in use" : "") + " from frame " + std::to_string(mResult.frames) + ", " +
             OpenForms() + ")");
    }

    void Frame(int fps) {
        GetApp().SetDrawing(mRandom.Range(0, kDrawOneIn) == 0);
        Watchdog::Beat();
        const auto start = std::chrono::steady_clock::now();
        try {
            mGame->StepAt(fps);
        } catch (const StateError& e) {
            return Fail(std::string("the game quit: ") + e.what());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > kPassBudget) Fail("a pass took " + std::to_string(seconds) + " s");
        ++mResult.frames;
        NoteState();
        if (game::GameSolitaireScreen* board = Board()) {
            mResult.wins = BoardCheck::Wins();
            if (auto fault = mCheck.Frame(GetApp(), *board, false, [&] { return BoardUncovered(*board); });
                !fault.empty())
                Fail(fault);
            mResult.settles = mCheck.Settles();
        }
    }

    const SoakOptions& mOptions;
    SoakResult& mResult;
    Random mRandom;
    std::unique_ptr<play::HeadlessGame> mGame;
    std::vector<play::TourScreen> mScreens;
    std::string mLeaveLabel;
    BoardCheck mCheck;
    int mErrors = 0, mAction = 0;
    std::pair<int, bool> mLastState{0, false};
};

}  // namespace

SoakResult RunScreenSoak(const SoakOptions& options) {
    SoakResult result;
    {
        ScreenSoak soak(options, result);
        soak.Run();
    }
    return result;
}

}  // namespace sol::soak

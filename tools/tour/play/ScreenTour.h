#pragma once
/// The road through every screen and dialog of the game: home, each form that opens over home,
/// the board while the cards are dealt, each dialog that opens over the board, and the win
/// screen reached by playing the deal's solution. Each form is opened by its id with the data
/// its opener passes, left to settle, handed to a visitor (which saves it or checks it) and
/// closed again. A form with pages is seen on every page.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Value.h"

namespace sol {
class Object;
}
namespace sol::game {
class UGuiForm;
}

namespace sol::play {

class HeadlessGame;

/// What shows behind a form when the game opens it.
enum class Backdrop { Home, Board };

struct TourScreen {
    /// The form's row name (its layout's asset name), which names its picture.
    std::string name;
    int id = 0;
    Backdrop over = Backdrop::Home;
    Value userData;
};

/// Every form of the form table whose layout is in the built content, in table order, with
/// its backdrop and data. Needs the game started (the tables and texts loaded).
std::vector<TourScreen> TourScreens(const std::filesystem::path& content);

class ScreenTour {
public:
    /// Called with the form's name and its root object, once it has settled on screen.
    using Visitor = std::function<void(const std::string& name, Object& root)>;

    explicit ScreenTour(HeadlessGame& game) : mGame(game) {}
    /// Runs the whole road from the start; answers one line for each screen that could not be
    /// reached, opened or closed, or that wrote an error while it showed. The visitor sees
    /// "HomeForm" first and "GameWinForm" last.
    std::vector<std::string> Run(const Visitor& visit);

    /// Seconds a form is given to play its opening before it is visited.
    static constexpr float kSettleSeconds = 0.8f;
    /// Seconds after Play at which the board is visited: the deal rests on the stock for half
    /// a second and then flies for 0.6 s, so cards are in flight, and the bottom controls have
    /// slid in.
    static constexpr float kMidDealSeconds = 0.75f;

private:
    void Visit(const TourScreen& screen, const Visitor& visit);
    /// Every later page of each pager on the form, turned by a swipe as a finger turns it,
    /// and visited as "<name>-page<N>"; a swipe that leaves no page whole in view is a failure.
    void TurnPages(const std::string& name, Object& root, const Visitor& visit);
    /// Presses the dialog's close or cancel button, when it shows one, and waits until it has
    /// closed.
    void LeaveByItsWayOut(game::UGuiForm& form);
    void CloseAllDialogs();
    bool ReachBoard(const Visitor& visit);
    void ReachWin(const Visitor& visit);

    HeadlessGame& mGame;
    std::vector<TourScreen> mScreens;
    std::vector<std::string> mFailures;
};

}  // namespace sol::play

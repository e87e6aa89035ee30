#pragma once
/// The phone's back key over the game's forms: the topmost dialog goes back the way its own
/// way out does (its close, back or cancel button, pressed as a finger presses it). The tip of
/// MsgDialog is no dialog here: it goes by itself and takes nothing.
namespace sol {
class UIComponent;
}

namespace sol::game {

class UGuiForm;

class BackKey {
public:
    /// Whether a dialog took the key; false when none is up or the topmost one shows no way
    /// out that answers, and the caller does what the key does over the screens.
    static bool CloseTopDialog(UIComponent& ui);
    /// The topmost open dialog, drawn over every other, or nullptr.
    static UGuiForm* TopDialog(UIComponent& ui);
};

}  // namespace sol::game

#pragma once
/// What the daily challenge's two dialogs share: a panel that opens and closes through its
/// OpenAction, one close at a time, and a layout that follows the window's shape once open.
#include <string_view>

#include "engine/scene/Handle.h"
#include "game/forms/UGuiForm.h"

namespace sol::game {

class OpenAction;

class ChallengePanelForm : public UGuiForm {
public:
    void OnOpen(const Value& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    /// Plays the close sound and closes the panel, then the form; a second call while the
    /// panel is on its way out does nothing.
    void OnBtnClose();
    bool IsClosing() const { return mClosing; }

protected:
    /// Takes the OpenAction on the object at this path below the form, if there is one.
    void FindPanel(std::string_view path);

private:
    Routine ApplyOrientation();
    /// Scales the panel down to the window when the window is shorter or narrower than its
    /// pose, as over the board in a wide window, so that its close button stays in reach. A
    /// pose sets the panel's scale back, so this runs every frame and acts on a difference.
    void FitPanel();
    Handle<OpenAction> mOpenAction;
    bool mClosing = false;
};

}  // namespace sol::game

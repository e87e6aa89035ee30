#pragma once
/// The base of every screen and dialog of the game: the framework form with its set-up made
/// twice over (so a form whose background is named either way is raised past the notch), a
/// notch-aware answer to rotation, and a close that goes through the game's form functions so
/// that closing a form of the group "Third" frees that group for the next one.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/ui/UGuiFormBase.h"

namespace sol::game {

class UGuiForm : public UGuiFormBase {
public:
    // OnClose, OnRecycle, OnPause, OnResume, OnCover, OnReveal, OnRefocus, OnUpdate and
    // OnDepthChanged are the base's as they stand: a game form adds nothing to them.
    /// Seconds a fading close waits before the form really closes.
    static constexpr float FadeCloseDelay = 1.0f;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnOrientationChanged(int orientation) override;

    /// Hides the framework's Close: a form closed through this one is closed by the game's
    /// form functions. With ignoreFade it closes in this frame; otherwise it fades out and
    /// closes FadeCloseDelay seconds later.
    void Close(bool ignoreFade);
    /// Closes after waitTime seconds of game time, running the action just before; a wait of
    /// 0 or less closes at once and never runs the action. A later Close or WaitClose cancels
    /// a pending one.
    void WaitClose(float waitTime, std::function<void()> action = {});
    /// The waiting close itself; the caller starts it.
    Routine CloseWait(float waitTime, std::function<void()> action);
    /// The back key while this form is the topmost dialog: presses its way out (a close, back
    /// or cancel button that answers) as a finger would; false when it shows none.
    virtual bool OnBackKey();
    /// Presses the first button below the root that answers, taking the names in order, as a
    /// finger would; false when none does.
    static bool PressFirstOf(Object& root, std::initializer_list<std::string_view> names);
    /// Keeps the application's main font; an empty name keeps the one before.
    static void SetMainFont(const std::string& font);

protected:
    /// Waits waitTime seconds of game time, then runs the action; the form starts it itself.
    Routine OpenWait(float waitTime, std::function<void()> action);
};

/// A form ready for hot-fixed logic. There is no hot-fix run time in the game, so it behaves
/// exactly as UGuiForm and its name is never read.
class QXHFUGuiForm : public UGuiForm {
public:
    void OnHotfixInit(const std::string& hotfixUGuiFormName, const Value& userData) {
        (void)hotfixUGuiFormName, (void)userData;
    }
    void* GetHotfixInstance() const { return nullptr; }

private:
    std::string m_HotfixUGuiFormName;
};

}  // namespace sol::game

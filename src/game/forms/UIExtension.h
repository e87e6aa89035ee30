#pragma once
/// The game's way to open, find and close screens: by form id, through the UI form table.
/// Forms of the group "Third" show one at a time: a request made while one shows is refused
/// and lost. Beside it: an open that a routine can wait on, and five routines that step a
/// widget's value to a target once a frame.
#include <optional>
#include <string>
#include <vector>

#include "base/Value.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "framework/ui/UIExtensionBase.h"
#include "game/forms/UIFormId.h"

namespace sol {
template <class T>
class Task;
class CanvasGroup;
class Image;
class ScrollView;
class Slider;
class Text;
class UIComponent;
class UIFormLogic;
}  // namespace sol

namespace sol::game {

class CFUIFormInfo;
class UGuiForm;

class UIExtension {
public:
    using UIShowData = UIExtensionBase::UIShowData;
    static inline const std::string SecondGroup = "Second";
    static inline const std::string ThirdGroup = UIExtensionBase::ThirdGroup;

    /// The serial id of the new form, or nothing when no row names the id (a warning, written
    /// only with debug logging on), the group "Third" is busy, or a single-instance form of
    /// that layout is open or loading. The form's OnOpen gets userData unchanged. User data is
    /// a plain value: a form that works with a screen or a manager reaches it itself, so its
    /// opener passes nothing (or a name) in its place.
    static std::optional<int> OpenUIForm(UIComponent& ui, UIFormId uiFormId, const Value& userData = {});
    static std::optional<int> OpenUIForm(UIComponent& ui, int uiFormId, const Value& userData = {});
    /// Closes the form; a form of the group "Third" frees the group.
    static void CloseUIForm(UIComponent& ui, UGuiForm& uiForm);
    /// Closes the open form of that id, when there is one.
    static void CloseUIForm(UIComponent& ui, UIFormId uiFormId);

    /// Whether a form of that id is open: anywhere with no group name, else in that group.
    static bool HasUIForm(UIComponent& ui, UIFormId uiFormId, const std::string& uiGroupName = {});
    static bool HasUIForm(UIComponent& ui, int uiFormId, const std::string& uiGroupName = {});
    static bool IsLoadingUIForm(UIComponent& ui, UIFormId uiFormId);
    static UGuiForm* GetUIForm(UIComponent& ui, UIFormId uiFormId, const std::string& uiGroupName = {});
    static UGuiForm* GetUIForm(UIComponent& ui, int uiFormId, const std::string& uiGroupName = {});
    /// Every open instance of that id; empty also when no row names the id.
    static std::vector<UIFormLogic*> GetUIForms(UIComponent& ui, UIFormId uiFormId);
    /// The forms open in the groups "Second" and "Third" together.
    static int GetIUIGroup(UIComponent& ui);
    /// The forms open in the named group; 0 for an empty name or a missing group.
    static int GetIUIGroup(UIComponent& ui, const std::string& uiGroupName);
    static int GetIUICount(UIComponent& ui, const std::string& groupName);

    /// Opens the form; the task completes with it once it is open, or fails with the
    /// framework's message. A refused open fails at once; a later await fails a pending one.
    /// Task is in framework/util/AwaitableExtension.h.
    static Task<Handle<UIFormLogic>> AwaitOpenUIForm(UIComponent& ui, UIFormId uiFormId, const Value& userData = {});
    static Task<Handle<UIFormLogic>> AwaitOpenUIForm(UIComponent& ui, int uiFormId, const Value& userData = {});
    /// Listens for the framework's opened and failed-open events; once is enough, again does
    /// nothing. The awaitable open makes sure it has run.
    static void InitEvent(UIComponent& ui);
    /// Forgets the waiting list, the busy mark of the group "Third" and the pending await.
    static void Init();

    static const std::vector<UIShowData>& FormDictionary() { return sFormDictionary; }
    static bool IsShowForm() { return sIsShowForm; }

    /// Routines that step a value to a target over duration seconds of game time, once a frame
    /// from the frame they start in, and land exactly on it; 0 or less sets it at once. The
    /// caller starts them on a component of its own.
    static Routine ImageFadeToAlpha(Image& img, float alpha, float duration);
    /// The action is kept for callers that pass one; the fade does not run it.
    static Routine TextFadeToAlpha(Text& text, float alpha, float duration, std::function<void()> ac = {});
    static Routine ScrollVerticalPositon(ScrollView& sRect, float value, float duration);
    /// Scales the group's object uniformly; its alpha is left alone.
    static Routine SclaeTo(CanvasGroup& canvasGroup, float value, float duration);
    static Routine SmoothValue(Slider& slider, float value, float duration);

private:
    static const CFUIFormInfo* GetUIFormInfo(int uiFormId);
    static void ShowNextForm(UIComponent& ui, const std::string& assetName);
    static void WatchFailedOpens();

    inline static std::vector<UIShowData> sFormDictionary;
    inline static bool sIsShowForm = false;
    /// The serial id of the "Third" form handed to the framework and not yet shown.
    inline static std::optional<int> sThirdSerialId;
    inline static std::optional<int> s_UIFormSerialId;
    // The pending await's task lives in the .cpp, which knows the task type.
};

}  // namespace sol::game

#pragma once
/// The base of every screen: a full-screen form with its own canvas and canvas group, kept
/// clear of the notch, with texts that follow the language, sorting orders that follow its
/// place among the forms, control wiring by child path, and closing at once or after a wait.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "framework/ui/Orientation.h"
#include "framework/widgets/SimpleTweenAnimation.h"
#include "services/localization/Language.h"
#include "services/ui/UIComponent.h"

namespace sol {

class Button;
class Canvas;
class CanvasGroup;
class LayoutRect;
class QXEventArgs;
class Slider;
class Toggle;
class UILocalization;

class UGuiFormBase : public UIFormLogic {
public:
    UGuiFormBase();
    /// Sorting-order step of one depth inside a UI group.
    static constexpr int DepthFactor = 100;
    /// Seconds of the fade-out of a closing form.
    static constexpr float FadeTime = 0.4f;

    bool IsBangsHeight = true;
    bool IsLeave = false;
    /// The length and ease of an open animation, for the screens that play one; the base
    /// never plays it.
    SimpleTweenAnimation openAnimation;
    bool IsIphoneXDevice() const { return mIsIphoneXDevice; }
    int OriginalDepth() const { return mOriginalDepth; }
    /// The current sorting order of the form's canvas.
    int Depth() const;
    Canvas* CachedCanvas() const;
    CanvasGroup* GetCanvasGroup() const;
    const std::vector<Handle<UILocalization>>& TextsLocalization() const { return textsLocalization; }

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    /// Screens override it; the base does nothing. It runs when an "Orientation" notification
    /// reaches an open form.
    virtual void OnOrientationChanged(int orientation) { (void)orientation; }

    /// The set-up of OnInit again, the notch only while IsBangsHeight holds.
    void InitForm();
    void OpeniPhoneX(LayoutRect& rect);
    void SetiPhoneXBg(LayoutRect& rect);
    /// The handler of channel 90000: "Language" and "Orientation".
    virtual void OnEventHandle(const void* sender, QXEventArgs& e);
    /// Sets the texts when the language changed since they were last set.
    void Localization();
    void ReLocalization();
    void ReLocalization(UILocalization& text);
    /// Closes at once, or fades out over FadeTime and closes one second after the call.
    void Close(bool ignoreFade);

    static bool IsPortrait();
    Button* AddButtonListener(const std::string& path, std::function<void()> callBack, bool isAutoAdd = false);
    Slider* AddSliderListener(const std::string& path, std::function<void(float)> callBack, bool isAutoAdd = false);
    Toggle* AddToggleListener(const std::string& path, std::function<void(bool)> callBack, bool isAutoAdd = false);
    /// Closes after waitTime seconds of game time, running the action first; a wait of 0 or
    /// less closes at once without the action.
    void WaitClose(float waitTime, std::function<void()> action = {});
    Routine CloseWait(float waitTime, std::function<void()> action);

    /// The application's main font, kept for all forms; the base does not read it.
    inline static std::string m_MainFont;

protected:
    float mBangsHeight = 64;

private:
    void SetUp(bool applyNotch, bool lowerCaseFirst);
    Handle<Canvas> m_CachedCanvas;
    Handle<CanvasGroup> m_CanvasGroup;
    bool mIsIphoneXDevice = false;
    int mOriginalDepth = 0;
    std::vector<Handle<UILocalization>> textsLocalization;
    bool isFristLocalization = false;
    Language m_Language = Language::Unspecified;
};

}  // namespace sol

#pragma once
/// The app-wide confirm dialog: a title, a message, an OK and a cancel button, and for two
/// messages a picture. The result callback hears true for OK and false for cancel, once, at
/// the tap; the dialog closes when its close clip ends.
///
/// User data is a list read by position: 0 the message key; 1 the callback (MsgForm::Callback)
/// or null; 2 the OK label key; 3 the title key; 4 true to exchange the two buttons' pictures;
/// 5 false to show 0, 2 and 3 as they stand instead of looking them up. Texts not given keep
/// what they showed.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/forms/UGuiForm.h"

namespace sol {
class Image;
class Text;
class UIComponent;
}  // namespace sol

namespace sol::game {

class ClipAnimation;
class OpenAction;

class MsgForm : public UGuiForm {
public:
    using Result = std::function<void(bool)>;
    /// The message whose picture is the quit picture, and the one whose picture is the fail one.
    static constexpr std::string_view QuitKey = "Exit.Desc";
    static constexpr std::string_view GiveUpKey = "Game.GiveUpGame";
    /// Where the message sits beside a picture.
    static constexpr float PictureMessageY = -105;

    /// The user-data element that carries a callback (a plain value cannot hold one). The
    /// dialog that opens with it takes the callback; an element never opened is dropped by
    /// Open when its open is refused.
    static Value Callback(Result callback);
    /// Opens the dialog with [msgKey, callback, okKey, titleKey, exchange], leaving out the
    /// trailing elements that are not given.
    static std::optional<int> Open(UIComponent& ui, const std::string& msgKey, Result callback,
                                   const std::string& okKey = {}, const std::string& titleKey = {},
                                   std::optional<bool> exchange = {});

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnEventHandle(const void* sender, QXEventArgs& e) override;

    void OnBtnOk();
    void OnBtnCancel();
    /// Closes without calling back.
    void OnBtnClose();
    /// The end of the close clip: the form closes at once.
    void OnClipAniComplete();

    const std::string& StrKeyMsg() const { return mStrKeyMsg; }
    static std::size_t PendingCallbacks() { return sCallbacks.size(); }

    static constexpr auto Methods() {
        return std::tuple{Method{"OnBtnOk", &MsgForm::OnBtnOk}, Method{"OnBtnCancel", &MsgForm::OnBtnCancel},
                          Method{"OnBtnClose", &MsgForm::OnBtnClose}};
    }

private:
    static Result TakeCallback(const Value& element);
    void ChangeSprite(bool change);
    void Finish(std::optional<bool> result);
    /// The texts given by the current opening, again in the current language.
    void ShowTexts();

    Handle<Text> mTxtMsg, mTxtOk, mTextTitle;
    std::string mStrKeyMsg;
    std::string mStrKeyOk;
    std::string mStrKeyTitle = "Title";
    bool mTitleGiven = false;
    bool mLocalize = true;
    Result mCallbreak;
    Handle<OpenAction> mCtnContent;
    Handle<Image> mBaseOkImage, mBaseCancelImage;
    Handle<Object> mQuit, mFail;
    std::string mBaseOkSprite, mBaseCancelSprite;
    Handle<ClipAnimation> mClipAni;
    /// The message's place in the template, given back at each opening.
    float mMessageY = 0;

    inline static std::map<std::int64_t, Result> sCallbacks;
    inline static std::int64_t sNextCallback = 0;
};

}  // namespace sol::game

/*
 * Shows a confirm dialog whose message, callback, texts and button look arrive as one positional
 * list. A function can't travel in that list, so Open parks it in a static map under a number, and
 * OnOpen takes it out again by that number. Each button goes through Finish, which starts the
 * close clip and hands the answer to the callback; the end of the clip closes the form.
 */
#include "game/forms/MsgForm.h"

#include "base/Error.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "game/forms/ClipAnimation.h"
#include "game/forms/OpenAction.h"
#include "game/forms/UIExtension.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {

namespace {
// The key of the map that stands for a callback in the user data.
constexpr std::string_view kCallbackKey = "MsgForm.Callback";

// Without localization, whether by choice or because the component is absent, the key itself is
// the text shown.
std::string Lookup(const std::string& key, bool localize) {
    if (!localize || !GameEntryBase::Localization) return key;
    return GameEntryBase::Localization->GetString(key);
}

template <class T>
Handle<T> Find(Object& root, std::string_view path) {
    Object* at = root.Find(path);
    return Handle<T>(at ? at->Get<T>() : nullptr);
}
}  // namespace

// Registers the callback and returns a one-entry map holding its number. An empty callback gives a
// null value and takes no place in the map.
Value MsgForm::Callback(Result callback) {
    if (!callback) return Value();
    std::int64_t id = ++sNextCallback;
    sCallbacks[id] = std::move(callback);
    Value element = Value::MakeMap();
    element[kCallbackKey] = Value(id);
    return element;
}

// Taking removes the entry, so a callback can be claimed once; a second take with the same element
// returns an empty Result. An element that is neither null nor a map with the callback key throws.
MsgForm::Result MsgForm::TakeCallback(const Value& element) {
    if (element.IsNull()) return {};
    const Value* id = element.Find(kCallbackKey);
    if (!id) throw CastError("the second element of a confirm dialog's data must be a callback or null");
    auto it = sCallbacks.find(id->AsInt());
    if (it == sCallbacks.end()) return {};
    Result callback = std::move(it->second);
    sCallbacks.erase(it);
    return callback;
}

std::optional<int> MsgForm::Open(UIComponent& ui, const std::string& msgKey, Result callback, const std::string& okKey,
                                 const std::string& titleKey, std::optional<bool> exchange) {
    Value callbackElement = Callback(std::move(callback));
    Value data = Value::MakeList();
    data.Push(msgKey);
    data.Push(callbackElement);
    // OnOpen reads by position, so a later value forces the earlier ones in. With only exchange
    // given, the two texts go in as empty strings and exchange lands at index 4.
    if (!okKey.empty() || !titleKey.empty() || exchange) data.Push(okKey);
    if (!titleKey.empty() || exchange) data.Push(titleKey);
    if (exchange) data.Push(*exchange);
    auto serialId = UIExtension::OpenUIForm(ui, UIFormId::MsgForm, data);
    // A refused open leaves nobody to take the callback.
    if (!serialId && !callbackElement.IsNull()) TakeCallback(callbackElement);
    return serialId;
}

void MsgForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    Object& root = Owner();
    mTxtMsg = Find<Text>(root, "Center/Content/TxtMsg");
    mTxtOk = Find<Text>(root, "Center/Content/BtnOk/Text");
    mTextTitle = Find<Text>(root, "Center/Image/TxtTitle");
    AddButtonListener("Center/Content/BtnOk", [this] { OnBtnOk(); });
    AddButtonListener("Center/Content/BtnCancel", [this] { OnBtnCancel(); });
    mBaseOkImage = Find<Image>(root, "Center/Content/BtnOk/Image");
    mBaseCancelImage = Find<Image>(root, "Center/Content/BtnCancel/Image");
    mQuit = Handle<Object>(root.Find("Center/Content/Image_quit"));
    mFail = Handle<Object>(root.Find("Center/Content/Image_Fail"));
    // The sprite names are recorded before any swap, so ChangeSprite works from the template's
    // pair and not from what the last opening left.
    if (mBaseOkImage) mBaseOkSprite = mBaseOkImage->SpriteName();
    if (mBaseCancelImage) mBaseCancelSprite = mBaseCancelImage->SpriteName();
    mCtnContent = Find<OpenAction>(root, "Center");
    mClipAni = Handle<ClipAnimation>(root.Get<ClipAnimation>());
    if (mClipAni) mClipAni->SetAnimationCallback([this] { OnClipAniComplete(); });
    if (mTxtMsg && mTxtMsg->Owner().Rect()) mMessageY = mTxtMsg->Owner().Rect()->AnchoredPosition().y;
}

void MsgForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    if (mClipAni) mClipAni->PlayOpenAni();
    // Undoes the lock that Finish put on the buttons at the previous close.
    if (CanvasGroup* panel = mCtnContent ? mCtnContent->Get<CanvasGroup>() : nullptr) panel->SetInteractable(true);

    const Value::List& data = userData.AsList();
    mStrKeyMsg = userData.At(0).AsText();
    mCallbreak = data.size() > 1 ? TakeCallback(data[1]) : Result();
    // Open never pushes a sixth element, so its texts are looked up; only a caller that builds the
    // list itself can pass false here.
    mLocalize = data.size() > 5 ? data[5].AsBool() : true;
    bool exchange = false;
    if (data.size() >= 3) {
        mStrKeyOk = data[2].AsText();
        if (data.size() >= 4) {
            mStrKeyTitle = data[3].AsText();
            mTitleGiven = true;
            if (data.size() > 4) exchange = data[4].AsBool();
        }
    }
    // Called for false as well, because a reused form may still show swapped sprites.
    ChangeSprite(exchange);

    if (mQuit) mQuit->SetActive(false);
    if (mFail) mFail->SetActive(false);
    // Each opening starts from the template's place; only the two picture messages move.
    float messageY = mMessageY;
    if (mStrKeyMsg == QuitKey && mQuit) {
        mQuit->SetActive(true);
        messageY = PictureMessageY;
    } else if (mStrKeyMsg == GiveUpKey && mFail) {
        mFail->SetActive(true);
        messageY = PictureMessageY;
    }
    if (mTxtMsg && mTxtMsg->Owner().Rect()) {
        LayoutRect& rect = *mTxtMsg->Owner().Rect();
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, messageY});
    }
    ShowTexts();
}

void MsgForm::ShowTexts() {
    // An empty OK key leaves the button's present text alone, whereas the title goes by
    // mTitleGiven, so an empty title is written too.
    if (mTxtOk && !mStrKeyOk.empty()) mTxtOk->SetValue(Lookup(mStrKeyOk, mLocalize));
    if (mTextTitle && mTitleGiven) mTextTitle->SetValue(Lookup(mStrKeyTitle, mLocalize));
    if (mTxtMsg) mTxtMsg->SetValue(Lookup(mStrKeyMsg, mLocalize));
}

void MsgForm::OnEventHandle(const void* sender, QXEventArgs& e) {
    UGuiFormBase::OnEventHandle(sender, e);
    // The template's own texts follow the language above; the given ones follow here.
    if (e.EventType() == "Language") ShowTexts();
}

void MsgForm::ChangeSprite(bool change) {
    if (mBaseOkImage) mBaseOkImage->SetSpriteName(change ? mBaseCancelSprite : mBaseOkSprite);
    if (mBaseCancelImage) mBaseCancelImage->SetSpriteName(change ? mBaseOkSprite : mBaseCancelSprite);
}

// Starts the close and delivers the answer without waiting for the clip to end. With nullopt the
// form closes and the callback is not called.
void MsgForm::Finish(std::optional<bool> result) {
    // The dialog keeps the pointer while its clip plays, but its buttons no longer answer.
    if (CanvasGroup* panel = mCtnContent ? mCtnContent->Get<CanvasGroup>() : nullptr) panel->SetInteractable(false);
    if (mClipAni) {
        // Without a close clip this runs OnClipAniComplete at once, so Close has then been called
        // before the answer is delivered.
        mClipAni->PlayCloseAni();
    } else {
        OnClipAniComplete();
    }
    if (!result || !mCallbreak) return;
    // The member is emptied before the call, so a second press during the close finds no callback
    // and the answer is given once.
    Result callback = std::move(mCallbreak);
    mCallbreak = nullptr;
    callback(*result);
}

void MsgForm::OnBtnOk() { Finish(true); }
void MsgForm::OnBtnCancel() { Finish(false); }
void MsgForm::OnBtnClose() { Finish(std::nullopt); }
void MsgForm::OnClipAniComplete() { Close(true); }

}  // namespace sol::game

/*
 * Gives a form its canvas, full-screen rectangle, notch margin, texts and closing. OnInit prepares
 * the root through SetUp, and OnOpen subscribes to the notifications that OnClose drops again, so
 * a closed form hears of no language or orientation change and catches up on the language at its
 * next opening. Close and WaitClose run as routines of the form and finish in
 * UIExtensionBase::CloseUIForm.
 */
#include "framework/ui/UGuiFormBase.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/UIExtensionBase.h"
#include "framework/ui/UILocalization.h"
#include "framework/ui/UIScreen.h"
#include "services/localization/LocalizationComponent.h"

namespace sol {

namespace {
// Equal to UGuiGroupHelper::DepthFactor, and the two must change together: forms override sorting
// with absolute orders, so a different value here would take them out of their group's range.
constexpr int kGroupDepthFactor = 10000;
constexpr float kFadeCloseDelay = 1.0f;

// Adding and removing both build the handler here, from the same form and method, so that the
// removal describes the subscription that was added.
EventHandler FormHandler(UGuiFormBase* form) { return EventHandler::Of(form, &UGuiFormBase::OnEventHandle); }

/// Sets a field as a layout would; for settings that have no setter of their own.
void SetFieldText(Component& component, std::string_view field, std::string_view text) {
    struct NoRefs : FieldContext {
        Object* Resolve(std::string_view) override { return nullptr; }
        void Defer(std::function<void()> step) override { step(); }
    } context;
    if (const auto* entry = component.Type().FindField(field)) entry->parse(component, text, context);
}
}  // namespace

UGuiFormBase::UGuiFormBase() = default;

int UGuiFormBase::Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0; }

bool UGuiFormBase::IsPortrait() { return UIScreen::IsUprightPortrait(); }

// The rectangle is stretched before the notch is applied, since setting the size delta to zero
// would undo the notch margin. The two background names differ only in their first letter;
// lowerCaseFirst decides which is tried first.
void UGuiFormBase::SetUp(bool applyNotch, bool lowerCaseFirst) {
    Object& root = Owner();
    auto& canvas = root.GetOrAdd<Canvas>();
    m_CachedCanvas = Handle<Canvas>(&canvas);
    canvas.SetOverrideSorting(true);
    mOriginalDepth = canvas.SortingOrder();
    m_CanvasGroup = Handle<CanvasGroup>(&root.GetOrAdd<CanvasGroup>());
    auto& rect = root.GetOrAdd<LayoutRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    if (!applyNotch) return;
    OpeniPhoneX(rect);
    const char* first = lowerCaseFirst ? "bgImage" : "BgImage";
    const char* second = lowerCaseFirst ? "BgImage" : "bgImage";
    Object* bg = nullptr;
    for (Object* child : root.Children()) {
        if (child->Name() == first) bg = child;
    }
    if (!bg) {
        for (Object* child : root.Children()) {
            if (child->Name() == second) bg = child;
        }
    }
    // Only the first child of a name counts, as a path lookup would find it.
    if (bg) bg = root.Find(bg->Name());
    if (bg && bg->Rect()) SetiPhoneXBg(*bg->Rect());
}

void UGuiFormBase::OnInit(const Value& userData) {
    UIFormLogic::OnInit(userData);
    SetUp(true, false);
    Localization();
}

void UGuiFormBase::InitForm() { SetUp(IsBangsHeight, true); }

void UGuiFormBase::OpeniPhoneX(LayoutRect& rect) {
    if (!UIScreen::IsUprightPortrait()) return;
    mIsIphoneXDevice = UIScreen::HasNotch();
    // Lowers the top edge of the whole form, by 64 units unless a derived form changes
    // mBangsHeight.
    if (mIsIphoneXDevice) rect.SetOffsetMax({0, -mBangsHeight});
}

// Raises the background's top edge by what the form lost, so the picture still reaches behind the
// notch while the controls stay below it. It relies on OpeniPhoneX having set the device flag.
void UGuiFormBase::SetiPhoneXBg(LayoutRect& rect) {
    if (!mIsIphoneXDevice) return;
    Vec2 offset = rect.OffsetMax();
    rect.SetOffsetMax({offset.x, offset.y + mBangsHeight});
}

void UGuiFormBase::OnOpen(const Value& userData) {
    UIFormLogic::OnOpen(userData);
    Vec3 position = Owner().LocalPosition();
    Owner().SetLocalPosition({position.x, position.y, 0});
    // A fade-out may have left the alpha at 0, and a form that is opened again would stay
    // invisible without this.
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1);
    IsLeave = false;
    QXNotification::AddNotification(QXConstant::Notification::EID_UI_BASE, FormHandler(this));
    Localization();
}

void UGuiFormBase::OnClose(bool isShutdown, const Value& userData) {
    QXNotification::RemoveNotification(QXConstant::Notification::EID_UI_BASE, FormHandler(this));
    UIFormLogic::OnClose(isShutdown, userData);
}

void UGuiFormBase::OnEventHandle(const void*, QXEventArgs& e) {
    if (e.EventType() == "Language") {
        Localization();
    } else if (e.EventType() == "Orientation") {
        OnOrientationChanged(static_cast<int>(e.UserData().AsInt()));
    }
}

// The stored language starts as Unspecified, so the first call with a real language sets the
// texts; further calls return early until the language changes. The list of texts is collected
// once, so texts added later must come in through ReLocalization.
void UGuiFormBase::Localization() {
    if (!GameEntryBase::Localization) return;
    Language current = GameEntryBase::Localization->GetLanguage();
    if (m_Language == current) return;
    m_Language = current;
    if (!isFristLocalization) {
        for (auto* text : Owner().FindAllInChildren<UILocalization>(true))
            textsLocalization.emplace_back(text);
        isFristLocalization = true;
    }
    for (auto& text : textsLocalization) {
        // A handle is empty once its text has gone; such entries stay in the list and are skipped.
        if (text) text->SetText();
    }
}

// Sets the texts even when the language is unchanged, and adds those not yet in the list so that
// later language changes reach them.
void UGuiFormBase::ReLocalization() {
    for (auto* text : Owner().FindAllInChildren<UILocalization>(true))
        ReLocalization(*text);
}

void UGuiFormBase::ReLocalization(UILocalization& text) {
    Handle<UILocalization> held(&text);
    if (std::find(textsLocalization.begin(), textsLocalization.end(), held) == textsLocalization.end())
        textsLocalization.push_back(held);
    text.SetText();
}

// Moves canvases and particles by one common difference, which keeps their order relative to each
// other. With an original order of 0, group depth 1 and depth 2 in the group, the target is 10200;
// from a present order of 10100 everything moves by 100. At 100 per form, a group's range of 10000
// holds 100 depths.
void UGuiFormBase::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    int old = m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0;
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    int delta = mOriginalDepth + uiGroupDepth * kGroupDepthFactor + depthInUIGroup * DepthFactor - old;
    for (auto* canvas : Owner().FindAllInChildren<Canvas>(true))
        canvas->SetSortingOrder(canvas->SortingOrder() + delta);
    for (auto* particles : Owner().FindAllInChildren<ParticleSystem>(true))
        particles->SetSortingOrder(particles->SortingOrder() + delta);
}

// Returns null when the path finds no child, or when the child has no button and isAutoAdd is
// false. Without a callback it serves as a plain lookup. Earlier listeners are kept, so wiring the
// same path on every opening would pile up callbacks.
Button* UGuiFormBase::AddButtonListener(const std::string& path, std::function<void()> callBack, bool isAutoAdd) {
    Object* child = Owner().Find(path);
    if (!child) return nullptr;
    Button* button = child->Get<Button>();
    if (!button && isAutoAdd) {
        button = &child->Add<Button>();
        // No transition: the look does not change when pressed.
        SetFieldText(*button, "PressedColor", "1,1,1,1");
        SetFieldText(*button, "DisabledColor", "1,1,1,1");
    }
    if (button && callBack) button->OnClick().Add(std::move(callBack));
    return button;
}

Slider* UGuiFormBase::AddSliderListener(const std::string& path, std::function<void(float)> callBack, bool isAutoAdd) {
    Object* child = Owner().Find(path);
    if (!child) return nullptr;
    Slider* slider = child->Get<Slider>();
    if (!slider && isAutoAdd) slider = &child->Add<Slider>();
    if (slider && callBack) slider->OnValueChanged().Add(std::move(callBack));
    return slider;
}

Toggle* UGuiFormBase::AddToggleListener(const std::string& path, std::function<void(bool)> callBack, bool isAutoAdd) {
    Object* child = Owner().Find(path);
    if (!child) return nullptr;
    Toggle* toggle = child->Get<Toggle>();
    if (!toggle && isAutoAdd) toggle = &child->Add<Toggle>();
    if (toggle && callBack) toggle->OnValueChanged().Add(std::move(callBack));
    return toggle;
}

void UGuiFormBase::Close(bool ignoreFade) {
    IsLeave = true;
    StopAllRoutines();
    if (ignoreFade) {
        if (GameEntryBase::UI) UIExtensionBase::CloseUIForm(*GameEntryBase::UI, *this);
        return;
    }
    // The wait has to start before the fade, because WaitClose stops the routines of the form. The
    // fade takes 0.4 seconds of the 1 second, so it is over before the form closes.
    WaitClose(kFadeCloseDelay);
    if (m_CanvasGroup) StartRoutine(UIExtensionBase::FadeToAlpha(*m_CanvasGroup, 0, FadeTime));
}

void UGuiFormBase::WaitClose(float waitTime, std::function<void()> action) {
    // A new wait replaces a pending one, whose action is then never run; other routines of the
    // form end as well.
    StopAllRoutines();
    if (waitTime <= 0) {
        if (GameEntryBase::UI) UIExtensionBase::CloseUIForm(*GameEntryBase::UI, *this);
        return;
    }
    StartRoutine(CloseWait(waitTime, std::move(action)));
}

// The action is taken by value so that it lives in the routine across the wait.
Routine UGuiFormBase::CloseWait(float waitTime, std::function<void()> action) {
    co_await Wait(waitTime);
    if (action) action();
    if (GameEntryBase::UI) UIExtensionBase::CloseUIForm(*GameEntryBase::UI, *this);
}

}  // namespace sol

namespace sol {
Canvas* UGuiFormBase::CachedCanvas() const { return m_CachedCanvas.Get(); }
CanvasGroup* UGuiFormBase::GetCanvasGroup() const { return m_CanvasGroup.Get(); }
}  // namespace sol

#include "game/options/FreeBackForm.h"

#include <array>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIOrientation.h"
#include "game/dialogs/DialogServices.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kContent = "Center/Scroll View/Viewport/Content";
constexpr std::array<const char*, FreeBackForm::kReasons> kKeys = {
    "FreeBackColor", "FreeBackFunction",  "FreeBackStuck", "FreeBackAds",
    "FreeBackStart", "FreeBackDifficult", "FreeBackBad"};
}  // namespace

void FreeBackForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener(std::string(kContent) + "/BtnOk", [this] { OnBtnOk(); });
}

void FreeBackForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    StartRoutine(ApplyOrientation());
    PlayOpenAni();
}

Routine FreeBackForm::ApplyOrientation() {
    co_await WaitFixedStep();
    if (auto* switcher = Owner().Get<UIOrientation>())
        OnOrientationChanged(static_cast<int>(switcher->GetOrientation()));
}

void FreeBackForm::OnOrientationChanged(int orientation) {
    DialogForm::OnOrientationChanged(orientation);
    auto* switcher = Owner().Get<UIOrientation>();
    if (!switcher) return;
    if (orientation == 1) switcher->StartRoutine(switcher->OnLandscape());
    if (orientation == 2) switcher->StartRoutine(switcher->OnPortrait());
}

void FreeBackForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

void FreeBackForm::SendFreeBackEvent(const std::string& key) {
    Log::Info(">>> SendFreeBackEvent " + key);
    mOtherParmes[key] = "selected";
}

void FreeBackForm::OnBtnOk() {
    mOtherParmes.clear();
    OnBtnClose();
    for (int i = 0; i < kReasons; ++i)
        if (Object* o = Owner().Find(std::string(kContent) + "/Content/Toggle" + std::to_string(i + 1)))
            if (auto* toggle = o->Get<Toggle>(); toggle && toggle->IsOn()) SendFreeBackEvent(kKeys[i]);
    if (Object* o = Owner().Find(std::string(kContent) + "/InputField"))
        if (auto* input = o->Get<InputField>(); input && !input->GetText().empty())
            mOtherParmes["FreeBackOther"] = input->GetText();
    Log::Info(">>> Freeback " + std::to_string(mOtherParmes.size()));
}

}  // namespace sol::game

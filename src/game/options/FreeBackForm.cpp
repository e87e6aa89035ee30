/*
 * Collects the reasons a player ticks, plus an optional free text, into a map that Choices
 * exposes. OnBtnOk empties the map, starts the close, then reads the toggles and the input field
 * from the layout. SendFreeBackEvent records one ticked reason under its key, and the free text
 * goes in under a key of its own.
 */
#include "game/options/FreeBackForm.h"

#include <array>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/dialogs/DialogServices.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kContent = "Center/Scroll View/Viewport/Content";
namespace Reason = Constant::FreeBackEvent;
// The order is tied to the layout: entry 0 belongs to Toggle1 and entry 6 to Toggle7. Reordering
// one side alone would record the wrong reasons.
constexpr std::array<std::string_view, FreeBackForm::kReasons> kKeys = {
    Reason::Color,      Reason::FewerFunction, Reason::Delay,       Reason::ToMuchAd,
    Reason::LaunchSlow, Reason::Difficult,     Reason::TouchNotGood};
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

void FreeBackForm::OnOrientationChanged(int orientation) {
    DialogForm::OnOrientationChanged(orientation);
    SwitchLayout(orientation);
}

void FreeBackForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

// Despite the name this only logs the key and stores it in the map; a key given twice still makes
// one entry.
void FreeBackForm::SendFreeBackEvent(const std::string& key) {
    Log::Info(">>> SendFreeBackEvent " + key);
    mOtherParmes[key] = "selected";
}

void FreeBackForm::OnBtnOk() {
    // Drops the choices of an earlier OK, which would otherwise mix with the new ones.
    mOtherParmes.clear();
    OnBtnClose();
    // Toggle names count from 1 and keys from 0, hence the i + 1. A toggle absent from the layout
    // is skipped.
    for (int i = 0; i < kReasons; ++i)
        if (Object* o = Owner().Find(std::string(kContent) + "/Content/Toggle" + std::to_string(i + 1)))
            if (auto* toggle = o->Get<Toggle>(); toggle && toggle->IsOn()) SendFreeBackEvent(std::string(kKeys[i]));
    if (Object* o = Owner().Find(std::string(kContent) + "/InputField"))
        if (auto* input = o->Get<InputField>(); input && !input->GetText().empty())
            mOtherParmes[std::string(Reason::Other)] = input->GetText();
    Log::Info(">>> Freeback " + std::to_string(mOtherParmes.size()));
}

}  // namespace sol::game

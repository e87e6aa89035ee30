#include "game/forms/BackKey.h"

#include <string>

#include "game/forms/MsgDialog.h"
#include "game/forms/UGuiForm.h"
#include "services/ui/UIComponent.h"

namespace sol::game {

namespace {
/// The band of the screens themselves, home and the board; every other band holds dialogs.
const std::string kScreensGroup = "First";
}  // namespace

UGuiForm* BackKey::TopDialog(UIComponent& ui) {
    UGuiForm* top = nullptr;
    for (UIFormLogic* logic : ui.GetAllLoadedUIForms()) {
        auto* form = dynamic_cast<UGuiForm*>(logic);
        if (!form || !form->IsOpen() || form->UIGroupName() == kScreensGroup || dynamic_cast<MsgDialog*>(form))
            continue;
        if (!top || form->Depth() >= top->Depth()) top = form;
    }
    return top;
}

bool BackKey::CloseTopDialog(UIComponent& ui) {
    UGuiForm* top = TopDialog(ui);
    return top && top->OnBackKey();
}

}  // namespace sol::game

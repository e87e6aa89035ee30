#include "game/forms/Register.h"

#include "engine/scene/Register.h"
#include "game/forms/UGuiForm.h"

namespace sol::game {

void RegisterFormComponents() {
    RegisterComponent<UGuiForm>("UGuiForm");
    RegisterComponent<QXHFUGuiForm>("QXHFUGuiForm");
}

}  // namespace sol::game

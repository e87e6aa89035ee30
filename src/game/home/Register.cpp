/*
 * Registers the home screen's two component classes under the string names that layouts use.
 */
#include "game/home/Register.h"

#include "engine/scene/Register.h"
#include "game/home/HomeCell.h"
#include "game/home/HomeForm.h"

namespace sol::game {

void RegisterHomeComponents() {
    // The type and the string must stay paired.
    RegisterComponent<HomeForm>("HomeForm");
    RegisterComponent<HomeCell>("HomeCell");
}

}  // namespace sol::game

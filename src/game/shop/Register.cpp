/*
 * Registers three component types, each under a string equal to its class name, so that layouts
 * can name them.
 */
#include "game/shop/Register.h"

#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopingForm.h"
#include "game/shop/ShopingItem.h"

namespace sol::game {

void RegisterShopComponents() {
    RegisterComponent<ShopingForm>("ShopingForm");
    RegisterComponent<ShopingItem>("ShopingItem");
    RegisterComponent<SubForm>("SubForm");
}

}  // namespace sol::game

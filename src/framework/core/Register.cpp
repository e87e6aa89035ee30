/*
 * Registers five component types, each under a text equal to its class name. The text is a
 * separate literal, so renaming a class does not change its registered name.
 */
#include "framework/core/Register.h"

#include "engine/scene/ComponentType.h"
#include "framework/data/Controls.h"
#include "framework/data/StoredData.h"
#include "framework/entity/Entity.h"
#include "framework/util/QXMath.h"

namespace sol {

void RegisterFrameworkComponents() {
    RegisterComponent<QXArrayControl>("QXArrayControl");
    RegisterComponent<QXDictionaryControl>("QXDictionaryControl");
    RegisterComponent<QXHFMono>("QXHFMono");
    RegisterComponent<GrowChanceExpectationCalculater>("GrowChanceExpectationCalculater");
    RegisterComponent<GamePlayerData>("GamePlayerData");
}

}  // namespace sol

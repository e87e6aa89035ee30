#include "framework/core/Register.h"

#include "engine/scene/ComponentType.h"
#include "framework/data/Controls.h"

namespace sol {

void RegisterFrameworkComponents() {
    RegisterComponent<QXArrayControl>("QXArrayControl");
    RegisterComponent<QXDictionaryControl>("QXDictionaryControl");
}

}  // namespace sol

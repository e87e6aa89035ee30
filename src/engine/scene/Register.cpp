/*
 * Ties the LayoutRect type to the name "LayoutRect" for component lookup.
 */
#include "engine/scene/Register.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/LayoutRect.h"

namespace sol {

void RegisterSceneComponents() { RegisterComponent<LayoutRect>("LayoutRect"); }

}  // namespace sol

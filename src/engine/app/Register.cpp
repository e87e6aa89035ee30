/*
 * Binds the type name "VideoImage" to the class behind it.
 */
#include "engine/app/Register.h"

#include "engine/app/VideoImage.h"
#include "engine/scene/ComponentType.h"

namespace sol {

void RegisterAppComponents() { RegisterComponent<VideoImage>("VideoImage"); }

}  // namespace sol

/*
 * Logs an opening while debug mode is on, ignoring the object.
 */
#include "framework/widgets/SimpleTweenAnimation.h"

#include "framework/core/QXDebug.h"

namespace sol {

void SimpleTweenAnimation::Open(Object&) {
    if (QXDebug::IsDeBug()) QXDebug::Log0("Open In SimpleTweenAnimation");
}

}  // namespace sol

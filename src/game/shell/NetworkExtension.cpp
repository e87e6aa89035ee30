#include "game/shell/NetworkExtension.h"

#include "framework/core/QXDebug.h"

namespace sol::game {

int NetworkExtension::TryUpdateResources(UpdateResourceService& service, const std::string& resourceGroupName,
                                         ResourceReport callBack, int priority) {
    QXDebug::Log("resourceGroupName " + resourceGroupName, QXDebug::blackTheme);
    if (resourceGroupName.empty()) return 0;
    return service.UpdateResources(resourceGroupName, std::move(callBack), priority);
}

}  // namespace sol::game

#pragma once
/// Where the on-demand content downloads start the update of one resource group.
#include <string>

#include "framework/online/UpdateResourceService.h"

namespace sol::game {

class NetworkExtension {
public:
    /// Asks the service to update the group with the callback and priority; an empty name
    /// does nothing more than the log line. The service's callback number, or 0.
    static int TryUpdateResources(UpdateResourceService& service, const std::string& resourceGroupName,
                                  ResourceReport callBack, int priority);
};

}  // namespace sol::game

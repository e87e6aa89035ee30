// The remote-configuration manager's connection, apart from the profile's headers, whose
// activity record shares its name with the remote one.
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/platform/PlatformComponent.h"
#include "game/remote/RemoteManager.h"

namespace sol::game {

void InstallRemoteServices(Timers& gameTimers) {
    RemoteServices remote;
    remote.Platform = GameEntry::Platform;
    remote.GameTimers = &gameTimers;
    remote.OpenUIForm = [](int formId, const Value& userData) { GameEntry::OpenUIForm(formId, userData); };
    RemoteManager::Install(std::move(remote));
}

}  // namespace sol::game

#pragma once
/// Connects the game's managers and dialogs to the running program once the entry and the
/// platform side are up: forms by id, sounds, texts, the platform component, analytics, game
/// timers and quitting.
namespace sol {
class Timers;
}

namespace sol::game {

void InstallGameServices(Timers& gameTimers);
/// The remote-configuration manager, which must be connected before its first use.
void InstallRemoteServices(Timers& gameTimers);

}  // namespace sol::game

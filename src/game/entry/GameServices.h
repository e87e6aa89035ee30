#pragma once
/// Connects the game's managers and dialogs to the running program once the entry and the
/// platform side are up: forms by id, sounds, texts, the platform component, analytics, game
/// timers and quitting.
#include <string>

namespace sol {
class Timers;
}

namespace sol::game {

struct DialogServices;

void InstallGameServices(Timers& gameTimers);
/// The dialogs' parts that need the game screen, the card table, the gallery or the window;
/// and the daily wand at each opening of the game screen.
void AddScreenServices(DialogServices& dialogs, Timers& gameTimers);
/// The remote-configuration manager, which must be connected before its first use.
void InstallRemoteServices(Timers& gameTimers);
/// The player profile's and the timed activities' content, from the loaded tables.
void InstallProfileServices();
/// The comma-separated card ids of the deal the game controller is setting up.
std::string CurrentDeckValue();

}  // namespace sol::game

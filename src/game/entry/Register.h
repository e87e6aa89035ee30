#pragma once
namespace sol::game {
/// Makes the entry's and the start-up screens' components known to layouts by name.
void RegisterEntryComponents();
/// Every component type the game's layouts name, from the framework's to the game's screens.
void RegisterGameComponents();
}  // namespace sol::game

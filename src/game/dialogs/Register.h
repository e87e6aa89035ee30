#pragma once
/// Registers the components of the game's dialogs for layouts.
namespace sol::game {
void RegisterDialogComponents();
}

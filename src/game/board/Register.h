#pragma once
/// Registers the game screen's components for layouts, the card table's among them.
namespace sol::game {
void RegisterBoardComponents();
}

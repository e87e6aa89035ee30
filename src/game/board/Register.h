#pragma once
/// Registers the game screen's components for layouts.
namespace sol::game {
void RegisterBoardComponents();
}

#pragma once
/// Registers the components of the game's form layer for layouts.
namespace sol::game {
void RegisterFormComponents();
}

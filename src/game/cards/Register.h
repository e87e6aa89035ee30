#pragma once
/// Registers the card table's components for layouts.
namespace sol::game {
void RegisterCardComponents();
}

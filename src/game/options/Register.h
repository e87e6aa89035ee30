#pragma once
/// Registers the components of the option screens for layouts.
namespace sol::game {
void RegisterOptionComponents();
}

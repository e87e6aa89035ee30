#pragma once
/// The shell's components for layouts.
namespace sol::game {
void RegisterShellComponents();
}

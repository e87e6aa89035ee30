#pragma once
/// The home screen's components for layouts.
namespace sol::game {
void RegisterHomeComponents();
}

#pragma once
/// Registers the platform side's component for layouts: the start scene puts it on the game
/// entry's object.
namespace sol::game {
void RegisterPlatformComponents();
}

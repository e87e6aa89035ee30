#pragma once
/// Registers the components of the shop screens for layouts.
namespace sol::game {
void RegisterShopComponents();
}

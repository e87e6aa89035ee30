#pragma once
/// The daily challenge's components for layouts.
namespace sol::game {
void RegisterChallengeComponents();
}

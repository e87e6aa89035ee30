#pragma once
// The record of the test's switching form, opened through the record functions. Kept in a
// file of its own: the row base and the text widget cannot share one translation unit.
#include <optional>
#include <string>

namespace sol {
class UIComponent;
std::optional<int> OpenSwitchRecord(UIComponent& ui);
/// The asset path of that form's layout.
std::string SwitchAsset();
}  // namespace sol

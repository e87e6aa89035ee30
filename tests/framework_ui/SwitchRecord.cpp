/*
 * Opens the form named Switch from a record built in place, and asks AssetUtility for the layout
 * path of that same form name.
 */
#include "SwitchRecord.h"

#include "framework/ui/UIExtensionBase.h"
#include "framework/ui/UIFormBaseInfo.h"

namespace sol {
std::optional<int> OpenSwitchRecord(UIComponent& ui) {
    return UIExtensionBase::OpenUIForm(ui, UIFormBaseInfo(1, "UI", "", "Switch", "Default", false, false));
}
}  // namespace sol

#include "framework/util/AssetUtility.h"
namespace sol {
std::string SwitchAsset() { return AssetUtility::GetUIFormAsset("Switch", "", "UI"); }
}  // namespace sol

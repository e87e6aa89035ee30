#include "framework/ui/Register.h"

#include "engine/scene/ComponentType.h"
#include "framework/ui/UGuiFormBase.h"
#include "framework/ui/UGuiFormHBase.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "framework/ui/UILocalization.h"
#include "framework/ui/UIOrientation.h"
#include "framework/ui/UIUtils.h"

namespace sol {

void RegisterFrameworkUiComponents() {
    RegisterComponent<UGuiFormBase>("UGuiFormBase");
    RegisterComponent<UGuiFormHBase>("UGuiFormHBase");
    RegisterComponent<UGuiGroupHelper>("UGuiGroupHelper");
    RegisterComponent<UILocalization>("UILocalization");
    RegisterComponent<UIOrientation>("UIOrientation");
    // The image caches answer the engine's late atlas requests and empty at shutdown.
    UIUtils::InstallEntryHandlers();
}

}  // namespace sol

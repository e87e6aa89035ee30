#include "framework/widgets/Register.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"
#include "framework/widgets/ScrollList.h"
#include "framework/widgets/UICell.h"

namespace sol {

void RegisterFrameworkWidgetComponents() {
    RegisterComponent<ScrollList>("ScrollList");
    RegisterComponent<UICell>("UICell");
}

}  // namespace sol

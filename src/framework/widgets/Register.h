#pragma once
/// Makes the widget toolkit's component types known to layouts by name.
namespace sol {
void RegisterFrameworkWidgetComponents();
}

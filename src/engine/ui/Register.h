#pragma once
/// Makes the widget folder's component types known to layouts by name.
namespace sol {
void RegisterUiComponents();
}

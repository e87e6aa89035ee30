#pragma once
/// Makes the form layer's component types known to layouts by name.
namespace sol {
void RegisterFrameworkUiComponents();
}

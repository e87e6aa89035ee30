#pragma once
/// Makes the framework's component types known to layouts by name.
namespace sol {
void RegisterFrameworkComponents();
}

#pragma once
/// Makes the frame loop's component types known to layouts by name.
namespace sol {
void RegisterAppComponents();
}

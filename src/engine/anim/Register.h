#pragma once
/// Makes the animation folder's component types known to layouts by name.
namespace sol {
void RegisterAnimComponents();
}

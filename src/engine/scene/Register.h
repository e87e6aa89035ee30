#pragma once
/// Makes the scene folder's component types known to layouts by name.
namespace sol {
void RegisterSceneComponents();
}

#pragma once
/// The step that makes the game's sounds: each content/sounds/<name>.sound recipe is
/// synthesised and written as Sounds/<name>.ogg in the resource folder.
#include <memory>

#include "Step.h"

namespace content {

std::unique_ptr<Step> MakeSoundsStep();

namespace sounds {
inline constexpr const char* kSoundsFolder = "Assets/GameMain/QXResources/Sounds";
}

}  // namespace content

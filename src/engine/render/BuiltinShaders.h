#pragma once
/// Internal to render/: the sources of the shaders the engine ships with.
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace sol::builtin {

extern const char* const kVertexStage;
/// The passes of a built-in shader, or none for an unknown name.
std::vector<ShaderPass> Passes(std::string_view name);

}  // namespace sol::builtin

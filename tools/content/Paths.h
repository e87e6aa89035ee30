#pragma once
/// Where things lie in the built tree. Every path the game loads starts with "Assets/GameMain"
/// and, below it, the resource folder.
#include <filesystem>
#include <string>

#include "Step.h"

namespace content {

inline constexpr const char* kResourceFolder = "QXResources";

/// <out>/Assets/GameMain
inline fs::path GameMain(const BuildContext& context) { return context.Out() / "Assets" / "GameMain"; }
/// <out>/Assets/GameMain/QXResources
inline fs::path ResourceRoot(const BuildContext& context) { return GameMain(context) / kResourceFolder; }
/// <out>/Assets/GameMain/QXResources/Modules/Common, where pictures and photos lie.
inline fs::path CommonModule(const BuildContext& context) { return ResourceRoot(context) / "Modules" / "Common"; }

/// Reads a whole file; throws std::runtime_error naming it when it cannot.
std::string ReadFile(const fs::path& file);
/// Writes a whole file through a temporary name, so a stopped build never leaves half a file.
void WriteFile(const fs::path& file, const std::string& bytes);

}  // namespace content

#pragma once
/// Builds the UI kit atlases from a manifest: one row per sprite naming its atlas, its name, how
/// it is drawn (an icon file tinted, a button, a panel...) and its size. Adding a sprite to a
/// screen means adding a row.
#include "Step.h"

namespace content {

class KitStep final : public Step {
public:
    std::string Name() const override { return "kit"; }
    void Plan(BuildContext& context) override;
};

/// The manifest below content/.
inline constexpr const char* kKitManifest = "art/kit/kit.txt";

/// Turns one drawing recipe ("button:amber:pressed", "icon:undo:cream"...) into an SVG body of
/// the given size; `iconFolder` holds the icon files. Throws std::invalid_argument for a recipe
/// it does not know or an icon that is missing.
std::string KitDrawing(const std::string& recipe, int width, int height, const fs::path& iconFolder);

}  // namespace content

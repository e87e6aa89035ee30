#pragma once
/// What the scene hands to the renderer once something changed: meshes in canvas units in
/// draw order, each with its material, texture, clip and stencil step. Plain data, with no GL
/// in it: the renderer maps each command onto its own draw item.
#include <memory>
#include <optional>
#include <vector>

#include "base/Vec.h"
#include "engine/render/Mesh.h"

namespace sol {

class Material;
class Texture;

/// How a command uses the stencil buffer; picture masks are made of these.
enum class StencilStep {
    None,       // the stencil is not looked at
    Test,       // drawn only where the stencil equals stencilRef
    Increment,  // where it equals stencilRef, raise it by one (a mask opening a level)
    Decrement,  // where it equals stencilRef, lower it by one (the mask closing its level)
};

struct DrawCommand {
    /// Owned by the graphic that made it; alive until the next collection.
    const Mesh* mesh = nullptr;
    std::shared_ptr<Material> material;  // null: the default material
    std::shared_ptr<Texture> texture;    // null: the material's texture, or plain white
    std::optional<Rect> clip;            // scissor rectangle in canvas units
    int sortOrder = 0;                   // sorted stably; equal orders keep tree order
    StencilStep stencil = StencilStep::None;
    int stencilRef = 0;
    bool colorWrite = true;  // off for a mask that shapes the stencil without showing
};

using DrawCommands = std::vector<DrawCommand>;

}  // namespace sol

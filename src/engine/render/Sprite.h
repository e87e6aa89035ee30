#pragma once
/// A named part of a texture page: what an image shows. Rectangles are in pixels of the page
/// with the origin at its bottom-left corner (uv space); borders mark the edges that a sliced
/// image keeps unstretched.
#include <memory>
#include <string>

#include "base/Vec.h"

namespace sol {

class Texture;
struct Mesh;

/// The canvas's pixels per unit: a sprite of this density shows one texel per unit.
constexpr float kReferencePixelsPerUnit = 100;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    /// Left, bottom, right, top, in pixels.
    Vec4 border;
    float pixelsPerUnit = kReferencePixelsPerUnit;

    /// The rectangle in texture coordinates (0..1).
    Rect Uv() const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    /// A sprite over a whole texture.
    static std::shared_ptr<Sprite> WholeTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                                std::string name = {});
};

/// Appends a quad showing the sprite stretched over rect.
void AppendSimpleSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color);
/// Appends nine quads: the corners keep their size (border pixels scaled by the reference
/// density over the sprite's), the edges stretch one way and the middle both. When rect is
/// smaller than the two borders together, the borders shrink in proportion.
void AppendSlicedSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color);

}  // namespace sol

#pragma once
/// A sprite drawn at a size of its own in world units, for pictures placed in a scene rather
/// than fitted to a layout's box: its drawn size follows each new sprite, as a picture's
/// native size, unless the caller sets it back.
#include "engine/ui/Image.h"

namespace sol {

class SpriteRenderer : public Image {
public:
    /// The size drawn, in world units.
    Vec2 Size() const { return Rect().Size(); }
    void SetSize(Vec2 size) { Rect().SetSize(size); }
    /// Shows the sprite at its native size (nothing shows no sprite and keeps the size).
    void SetSprite(std::shared_ptr<const Sprite> sprite) {
        if (sprite) SetSize(sprite->size);
        Image::SetSprite(std::move(sprite));
    }
};

}  // namespace sol

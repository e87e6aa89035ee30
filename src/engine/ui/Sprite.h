#pragma once
/// A picture to draw: a region of a texture with its size in canvas units, the borders that a
/// sliced image keeps unstretched and its pivot. Graphics name sprites ("cards/back") and get
/// them late from a SpriteSource (the atlases), so a layout loads before its pictures do.
#include <memory>
#include <string>
#include <string_view>

#include "base/Vec.h"

namespace sol {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};  // in texture space, 0 to 1, y up
    Vec2 size;            // canvas units
    Vec4 border;          // left, bottom, right, top in canvas units
    Vec2 pivot{0.5f, 0.5f};
    /// The largest part of uv whose texels are all fully opaque, in texture space; empty when
    /// none is known. The atlas finds it when it is built; drawn at full opacity it hides
    /// what lies beneath, which the renderer leaves unshaded.
    Rect opaque{0, 0, 0, 0};
};

/// Where sprites come from by name. Version() grows whenever a lookup could answer anew (an
/// atlas arrived), so graphics bind again.
class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    virtual std::shared_ptr<const Sprite> Find(std::string_view name) = 0;
    virtual unsigned Version() const = 0;
    /// Whether the sprite is not there yet but on its way (its atlas is being read), asking
    /// for it if no one has: a graphic drawn with it now would show plain.
    virtual bool Awaits(std::string_view name) {
        (void)name;
        return false;
    }
};

}  // namespace sol

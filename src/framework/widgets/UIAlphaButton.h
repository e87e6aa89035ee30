#pragma once
/// Makes the image on its object ignore touches on its nearly transparent pixels, so that a
/// round or star-shaped button takes taps only where it is drawn and the rest reach what lies
/// below.
#include <functional>

#include "base/Vec.h"
#include "engine/scene/Component.h"

namespace sol {

class Image;

class UIAlphaButton : public Component {
public:
    /// Touches on pixels with an alpha below this pass through.
    static constexpr float kAlphaHitThreshold = 0.5f;

protected:
    void Start() override;
};

/// A hit filter for an image: true where the sprite pixel under the point has at least the
/// given alpha, and anywhere an image without a picture is drawn (solid in its colour). The
/// point is mapped through the image's built mesh, so sliced, filled and aspect-kept images are
/// sampled where they are drawn. Each texture is read back once, for every filter that samples
/// it.
std::function<bool(Vec2 local)> AlphaHitFilter(Image& image, float threshold);

}  // namespace sol

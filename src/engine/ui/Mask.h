#pragma once
/// Clipping of what lies below an object: a RectMask clips to its rectangle (a scissor, cheap,
/// also for the pointer); a Mask clips to the shape of the picture on its own object (through
/// the stencil), optionally without showing that picture.
#include "engine/scene/Component.h"

namespace sol {

class RectMask : public Component {
public:
    /// The world rectangle children are clipped to (the bounds of the corners).
    ::sol::Rect ClipRect() const;
};

class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return mShowMaskGraphic; }
    void SetShowMaskGraphic(bool on);

    static constexpr auto Fields() { return std::tuple{Field{"ShowMaskGraphic", &Mask::mShowMaskGraphic}}; }

private:
    bool mShowMaskGraphic = true;
};

}  // namespace sol

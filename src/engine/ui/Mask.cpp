#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace sol {

::sol::Rect RectMask::ClipRect() const {
    auto corners = Owner().GetOrAdd<LayoutRect>().WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Mask::SetShowMaskGraphic(bool on) {
    mShowMaskGraphic = on;
    GetScene().MarkChanged();
}

}  // namespace sol

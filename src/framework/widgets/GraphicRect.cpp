/*
 * Hit tests that return true where the graphic keeps a touch and false inside its hole; without a
 * usable hole, the whole graphic keeps it.
 */
#include "framework/widgets/GraphicRect.h"

#include "engine/scene/Object.h"

namespace sol {

void GraphicRect::Fill(std::vector<Part>& parts) { parts.clear(); }

bool CircleHollowGraphicRect::IsHit(Vec2 local, const Graphic&) const {
    if (Radius <= 0) return true;
    Vec3 world = Owner().ToWorld({local.x, local.y, 0});
    Vec2 at = CircleParent ? CircleParent->ToLocal(world).XY() : local;
    Vec2 d = at - Center;
    // With Radius 5, an offset of (3, 4) gives 25 > 25, false, so the edge belongs to the hole.
    return d.x * d.x + d.y * d.y > Radius * Radius;
}

bool RectHollowGraphicRect::IsHit(Vec2 local, const Graphic&) const {
    if (!Hollow || !Hollow->ActiveInHierarchy() || !Hollow->Rect()) return true;
    Vec3 world = Owner().ToWorld({local.x, local.y, 0});
    return !Hollow->Rect()->ContainsWorld(world.XY());
}

}  // namespace sol

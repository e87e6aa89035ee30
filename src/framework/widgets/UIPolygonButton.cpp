#include "framework/widgets/UIPolygonButton.h"

#include "engine/scene/Object.h"

namespace sol {

bool PolygonCollider2D::OverlapPoint(Vec2 p) const {
    bool inside = false;
    for (std::size_t i = 0, j = Points.size() - 1; i < Points.size(); j = i++) {
        const Vec2& a = Points[i];
        const Vec2& b = Points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

PolygonCollider2D* UIPolygonButton::Polygon() {
    if (!areaPolygon) areaPolygon = Handle<PolygonCollider2D>(Get<PolygonCollider2D>());
    return areaPolygon.Get();
}

bool UIPolygonButton::IsHit(Vec2 local, const Graphic&) const {
    auto* polygon = const_cast<UIPolygonButton*>(this)->Polygon();
    if (!polygon) return false;  // without a polygon there is no area to touch
    // The polygon lies in its own object's space, which need not be this one's.
    const Vec3 world = Owner().ToWorld({local.x, local.y, 0});
    return polygon->OverlapPoint(polygon->Owner().ToLocal(world).XY());
}

}  // namespace sol

#pragma once
/// A button area shaped by a polygon: it draws nothing and takes the pointer only inside the
/// polygon of its PolygonCollider2D.
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace sol {

/// A closed polygon in its object's own space.
class PolygonCollider2D : public Component {
public:
    std::vector<Vec2> Points;
    /// Even-odd test of a point in the object's own space.
    bool OverlapPoint(Vec2 local) const;
    static constexpr auto Fields() { return std::tuple{Field{"Points", &PolygonCollider2D::Points}}; }
};

class UIPolygonButton : public Image, public HitFilter {
public:
    /// The polygon set in the layout, else the one on the same object (then kept).
    PolygonCollider2D* Polygon();
    bool IsHit(Vec2 local, const Graphic& graphic) const override;

    static constexpr auto Fields() {
        return std::tuple_cat(Image::Fields(), std::tuple{Field{"AreaPolygon", &UIPolygonButton::areaPolygon}});
    }

protected:
    void Fill(std::vector<Part>& parts) override { parts.clear(); }

private:
    Handle<PolygonCollider2D> areaPolygon;
};

}  // namespace sol

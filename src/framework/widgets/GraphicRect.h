#pragma once
/// Invisible hit areas. GraphicRect draws nothing and takes the pointer over its whole
/// rectangle; its hollow variants leave a circle or a rectangle through which touches reach
/// what lies below (a guide mask that lets the player tap only the highlighted control).
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

namespace sol {

class GraphicRect : public Graphic {
protected:
    void Fill(std::vector<Part>& parts) override;
};

/// Passes touches inside a circle of Radius around Center, in the space of CircleParent (or
/// its own rectangle's when none); a point exactly on the edge passes too. The game has no
/// scene editor, so nothing outlines the circle while a layout is made.
class CircleHollowGraphicRect : public GraphicRect, public HitFilter {
public:
    Handle<Object> CircleParent;
    Vec2 Center;
    float Radius = 0;
    bool IsHit(Vec2 local, const Graphic& graphic) const override;

    static constexpr auto Fields() {
        return std::tuple_cat(Graphic::Fields(),
                              std::tuple{Field{"CircleParent", &CircleHollowGraphicRect::CircleParent},
                                         Field{"Center", &CircleHollowGraphicRect::Center},
                                         Field{"Radius", &CircleHollowGraphicRect::Radius}});
    }
};

/// Passes touches inside the rectangle of Hollow while that object is active.
class RectHollowGraphicRect : public GraphicRect, public HitFilter {
public:
    Handle<Object> Hollow;
    bool IsHit(Vec2 local, const Graphic& graphic) const override;

    static constexpr auto Fields() {
        return std::tuple_cat(Graphic::Fields(), std::tuple{Field{"Hollow", &RectHollowGraphicRect::Hollow}});
    }
};

/// A marker for guide layouts; it has no data and no behaviour.
class GraphicRaycastGuide : public Component {};

}  // namespace sol

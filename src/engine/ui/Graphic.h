#pragma once
/// Something a canvas draws: a triangle list built in the object's own space from its layout
/// rectangle, passed through the mesh modifiers on the same object in their order, then
/// placed in the world with the alpha of the canvas groups above it. A graphic with its
/// raycast target on takes the pointer over its whole rectangle, even at alpha 0 or with an
/// empty mesh; hit filters narrow that.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Vec.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Matrix.h"
#include "engine/ui/DrawList.h"

namespace sol {

class Graphic;
class LayoutRect;

/// The state of the tree above a drawable while the draw list is collected.
struct DrawContext {
    DrawCommands* out = nullptr;
    /// The world matrix of the object being drawn, handed down the walk so that no drawable
    /// climbs the tree for its own.
    Matrix world;
    int sortOrder = 0;
    float alpha = 1;
    std::optional<Rect> clip;
    int stencilDepth = 0;      // picture masks open above
    bool drawingMask = false;  // this object's graphics shape a picture mask
    bool showMaskGraphic = true;
};

/// Anything that adds to the draw list: graphics, particles.
class Drawable : public Component {
public:
    virtual void Draw(DrawContext& context) = 0;
    /// Whether it adds nothing to the list while the canvas groups above it make it wholly
    /// transparent, whatever it holds. The walk may then pass over a hidden subtree of such
    /// drawables without asking them. Particles, for one, are drawn transparent instead.
    virtual bool DrawsNothingUnseen() const { return false; }
};

/// Edits a graphic's mesh before it is drawn (outline, shadow, mirror, light sweep).
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(Mesh& mesh, const Graphic& graphic) = 0;
    /// Call when a setting changed, so the graphic builds its mesh again.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
};

/// Narrows where a graphic on the same object takes the pointer.
class HitFilter {
public:
    virtual ~HitFilter() = default;
    /// local is the point in the object's own space.
    virtual bool IsHit(Vec2 local, const Graphic& graphic) const = 0;
};

class Graphic : public Drawable {
public:
    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { SetColor(mColor.WithAlpha(alpha)); }
    /// A colour multiplied in when drawing, apart from the graphic's own: a button's pressed
    /// look, a toggle's mark fading. Changing it does not rebuild the mesh.
    Color Tint() const { return mTint; }
    void SetTint(Color tint);
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    /// An extra hit filter set from code, besides HitFilter components on the object.
    void SetHitFilter(std::function<bool(Vec2 local)> filter) { mHitFilter = std::move(filter); }

    /// Whether a world point hits this graphic: inside its rectangle and every filter.
    bool HitTest(Vec2 world) const;
    /// The mesh must be built again (a setting changed).
    void SetDirty();
    LayoutRect& Rect() const;
    /// The size the graphic would like (a sprite's, a text's); its rectangle's when it has none.
    virtual Vec2 PreferredSize() const;

    void Draw(DrawContext& context) override;
    bool DrawsNothingUnseen() const override { return true; }
    /// Whether the last draw list reached this graphic placed with this world matrix (drawn,
    /// or passed over as showing nothing): if nothing else changed, it would draw the same.
    bool LastDrawnAt(const Matrix& world) const { return mReached && world == mReachedWorld; }
    /// Moves what the last draw list holds of this graphic to another world matrix, as if the
    /// list had been built with it: its meshes, which the list's commands point at, are placed
    /// again where they are. Only for a graphic that list reached and when nothing but poses
    /// changed since; false when it did not reach it.
    bool MoveInList(const Matrix& world);
    /// Whether what the graphic draws follows from its own settings and its placement alone,
    /// so that a move is followed by placing it again. One that looks at the objects beside it
    /// (whether they cover it) says no, and a move at or beside it takes a walk.
    virtual bool DrawnFromItsPlaceAlone() const { return true; }
    /// The built meshes in the object's space, for tests and effects.
    struct Part {
        Mesh local;
        Mesh world;
        std::shared_ptr<Texture> texture;
    };
    const std::vector<Part>& Parts();

    static constexpr auto Fields() {
        return std::tuple{Field{"Color", &Graphic::mColor}, Field{"RaycastTarget", &Graphic::mRaycastTarget},
                          Field{"Material", &Graphic::mMaterialName}};
    }

protected:
    /// Builds the local meshes; the default is one quad over the rectangle.
    virtual void Fill(std::vector<Part>& parts);
    /// Whether the mesh depends on something that changed without SetDirty (a late sprite).
    virtual bool NeedsRebuild() { return false; }
    void OnEnable() override;
    void OnDisable() override;
    /// A quad with the graphic's colour.
    void AddQuad(Mesh& mesh, ::sol::Rect position, ::sol::Rect uv) const;

    Color mColor;
    bool mRaycastTarget = true;
    std::string mMaterialName;

private:
    void Rebuild();
    /// Places the local meshes in the world, unless they were placed with the same matrix,
    /// tint and alpha since they were last built.
    void Place(const Matrix& world, float alpha);
    std::shared_ptr<Material> mMaterial;
    Color mTint;
    std::function<bool(Vec2)> mHitFilter;
    std::vector<Part> mParts;
    bool mDirty = true;
    ::sol::Rect mBuiltRect;
    bool mPlaced = false;
    Matrix mPlacedWorld;
    bool mReached = false;       // by the last walk that built a list
    bool mReachedShown = false;  // and placed, for it drew or shaped a mask
    Matrix mReachedWorld;
    Color mPlacedTint;
    float mPlacedAlpha = 1;
};

}  // namespace sol

/*
 * Builds a graphic's mesh in its object's own space when something it depends on has changed, then
 * turns it into draw commands. Draw is the main path: Parts rebuilds a stale mesh, Place carries
 * its vertices into the world, and each part that is not empty becomes a command pointing at that
 * part's world mesh. The graphic's colour is baked into the local mesh, so changing it means a
 * rebuild, while tint and group alpha enter only in Place. What Draw notes of the last walk lets
 * MoveInList place the meshes again without a new list.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sol {

// Runs on enabling and disabling too, so the effect appears or goes with the next rebuild: Rebuild
// skips a modifier that is not active.
void MeshModifier::Refresh() {
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(&Owner().ComponentAt(i))) graphic->SetDirty();
    }
}

void Graphic::SetColor(Color color) {
    if (mColor == color) return;
    mColor = color;
    SetDirty();
}

void Graphic::SetTint(Color tint) {
    if (mTint == tint) return;
    mTint = tint;
    // MarkChanged is enough here: Place compares the tint with mPlacedTint and places the vertices
    // again when they differ.
    GetScene().MarkChanged();
}

// A material set from code wins over the named one. The name is looked up on each call and the
// result is not kept in mMaterial.
std::shared_ptr<Material> Graphic::GetMaterial() const {
    if (!mMaterial && !mMaterialName.empty()) {
        if (auto* ui = GetScene().FindSystem<UiSystem>()) return ui->FindMaterial(mMaterialName);
    }
    return mMaterial;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    mMaterial = std::move(material);
    GetScene().MarkChanged();
}

LayoutRect& Graphic::Rect() const {
    // The object keeps its rectangle at hand; looking it up among the components costs a cast
    // for each, and the draw walk asks for it of every graphic.
    if (LayoutRect* rect = Owner().Rect()) return *rect;
    // An object without a rectangle gets one here, so even this const call can add a component.
    return Owner().GetOrAdd<LayoutRect>();
}

void Graphic::SetDirty() {
    mDirty = true;
    GetScene().MarkChanged();
}

Vec2 Graphic::PreferredSize() const { return Rect().Size(); }

bool Graphic::HitTest(Vec2 world) const {
    Vec3 local = Owner().ToLocal(Vec3(world, 0));
    if (!Rect().LocalRect().Contains(local.XY())) return false;
    if (mHitFilter && !mHitFilter(local.XY())) return false;
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        // HitFilter does not derive from Component, so this casts across to another base of the
        // same object.
        auto* filter = dynamic_cast<const HitFilter*>(&Owner().ComponentAt(i));
        if (filter && !filter->IsHit(local.XY(), *this)) return false;
    }
    return true;
}

void Graphic::OnEnable() { SetDirty(); }
void Graphic::OnDisable() { GetScene().MarkChanged(); }

// The corners run bottom-left, top-left, top-right, bottom-right. The tint is left out, as Place
// multiplies it in.
void Graphic::AddQuad(Mesh& mesh, ::sol::Rect p, ::sol::Rect uv) const {
    auto vertex = [&](float x, float y, float u, float v) {
        Vertex out;
        out.position = {x, y, 0};
        out.color = mColor;
        out.uv0 = {u, v};
        return out;
    };
    mesh.AddQuad(vertex(p.x, p.y, uv.x, uv.y), vertex(p.x, p.YMax(), uv.x, uv.YMax()),
                 vertex(p.XMax(), p.YMax(), uv.XMax(), uv.YMax()), vertex(p.XMax(), p.y, uv.XMax(), uv.y));
}

void Graphic::Fill(std::vector<Part>& parts) {
    parts.resize(1);
    AddQuad(parts[0].local, Rect().LocalRect(), {0, 0, 1, 1});
}

void Graphic::Rebuild() {
    // AddQuad appends, so without clearing, the old quads would stay under the new ones.
    for (auto& part : mParts)
        part.local.Clear();
    Fill(mParts);
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        auto* modifier = dynamic_cast<MeshModifier*>(&Owner().ComponentAt(i));
        if (!modifier || !modifier->IsActiveAndEnabled()) continue;
        for (auto& part : mParts)
            modifier->ModifyMesh(part.local, *this);
    }
    mDirty = false;
    // The placed vertices are stale now, so Place must run even if matrix, tint and alpha are the
    // same as before.
    mPlaced = false;
    mBuiltRect = Rect().LocalRect();
}

void Graphic::Place(const Matrix& world, float alpha) {
    if (mPlaced && world == mPlacedWorld && mTint == mPlacedTint && alpha == mPlacedAlpha) return;
    for (auto& part : mParts) {
        part.world.vertices.resize(part.local.vertices.size());
        part.world.indices = part.local.indices;
        for (std::size_t i = 0; i < part.local.vertices.size(); ++i) {
            // Works on a copy, so that the local mesh keeps its plain colour and repeated placing
            // does not multiply twice. A vertex alpha of 0.8 with tint alpha 0.5 and group alpha
            // 0.5 comes out as 0.2.
            Vertex v = part.local.vertices[i];
            v.position = world.Apply(v.position);
            v.color = {v.color.r * mTint.r, v.color.g * mTint.g, v.color.b * mTint.b, v.color.a * mTint.a * alpha};
            part.world.vertices[i] = v;
        }
    }
    mPlaced = true;
    mPlacedWorld = world;
    mPlacedTint = mTint;
    mPlacedAlpha = alpha;
}

bool Graphic::MoveInList(const Matrix& world) {
    if (!mReached) return false;
    // Noted even for a graphic that showed nothing, so that LastDrawnAt answers for the new place.
    mReachedWorld = world;
    // Placed with the alpha it was drawn with: the groups above it did not change.
    if (mReachedShown) Place(world, mPlacedAlpha);
    return true;
}

const std::vector<Graphic::Part>& Graphic::Parts() {
    // The rectangle is compared as well, so a resize rebuilds the mesh without a call to SetDirty.
    if (mDirty || NeedsRebuild() || !(Rect().LocalRect() == mBuiltRect)) Rebuild();
    return mParts;
}

void Graphic::Draw(DrawContext& context) {
    mReached = true;
    mReachedShown = false;
    mReachedWorld = context.world;
    // What shows nothing and shapes no mask adds nothing: it is built and placed once it
    // shows (a text is not shaped for frames nobody sees). It still binds its sprites, so
    // that the pictures it will show are asked for as before.
    const bool invisible = mColor.a * mTint.a * context.alpha <= 0;
    if (invisible && !context.drawingMask) {
        // NeedsRebuild may report a late sprite just once, so the answer is kept in mDirty for the
        // draw that first shows the graphic.
        if (NeedsRebuild()) mDirty = true;
        return;
    }
    mReachedShown = true;
    Parts();
    Place(context.world, context.alpha);
    const auto material = GetMaterial();
    for (auto& part : mParts) {
        if (part.world.Empty()) continue;
        DrawCommand command;
        // The list keeps this pointer, so mParts must not be resized while the list is in use.
        command.mesh = &part.world;
        command.material = material;
        command.texture = part.texture;
        command.clip = context.clip;
        command.sortOrder = context.sortOrder;
        if (context.drawingMask) {
            command.stencil = StencilStep::Increment;
            command.stencilRef = context.stencilDepth;
            // An invisible mask graphic still shapes the stencil; it just writes no colour.
            command.colorWrite = context.showMaskGraphic && !invisible;
        } else if (context.stencilDepth > 0) {
            command.stencil = StencilStep::Test;
            command.stencilRef = context.stencilDepth;
        }
        context.out->push_back(std::move(command));
    }
}

}  // namespace sol

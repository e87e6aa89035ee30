#pragma once
/// The widgets' services for one scene: where sprites, glyphs and materials come from, the
/// layout pass, and the draw list. Draw on change: Refresh builds a new list only when
/// something visible changed since the last one, and otherwise does nothing at all. Sprites
/// that arrive from the sprite source after their graphics were drawn count as such a change.
/// When a few graphics merely moved, the list follows them where it holds them instead.
/// A subtree that canvas groups make wholly transparent adds nothing; once a walk has seen
/// that, later walks pass over it until something there may have changed what it holds.
///
/// Drawables are placed on whole pixels of the target the list is drawn to (their origins;
/// shapes keep their sizes): an ornament that moves less than a pixel in a frame then leaves
/// the list as it was, and a frame that draws the same pixels is not drawn at all.
#include <functional>
#include <memory>
#include <string_view>

#include "base/Vec.h"
#include "engine/render/Pixels.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GlyphSource.h"
#include "engine/ui/Sprite.h"

namespace sol {

class Material;

class UiSystem : public SceneSystem {
public:
    static UiSystem& Of(Scene& scene) { return scene.System<UiSystem>(); }
    UiSystem();
    ~UiSystem() override;

    void SetSprites(SpriteSource* sprites) { mSprites = sprites; }
    SpriteSource* Sprites() const { return mSprites; }
    void SetGlyphs(GlyphSource* glyphs) { mGlyphs = glyphs; }
    GlyphSource* Glyphs() const { return mGlyphs; }
    using MaterialLookup = std::function<std::shared_ptr<Material>(std::string_view)>;
    void SetMaterials(MaterialLookup lookup) { mMaterials = std::move(lookup); }
    std::shared_ptr<Material> FindMaterial(std::string_view name) const;

    /// The world rectangle that the list is drawn over and the pixels it covers; until it is
    /// set, nothing is placed on pixels. True when it differs from the one set before, so that
    /// the list must be built again.
    bool SetPixelGrid(const Rect& world, PixelSize pixels);

    /// Brings the draw list up to date when the scene changed since the last Refresh; true
    /// when the list changed.
    bool Refresh(Scene& scene);
    /// Builds the draw list now.
    void Collect(Scene& scene);
    /// Builds it by a walk that also goes through the hidden subtrees it would pass over: the
    /// list it gives must be the same.
    void CollectEverything(Scene& scene);
    const DrawCommands& Commands() const { return mCommands; }
    /// Walks over the whole tree made to build the list so far. A frame in which only a few
    /// graphics moved needs none: the list follows them where it holds them.
    std::uint64_t Walks() const { return mWalks; }
    /// Objects the walks have looked at so far.
    std::uint64_t ObjectsWalked() const;
    /// A graphic asks for another sprite (by name): a hidden subtree the walks pass over is
    /// gone through again, so that the pictures it will show are asked for while it is hidden.
    void SpritesAskedChanged() { ++mSpritesAsked; }
    /// Sizes and places everything under layout groups and size fitters.
    void RunLayout(Scene& scene);

    void LateTick(Scene& scene) override;

private:
    void Collect(Scene& scene, bool passOverHidden);
    class Roles;
    std::unique_ptr<Roles> mRoles;
    SpriteSource* mSprites = nullptr;  // owned by the host; outlives the scene
    // The sprite source's version last drawn or marked as a change: a picture that arrives
    // later (an atlas loaded in the background) is a change to draw.
    unsigned mSpritesSeen = 0;
    GlyphSource* mGlyphs = nullptr;  // owned by the host; outlives the scene
    MaterialLookup mMaterials;
    DrawCommands mCommands;
    std::uint64_t mWalks = 0;
    std::uint64_t mSpritesAsked = 0;
};

}  // namespace sol

#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace sol {
namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
    return Rect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

}  // namespace

/// Where the pixels of the target lie, in world units: a drawable's origin is moved to the
/// nearest of them. A step of zero places nothing.
struct PixelGrid {
    Vec2 origin;
    Vec2 step;
    bool operator==(const PixelGrid&) const = default;

    void Place(Matrix& world) const {
        if (!(step.x > 0 && step.y > 0)) return;
        world.m[0][3] = origin.x + std::floor((world.m[0][3] - origin.x) / step.x + 0.5f) * step.x;
        world.m[1][3] = origin.y + std::floor((world.m[1][3] - origin.y) / step.y + 0.5f) * step.y;
    }
};

/// What the walks need to know of a component, found by casts once for each type: the casts
/// themselves, run for every component of every frame, cost more than the rest of the walk.
class UiSystem::Roles {
public:
    enum : std::uint8_t {
        kCanvas = 1,
        kGroup = 2,
        kMask = 4,
        kRectMask = 8,
        kDrawable = 16,
        kLayout = 32,
        kLayoutGroup = 64,
        kGraphic = 128,
    };

    PixelGrid grid;

    std::uint8_t Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        // A few dozen types take turns on the objects walked; a small table by address
        // answers nearly all of them without hashing.
        // The addresses lie close together, so they are mixed before they pick a slot.
        const std::uint64_t mixed =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
        Recent& recent = mRecent[mixed >> (64 - kRecentBits)];
        if (recent.type == type) return recent.roles;
        auto [at, added] = mKnown.try_emplace(type, 0);
        if (added) at->second = Find(component);
        recent = {type, at->second};
        return at->second;
    }

    /// What may change what a hidden subtree holds: the tree, what is switched on or off, and
    /// the pictures asked for and arrived. While they hold, a subtree that a walk found wholly
    /// transparent and adding nothing is passed over by the next walks.
    struct HiddenKey {
        std::uint64_t structure = ~std::uint64_t{0}, components = 0, activity = 0, spritesAsked = 0;
        unsigned sprites = 0;
        bool operator==(const HiddenKey&) const = default;
    };

    /// Starts a walk; one that goes through everything still notes the hidden subtrees.
    void BeginWalk(const HiddenKey& key, bool passOver) {
        mPassOver = passOver;
        std::swap(mPassable, mFound);
        mFound.clear();
        mNextPassable = 0;
        if (key == mHiddenKey) return;
        mPassable.clear();
        mHiddenKey = key;
    }

    std::uint64_t objectsWalked = 0;

    void Walk(Object& object, DrawContext context, const Matrix& parentWorld, bool inCanvas, bool& sure) {
        if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
        ++objectsWalked;
        const float above = context.alpha;
        const std::size_t count = object.ComponentCount();
        Mask* mask = nullptr;
        bool draws = false, clips = false;
        // Whether what is on this object would add nothing, however it changed, while hidden.
        bool ownSure = true;
        // The roles found for the first loop serve the later ones too.
        std::array<std::uint8_t, kHeldRoles> held;
        auto rolesAt = [&](std::size_t i) { return i < kHeldRoles ? held[i] : Of(object.ComponentAt(i)); };
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = object.ComponentAt(i);
            const std::uint8_t roles = Of(component);
            if (i < kHeldRoles) held[i] = roles;
            if (!roles || !component.IsActiveAndEnabled()) continue;
            if (roles & kCanvas) {
                auto& canvas = static_cast<Canvas&>(component);
                if (!inCanvas || canvas.OverrideSorting()) context.sortOrder = canvas.SortingOrder();
                inCanvas = true;
            } else if (roles & kGroup) {
                auto& group = static_cast<CanvasGroup&>(component);
                context.alpha = group.IgnoreParentGroups() ? group.Alpha() : context.alpha * group.Alpha();
                // A group that does not listen to the ones above may show what they hide.
                ownSure = ownSure && !group.IgnoreParentGroups();
            } else if (roles & kMask) {
                mask = &static_cast<Mask&>(component);
            }
            if (roles & kDrawable) ownSure = ownSure && static_cast<Drawable&>(component).DrawsNothingUnseen();
            draws = draws || (roles & kDrawable);
            clips = clips || (roles & kRectMask);
        }
        // Where the groups make everything transparent, the subtree adds nothing as long as
        // what it holds only draws what is seen; a walk that found so and nothing changed
        // since lets the next one pass it by (the hidden screen behind the board, the cards
        // still to be dealt).
        const bool hides = above > 0 && context.alpha <= 0;
        bool hiddenSure = true;
        if (hides) {
            // The walks meet them in the same order, so the next one is nearly always the
            // one looked for.
            const auto from = mPassable.begin() + static_cast<std::ptrdiff_t>(mNextPassable);
            const auto at = std::find(from, mPassable.end(), &object);
            if (at != mPassable.end()) {
                mNextPassable = static_cast<std::size_t>(at - mPassable.begin()) + 1;
                if (mPassOver) {
                    mFound.push_back(&object);
                    return;
                }
            }
            hiddenSure = ownSure;
        } else {
            sure = sure && ownSure;
        }
        bool& holdsSure = hides ? hiddenSure : sure;
        context.world = parentWorld * object.LocalMatrix();
        DrawContext own = context;
        // Only what this object draws sits on a pixel; what it holds is placed from its own
        // unrounded pose, so that roundings do not add up down the tree.
        if (draws) grid.Place(own.world);
        if (mask) {
            own.drawingMask = true;
            own.showMaskGraphic = mask->ShowMaskGraphic();
        }
        DrawCommands& out = *context.out;
        const std::size_t before = out.size();
        if (draws) {
            for (std::size_t i = 0; i < count; ++i) {
                Component& component = object.ComponentAt(i);
                if ((rolesAt(i) & kDrawable) && component.IsActiveAndEnabled())
                    static_cast<Drawable&>(component).Draw(own);
            }
        }
        const std::size_t maskEnd = out.size();
        DrawContext below = context;
        if (mask) below.stencilDepth = context.stencilDepth + 1;
        if (clips) {
            for (std::size_t i = 0; i < count; ++i) {
                Component& component = object.ComponentAt(i);
                if ((rolesAt(i) & kRectMask) && component.IsActiveAndEnabled())
                    below.clip = Intersect(below.clip, static_cast<RectMask&>(component).ClipRect());
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Walk(object.Child(i), below, context.world, inCanvas, holdsSure);
        if (mask) CloseMask(out, before, maskEnd, context.stencilDepth);
        if (!hides) return;
        if (hiddenSure && out.size() == before) mFound.push_back(&object);
    }

    /// What the moves since the list was built did to it.
    enum class Followed { Nothing, MovedInPlace, NeedsWalk };

    /// Brings the list built last to what a walk would build, when the only changes since are
    /// these objects' moves and all that lies at or below them is graphics: each is placed
    /// again on the pixel the walk would put it on, in the meshes the list points at. Anything
    /// there that follows the unrounded pose (a clip rectangle, particles, skeletons), or a
    /// graphic the last walk did not reach, needs the walk. A hop that moves an icon then
    /// costs a look at the icon instead of a walk over the whole tree, and nothing at all in
    /// the ticks in which it stays on its pixel.
    Followed FollowMoves(std::span<Object* const> moved) {
        bool any = false;
        for (Object* object : moved) {
            if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
            if (WatchedBeside(*object) || !Follow(*object, WorldOf(object->Parent()), any)) return Followed::NeedsWalk;
        }
        return any ? Followed::MovedInPlace : Followed::Nothing;
    }

    /// Lays out the objects that hold layout components: each measured after what it holds
    /// (groups before fitters, so a fitter on a group sees the group's size), then arranged
    /// before what it holds. The objects are found again only when the tree changed or
    /// something was switched on or off; most objects lay nothing out, and a frame in which
    /// cards fly need not look at them.
    void Layout(Scene& scene) {
        if (scene.StructureVersion() != mLayoutStructure || scene.ActivityVersion() != mLayoutActivity) {
            mMeasured.clear();
            mArranged.clear();
            Gather(scene.Root());
            mLayoutStructure = scene.StructureVersion();
            mLayoutActivity = scene.ActivityVersion();
        }
        for (Object* object : mMeasured) {
            if (!object->ActiveInHierarchy()) continue;
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
                    Component& component = object->ComponentAt(i);
                    const std::uint8_t roles = Of(component);
                    if (!(roles & kLayout) || !component.IsActiveAndEnabled()) continue;
                    if (((roles & kLayoutGroup) != 0) == (pass == 0))
                        static_cast<LayoutController&>(component).Measure();
                }
            }
        }
        for (Object* object : mArranged) {
            if (!object->ActiveInHierarchy()) continue;
            for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
                Component& component = object->ComponentAt(i);
                if ((Of(component) & kLayout) && component.IsActiveAndEnabled())
                    static_cast<LayoutController&>(component).Arrange();
            }
        }
    }

private:
    static constexpr std::size_t kHeldRoles = 16;

    /// Ends a picture mask's level after what it holds was walked.
    static void CloseMask(DrawCommands& out, std::size_t before, std::size_t maskEnd, int stencilDepth) {
        // A mask that shows nothing and holds nothing drawn is left out: opening and closing
        // its level alone leaves the stencil as it was.
        if (out.size() == maskEnd && std::none_of(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(),
                                                  [](const DrawCommand& c) { return c.colorWrite; })) {
            out.resize(before);
            return;
        }
        // The mask closes its level again with the same shapes.
        for (std::size_t i = before; i < maskEnd; ++i) {
            DrawCommand close = out[i];
            close.stencil = StencilStep::Decrement;
            close.stencilRef = stencilDepth + 1;
            close.colorWrite = false;
            out.push_back(std::move(close));
        }
    }

    /// The world matrix the walk hands down from this object, multiplied in the walk's order
    /// so that it comes out the same to the bit.
    static Matrix WorldOf(const Object* object) {
        return object ? WorldOf(object->Parent()) * object->LocalMatrix() : Matrix{};
    }

    /// Whether a graphic beside the object draws from where the object is.
    bool WatchedBeside(const Object& object) {
        const Object* parent = object.Parent();
        if (!parent) return false;
        for (std::size_t c = 0; c < parent->ChildCount(); ++c) {
            const Object& sibling = parent->Child(c);
            if (&sibling == &object) continue;
            for (std::size_t i = 0; i < sibling.ComponentCount(); ++i) {
                const Component& component = sibling.ComponentAt(i);
                if ((Of(component) & kGraphic) && !static_cast<const Graphic&>(component).DrawnFromItsPlaceAlone())
                    return true;
            }
        }
        return false;
    }

    bool Follow(Object& object, const Matrix& parentWorld, bool& moved) {
        if (!object.ActiveInHierarchy() || object.IsDestroying()) return true;
        const Matrix world = parentWorld * object.LocalMatrix();
        Matrix placed = world;
        grid.Place(placed);
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            const std::uint8_t roles = Of(component);
            if (!(roles & (kDrawable | kRectMask)) || !component.IsActiveAndEnabled()) continue;
            if (!(roles & kGraphic) || (roles & kRectMask)) return false;
            auto& graphic = static_cast<Graphic&>(component);
            if (!graphic.DrawnFromItsPlaceAlone()) return false;
            if (graphic.LastDrawnAt(placed)) continue;
            if (!graphic.MoveInList(placed)) return false;
            moved = true;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (!Follow(object.Child(i), world, moved)) return false;
        return true;
    }

    static std::uint8_t Find(const Component& c) {
        std::uint8_t roles = 0;
        if (dynamic_cast<const Canvas*>(&c)) roles |= kCanvas;
        if (dynamic_cast<const CanvasGroup*>(&c)) roles |= kGroup;
        if (dynamic_cast<const Mask*>(&c)) roles |= kMask;
        if (dynamic_cast<const RectMask*>(&c)) roles |= kRectMask;
        if (dynamic_cast<const Drawable*>(&c)) roles |= kDrawable;
        if (dynamic_cast<const LayoutController*>(&c)) roles |= kLayout;
        if (dynamic_cast<const LayoutGroup*>(&c)) roles |= kLayoutGroup;
        if (dynamic_cast<const Graphic*>(&c)) roles |= kGraphic;
        return roles;
    }

    /// The active objects that hold a layout component, children first and holders first.
    void Gather(Object& object) {
        if (!object.ActiveInHierarchy()) return;
        bool lays = false;
        for (std::size_t i = 0; i < object.ComponentCount() && !lays; ++i)
            lays = (Of(object.ComponentAt(i)) & kLayout) != 0;
        if (lays) mArranged.push_back(&object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Gather(object.Child(i));
        if (lays) mMeasured.push_back(&object);
    }

    std::vector<Object*> mMeasured, mArranged;  // valid while the tree's structure holds
    // The top objects of the hidden subtrees that the last walk found adding nothing, in the
    // order it met them, and those this walk finds; kept while the key holds (a changed tree
    // may reuse an object's address).
    std::vector<const Object*> mPassable, mFound;
    std::size_t mNextPassable = 0;
    HiddenKey mHiddenKey;
    bool mPassOver = true;
    std::uint64_t mLayoutStructure = 0, mLayoutActivity = ~std::uint64_t{0};
    std::unordered_map<const std::type_info*, std::uint8_t> mKnown;
    struct Recent {
        const std::type_info* type = nullptr;
        std::uint8_t roles = 0;
    };
    static constexpr unsigned kRecentBits = 8;
    std::array<Recent, std::size_t{1} << kRecentBits> mRecent;
};

UiSystem::UiSystem() : mRoles(std::make_unique<Roles>()) {}
UiSystem::~UiSystem() = default;

std::shared_ptr<Material> UiSystem::FindMaterial(std::string_view name) const {
    return mMaterials ? mMaterials(name) : nullptr;
}

bool UiSystem::SetPixelGrid(const Rect& world, PixelSize pixels) {
    PixelGrid grid;
    if (!pixels.Empty() && world.width > 0 && world.height > 0)
        grid = {{world.x, world.y}, {world.width / pixels.width, world.height / pixels.height}};
    if (grid == mRoles->grid) return false;
    mRoles->grid = grid;
    return true;
}

bool UiSystem::Refresh(Scene& scene) {
    if (!scene.Changed()) return false;
    const std::span<Object* const> moved = scene.OnlyMoves();
    Roles::Followed followed = Roles::Followed::NeedsWalk;
    if (!moved.empty()) {
        // Following the moves changes no rectangle either: the sizes above each moved object
        // are worked out once.
        Scene::RectSizeHold sizes(scene);
        followed = mRoles->FollowMoves(moved);
    }
    scene.TakeChanged();
    if (followed == Roles::Followed::Nothing) return false;
    if (followed == Roles::Followed::NeedsWalk) Collect(scene);
    return true;
}

void UiSystem::Collect(Scene& scene) { Collect(scene, true); }

void UiSystem::CollectEverything(Scene& scene) { Collect(scene, false); }

std::uint64_t UiSystem::ObjectsWalked() const { return mRoles->objectsWalked; }

void UiSystem::Collect(Scene& scene, bool passOverHidden) {
    ++mWalks;
    mCommands.clear();
    DrawContext context;
    context.out = &mCommands;
    // Nothing the walk reads moves while it runs: each rectangle's size is worked out once
    // for it, not again for every child, grandchild and graphic below.
    Scene::RectSizeHold sizes(scene);
    mRoles->BeginWalk({scene.StructureVersion(), scene.ComponentVersion(), scene.ActivityVersion(), mSpritesAsked,
                       mSprites ? mSprites->Version() : 0u},
                      passOverHidden);
    bool sure = true;
    mRoles->Walk(scene.Root(), context, Matrix{}, false, sure);
    // Taken after the walk: an atlas that a graphic's lookup fetched at once is in this list.
    if (mSprites) mSpritesSeen = mSprites->Version();
}

void UiSystem::RunLayout(Scene& scene) { mRoles->Layout(scene); }

void UiSystem::LateTick(Scene& scene) {
    // Graphics bind to a new sprite only when they are drawn again, and may take a new size
    // from it, so the arrival is a change like any other: laid out and drawn this tick.
    // Marked once for each new version, so that a scene nobody draws is not laid out each tick.
    if (mSprites && mSprites->Version() != mSpritesSeen) {
        mSpritesSeen = mSprites->Version();
        scene.MarkChanged();
    }
    if (scene.Changed()) RunLayout(scene);
}

}  // namespace sol

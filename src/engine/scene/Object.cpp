/*
 * Keeps the object tree: ownership of children and components, activity, poses, messages and
 * copies. A parent owns its children, and the link back up is a plain pointer. Activity flows
 * downwards through RefreshActive(), which compares an object's own switch with its parent's state
 * and runs Activate() or Deactivate() only on a change. Those call component handlers that may
 * alter the tree in turn, so flags are set before each call and checked again after it. Changes to
 * links are made first, then reported to the scene, and activity is refreshed last.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/scene/CallOut.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"

namespace sol {

Object::Object(Scene& scene, std::string name) : mScene(&scene), mName(std::move(name)) {}

Object::~Object() = default;

void detail::ThrowMissingComponent(const Object& object, const char* typeName) {
    throw KeyError(std::string("no ") + typeName + " on '" + object.Path() + "'");
}

namespace {
std::atomic<std::uint64_t> gCastsMade{0};
}

// Relaxed order is enough for a bare counter: no other data is published through it.
void detail::CountCast() { gCastsMade.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t Object::CastsMade() { return gCastsMade.load(std::memory_order_relaxed); }

void Object::Changed() const { mScene->MarkChanged(); }
void Object::StructureChanged() const { mScene->StructureChanged(); }

void Object::SetName(std::string name) {
    mName = std::move(name);
    Changed();
}

void Object::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    Changed();
    RefreshActive();
}

void Object::RefreshActive() {
    // Without a parent only the scene's root counts as active, so a detached tree cannot become
    // active through here.
    bool parentActive = mParent ? mParent->mActiveInHierarchy : (mScene->mRoot.get() == this);
    bool now = mActiveSelf && parentActive;
    // An unchanged result ends the walk. The children depend only on this flag, so a child
    // switched off by itself also shields everything below it.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    ++mScene->mActivityVersion;
    Changed();
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
}

// Wakes the components in order, then the children. The loops go by index and read the size afresh
// because a handler may add to either list, which would invalidate iterators.
void Object::Activate() {
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        if (!mActiveInHierarchy) return;  // a handler switched the object off again
        Component* component = mComponents[i].get();
        if (component->mDestroying) continue;
        if (!component->mAwoken) {
            // Set before the call, so that a handler that toggles the object does not cause a
            // second Awake.
            component->mAwoken = true;
            detail::CallOut("Awake", *this, [&] { component->Awake(); });
        }
        // Awake may have disabled the component or switched the object off, or a nested activation
        // may already have called OnEnable; each is tested again here.
        if (component->mEnabled && !component->mEnableCalled && mActiveInHierarchy) {
            component->mEnableCalled = true;
            if (!component->mStarted) mScene->mStartsWaiting = true;
            detail::CallOut("OnEnable", *this, [&] { component->OnEnable(); });
        }
    }
    for (std::size_t i = 0; i < mChildren.size() && mActiveInHierarchy; ++i)
        mChildren[i]->RefreshActive();
}

// The reverse of Activate(). Routines are stopped for each component, enabled or not, while
// OnDisable goes only to those whose OnEnable was called, so the two stay paired.
void Object::Deactivate() {
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component* component = mComponents[i].get();
        mScene->Routines().StopOwnedBy(*component);
        if (component->mEnableCalled) {
            component->mEnableCalled = false;
            detail::CallOut("OnDisable", *this, [&] { component->OnDisable(); });
        }
    }
    // If a handler switched the object on again, the nested Activate() has taken charge of the
    // children, and this loop stops.
    for (std::size_t i = 0; i < mChildren.size() && !mActiveInHierarchy; ++i)
        mChildren[i]->RefreshActive();
}

void Object::ThrowNoChild(std::size_t index) const {
    throw IndexError("child " + std::to_string(index) + " of '" + Path() + "', which has " +
                     std::to_string(mChildren.size()));
}

std::vector<Object*> Object::Children() const {
    std::vector<Object*> out;
    out.reserve(mChildren.size());
    for (const auto& child : mChildren)
        out.push_back(child.get());
    return out;
}

int Object::SiblingIndex() const {
    if (!mParent) return 0;
    const auto& siblings = mParent->mChildren;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    int from = SiblingIndex();
    // The index is the place in the finished list. For A, B, C, moving A to 2 leaves B, C after
    // the erase, and inserting at 2 gives B, C, A. An index of 9 is clamped to 2, and -1 to 0.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    StructureChanged();
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* at = this; at; at = at->mParent) {
        if (at == &ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller; dropping the result destroys the whole subtree. An object without
// a parent gives null, since no list here owns it.
std::unique_ptr<Object> Object::Detach() {
    if (!mParent) return nullptr;
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    auto self = std::move(*it);
    siblings.erase(it);
    mParent = nullptr;
    return self;
}

// Only links the child in. The caller reports the structure change and refreshes activity once the
// tree is complete.
void Object::Adopt(std::unique_ptr<Object> child) {
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

void Object::SetParent(Object& parent, bool keepWorldPose) {
    // IsChildOf() counts the object itself, so this refuses both itself and its descendants as a
    // parent. Both checks come before Detach(), so a refusal leaves the tree untouched.
    if (parent.IsChildOf(*this)) throw StateError("cannot put '" + Path() + "' under itself");
    if (!mParent) throw StateError("the scene root has no parent");
    // The world pose is read while the old parent is still linked; after the move the same calls
    // would answer for the new one.
    Matrix world = WorldMatrix();
    Vec3 worldScale = WorldScale();
    float worldRotation = WorldRotationZ();
    parent.Adopt(Detach());
    if (keepWorldPose) {
        Vec3 parentScale = parent.WorldScale();
        // World scale 2 under a parent of scale 4 becomes 0.5. Where the parent's scale is 0 no
        // local value can restore the world scale, so the world value is kept as it is.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        mScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                  divide(worldScale.z, parentScale.z)};
        // Only the turn about z is carried over; the local x and y angles stay as they were.
        mRotation.z = worldRotation - parent.WorldRotationZ();
        SetWorldPosition(world.Translation());
    }
    StructureChanged();
    RefreshActive();
}

// Walks one name per step, starting among the children, so the object's own name is not part of
// the path. Among siblings of the same name the first wins, and inactive objects are found too.
// For "A/B" the first step looks for A, the second for B below it; a missing step gives null.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    if (path.empty() || path == ".") return const_cast<Object*>(at);
    std::size_t start = 0;
    while (at) {
        auto end = path.find('/', start);
        auto name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const Object* next = nullptr;
        for (const auto& child : at->mChildren) {
            if (child->mName == name) {
                next = child.get();
                break;
            }
        }
        at = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return const_cast<Object*>(at);
}

Object& Object::At(std::string_view path) const {
    if (Object* found = Find(path)) return *found;
    std::string base = Path();
    throw KeyError("no object at '" + (base.empty() ? "" : base + "/") + std::string(path) + "'");
}

std::string Object::Path() const {
    std::vector<const Object*> chain;
    // The topmost object is left out, so the scene root's path is empty and other paths can be
    // given to the root's Find().
    for (const Object* at = this; at && at->mParent; at = at->mParent)
        chain.push_back(at);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->mName;
    }
    return out;
}

Object& Object::CreateChild(std::string name) { return mScene->Create(std::move(name), this); }

Component& Object::AddOfType(const ComponentType& type) {
    if (!type.make) throw StateError("component type " + type.name + " cannot be made by name");
    return Attach(type.make(), type);
}

Component& Object::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& out = *component;
    // Owner, type and list entry must be in place before Awake, which may use any of them.
    out.mOwner = this;
    out.mType = &type;
    mComponents.push_back(std::move(component));
    // The first rectangle attached becomes the object's; a later one is kept as a plain component.
    if (auto* rect = dynamic_cast<LayoutRect*>(&out); rect && !mRect) {
        // The object stays where it was: its position becomes the anchored position.
        mRect = rect;
        // In a parent box from 0 to 200, default anchors resolve to 100, so an object at 130 gets
        // anchored position 30. While cloning this is skipped, as it would overwrite the position
        // copied from the original.
        if (!mScene->mCloning) rect->SetAnchoredPosition(mPosition.XY() - rect->ResolvedPosition());
    }
    mScene->ComponentsChanged();
    // On an inactive object the component waits, and Activate() wakes it later.
    if (mActiveInHierarchy) {
        out.mAwoken = true;
        detail::CallOut("Awake", *this, [&] { out.Awake(); });
        if (out.mEnabled && !out.mEnableCalled && mActiveInHierarchy && !out.mDestroying) {
            out.mEnableCalled = true;
            mScene->mStartsWaiting = true;
            detail::CallOut("OnEnable", *this, [&] { out.OnEnable(); });
        }
    }
    return out;
}

void Object::ThrowNoComponent(std::size_t index) const {
    throw IndexError("component " + std::to_string(index) + " of '" + Path() + "'");
}

// Answers how many components list the method, counting each before its call. The loop reads the
// size afresh, so a component added by a handler is reached as well.
int Object::SendMessage(std::string_view method, const Value& argument) {
    int calls = 0;
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component* component = mComponents[i].get();
        if (component->mDestroying) continue;
        const auto* entry = component->Type().FindMethod(method);
        if (!entry) continue;
        ++calls;
        detail::CallOut("message", *this, [&] { entry->call(*component, argument); });
    }
    return calls;
}

// The object itself gets the message even when inactive, but inactive children are passed over
// with all below them. Children() gives a separate list, so handlers may reorder or add children
// without upsetting the loop.
int Object::BroadcastMessage(std::string_view method, const Value& argument) {
    int calls = SendMessage(method, argument);
    for (Object* child : Children()) {
        if (child->mActiveInHierarchy) calls += child->BroadcastMessage(method, argument);
    }
    return calls;
}

Vec3 Object::LocalPosition() const {
    // With a rectangle, x and y come from the layout and only z is still taken from the stored
    // position.
    if (mRect) return Vec3(mRect->ResolvedPosition(), mPosition.z);
    return mPosition;
}

void Object::SetLocalPosition(Vec3 position) {
    if (LocalPosition() == position) return;
    mPosition.z = position.z;
    if (mRect) {
        // This is where the object would sit with anchored position 0. Resolved at 130 with
        // anchored position 30 it is 100, so moving to 150 stores 50.
        Vec2 reference = mRect->ResolvedPosition() - mRect->AnchoredPosition();
        mRect->SetAnchoredPosition(position.XY() - reference);
    } else {
        mPosition = position;
    }
    mScene->MarkMoved(*this);
}

void Object::SetLocalRotation(Vec3 degrees) {
    if (mRotation == degrees) return;
    mRotation = degrees;
    mScene->MarkMoved(*this);
}

void Object::SetLocalScale(Vec3 scale) {
    if (mScale == scale) return;
    mScale = scale;
    mScene->MarkMoved(*this);
}

void Object::SetWorldPosition(Vec3 position) { SetLocalPosition(mParent ? mParent->ToLocal(position) : position); }

// Multiplies the scales axis by axis up to the root, without regard to rotations in between.
Vec3 Object::WorldScale() const {
    Vec3 scale = mScale;
    for (const Object* at = mParent; at; at = at->mParent) {
        scale = {scale.x * at->mScale.x, scale.y * at->mScale.y, scale.z * at->mScale.z};
    }
    return scale;
}

// A plain sum that is not wrapped: 200 under 200 gives 400 degrees.
float Object::WorldRotationZ() const {
    float sum = 0;
    for (const Object* at = this; at; at = at->mParent)
        sum += at->mRotation.z;
    return sum;
}

Matrix Object::LocalMatrix() const { return Matrix::Pose(LocalPosition(), mRotation, mScale); }

Matrix Object::WorldMatrix() const { return mParent ? mParent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

void Object::Destroy() { mScene->QueueDestroy(*this); }

// Copies the subtree without placing it anywhere, and records each original's handle against its
// copy. References in the copied fields still point at the originals until RemapTree() runs,
// because a field may refer to an object that is copied later. Whatever is being destroyed is left
// out.
std::unique_ptr<Object> Object::CloneTree(RemapTable& table) const {
    std::unique_ptr<Object> copy(new Object(*mScene, mName));
    copy->mPosition = mPosition;
    copy->mRotation = mRotation;
    copy->mScale = mScale;
    copy->mActiveSelf = mActiveSelf;
    table[RemapKey(HandleSlot(), HandleGeneration())] = copy.get();
    for (const auto& component : mComponents) {
        if (component->mDestroying) continue;
        const ComponentType& type = component->Type();
        if (!type.make) throw StateError("cannot copy a " + type.name + ": it has no default constructor");
        auto made = type.make();
        for (const auto& field : type.fields)
            field.copy(*made, *component);
        made->CopyState(*component);
        // Set before Attach(), which reads it to decide on OnEnable.
        made->mEnabled = component->mEnabled;
        table[RemapKey(component->HandleSlot(), component->HandleGeneration())] = made.get();
        copy->Attach(std::move(made), type);
    }
    for (const auto& child : mChildren) {
        if (child->mDestroying) continue;
        copy->Adopt(child->CloneTree(table));
    }
    return copy;
}

namespace {
void RemapTree(Object& object, const RemapTable& table) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        for (const auto& field : component.Type().fields)
            field.remap(component, table);
    }
    for (Object* child : object.Children())
        RemapTree(*child, table);
}
}  // namespace

Object& Object::Clone(Object* parent) const {
    // Without a given parent the copy becomes a sibling of the original; a copy of the root goes
    // under the root itself.
    Object* target = parent ? parent : mParent;
    if (!target) target = &mScene->Root();
    RemapTable table;
    std::unique_ptr<Object> copy;
    // Tells Attach() to leave anchored positions alone. It must be cleared on failure too, or
    // rectangles attached afterwards would lose their object's position.
    mScene->mCloning = true;
    try {
        copy = CloneTree(table);
    } catch (...) {
        mScene->mCloning = false;
        throw;
    }
    mScene->mCloning = false;
    // Runs once the table holds the whole subtree, so references between its members can be
    // redirected whichever was copied first.
    RemapTree(*copy, table);
    Object& out = *copy;
    target->Adopt(std::move(copy));
    StructureChanged();
    // Comes last, so handlers it triggers find the references remapped and the copy under its
    // parent.
    out.RefreshActive();
    return out;
}

}  // namespace sol

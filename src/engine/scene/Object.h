#pragma once
/// A node of the scene: a name, an active flag, a pose, components and ordered children.
/// Child order is draw order (later children draw over earlier ones) and also the order of
/// a pile of cards. The scene owns every object; hold a Handle<Object> anywhere else.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Error.h"
#include "base/Value.h"
#include "base/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Matrix.h"

namespace sol {

class Scene;

class Object : public Tracked {
public:
    ~Object() override;

    const std::string& Name() const { return mName; }
    void SetName(std::string name);
    Scene& GetScene() const { return *mScene; }

    // Activity. An object is active in the hierarchy when it and all its parents are active.
    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // The tree.
    Object* Parent() const { return mParent; }
    std::size_t ChildCount() const { return mChildren.size(); }
    /// The child at an index; throws IndexError outside 0..ChildCount()-1.
    Object& Child(std::size_t index) const {
        // Kept inline: the walks of every frame call it for each object.
        if (index >= mChildren.size()) ThrowNoChild(index);
        return *mChildren[index];
    }
    /// The children in order, copied so the caller may reorder or reparent while walking them.
    std::vector<Object*> Children() const;
    int SiblingIndex() const;
    /// Moves among the siblings; an index past the end means last.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(mParent ? mParent->mChildren.size() : 0)); }
    /// Moves under a new parent as its last child, even when it is the same parent. With
    /// keepWorldPose the object stays where it is on screen; otherwise its local pose is kept.
    void SetParent(Object& parent, bool keepWorldPose = true);
    /// True for this object and every object below it.
    bool IsChildOf(const Object& ancestor) const;
    /// The descendant at a '/'-separated path of names, inactive ones included, or nullptr.
    /// Names may hold blanks and brackets ("Card (1)/[Face]"); "" is this object.
    Object* Find(std::string_view path) const;
    /// Like Find, but a missing path throws KeyError naming it.
    Object& At(std::string_view path) const;
    /// The names from the scene root down to this object.
    std::string Path() const;

    Object& CreateChild(std::string name);

    // Components.
    template <class T>
    T& Add();
    /// Adds a component of a registered type; the new component.
    Component& AddOfType(const ComponentType& type);
    template <class T>
    T* Get() const;
    /// The component, or KeyError naming the object's path and the type.
    template <class T>
    T& Need() const;
    template <class T>
    T& GetOrAdd();
    /// The first T on this object or below it, pre-order; inactive objects only when asked.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
    /// The first T on this object or above it.
    template <class T>
    T* FindInParents() const;
    /// The casts Get has made so far, on every thread: once it knows whether a type of
    /// component is a T, it asks no more.
    static std::uint64_t CastsMade();
    std::size_t ComponentCount() const { return mComponents.size(); }
    Component& ComponentAt(std::size_t index) const {
        if (index >= mComponents.size()) ThrowNoComponent(index);
        return *mComponents[index];
    }

    /// Calls a method listed in Methods() by name on every component of this object that has
    /// it; the number of calls made. Each call is guarded.
    int SendMessage(std::string_view method, const Value& argument = {});
    /// The same on this object and every active object below it.
    int BroadcastMessage(std::string_view method, const Value& argument = {});

    // The pose. Positions are in the parent's space; rotations in degrees, about z for a flat
    // scene; z orders nothing (child order does) but is kept for poses with depth.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 LocalRotation() const { return mRotation; }
    void SetLocalRotation(Vec3 degrees);
    Vec3 LocalScale() const { return mScale; }
    void SetLocalScale(Vec3 scale);
    Vec3 WorldPosition() const { return WorldMatrix().Translation(); }
    void SetWorldPosition(Vec3 position);
    /// The scale on screen (the product of the scales above), ignoring rotation.
    Vec3 WorldScale() const;
    /// The rotation about z on screen: the sum of the rotations about z above.
    float WorldRotationZ() const;
    Matrix LocalMatrix() const;
    Matrix WorldMatrix() const;
    Vec3 ToWorld(Vec3 local) const { return WorldMatrix().Apply(local); }
    Vec3 ToLocal(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

    /// The layout rectangle, when the object has one.
    LayoutRect* Rect() const { return mRect; }

    /// Destroys the object and everything below it at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return mDestroying; }

    /// A deep copy as the last child of parent (of this object's parent when null). Handles in
    /// the copied components that named something inside the copy name the copy's
    /// counterpart; the rest are kept. The copy then activates like a new object.
    Object& Clone(Object* parent = nullptr) const;

private:
    friend class Scene;
    Object(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);
    void RefreshActive();
    void Activate();
    void Deactivate();
    void Changed() const;
    void StructureChanged() const;
    std::unique_ptr<Object> Detach();
    void Adopt(std::unique_ptr<Object> child);
    std::unique_ptr<Object> CloneTree(RemapTable& table) const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* mScene;
    std::string mName;
    Object* mParent = nullptr;
    [[noreturn]] void ThrowNoChild(std::size_t index) const;
    [[noreturn]] void ThrowNoComponent(std::size_t index) const;
    std::vector<std::unique_ptr<Object>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    LayoutRect* mRect = nullptr;  // one of mComponents
    Vec3 mPosition;               // x and y are the anchored position's result when mRect is set
    Vec3 mRotation;
    Vec3 mScale{1, 1, 1};
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDestroying = false;
    std::uint64_t mMovedAt = 0;  // the scene's change serial at the object's last move
};

namespace detail {
[[noreturn]] void ThrowMissingComponent(const Object& object, const char* typeName);
void CountCast();

/// Whether components of a type are a T, as Object::Get<T> found out: a dynamic_cast that
/// fails walks the class tree, and the same few questions come on every frame (each card of a
/// pile asked for its card component past its rectangle and its picture). A component type
/// names one class, so an answer holds for good; a few are kept for each T on each thread.
template <class T>
class CastMemo {
public:
    static T* Cast(Component& component) {
        const ComponentType* type = &component.Type();
        thread_local Memo memo;
        bool kept = false;
        for (const Known& known : memo.known) {
            if (known.type != type) continue;
            if (!known.is) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(&component);
            kept = true;  // an interface beside Component: its address is the cast's to find
            break;
        }
        CountCast();
        T* found = dynamic_cast<T*>(&component);
        if (!kept) memo.known[memo.next++ % kKept] = {type, found != nullptr};
        return found;
    }

private:
    static constexpr std::size_t kKept = 8;
    struct Known {
        const ComponentType* type = nullptr;
        bool is = false;
    };
    struct Memo {
        std::array<Known, kKept> known;
        std::size_t next = 0;
    };
};
}  // namespace detail

template <class T>
T& Object::Add() {
    return static_cast<T&>(Attach(std::make_unique<T>(), TypeOf<T>()));
}

template <class T>
T* Object::Get() const {
    for (const auto& component : mComponents) {
        if (auto* found = detail::CastMemo<T>::Cast(*component)) return found;
    }
    return nullptr;
}

template <class T>
T& Object::Need() const {
    if (T* found = Get<T>()) return *found;
    detail::ThrowMissingComponent(*this, TypeOf<T>().name.c_str());
}

template <class T>
T& Object::GetOrAdd() {
    if (T* found = Get<T>()) return *found;
    return Add<T>();
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !mActiveInHierarchy) return;
    for (const auto& component : mComponents) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            out.push_back(found);
            if (firstOnly) return;
        }
    }
    for (const auto& child : mChildren) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::FindInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::FindAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Object::FindInParents() const {
    for (const Object* at = this; at; at = at->mParent) {
        if (T* found = at->Get<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::Get() const {
    return mOwner->Get<T>();
}

template <class T>
T& Component::Need() const {
    return mOwner->Need<T>();
}

template <class T>
void ParseField(std::string_view text, Handle<T>& out, FieldContext& context) {
    std::string path(text);
    context.Defer([&out, &context, path] {
        Object* object = context.Resolve(path);
        if (!object) throw ParseError("no object at path '" + path + "'");
        if constexpr (std::is_same_v<T, Object>) {
            out = Handle<Object>(object);
        } else {
            T* component = object->Get<T>();
            if (!component) throw ParseError("no " + TypeOf<T>().name + " on '" + path + "'");
            out = Handle<T>(component);
        }
    });
}

}  // namespace sol

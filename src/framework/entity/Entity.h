#pragma once
/// Entities: scene objects shown and hidden in groups by id. EntityData says where and how to
/// show one; Entity is the behaviour of a shown one; EntityComponent keeps them; the serial ids
/// of records made by the game run -1, -2, ... so they never meet the positive ids of tables.
/// The hot-fix hooks carry names and data only: no script is ever loaded at run time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "base/Vec.h"
#include "engine/anim/Clip.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "services/pool/ReferencePool.h"

namespace sol {

/// Concrete rather than abstract, so that a bare id and pose can be shown without a subclass.
class EntityData : public Reference {
public:
    EntityData() = default;
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    /// The id is the next serial id.
    explicit EntityData(int typeId);

    void Fill(int id, int typeId) {
        m_Id = id;
        m_TypeId = typeId;
    }
    /// Also clears the rotation to (0, 0, 0, 0), not the identity of a new record.
    void Clear() override;
    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }
    void SetEntityId(int id) { m_Id = id; }
    void SetTypeId(int typeId) { m_TypeId = typeId; }
    /// Hands the record back to the reference pool, which clears it for the next acquire.
    static void Recycle(std::unique_ptr<EntityData> record) { ReferencePool::Release(std::move(record)); }
    int InfoId = 0;
    Vec3 Position;
    /// A rotation as a quaternion (x, y, z, w).
    Vec4 Rotation{0, 0, 0, 1};
    Handle<Object> ParentTransform;
    int ParentEntityId = 0;

private:
    int m_Id = 0;
    int m_TypeId = 0;
    int m_order = 0;
};

class EntityDataAutoId : public EntityData {
public:
    explicit EntityDataAutoId(int typeId) : EntityData(typeId) {}
};

class EntityComponent;

/// The behaviour of a shown entity, on the entity's scene object. Concrete, so that an entity with
/// no behaviour of its own needs no subclass.
class Entity : public Component {
public:
    int Id() const { return mId; }
    const EntityData* GetEntityData() const { return m_EntityData.get(); }
    /// Once per entity object, with the record of its first show. Finds the entity's clip
    /// player on its own object and the first skeleton animation on it or below it, so that
    /// subclasses play them without a search.
    virtual void OnInit(const std::shared_ptr<EntityData>& userData);
    /// Takes the record, names the object "[Entity <id>]" and places it as the record says; a
    /// show without a record changes nothing.
    virtual void OnShow(std::shared_ptr<EntityData> userData);
    virtual void OnHide(bool isShutdown) { (void)isShutdown; }
    virtual void OnAttached(Entity& child) { (void)child; }
    virtual void OnDetached(Entity& child) { (void)child; }
    virtual void OnAttachTo(Entity& parent) { (void)parent; }
    virtual void OnDetachFrom(Entity& parent) { (void)parent; }
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds, (void)realElapseSeconds;
    }

    Handle<AnimationPlayer> CachedAnimation;
    Handle<SkeletonAnimation> CachedAnimator;

protected:
    /// Kept for subclasses that sort by it; nothing here reads it.
    int m_sortingOrder = 0;

private:
    friend class EntityComponent;
    int mId = 0;
    std::shared_ptr<EntityData> m_EntityData;
};

/// Keeps the shown entities under one object per group.
class EntityComponent {
public:
    using Maker = std::function<Entity&(Object& parent)>;
    explicit EntityComponent(Object& root) : mRoot(root) {}
    /// Makes the entity's object under its group with `make`, then runs OnInit and OnShow,
    /// both with the record. When either throws, the entity is taken away again.
    Entity& ShowEntity(int entityId, const std::string& groupName, const Maker& make, std::shared_ptr<EntityData> data);
    /// Once a frame: OnUpdate of every shown entity. One that throws is logged and the others
    /// go on.
    void Update(float elapseSeconds, float realElapseSeconds);
    /// Entities are built at once from loaded layouts, so none is ever still loading.
    bool HasEntity(int entityId) const;
    Entity* GetEntity(int entityId) const;
    /// Hides (destroys) the entity: first what is attached to it, each hidden in turn, then
    /// the entity itself leaves its parent.
    void HideEntity(int entityId);
    void AttachEntity(int childId, int parentId, std::string_view parentTransformPath = {});
    void DetachEntity(int childId);
    Object* GroupObject(const std::string& groupName);
    /// Moves the entity's object back under its group's object.
    void ReturnToGroup(int entityId);

private:
    Object& mRoot;
    std::map<int, Handle<Entity>> mEntities;
    std::map<int, int> mParents;
    std::map<std::string, Handle<Object>> mGroups;
    std::map<int, std::string> mGroupOf;
    std::vector<Handle<Entity>> mUpdating;
    /// The ids whose hide is under way, innermost last: nested hides end in reverse order.
    std::vector<int> mHiding;
};

class EntityExtensionBase {
public:
    inline static int s_SerialId = 0;
    static int GenerateSerialId() { return --s_SerialId; }
    static Entity* GetGameEntity(EntityComponent& entityComponent, int entityId) {
        return entityComponent.GetEntity(entityId);
    }
    /// Detaches and hides an attached entity; returns one placed under a scene parent to its
    /// group first; else hides it.
    static void HideEntity(EntityComponent& entityComponent, Entity& entity);
    static void DetachAndHideEntity(EntityComponent& entityComponent, int entityId);
    static void HideChangeParentEntity(EntityComponent& entityComponent, int entityId);
    static void ForceHideEntity(EntityComponent& entityComponent, int entityId);
    /// The user data is accepted and has no reader: the attach hooks take none.
    static void AttachEntity(EntityComponent& entityComponent, Entity& entity, int ownerId,
                             std::string_view parentTransformPath, const Value& userData = {});
};

class QXHFEntityData : public EntityData {
public:
    std::string HotfixEntityName;
    Value UserData;
    QXHFEntityData& Fill(int id, int typeId, std::string hotfixEntityName, Value userData) {
        EntityData::Fill(id, typeId);
        HotfixEntityName = std::move(hotfixEntityName);
        UserData = std::move(userData);
        return *this;
    }
    void Clear() override {
        EntityData::Clear();
        HotfixEntityName.clear();
        UserData = Value();
    }
};

/// The logic of an entity that a run-time script would drive. It derives from Entity, since the
/// entity component keeps only those, but takes none of Entity's clip and skeleton lookups.
class QXHFEntityLogic : public Entity {
public:
    /// Takes the hot-fix record and its script name. Throws CastError for a record of another
    /// type, ArgumentError for none.
    void OnInit(const std::shared_ptr<EntityData>& userData) override;
    /// Takes the record again; without one it stops, else it names and places the entity as
    /// Entity does. Throws CastError for a record of another type.
    void OnShow(std::shared_ptr<EntityData> userData) override;
    /// No script is loaded, so there is never an instance.
    const void* GetHotfixInstance() const { return nullptr; }
    const std::string& HotfixEntityLogicName() const { return m_HotfixEntityLogicName; }

private:
    std::shared_ptr<QXHFEntityData> m_Data;
    std::string m_HotfixEntityLogicName;
};

/// A scene component that would host a run-time script. Its start does nothing, and so do its
/// two hooks: no script is ever loaded.
class QXHFMono : public Component {
public:
    const std::string& HotfixScriptName() const { return m_HotfixScriptName; }
    /// Does nothing: there is no script to set.
    virtual void SetHotfixScript(const std::string& hotfixScriptName) { (void)hotfixScriptName; }
    /// Does nothing: there is no script to initialise.
    virtual void OnHotfixScriptInit() {}
    static constexpr auto Fields() { return std::tuple{Field{"m_HotfixScriptName", &QXHFMono::m_HotfixScriptName}}; }

private:
    std::string m_HotfixScriptName;
    std::string hotfixScriptFullName;
};

/// The base of the game's hot-fix component; the mode flag has no reader.
class HotfixComponentBase : public Component {
public:
    bool m_HotfixMode = false;
};

}  // namespace sol

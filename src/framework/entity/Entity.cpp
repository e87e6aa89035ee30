#include "framework/entity/Entity.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"

namespace sol {
namespace {

/// The turns in degrees that the scene's poses compose (about z first, then x, then y) for a
/// rotation given as a quaternion (x, y, z, w). A record cleared to (0, 0, 0, 0) turns nowhere.
Vec3 EulerDegrees(Vec4 q) {
    constexpr float kDegrees = 57.29578f;
    float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (norm > 0) q = {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
    // The entries of the rotation matrix that the three angles can be read from.
    float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float r01 = 2 * (q.x * q.y - q.w * q.z);
    float r02 = 2 * (q.x * q.z + q.w * q.y);
    float r10 = 2 * (q.x * q.y + q.w * q.z);
    float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float r12 = 2 * (q.y * q.z - q.w * q.x);
    float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float sinX = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // Turned a quarter about x: y and z turn about one axis, so z is taken as none.
        y = std::atan2(sinX * r01, r00);
    }
    return {x * kDegrees, y * kDegrees, z * kDegrees};
}

void Place(Entity& entity, const EntityData& data) {
    entity.Owner().SetName("[Entity " + std::to_string(entity.Id()) + "]");
    entity.Owner().SetLocalPosition(data.Position);
    entity.Owner().SetLocalRotation(EulerDegrees(data.Rotation));
}

}  // namespace

EntityData::EntityData(int typeId) : m_Id(EntityExtensionBase::GenerateSerialId()), m_TypeId(typeId) {}

void EntityData::Clear() {
    m_Id = 0;
    m_TypeId = 0;
    Position = {};
    Rotation = {0, 0, 0, 0};
    ParentTransform.Reset();
    ParentEntityId = 0;
}

void Entity::OnInit(const std::shared_ptr<EntityData>&) {
    CachedAnimation = Handle<AnimationPlayer>(Get<AnimationPlayer>());
    CachedAnimator = Handle<SkeletonAnimation>(Owner().FindInChildren<SkeletonAnimation>());
}

void Entity::OnShow(std::shared_ptr<EntityData> userData) {
    m_EntityData = std::move(userData);
    if (!m_EntityData) return;
    Place(*this, *m_EntityData);
}

namespace {

/// The record as a hot-fix record: absent stays absent, another kind is a cast error.
std::shared_ptr<QXHFEntityData> HotfixRecord(const std::shared_ptr<EntityData>& userData) {
    if (!userData) return nullptr;
    auto data = std::dynamic_pointer_cast<QXHFEntityData>(userData);
    if (!data) throw CastError("the entity record is not a hot-fix record");
    return data;
}

}  // namespace

void QXHFEntityLogic::OnInit(const std::shared_ptr<EntityData>& userData) {
    m_Data = HotfixRecord(userData);
    if (!m_Data) throw ArgumentError("Object reference not set to an instance of an object.");
    m_HotfixEntityLogicName = m_Data->HotfixEntityName;
}

void QXHFEntityLogic::OnShow(std::shared_ptr<EntityData> userData) {
    m_Data = HotfixRecord(userData);
    Entity::OnShow(std::move(userData));
}

Object* EntityComponent::GroupObject(const std::string& groupName) {
    auto& group = mGroups[groupName];
    if (!group) group = Hold(mRoot.CreateChild("Entity Group - " + groupName));
    return group.Get();
}

Entity& EntityComponent::ShowEntity(int entityId, const std::string& groupName, const Maker& make,
                                    std::shared_ptr<EntityData> data) {
    if (HasEntity(entityId)) throw StateError("entity " + std::to_string(entityId) + " is shown already");
    Entity& entity = make(*GroupObject(groupName));
    entity.mId = entityId;
    mEntities[entityId] = Hold(entity);
    mGroupOf[entityId] = groupName;
    try {
        entity.OnInit(data);
        entity.OnShow(std::move(data));
    } catch (...) {
        // A show that fails leaves nothing shown: the object goes and the id is free again.
        mEntities.erase(entityId);
        mGroupOf.erase(entityId);
        entity.Owner().Destroy();
        throw;
    }
    return entity;
}

void EntityComponent::Update(float elapseSeconds, float realElapseSeconds) {
    // A copy of the handles, since an entity may show or hide others from its update; the
    // list keeps its room, so a warm frame allocates nothing.
    mUpdating.clear();
    for (auto& [id, entity] : mEntities)
        mUpdating.push_back(entity);
    for (auto& entity : mUpdating)
        if (entity) Guarded("entity update", [&] { entity->OnUpdate(elapseSeconds, realElapseSeconds); });
    mUpdating.clear();
}

bool EntityComponent::HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }

Entity* EntityComponent::GetEntity(int entityId) const {
    auto it = mEntities.find(entityId);
    return it == mEntities.end() ? nullptr : it->second.Get();
}

void EntityComponent::ReturnToGroup(int entityId) {
    Entity* entity = GetEntity(entityId);
    if (entity) entity->Owner().SetParent(*GroupObject(mGroupOf[entityId]), false);
}

void EntityComponent::HideEntity(int entityId) {
    Entity* entity = GetEntity(entityId);
    // A hide that an entity's own hide causes, directly or through what is attached to it,
    // finds it already on its way.
    if (!entity || std::find(mHiding.begin(), mHiding.end(), entityId) != mHiding.end()) return;
    mHiding.push_back(entityId);
    struct Done {
        std::vector<int>& hiding;
        ~Done() { hiding.pop_back(); }
    } done{mHiding};
    // What is attached lies under this entity's object and would go with it unheard, still
    // registered; so each is hidden first, in turn leaving its parent.
    std::vector<int> children;
    for (auto& [child, parent] : mParents)
        if (parent == entityId) children.push_back(child);
    for (int child : children)
        HideEntity(child);
    DetachEntity(entityId);
    Guarded("entity hide", [&] { entity->OnHide(false); });
    entity->Owner().Destroy();
    mEntities.erase(entityId);
    mParents.erase(entityId);
    mGroupOf.erase(entityId);
}

void EntityComponent::AttachEntity(int childId, int parentId, std::string_view path) {
    Entity* child = GetEntity(childId);
    Entity* parent = GetEntity(parentId);
    if (!child || !parent) throw KeyError("no entity to attach");
    Object& target = path.empty() ? parent->Owner() : parent->Owner().At(path);
    child->Owner().SetParent(target, false);
    mParents[childId] = parentId;
    parent->OnAttached(*child);
    child->OnAttachTo(*parent);
}

void EntityComponent::DetachEntity(int childId) {
    auto it = mParents.find(childId);
    if (it == mParents.end()) return;
    Entity* child = GetEntity(childId);
    Entity* parent = GetEntity(it->second);
    mParents.erase(it);
    if (!child) return;
    child->Owner().SetParent(*GroupObject(mGroupOf[childId]), false);
    if (parent) {
        parent->OnDetached(*child);
        child->OnDetachFrom(*parent);
    }
}

void EntityExtensionBase::HideEntity(EntityComponent& component, Entity& entity) {
    const EntityData* data = entity.GetEntityData();
    if (data && data->ParentEntityId != 0) {
        DetachAndHideEntity(component, entity.Id());
    } else if (data && data->ParentTransform) {
        HideChangeParentEntity(component, entity.Id());
    } else {
        component.HideEntity(entity.Id());
    }
}

void EntityExtensionBase::DetachAndHideEntity(EntityComponent& component, int entityId) {
    component.DetachEntity(entityId);
    component.HideEntity(entityId);
}

void EntityExtensionBase::HideChangeParentEntity(EntityComponent& component, int entityId) {
    Entity* entity = component.GetEntity(entityId);
    if (!entity) return;
    // Back under its group first, so that the scene parent is not destroyed with it.
    component.ReturnToGroup(entityId);
    component.HideEntity(entityId);
}

void EntityExtensionBase::ForceHideEntity(EntityComponent& component, int entityId) {
    if (component.HasEntity(entityId)) component.HideEntity(entityId);
}

void EntityExtensionBase::AttachEntity(EntityComponent& component, Entity& entity, int ownerId, std::string_view path,
                                       const Value&) {
    component.AttachEntity(entity.Id(), ownerId, path);
}

}  // namespace sol

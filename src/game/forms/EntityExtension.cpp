/*
 * Forwards lookup and attachment to the framework's entity helpers, and shows an entity by going
 * from its record's type to a table row, from the row to a layout name, and from there to a new
 * object. The entity component receives a builder function and supplies the parent the object is
 * built under.
 */
#include "game/forms/EntityExtension.h"

#include "engine/scene/LayoutLibrary.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/AssetUtility.h"
#include "game/data/CFEntityInfo.h"
#include "services/datatable/DataTableComponent.h"
#include "services/ui/UIComponent.h"

namespace sol::game {

Entity* EntityExtension::GetGameEntity(EntityComponent& entityComponent, int entityId) {
    return EntityExtensionBase::GetGameEntity(entityComponent, entityId);
}

void EntityExtension::AttachEntity(EntityComponent& entityComponent, Entity& entity, int ownerId,
                                   std::string_view parentTransformPath, const Value& userData) {
    EntityExtensionBase::AttachEntity(entityComponent, entity, ownerId, parentTransformPath, userData);
}

int EntityExtension::ShowEntity(EntityComponent& entityComponent, LayoutLibrary& layouts,
                                const std::string& entityGroup, int priority, std::shared_ptr<EntityData> data) {
    // Entities are built from layouts already at hand, so they show at once and the priority
    // of a load has nothing to order.
    (void)priority;
    if (!data || !GameEntryBase::DataTable) return 0;
    auto* table = GameEntryBase::DataTable->GetDataTable<CFEntityInfo>();
    const CFEntityInfo* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
    if (!row) return 0;
    std::string layout = UIComponent::LayoutNameOf(AssetUtility::GetEntityAsset(row->AssetName(), true));
    // The id is read here because the record is moved into the call below.
    int id = data->Id();
    entityComponent.ShowEntity(
        id, entityGroup,
        [&](Object& parent) -> Entity& {
            Object& object = layouts.Instantiate(layout, parent);
            if (auto* entity = object.Get<Entity>()) return *entity;
            // The object already hangs under its parent, so it is destroyed before the throw
            // rather than left there without an entity.
            object.Destroy();
            throw KeyError("the layout " + layout + " has no entity logic on its root");
        },
        std::move(data));
    return id;
}

}  // namespace sol::game

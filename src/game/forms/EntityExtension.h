#pragma once
/// The game's entity operations over the framework's entity component: find an entity's
/// logic, attach one entity to another, and show an entity from the entity table, built from
/// the layout its row names.
#include <memory>
#include <string>
#include <string_view>

#include "framework/entity/Entity.h"

namespace sol {
class LayoutLibrary;
}

namespace sol::game {

class EntityExtension {
public:
    static Entity* GetGameEntity(EntityComponent& entityComponent, int entityId);
    static void AttachEntity(EntityComponent& entityComponent, Entity& entity, int ownerId,
                             std::string_view parentTransformPath, const Value& userData = {});
    /// Shows the entity of the record's type from its table row; the record's id, or 0 when
    /// there is no record or no row. A layout whose root has no entity logic throws KeyError.
    static int ShowEntity(EntityComponent& entityComponent, LayoutLibrary& layouts, const std::string& entityGroup,
                          int priority, std::shared_ptr<EntityData> data);
};

}  // namespace sol::game

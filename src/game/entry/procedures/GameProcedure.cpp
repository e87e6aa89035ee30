/*
 * Fires the start-up event with the procedure as its sender; without an event component the call
 * does nothing.
 */
#include "game/entry/procedures/GameProcedure.h"

#include "framework/core/GameEntryBase.h"
#include "services/event/EventComponent.h"

namespace sol::game {

void GameProcedure::FireStartUp(UpdateResourceEventType type, std::function<void()> payload) const {
    if (GameEntryBase::Event)
        GameEntryBase::Event->Fire(this, UpdateResourceEventArgs::Create(type, std::move(payload)));
}

}  // namespace sol::game

/*
 * Switches on its first update; in editor resource mode the resource update is skipped too, since
 * the preload is entered directly.
 */
#include "game/entry/procedures/ProcedureSplash.h"

#include "framework/core/GameEntryBase.h"
#include "game/entry/procedures/ProcedureCheckVersion.h"
#include "game/entry/procedures/ProcedurePreload.h"

namespace sol::game {

void ProcedureSplash::OnUpdate(ProcedureComponent& owner, float, float) {
    if (GameEntryBase::Base->EditorResourceMode())
        owner.ChangeState<ProcedurePreload>();
    else
        owner.ChangeState<ProcedureCheckVersion>();
}

}  // namespace sol::game

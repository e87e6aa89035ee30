#include "game/entry/procedures/ProcedureMain.h"

#include "framework/core/GameEntryBase.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureCheckVersion.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {

void ProcedureMain::OnEnter(ProcedureComponent& owner) {
    FromMainProduce = false;
    m_procedureOwner = &owner;
}

void ProcedureMain::OnUpdate(ProcedureComponent& owner, float elapseSeconds, float) {
    if (GameEntryBase::Base->EditorResourceMode()) return;
    // No re-check is counted while the network cannot be reached: nor are the paths compared.
    if (!GameEntry::InternetReachable()) return;
    auto& resource = *GameEntryBase::Resource;
    // The offline path sets the update prefix to the package's own folder; its form is made
    // again only when that folder changes, so a frame at rest allocates nothing here.
    if (resource.ReadOnlyPath() != mReadOnlyPath) {
        mReadOnlyPath = resource.ReadOnlyPath();
        mOfflinePrefix = ProcedureCheckVersion::OfflinePrefix(mReadOnlyPath);
    }
    bool offline = resource.UpdatePrefixUri() == mOfflinePrefix;
    if (!offline) return;
    m_CheckUrlTime += elapseSeconds;
    if (m_CheckUrlTime < kRecheckSeconds) return;
    FromMainProduce = true;
    m_CheckUrlTime = 0;
    owner.ChangeState<ProcedureCheckVersion>();
}

}  // namespace sol::game

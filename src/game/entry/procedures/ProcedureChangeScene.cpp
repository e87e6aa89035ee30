#include "game/entry/procedures/ProcedureChangeScene.h"

#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "framework/entity/Entity.h"
#include "framework/util/AssetUtility.h"
#include "game/data/CFSceneInfo.h"
#include "game/entry/GameEntry.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/scene/SceneComponent.h"
#include "services/sound/SoundComponent.h"

namespace sol::game {

void ProcedureChangeScene::OnEnter(ProcedureComponent& owner) {
    m_IsChangeSceneComplete = false;
    // A scene is built from its layout in one step, so there are no progress or dependency
    // events to hear; success and failure are the only two.
    auto& events = *GameEntryBase::Event;
    events.Subscribe(LoadSceneSuccessEventArgs::EventId(),
                     EventHandler::Of(this, &ProcedureChangeScene::OnLoadSceneSuccess));
    events.Subscribe(LoadSceneFailureEventArgs::EventId(),
                     EventHandler::Of(this, &ProcedureChangeScene::OnLoadSceneFailure));

    // Clips are read when a sound is played, so no sound is ever still loading.
    if (GameEntryBase::Sound) GameEntryBase::Sound->StopAllSounds();
    // An entity is shown in the call that asks for it, so none is ever still loading.
    if (GameEntryBase::Entity && GameEntry::EntityRoot)
        for (Entity* entity : GameEntry::EntityRoot->FindAllInChildren<Entity>(true))
            if (GameEntryBase::Entity->HasEntity(entity->Id())) GameEntryBase::Entity->HideEntity(entity->Id());
    if (auto* scenes = GameEntryBase::Scene)
        for (const std::string& name : scenes->GetLoadedSceneAssetNames())
            scenes->UnloadScene(name);
    GameEntryBase::Base->ResetNormalGameSpeed();

    const Value* next = owner.GetData("NextSceneId");
    int sceneId = next && next->IsNumber() ? static_cast<int>(next->AsInt()) : 0;
    m_ChangeToMenu = sceneId == MenuSceneId;
    auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFSceneInfo>() : nullptr;
    const CFSceneInfo* row = table ? table->GetDataRow(sceneId) : nullptr;
    if (!row) return;
    if (GameEntryBase::Scene) GameEntryBase::Scene->LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), 0, this);
    m_BackgroundMusicId = row->BackgroundMusicId();
}

void ProcedureChangeScene::OnLeave(ProcedureComponent&, bool) {
    auto& events = *GameEntryBase::Event;
    events.Unsubscribe(LoadSceneSuccessEventArgs::EventId(),
                       EventHandler::Of(this, &ProcedureChangeScene::OnLoadSceneSuccess));
    events.Unsubscribe(LoadSceneFailureEventArgs::EventId(),
                       EventHandler::Of(this, &ProcedureChangeScene::OnLoadSceneFailure));
}

void ProcedureChangeScene::OnLoadSceneSuccess(const void*, LoadSceneSuccessEventArgs& args) {
    if (args.UserData == this) m_IsChangeSceneComplete = true;
}

// A failed load leaves the change incomplete; nothing more is done about it.
void ProcedureChangeScene::OnLoadSceneFailure(const void*, LoadSceneFailureEventArgs&) {}

}  // namespace sol::game

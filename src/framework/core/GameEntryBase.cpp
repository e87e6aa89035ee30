#include "framework/core/GameEntryBase.h"

#include "base/Error.h"
#include "engine/scene/Scene.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXDebug.h"
#include "services/localization/LocalizationComponent.h"
#include "services/procedure/ProcedureComponent.h"

namespace sol {

void GameEntryBase::Shutdown(ShutdownType type) {
    if ((type == ShutdownType::Restart || type == ShutdownType::Quit) && CleanImageCaches) CleanImageCaches();
    if (Base) Base->Shutdown(type);
}

void GameEntryBase::SetLanguage(Language language) {
    if (!Localization || !QXConfig) throw StateError("the localization or configuration component is not registered");
    Localization->SetLanguage(language);
    QXConfig->LoadDictionary("Default");
}

void GameEntryBase::OnEnable() {
    // The same function each time, so enabling twice leaves one handler in place.
    if (Atlases) Atlases->SetLateHandler(ReplaceAtlasHandler);
}

void GameEntryBase::OnDisable() {
    if (Atlases) Atlases->SetLateHandler(nullptr);
}

void GameEntryBase::OnDestroy() {
    IsDestroy = true;
    // The modules themselves go with the framework, which the game's entry releases next.
    if (Procedure) Procedure->Shutdown();
    if (Base) Base->Shutdown(ShutdownType::Quit);
    QXDebug::LogW0("Game entry is being destroyed.");
    GetScene().GetTimers().CancelAll();
}

}  // namespace sol

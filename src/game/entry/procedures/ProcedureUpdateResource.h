#pragma once
/// Brings the resource group "Base" up to date from the update prefix that the version check
/// set, showing the download screen while files arrive, and always goes on to the preload.
#include <vector>

#include "engine/scene/Handle.h"
#include "game/entry/UpdateResourceForm.h"
#include "game/entry/procedures/GameProcedure.h"
#include "game/shell/UpdateLengthData.h"

namespace sol {
struct ResourceUpdateStartEventArgs;
struct ResourceUpdateChangedEventArgs;
struct ResourceUpdateSuccessEventArgs;
struct ResourceUpdateFailureEventArgs;
}  // namespace sol

namespace sol::game {

class ProcedureUpdateResource : public GameProcedure {
public:
    static constexpr const char* kBaseGroup = "Base";

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureComponent& owner) override;
    void OnUpdate(ProcedureComponent& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureComponent& owner, bool isShutdown) override;

    const UpdateLengthList& Lengths() const { return m_UpdateLengthData; }
    UpdateResourceForm* Screen() const { return m_UpdateResourceForm.Get(); }

private:
    void StartUpdate();
    void Refresh(const std::optional<UpdateProgress>& progress);
    void OnStart(const void* sender, ResourceUpdateStartEventArgs& args);
    void OnChanged(const void* sender, ResourceUpdateChangedEventArgs& args);
    void OnSuccess(const void* sender, ResourceUpdateSuccessEventArgs& args);
    void OnFailure(const void* sender, ResourceUpdateFailureEventArgs& args);

    bool m_UpdateAllComplete = false;
    UpdateLengthList m_UpdateLengthData;
    Handle<UpdateResourceForm> m_UpdateResourceForm;
    /// Answers of an update started on an earlier entry are ignored.
    int mEntry = 0;
};

}  // namespace sol::game

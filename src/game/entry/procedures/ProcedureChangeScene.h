#pragma once
/// Changes the loaded scene: stops sounds, hides entities, unloads the scenes and loads the one
/// that the procedures' data "NextSceneId" names. No procedure enters it; it is kept ready.
#include "game/entry/procedures/GameProcedure.h"

namespace sol {
struct LoadSceneSuccessEventArgs;
struct LoadSceneFailureEventArgs;
}  // namespace sol

namespace sol::game {

class ProcedureChangeScene : public GameProcedure {
public:
    static constexpr int MenuSceneId = 1;

    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureComponent& owner) override;
    void OnLeave(ProcedureComponent& owner, bool isShutdown) override;
    bool ChangeToMenu() const { return m_ChangeToMenu; }
    bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

private:
    void OnLoadSceneSuccess(const void* sender, LoadSceneSuccessEventArgs& args);
    void OnLoadSceneFailure(const void* sender, LoadSceneFailureEventArgs& args);

    bool m_ChangeToMenu = false;
    bool m_IsChangeSceneComplete = false;
    int m_BackgroundMusicId = 0;
};

}  // namespace sol::game

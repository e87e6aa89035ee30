#pragma once
/// The resting state once the start-up is done. After an offline start it counts game time
/// with internet reachability and runs the version check again after 10 s of it.
#include <string>

#include "game/entry/procedures/GameProcedure.h"

namespace sol::game {

class ProcedureMain : public GameProcedure {
public:
    static constexpr float kRecheckSeconds = 10;
    /// True while a re-check started here is running.
    inline static bool FromMainProduce = false;

    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureComponent& owner) override;
    void OnUpdate(ProcedureComponent& owner, float elapseSeconds, float realElapseSeconds) override;
    float CheckUrlTime() const { return m_CheckUrlTime; }

private:
    ProcedureComponent* m_procedureOwner = nullptr;
    float m_CheckUrlTime = 0;
    /// The read-only folder last seen and the update prefix the offline path makes of it.
    std::string mReadOnlyPath, mOfflinePrefix;
};

}  // namespace sol::game

#pragma once
/// The first procedure: the built-in records, the language, the resource variant, the sound
/// settings, the default dictionary and the platform services, then the splash.
#include "game/entry/procedures/GameProcedure.h"

namespace sol::game {

class ProcedureLaunch : public GameProcedure {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureComponent& owner) override;
    void OnUpdate(ProcedureComponent& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace sol::game

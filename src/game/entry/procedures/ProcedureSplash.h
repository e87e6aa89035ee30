#pragma once
/// One frame between the launch and the version check (or the preload, when content is read
/// straight from its sources).
#include "game/entry/procedures/GameProcedure.h"

namespace sol::game {

class ProcedureSplash : public GameProcedure {
public:
    bool UseNativeDialog() const override { return true; }
    void OnUpdate(ProcedureComponent& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace sol::game

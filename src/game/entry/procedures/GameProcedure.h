#pragma once
/// The base of the game's start-up procedures: the framework's procedure with the game's one
/// property, and the start-up event that tells the loading layer how far the start has come.
/// It has a name of its own because the framework's base it derives from is ProcedureBase.
#include "game/shell/UpdateResourceEventArgs.h"
#include "services/procedure/ProcedureComponent.h"

namespace sol::game {

class GameProcedure : public ProcedureBase {
public:
    /// Whether the procedure runs before the game's own dialogs can be shown; nothing reads it.
    virtual bool UseNativeDialog() const = 0;

protected:
    /// Fires the start-up event, delivered in the next frame.
    void FireStartUp(UpdateResourceEventType type, std::function<void()> payload = {}) const;
};

}  // namespace sol::game

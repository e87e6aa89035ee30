#include "rules/commands/SolitCommands.h"
#include "base/Error.h"
#include "base/Log.h"
#include "rules/commands/CommandExecutor.h"
#include "rules/commands/CommandLinks.h"

namespace sol::rules {

void SkillCommand::execute() {
    // The base log at debug level: the rules cannot reach the framework's gated facade.
    Log::Debug(">>> SkillCommand 清除记录的执行 ");
    CommandExecutor* stack = CommandLinks::UndoStack();
    // The controller registers its stack when it is made; a wand run without one is a wiring
    // fault, which must not pass as a history that was cleared.
    if (!stack) throw StateError("SkillCommand has no undo stack to clear");
    stack->Reset();
    executed = true;
}

}  // namespace sol::rules

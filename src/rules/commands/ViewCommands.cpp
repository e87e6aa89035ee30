/*
 * Backs the view commands with their misuse checks and the test for table changes, so the header
 * needs no CommandLinks.
 */
#include "rules/commands/ViewCommands.h"

#include "base/Error.h"
#include "rules/commands/CommandLinks.h"

namespace sol::rules {

// Called before the view is touched, so a refused command changes nothing.
void GuardExecute(bool executed) {
    if (executed) throw StateError("Cant execute command already executed");
}

void GuardUnexecute(bool executed) {
    if (!executed) throw StateError("Cant undo command not executed yet");
}

bool ViewChangesAllowed() { return CommandLinks::LoadSuccess(); }

void ShakeCardCommand::Unshakeable() { throw StateError("Shake can't be unexecuted!"); }

}  // namespace sol::rules

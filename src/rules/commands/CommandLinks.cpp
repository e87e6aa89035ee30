/*
 * Keeps two process-wide plain pointers, null until registered; the recorder calls test theirs
 * before use, while UndoStack hands its pointer out as it is, so callers must expect null.
 */
#include "rules/commands/CommandLinks.h"

namespace sol::rules {

namespace {
CommandExecutor* gUndoStack = nullptr;
IMatchRecorder* gMatchRecorder = nullptr;
}  // namespace

void CommandLinks::SetUndoStack(CommandExecutor* stack) { gUndoStack = stack; }
CommandExecutor* CommandLinks::UndoStack() { return gUndoStack; }
void CommandLinks::SetMatchRecorder(IMatchRecorder* recorder) { gMatchRecorder = recorder; }
bool CommandLinks::LoadSuccess() { return gMatchRecorder ? gMatchRecorder->loadSuccess() : true; }
void CommandLinks::UndoCardInMatch() {
    if (gMatchRecorder) gMatchRecorder->UndoCardInMatch();
}

}  // namespace sol::rules

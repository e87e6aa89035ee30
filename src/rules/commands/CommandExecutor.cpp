#include "rules/commands/CommandExecutor.h"

#include "base/Error.h"
#include "rules/commands/CommandLinks.h"

namespace sol::rules {

void CommandExecutor::Execute(ICommand* command, bool canUndo) {
    command->execute();
    if (canUndo) executedCommands.push_back(command);
}

void CommandExecutor::Unexecute() {
    if (executedCommands.empty()) throw StateError("no commands found");
    // Off the stack before it runs: a command that re-enters (a finished game emptying the
    // stack) or throws must not leave the stack pointing at it.
    ICommand* command = executedCommands.back();
    executedCommands.pop_back();
    command->unexecute();
    CommandLinks::UndoCardInMatch();
}

void CommandListExecutor::ExecuteNext() {
    if (!HasNext()) throw StateError("no next command");
    // Advanced first, so that a command which resets or refills the queue while it runs, or
    // throws, is not run again.
    ICommand* command = listCommands[iterator];
    ++iterator;
    command->execute();
}

}  // namespace sol::rules

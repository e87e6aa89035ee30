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
    ICommand* command = executedCommands.back();
    command->unexecute();
    executedCommands.pop_back();
    CommandLinks::UndoCardInMatch();
}

void CommandListExecutor::ExecuteNext() {
    if (!HasNext()) throw StateError("no next command");
    listCommands[iterator]->execute();
    ++iterator;
}

}  // namespace sol::rules

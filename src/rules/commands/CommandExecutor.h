#pragma once
/// The undo stack of the game controller: a player move runs here at once, and the
/// undoable ones are kept so that undo can take them back one by one.
#include <vector>

#include "rules/commands/ICommand.h"

namespace sol::rules {

class CommandExecutor {
public:
    /// Runs the command, then keeps it when it can be undone. A command that empties the
    /// stack while it runs (a used wand) thus ends up as the only entry.
    void Execute(ICommand* command, bool canUndo);
    /// Takes the newest kept command back and tells the match recorder that its last step is
    /// void; throws StateError "no commands found" on an empty stack.
    void Unexecute();
    bool HasCommands() const { return !executedCommands.empty(); }
    /// Empties the stack without running anything.
    void Reset() { executedCommands.clear(); }
    std::size_t Count() const { return executedCommands.size(); }

private:
    std::vector<ICommand*> executedCommands;  // oldest first; the pools own the commands
};

/// The queue of the timed player: commands in the order added, played ones kept until Reset.
class CommandListExecutor {
public:
    void Add(ICommand* command) { listCommands.push_back(command); }
    bool HasNext() const { return iterator < static_cast<int>(listCommands.size()); }
    /// Runs the next command; throws StateError "no next command" when none is left.
    void ExecuteNext();
    void Reset() {
        listCommands.clear();
        iterator = 0;
    }

private:
    int iterator = 0;
    std::vector<ICommand*> listCommands;
};

}  // namespace sol::rules

#pragma once
/// An undoable step: it performs one change (execute) and takes it back (unexecute). Every
/// command comes from the command pools and is re-initialised there with ReSet; nothing
/// else makes or frees one.
#include <string>

// Model and view commands share the rules' namespace: namespaces follow the layers, not the
// two sides of a command pair.
namespace sol::rules {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void execute() = 0;
    virtual void unexecute() = 0;
    /// Clears the executed flag and does nothing else.
    virtual void release() = 0;
    virtual bool isExecuted() const = 0;
    /// The class name exactly as the class is named; also the class's key in the pools.
    virtual std::string toNameString() const = 0;
};

/// The executed flag every command keeps; release and isExecuted behave alike in all.
class CommandBase : public ICommand {
public:
    void release() override { executed = false; }
    bool isExecuted() const override { return executed; }

protected:
    bool executed = false;
};

/// Two commands run as one, forward in order and backward in reverse; pairs nest, so a tree
/// of pairs runs its leaves depth first from left to right and backward in reverse.
class CommandsPair : public CommandBase {
public:
    CommandsPair(ICommand* first, ICommand* second) { ReSet(first, second); }
    void ReSet(ICommand* first, ICommand* second) {
        command1 = first;
        command2 = second;
        executed = false;
    }
    void execute() override {
        command1->execute();
        if (command2) command2->execute();
        executed = true;
    }
    void unexecute() override {
        if (command2) command2->unexecute();
        command1->unexecute();
        executed = false;
    }
    std::string toNameString() const override { return "CommandsPair"; }

private:
    ICommand* command1 = nullptr;  // always present; owned by the pools
    ICommand* command2 = nullptr;  // may be absent
};

}  // namespace sol::rules

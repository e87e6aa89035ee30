#pragma once
/// What the commands reach of the game beyond their two contexts: the controller's undo
/// stack, which a used wand empties, and the match recorder, which says whether the model
/// and the view may be changed (not while a saved match is being restored) and forgets the
/// last recorded step after an undo. Both are registered by the game; with none registered
/// changes are allowed and nothing is recorded.

namespace sol::rules {

class CommandExecutor;

class IMatchRecorder {
public:
    virtual ~IMatchRecorder() = default;
    /// False while a saved match is being restored.
    virtual bool loadSuccess() const = 0;
    /// Drops the last recorded user step, when there is one.
    virtual void UndoCardInMatch() = 0;
};

namespace CommandLinks {

/// The controller's undo stack; the registrant keeps it alive while registered.
void SetUndoStack(CommandExecutor* stack);
CommandExecutor* UndoStack();
/// The match recorder; the registrant keeps it alive while registered.
void SetMatchRecorder(IMatchRecorder* recorder);
bool LoadSuccess();
void UndoCardInMatch();

}  // namespace CommandLinks
}  // namespace sol::rules

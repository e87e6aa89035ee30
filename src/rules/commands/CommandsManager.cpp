/*
 * Drives one shared queue by frame number: ExecuteList fills it, OnUpdate lets a step through when
 * the number divides by ten, and UpdateNow runs one command or, once the queue is dry, reports the
 * end. A mark set after each command tells a list that has just finished from an idle player.
 */
#include "rules/commands/CommandsManager.h"

namespace sol::rules {

CommandsManager& CommandsManager::Instance() {
    static CommandsManager instance;
    return instance;
}

void CommandsManager::ExecuteList(const std::vector<ICommand*>& listToExecute, std::function<void()> onExecuted,
                                  std::function<void()> onListExecuted) {
    onCommandExecuted = std::move(onExecuted);
    onCommandsListExecuted = std::move(onListExecuted);
    for (ICommand* command : listToExecute)
        executor.Add(command);
    pause = false;
}

void CommandsManager::OnUpdate() {
    const std::int64_t frame = mFrameCount ? mFrameCount() : mOwnFrames++;
    if (frame % kFramesPerStep == 0) UpdateNow();
}

void CommandsManager::UpdateNow() {
    if (pause) return;
    if (executor.HasNext()) {
        // Kept before the command runs: it may reset the player and queue a new list.
        const std::function<void()> executed = onCommandExecuted;
        executor.ExecuteNext();
        if (executed) executed();
        is_hints_anim = true;
    } else if (is_hints_anim) {
        // Cleared before the callback, so that an ending which steps the player again is not
        // reported twice.
        is_hints_anim = false;
        const std::function<void()> ended = onCommandsListExecuted;
        if (ended) ended();
    }
}

void CommandsManager::Reset() {
    executor.Reset();
    onCommandExecuted = nullptr;
    onCommandsListExecuted = nullptr;
}

}  // namespace sol::rules

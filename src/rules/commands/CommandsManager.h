#pragma once
/// The process-wide player of timed command lists (hint flights, the wand sequences): one
/// queued command runs every tenth frame, and the end of the list is reported one step after
/// its last command.
#include <cstdint>
#include <functional>
#include <vector>

#include "rules/commands/CommandExecutor.h"

namespace sol::rules {

class CommandsManager {
public:
    /// Steps run on frames whose number is a multiple of this.
    static constexpr std::int64_t kFramesPerStep = 10;

    /// Made on first use and kept for the run; a plain static, since the rules stand below the
    /// framework and its singleton base.
    static CommandsManager& Instance();

    /// The engine's global frame count. Until one is given, the manager counts its own
    /// OnUpdate calls from frame 0.
    void SetFrameCounter(std::function<std::int64_t()> frameCount) { mFrameCount = std::move(frameCount); }

    /// Queues the commands behind whatever the queue still holds, keeps the two callbacks in
    /// place of earlier ones, and unpauses.
    void ExecuteList(const std::vector<ICommand*>& listToExecute, std::function<void()> onCommandExecuted,
                     std::function<void()> onListExecuted);
    /// Called once per frame by the game screen.
    void OnUpdate();
    /// One step at once, whatever the frame (the match recorder's replay).
    void UpdateNow();
    void Pause() { pause = true; }
    void Continue() { pause = false; }
    /// Empties the queue and drops both callbacks; the pause and the playing mark stay.
    void Reset();

    bool IsPaused() const { return pause; }

private:
    CommandsManager() = default;

    CommandListExecutor executor;
    std::function<void()> onCommandExecuted;
    std::function<void()> onCommandsListExecuted;
    bool pause = false;
    bool is_hints_anim = false;
    std::function<std::int64_t()> mFrameCount;
    std::int64_t mOwnFrames = 0;
};

}  // namespace sol::rules

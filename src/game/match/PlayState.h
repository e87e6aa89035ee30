#pragma once
/// The state of the running game, which gates what the table view, the game screen and the
/// controller may do.
namespace sol::game {

enum class PlayState {
    Start = 1,    // dealt and playable
    Pause = 2,    // the wand offer is open over a running game
    Fail = 3,     // declared only: a missed limit is the controller's isConditionFail
    Success = 4,  // the automatic completion runs
    End = 5,      // dealing, restarting, won, or leaving the table
    Exit = 6,     // no deal since the process started
};

}  // namespace sol::game

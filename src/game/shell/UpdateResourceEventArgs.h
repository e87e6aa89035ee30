#pragma once
/// The start-up event: how far the start-up has come, told to the loading layer by the
/// procedures, the home screen and the game screen. Delivered in the frame after it is fired.
#include <functional>
#include <memory>

#include "services/event/EventArgsOf.h"

namespace sol::game {

enum class UpdateResourceEventType {
    UpdateBuildInfo = 0,
    UpdateResourceFile = 1,
    CheckResourceFile = 2,
    UpdateResource = 3,
    LoadResource = 4,
    CloseForm = 5,
    ShowVideo = 6,
    BackLogin = 7,
    LoadResourceFinish = 8,  ///< payload: an optional action run when the bar is full
    CloseLoading = 9,
};

/// Its event id is the number handed to the type on its first use: unique, as a hash of the
/// type's name need not be.
struct UpdateResourceEventArgs : EventArgsOf<UpdateResourceEventArgs> {
    UpdateResourceEventType EventType = UpdateResourceEventType::UpdateBuildInfo;
    /// Typed as the one payload anything reads, the action of LoadResourceFinish.
    std::function<void()> UserData;
    void Clear() override {}  // the next Create overwrites both members
    static std::unique_ptr<UpdateResourceEventArgs> Create(UpdateResourceEventType type,
                                                           std::function<void()> userData = {}) {
        auto args = EventArgsOf<UpdateResourceEventArgs>::Create();
        args->EventType = type;
        args->UserData = std::move(userData);
        return args;
    }
};

}  // namespace sol::game

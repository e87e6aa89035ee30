#pragma once
/// The event of a login flow: its kind and an optional payload. The desktop game has no login
/// flow, so nothing fires it yet; it is delivered like the start-up event when something does.
#include <memory>

#include "base/Value.h"
#include "services/event/EventArgsOf.h"

namespace sol::game {

enum class LoginEventType {
    InitResourceEnd = 0,
    LoginIn = 1,
    LoginOut = 2,
    InitGameEnd = 3,
    ReLogin = 4,
    ChooseArea = 5,
    EntryGameEnd = 6,
    HideLoading = 7,
    ThirdPartyLogin = 8,
    LoginSuc = 9,
    LoginGetAllData = 10,
    Reconnected = 11,
    ChangeAccount = 12,
    ChangeAccountSuccess = 13,
    ShowHome = 14,
};

struct LoginEventArgs : EventArgsOf<LoginEventArgs> {
    LoginEventType EventType = LoginEventType::InitResourceEnd;
    Value UserData;
    void Clear() override {}  // the next Create overwrites both members
    static std::unique_ptr<LoginEventArgs> Create(LoginEventType type, Value userData = {}) {
        auto args = EventArgsOf<LoginEventArgs>::Create();
        args->EventType = type;
        args->UserData = std::move(userData);
        return args;
    }
};

}  // namespace sol::game

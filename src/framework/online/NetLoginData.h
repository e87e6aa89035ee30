#pragma once
/// The login result that the platform side sends back, and that the desktop bridge makes from
/// the device id. Members are wire names.
#include <string>
#include <tuple>

#include "base/Record.h"
#include "framework/platform/PlatformTypes.h"

namespace sol {

struct NetLoginData {
    CallBackStatus mState = CallBackStatus{};
    std::string openid;
    std::string name;
    std::string iconurl;
    std::string mNickName;
    std::string mUid;
    int mType = 0;

    NetLoginData() = default;
    NetLoginData(std::string openId, std::string nickName) : openid(std::move(openId)), name(std::move(nickName)) {}

    const std::string& OpenId() const { return openid; }
    const std::string& NickName() const { return name; }
    const std::string& Icon() const { return iconurl; }
    const std::string& PlayerName() const { return mNickName; }
    const std::string& PlayerId() const { return mUid; }
    int Type() const { return mType; }
    /// These records have no row id of their own.
    int Id() const { return 0; }

    static constexpr auto Fields() {
        return std::tuple{Field{"mState", &NetLoginData::mState},       Field{"openid", &NetLoginData::openid},
                          Field{"name", &NetLoginData::name},           Field{"iconurl", &NetLoginData::iconurl},
                          Field{"mNickName", &NetLoginData::mNickName}, Field{"mUid", &NetLoginData::mUid},
                          Field{"mType", &NetLoginData::mType}};
    }
};

}  // namespace sol

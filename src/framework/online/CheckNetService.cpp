#include "framework/online/CheckNetService.h"

#include <algorithm>

#include "base/Log.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/online/CommandService.h"

namespace sol {
namespace {

// Probes of one site before the next one is tried.
constexpr int ProbesPerSite = 3;

std::vector<std::string> WithoutEmpty(std::vector<std::string> urls) {
    urls.erase(std::remove(urls.begin(), urls.end(), std::string()), urls.end());
    return urls;
}

}  // namespace

CheckNetService::CheckNetService(CommandService& commands, std::vector<std::string> checkUrls)
    : CheckUrls(WithoutEmpty(std::move(checkUrls))), mCommands(commands) {}

void CheckNetService::StartDoCheckNet(std::function<void(bool)> callBack) {
    if (mDoChecking) return;
    Log::Info("The system starts checking the network status");
    if (CheckUrls.empty()) {
        // Nothing to probe: the check cannot contradict the device.
        if (callBack) callBack(true);
        return;
    }
    mDoChecking = true;
    mCallBack = std::move(callBack);
    mCheckCount = 0;
    if (mUrlIndex >= static_cast<int>(CheckUrls.size())) mUrlIndex = 0;
    Probe();
}

std::vector<std::string> CheckNetService::ConfiguredUrls(const QXConfigComponent& config) {
    return WithoutEmpty({config.CustomStr("CheckNetUrl1"), config.CustomStr("CheckNetUrl2")});
}

void CheckNetService::StopCheckNet() {
    mCallBack = nullptr;
    mDoChecking = false;
    mCheckCount = 0;
}

void CheckNetService::Probe() {
    // An outside address gets no envelope, so the probe names no channel.
    auto request = std::make_shared<NetData>(
        "CheckConnectService", std::nullopt,
        [this, alive = std::weak_ptr<bool>(mAlive)](CallBackStatus status, NetData&) {
            if (alive.lock()) OnResult(status == CallBackStatus::CALL_SUCCESS);
        },
        false, true, true, "", mCommands.Now());
    request->UrlStr = CheckUrls[static_cast<std::size_t>(mUrlIndex)];
    request->ThirdPartyUrl = true;
    mCommands.AddExecuteCommand(std::move(request));
}

void CheckNetService::OnResult(bool success) {
    // A probe sent before a stop still takes these steps; with no callback stored, nobody hears.
    if (success) {
        Log::Info("Checking the network connection succeeded!");
        End(true);
        return;
    }
    Log::Info("Failed to check the network connection!");
    if (++mCheckCount < ProbesPerSite) {
        Probe();
        return;
    }
    Log::Info("After three consecutive failures, switch the URL check");
    ++mUrlIndex;
    if (mUrlIndex < static_cast<int>(CheckUrls.size())) {
        mCheckCount = 0;
        Probe();
        return;
    }
    End(false);
}

void CheckNetService::End(bool reachable) {
    // The check is over before its callback hears the result, so the callback may start the next.
    auto callBack = std::move(mCallBack);
    mCallBack = nullptr;
    mDoChecking = false;
    mCheckCount = 0;
    mUrlIndex = 0;
    if (callBack) callBack(reachable);
}

}  // namespace sol

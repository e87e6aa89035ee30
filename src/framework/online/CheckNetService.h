#pragma once
/// Tells whether the device can reach the internet by fetching the home page of a public web
/// site, trying the next site when one does not answer three times. The probes travel as
/// protocol requests to an outside address, so the command service answers them and fails
/// them by its time-out. The addresses are settings; with none configured no probe is sent
/// and the device's own report stands. There is one, made by the game's platform component
/// with the command service it sends through, and it lives as long as the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sol {

class CommandService;
class QXConfigComponent;

class CheckNetService {
public:
    CheckNetService(CommandService& commands, std::vector<std::string> checkUrls);

    /// Starts a check unless one is running; the callback later hears whether the internet
    /// is reachable.
    void StartDoCheckNet(std::function<void(bool)> callBack);
    /// Forgets the callback and ends the running check; a probe already sent is not withdrawn.
    void StopCheckNet();
    /// The probe addresses of the start configuration: the custom texts "CheckNetUrl1" and
    /// "CheckNetUrl2", which ship empty.
    static std::vector<std::string> ConfiguredUrls(const QXConfigComponent& config);

    bool IsChecking() const { return mDoChecking; }
    int UrlIndex() const { return mUrlIndex; }
    const std::vector<std::string> CheckUrls;

private:
    void Probe();
    void OnResult(bool success);
    void End(bool reachable);

    CommandService& mCommands;
    /// Expires with the service, so that a probe answered after it went is dropped; a stopped
    /// check's probes still run their course.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    int mCheckCount = 0;
    std::function<void(bool)> mCallBack;
    bool mDoChecking = false;
    int mUrlIndex = 0;
};

}  // namespace sol

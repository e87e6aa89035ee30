#pragma once
// The game started from its start scene on the real frame loop, with the built content, a
// fresh data folder and the outside world in the test's hands.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/entry/GameHost.h"
#include "support/Driver.h"

namespace sol {
class Object;
}
namespace sol::game {
class LoadingLayer;
}

namespace sol::game::test {

struct StartOptions {
    /// Laid over the start scene, as --config would be.
    std::optional<std::string> config;
    Language device = Language::English;
    HostPlatform platform = HostPlatform::Other;
    /// A data folder to reuse (a second start); empty makes a fresh one.
    std::filesystem::path data;
    /// A content folder in place of the built one (a damaged copy).
    std::string content;
    /// Whether this start gets as far as the preload, which reports missing screen templates.
    bool preloads = true;
};

inline StartOptions Options(std::optional<std::string> config, std::filesystem::path data = {},
                            Language device = Language::English) {
    StartOptions options;
    options.config = std::move(config);
    options.data = std::move(data);
    options.device = device;
    return options;
}

class Start {
public:
    explicit Start(StartOptions options = {});
    ~Start();

    sol::test::Driver& Drive() { return *mDriver; }
    /// Steps the clock for that many seconds, letting real time pass too, so that loopback
    /// answers (which take real time) keep pace with the stepped clock.
    void Run(float seconds);
    /// Steps like Run until the condition holds; false after maxSeconds.
    bool Until(const std::function<bool()>& condition, float maxSeconds = 30);
    /// Steps until the home screen has been asked for; false after maxSeconds.
    bool RunToHome(float maxSeconds = 30);
    bool HomeRequested() const;
    /// The loading layer, while it exists.
    LoadingLayer* Loading() const;
    bool LoadingShown() const;
    /// A start-up confirm dialog on screen, if any.
    Object* Dialog() const;
    /// The card views the pool holds.
    int PooledCards() const;
    const std::filesystem::path& Data() const { return mData; }

    bool reachable = true;
    std::vector<std::vector<std::string>> opened;
    /// Forms asked for, by asset name, whether or not they could be built.
    std::vector<std::string> formsRequested;

private:
    std::filesystem::path mData;
    bool mOwnData = false;
    std::unique_ptr<sol::test::Driver> mDriver;
};

/// The built content's folder.
std::string BuiltContent();
/// A copy of the built content that a test may damage; removed by the caller.
std::filesystem::path CopyOfContent();
/// A fresh folder below the temporary folder.
std::filesystem::path FreshFolder(const std::string& stem);

}  // namespace sol::game::test

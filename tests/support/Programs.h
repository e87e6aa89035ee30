#pragma once
// The real program started as a player starts it, from the test: its own environment, its
// output kept in a file, ended only by the test and only by its process id.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sol::test {

struct Launch {
    std::vector<std::string> args;
    /// Extra environment entries, NAME=VALUE.
    std::vector<std::string> env;
    /// Where stdout and stderr go; empty leaves them to the test's own.
    std::filesystem::path output;
    /// The folder it runs in; empty keeps the test's.
    std::filesystem::path folder;
    /// Runs it as the unprivileged user when the test runs as root, so that file modes bind.
    bool unprivileged = false;
};

/// Starts it; its process id.
pid_t Spawn(const Launch& launch);
/// Whether the process has ended (collected then); its exit status in *status when it has.
bool Ended(pid_t pid, int* status = nullptr);
/// Sends the signal and collects the process; its exit status, or -1 when a signal ended it.
int Stop(pid_t pid, int signal);
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);
std::string ReadAll(const std::filesystem::path& file);
bool OnPath(const std::string& program);

/// The game headless: the offscreen video driver and no sound device.
std::vector<std::string> HeadlessEnv();

/// An X server of the test's own on a free display, ended with the object.
class XServer {
public:
    explicit XServer(const std::string& screen = "720x1280x24");
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool Up() const { return mUp; }
    /// ":NN".
    const std::string& Name() const { return mName; }

private:
    pid_t mPid = -1;
    std::string mName;
    bool mUp = false;
};

}  // namespace sol::test

#pragma once
// A mail server on loopback for the tests that send the feedback mail: the test's own
// certificate, STARTTLS before the login, one log line per login and per mail. The game sends
// on the submission port, so tests of different programs share that port: a server that finds
// it taken waits its turn.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace sol::test {

class LoopbackMail {
public:
    /// Starts the server script in the folder (made already), which keeps its certificate,
    /// key and log; gives up after about a minute.
    LoopbackMail(const std::filesystem::path& script, const std::filesystem::path& folder, int port = 587);
    ~LoopbackMail();
    LoopbackMail(const LoopbackMail&) = delete;
    LoopbackMail& operator=(const LoopbackMail&) = delete;

    bool Ready() const { return mReady; }
    std::filesystem::path Certificate() const { return mFolder / "cert.pem"; }
    /// What the server has written down so far.
    std::string Lines() const;

private:
    std::filesystem::path mFolder;
    pid_t mPid = 0;
    bool mReady = false;
};

}  // namespace sol::test

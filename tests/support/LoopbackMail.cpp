/*
 * Makes a one-day certificate with openssl, starts the Python server script as a child process and
 * learns from its log when it is up. If any of this fails the object still exists, but does not
 * report ready.
 */
#include "support/LoopbackMail.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "base/File.h"

extern char** environ;

namespace sol::test {

LoopbackMail::LoopbackMail(const std::filesystem::path& script, const std::filesystem::path& folder, int port)
    : mFolder(folder) {
    const std::string key = (folder / "key.pem").string();
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout '" +
        key + "' -out '" + Certificate().string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return;
    const std::string log = (folder / "log.txt").string();
    // Each failed attempt is followed by a second's pause, which gives another program time to
    // release the port.
    for (int attempt = 0; attempt < 60 && !mReady; ++attempt) {
        std::vector<std::string> args = {
            "/usr/bin/python3", script.string(), Certificate().string(), key, std::to_string(port), log};
        // The pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the list ends with a null.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&mPid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
        // Allows the server 500 * 10 ms, about 5 s, to write that it is ready.
        for (int i = 0; i < 500 && !mReady; ++i) {
            mReady = Lines().find("ready") != std::string::npos;
            // A server that could not take the port has ended.
            if (!mReady && waitpid(mPid, nullptr, WNOHANG) == mPid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!mReady) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

LoopbackMail::~LoopbackMail() {
    if (!mReady) return;
    kill(mPid, SIGTERM);
    // Waits for the end, so that no zombie is left and the port is free for the next test.
    waitpid(mPid, nullptr, 0);
}

std::string LoopbackMail::Lines() const { return File::TryRead((mFolder / "log.txt").string()).value_or(""); }

}  // namespace sol::test

#include "support/Programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace sol::test {
namespace {
/// The conventional unprivileged user and group.
constexpr uid_t kNobody = 65534;
}  // namespace

pid_t Spawn(const Launch& launch) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child, in a process group of its own so that a signal for the test stays the test's.
    setpgid(0, 0);
    for (const std::string& entry : launch.env)
        putenv(const_cast<char*>(entry.c_str()));
    if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(126);
    if (!launch.output.empty()) {
        const int fd = open(launch.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
    }
    if (launch.unprivileged && geteuid() == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    }
    std::vector<char*> argv;
    for (const std::string& a : launch.args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

bool Ended(pid_t pid, int* status) {
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) != pid) return false;
    if (status) *status = s;
    return true;
}

int Stop(pid_t pid, int signal) {
    if (pid <= 0) return -1;
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Under the sanitizers the GL driver, unloaded before the exit, leaves allocations the leak
// checker cannot name, so a spawned game leaves leaks to the tests that run it in process;
// memory errors still end it.
std::vector<std::string> HeadlessEnv() {
    return {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"};
}

XServer::XServer(const std::string& screen) {
    int display = 120 + getpid() % 60;
    for (int tries = 0; tries < 60 && (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
                                       fs::exists("/tmp/.X" + std::to_string(display) + "-lock"));
         ++tries)
        display = 120 + (display - 120 + 1) % 60;
    mName = ":" + std::to_string(display);
    Launch server;
    server.args = {"Xvfb", mName, "-screen", "0", screen, "-nolisten", "tcp"};
    server.output = "/dev/null";
    mPid = Spawn(server);
    mUp = WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 10s);
}

XServer::~XServer() { Stop(mPid, SIGTERM); }

}  // namespace sol::test

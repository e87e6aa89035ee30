// The test scene in a real window: an X server of our own (Xvfb), the window program run
// inside it, a click by xdotool, and a SIGTERM for an orderly quit. The window program reports
// through a file; only the processes started here are ended, by their ids. Xvfb and xdotool
// are among the packages the project installs, so their absence fails the test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace sol::test {
namespace {

constexpr const char* kTitle = "engine test scene";

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// Starts a program with extra environment entries; its process id.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& entry : env)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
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
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Ends a process of ours and collects it; its exit status, or -1 when it did not exit.
int Stop(pid_t pid, int signal) {
    if (pid <= 0) return -1;
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RealWindow, XdotoolClicksTheButtonAndSigtermQuitsInOrder) {
    ASSERT_TRUE(OnPath("Xvfb") && OnPath("xdotool")) << "Xvfb and xdotool come from tools/setup/packages.txt";
    int display = 90;
    while (display < 200 && (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
                             fs::exists("/tmp/.X" + std::to_string(display) + "-lock")))
        ++display;
    const std::string name = ":" + std::to_string(display);
    const pid_t server = Spawn({"Xvfb", name, "-screen", "0", "800x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 10s))
        << "Xvfb did not come up on " << name;

    const fs::path out = fs::path(testing::TempDir()) / ("real-window-" + std::to_string(getpid()) + ".txt");
    fs::remove(out);
    const pid_t child = Spawn({SOLITAIRE_TEST_WINDOW, out.string()}, {"DISPLAY=" + name, "SDL_VIDEODRIVER=x11"});
    const bool ready = WaitFor([&] { return ReadAll(out).find("ready") != std::string::npos; }, 30s);
    int x = 0, y = 0;
    if (ready) std::istringstream(ReadAll(out).substr(ReadAll(out).find("ready") + 5)) >> x >> y;
    const std::string click = "DISPLAY=" + name + " xdotool search --sync --name '" + kTitle +
                              "' mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    const bool clickedOk = ready && std::system(click.c_str()) == 0;
    const bool clicked = clickedOk && WaitFor([&] { return ReadAll(out).find("clicked") != std::string::npos; }, 10s);
    const int childExit = Stop(child, SIGTERM);
    Stop(server, SIGTERM);

    EXPECT_TRUE(ready) << "the child never showed the scene: " << ReadAll(out);
    EXPECT_TRUE(clickedOk) << click;
    EXPECT_TRUE(clicked) << "the button did not fire: " << ReadAll(out);
    EXPECT_NE(ReadAll(out).find("quit 1"), std::string::npos) << "SIGTERM is an orderly quit: " << ReadAll(out);
    EXPECT_EQ(childExit, 0);
}

}  // namespace
}  // namespace sol::test

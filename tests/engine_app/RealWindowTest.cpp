// The test scene in a real window: an X server of our own (Xvfb), the test program run again
// inside it as the child below, a click by xdotool, and a SIGTERM for an orderly quit. The
// child reports through a file; only the processes started here are ended, by their ids.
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

#include "TestContent.h"
#include "engine/app/App.h"
#include "engine/host/Window.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace sol::test {
namespace {

constexpr const char* kOutEnv = "SOL_REAL_WINDOW_OUT";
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
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup/packages.txt)";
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
    const pid_t child = Spawn(
        {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=RealWindow.DISABLED_ChildShowsTheScene"},
        {"DISPLAY=" + name, "SDL_VIDEODRIVER=x11", std::string(kOutEnv) + "=" + out.string()});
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

/// Counts the quit step, for the orderly-quit check.
class QuitProbe : public Component {
public:
    int quits = 0;

protected:
    void OnQuit() override { ++quits; }
};

// Runs only as the child of the test above, in the real window.
TEST(RealWindow, DISABLED_ChildShowsTheScene) {
    const char* outName = std::getenv(kOutEnv);
    if (!outName) GTEST_SKIP() << "runs only inside the real-window test";
    RegisterTestSceneComponents();
    AppOptions options;
    options.title = kTitle;
    options.windowSize = PixelSize{405, 720};
    options.contentFolder = TestContent();
    App app(options);
    Object& scene = app.Open("test_scene");
    auto& probe = scene.Need<SceneProbe>();
    auto& quit = scene.Add<QuitProbe>();
    std::ofstream out(outName);
    auto say = [&](const std::string& line) { out << line << std::endl; };

    bool announced = false, reported = false;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (app.RunFrame() && std::chrono::steady_clock::now() < end) {
        if (!announced && app.FramesDrawn() > 2) {
            // The button's centre in window points, from the top-left corner as X counts.
            const auto corners = scene.At("Go").Rect()->WorldCorners();
            const Vec2 pixels = app.CanvasToScreen((corners[0].XY() + corners[2].XY()) * 0.5f);
            const PixelSize drawable = app.GetWindow().DrawableSize(), points = app.GetWindow().Size();
            const float density = static_cast<float>(drawable.width) / points.width;
            say("ready " + std::to_string(static_cast<int>(pixels.x / density)) + " " +
                std::to_string(static_cast<int>((drawable.height - pixels.y) / density)));
            announced = true;
        }
        if (!reported && probe.goes > 0) {
            say("clicked");
            reported = true;
        }
        std::this_thread::sleep_for(5ms);
    }
    say("quit " + std::to_string(quit.quits));
}

}  // namespace
}  // namespace sol::test

// The test scene in a real window: an X server of our own (Xvfb), the window program run
// inside it, a click by xdotool, and a SIGTERM for an orderly quit. The window program reports
// through a file; only the processes started here are ended, by their ids. Xvfb and xdotool
// are among the packages the project installs, so their absence fails the test.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/Programs.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace sol::test {
namespace {

constexpr const char* kTitle = "engine test scene";

TEST(RealWindow, XdotoolClicksTheButtonAndSigtermQuitsInOrder) {
    ASSERT_TRUE(OnPath("Xvfb") && OnPath("xdotool")) << "Xvfb and xdotool come from tools/setup/packages.txt";
    XServer server("800x1024x24");
    ASSERT_TRUE(server.Up()) << "Xvfb did not come up on " << server.Name();
    const std::string& name = server.Name();

    const fs::path out = fs::path(testing::TempDir()) / ("real-window-" + std::to_string(getpid()) + ".txt");
    fs::remove(out);
    Launch window;
    window.args = {SOLITAIRE_TEST_WINDOW, out.string()};
    window.env = {"DISPLAY=" + name, "SDL_VIDEODRIVER=x11"};
    const pid_t child = Spawn(window);
    const bool ready = WaitFor([&] { return ReadAll(out).find("ready") != std::string::npos; }, 30s);
    int x = 0, y = 0;
    if (ready) std::istringstream(ReadAll(out).substr(ReadAll(out).find("ready") + 5)) >> x >> y;
    const std::string click = "DISPLAY=" + name + " xdotool search --sync --name '" + kTitle +
                              "' mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    const bool clickedOk = ready && std::system(click.c_str()) == 0;
    const bool clicked = clickedOk && WaitFor([&] { return ReadAll(out).find("clicked") != std::string::npos; }, 10s);
    const int childExit = Stop(child, SIGTERM);

    EXPECT_TRUE(ready) << "the child never showed the scene: " << ReadAll(out);
    EXPECT_TRUE(clickedOk) << click;
    EXPECT_TRUE(clicked) << "the button did not fire: " << ReadAll(out);
    EXPECT_NE(ReadAll(out).find("quit 1"), std::string::npos) << "SIGTERM is an orderly quit: " << ReadAll(out);
    EXPECT_EQ(childExit, 0);
}

}  // namespace
}  // namespace sol::test

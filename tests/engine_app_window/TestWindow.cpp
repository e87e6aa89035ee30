// Shows the engine test scene in a window on whatever display it is given and reports to the
// file named by its one argument: "ready X Y" with the button's centre in window points once
// the scene is drawn, "clicked" when the button fires, and "quit N" with the number of quit
// steps the scene heard when the loop ends.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "TestContent.h"
#include "engine/app/App.h"
#include "engine/host/Window.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "support/TestProcess.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kTitle = "engine test scene";
constexpr auto kLongestRun = 60s;

/// Counts the quit step, for the orderly-quit check.
class QuitProbe : public sol::Component {
public:
    int quits = 0;

protected:
    void OnQuit() override { ++quits; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_test_window REPORT-FILE\n");
        return 2;
    }
    sol::test::PrepareTestProcess();
    sol::test::RegisterTestSceneComponents();
    sol::AppOptions options;
    options.title = kTitle;
    options.windowSize = sol::PixelSize{405, 720};
    options.contentFolder = sol::test::TestContent();
    sol::App app(options);
    sol::Object& scene = app.Open("test_scene");
    auto& probe = scene.Need<sol::test::SceneProbe>();
    auto& quit = scene.Add<QuitProbe>();
    std::ofstream out(argv[1]);
    auto say = [&](const std::string& line) { out << line << std::endl; };

    bool announced = false, reported = false;
    const auto end = std::chrono::steady_clock::now() + kLongestRun;
    while (app.RunFrame() && std::chrono::steady_clock::now() < end) {
        if (!announced && app.FramesDrawn() > 2) {
            // The button's centre in window points, from the top-left corner as X counts.
            const auto corners = scene.At("Go").Rect()->WorldCorners();
            const sol::Vec2 pixels = app.CanvasToScreen((corners[0].XY() + corners[2].XY()) * 0.5f);
            const sol::PixelSize drawable = app.GetWindow().DrawableSize(), points = app.GetWindow().Size();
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
    return 0;
}

#include "game/entry/GameStart.h"

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "engine/app/App.h"
#include "engine/host/DeviceFacts.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "framework/ui/UIUtils.h"
#include "framework/widgets/DynamicSetResolution.h"
#include "framework/widgets/ScreenShot.h"
#include "game/entry/GameEntry.h"
#include "game/entry/Register.h"

namespace sol::game {

void StartGame(App& app, GameStart start) {
    const std::string sceneFile = (start.Content / StartScene::kFileName).string();
    auto sceneText = File::TryRead(sceneFile);
    if (!sceneText) throw IoError("the start scene " + sceneFile + " is missing (./run builds it)");
    GameHost host = std::move(start.World);
    try {
        host.Scene =
            StartScene::Read(*sceneText, start.Config ? std::optional<std::string_view>(*start.Config) : std::nullopt);
        host.Scene.Check(start.Content.string());
    } catch (const ParseError& e) {
        // Told apart from the other failures of the start: the player's file is at fault.
        throw StartConfigError(e.what());
    }
    host.Layouts = &app.Layouts();
    host.Atlases = &app.Atlases();
    host.DataFolder = start.Data.string();
    host.ContentFolder = start.Content.string();
    if (!host.Quit) host.Quit = [&app] { app.Quit(); };
    if (!host.TurnScreen)
        host.TurnScreen = [&app](bool landscape) {
            app.GetWindow().SetOrientation(landscape ? Orientation::Landscape : Orientation::Portrait);
        };
    GameEntry::SetHost(std::move(host));
    RegisterGameComponents();
    // Screen captures read the frame the game has just drawn.
    UIUtils::SetFrameReader([&app](PixelRect rect) { return app.GetRenderer().CaptureFrame(rect); });
    UIUtils::SetAfterDraw([&app](std::function<void()> work) { app.AfterDraw(std::move(work)); });
    // The one camera sees the canvas the game shows, so a camera's capture draws that canvas.
    UIUtils::SetCameraRenderer([&app](Object&, PixelSize size) { return app.DrawView(size); });
    // A layout's screen shot writes the whole frame, once the pass has drawn what changed in
    // the tick of the shot; a relative path lies in the data folder, the one folder the game
    // writes in.
    ScreenShot::SetCapture([&app, folder = start.Data](const std::string& file, int superSize) {
        app.AfterDraw([&app, folder, file, superSize] {
            try {
                Log::Info("screen shot: " +
                          ScreenShot::WriteFrame(app.GetRenderer().CaptureFrame(), file, superSize, folder).string());
            } catch (const Error& e) {
                Log::Warning(std::string("screen shot not written: ") + e.what());
            }
        });
    });
    // A layout that lowers the resolution on a small-memory device reads this machine's memory
    // and sets the window's drawing size.
    DynamicSetResolution::SetDevice({[] { return DeviceFacts::Read().memoryMegabytes; },
                                     [&app] { return app.GetWindow().DrawableSize(); },
                                     [&app](int width, int height) {
                                         app.GetWindow().Resize({width, height});
                                     }});
    app.Open(GameStart::kStartLayout);
    if (!GameEntry::StartError().empty()) throw StateError(GameEntry::StartError());
}

std::optional<PixelSize> ParseWindowSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits) -> int {
        if (digits.empty() || digits.size() > 5) return 0;
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return 0;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const PixelSize size{number(text.substr(0, x)), number(text.substr(x + 1))};
    if (size.Empty()) return std::nullopt;
    return size;
}

std::filesystem::path ProgramContentFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path programs = error ? fs::current_path() : self.parent_path();
    const fs::path installed = programs / ".." / "share" / "solitaire" / "content";
    if (fs::is_directory(installed)) return installed.lexically_normal();
    return (programs / ".." / "content").lexically_normal();
}

}  // namespace sol::game

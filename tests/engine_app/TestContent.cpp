/*
 * Builds the folder the test scene is loaded from and supplies the scene's probe component. The
 * first call for the folder copies the committed content, paints the atlas page and has ffmpeg
 * make the video; later calls return the same path. The probe has to be registered before the
 * scene is opened, and its start sets the mover going.
 */
#include "TestContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/render/Pixels.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"

namespace fs = std::filesystem;

namespace sol::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

/// The atlas page: a rounded frame with a thick rim (for slicing), a white square and a soft dot.
void MakeAtlasPage(const fs::path& file) {
    Pixels page = Pixels::Make(128, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Distance beyond the inner square from 12 to 51, zero inside it. At the corner (0, 0)
            // both are 12, about 17 in all, so the pixel stays transparent; at (0, 12) it is
            // exactly 12 and is drawn.
            const float dx = std::max({12.0f - x, x - 51.0f, 0.0f}), dy = std::max({12.0f - y, y - 51.0f, 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy);
            if (outside > 12) continue;
            const bool rim = x < 8 || x > 55 || y < 8 || y > 55;
            page.Set(x, y, rim ? kWhite : Color{0.8f, 0.8f, 0.8f, 1});
        }
    }
    for (int y = 40; y < 56; ++y)
        for (int x = 72; x < 88; ++x)
            page.Set(x, y, kWhite);
    for (int y = 32; y < 64; ++y) {
        for (int x = 96; x < 128; ++x) {
            // Distance from the dot's centre as a share of its radius of 16; alpha falls from 1 in
            // the middle to 0 at the edge.
            const float d = std::hypot(x - 111.5f, y - 47.5f) / 16;
            if (d < 1) page.Set(x, y, kWhite.WithAlpha(1 - d * d));
        }
    }
    page.SavePng(file);
}

}  // namespace

fs::path TestContent() {
    // Removed again when the test process ends.
    struct Folder {
        fs::path path;
        ~Folder() {
            // Taking the error code keeps a failed removal from throwing out of the destructor.
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    // A local static runs the lambda once, on the first call, and is destroyed at normal process
    // exit.
    static const Folder folder{[] {
        const fs::path out = fs::temp_directory_path() / ("sol-test-content-" + std::to_string(getpid()));
        fs::remove_all(out);
        fs::copy(SOLITAIRE_TEST_CONTENT, out, fs::copy_options::recursive);
        MakeAtlasPage(out / "atlases" / "test_0.png");
        fs::create_directories(out / "video");
        // A bar that crosses a dark field: every frame differs from the one before.
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i "
            "'color=c=0x10262e:s=64x48:r=20:d=2[bg];color=c=0xffb43a:s=16x32:r=20:d=2[bar];"
            "[bg][bar]overlay=x=t*24:y=8' "
            "-c:v libx264 -pix_fmt yuv420p '" +
            (out / "video" / "loop.mp4").string() + "'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "ffmpeg failed: " << command;
        return out;
    }()};
    return folder.path;
}

void SceneProbe::Start() {
    // A scene without a Mover child is accepted and simply gets no tween.
    Object* mover = Owner().Find("Mover");
    if (mover) Tweens::LocalMoveX(*mover, 400, 2).SetLoops(-1, LoopType::Yoyo);
}

void RegisterTestSceneComponents() { RegisterComponent<SceneProbe>("SceneProbe"); }

}  // namespace sol::test

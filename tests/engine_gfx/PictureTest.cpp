// Pictures made ready for the GPU off the frame: mip levels made in main memory, files
// prepared ahead on worker threads, and a drawn target kept as an opaque texture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GfxFixture.h"
#include "base/Error.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace sol {
namespace {

using test::GfxTest;
using test::Near;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kClear{0, 0, 0, 0};

// Red and blue columns a pixel wide: drawn much smaller, only the mip levels give purple.
Pixels Stripes(int width, int height) {
    Pixels p = Pixels::Make(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.Set(x, y, x % 2 ? kBlue : kRed);
    return p;
}

Color DrawShrunk(const std::shared_ptr<Texture>& texture, int size) {
    auto target = RenderTarget::Make({size, size});
    Renderer renderer;
    Mesh mesh;
    const float side = static_cast<float>(size);
    test::AddRect(mesh, {0, 0, side, side});
    renderer.Draw({test::Item(&mesh, nullptr, texture)}, {0, 0, side, side}, *target, kClear);
    return target->Read().At(size / 2, size / 2);
}

class PictureTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        mDir = std::filesystem::temp_directory_path() / ("sol_picture_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override {
        PictureLoader::Shared().Forget();
        std::filesystem::remove_all(mDir);
        GfxTest::TearDown();
    }
    std::filesystem::path mDir;
};

TEST_F(PictureTest, MipLevelsAreMadeInMemoryDownToOnePixelAndSampledWhenShrunk) {
    // Premultiplied: half-transparent white is stored as half grey; odd sides fold their
    // last row or column into the level below.
    Pixels p = Pixels::Make(5, 3, {1, 1, 1, 0.5f});
    p.Set(4, 2, {1, 1, 1, 1});
    const PreparedPicture picture = PreparedPicture::Make(p, true);
    ASSERT_EQ(picture.levels.size(), 3u);
    EXPECT_EQ(picture.levels[1].size(), 2u * 1 * 4);
    EXPECT_EQ(picture.levels[2].size(), 4u);
    EXPECT_EQ(picture.levels[0][0], 128);
    EXPECT_EQ(picture.levels[0][3], 128);
    EXPECT_EQ(picture.levels[1][3], 128);
    EXPECT_EQ(PreparedPicture::Make(p, false).levels.size(), 1u);

    // Nearest sampling picks one texel: of a level where the stripes are mixed, or of the
    // picture itself, one stripe or the other.
    const Color shrunk = DrawShrunk(Texture::FromPixels(Stripes(256, 256), {true, false, false}), 8);
    EXPECT_TRUE(Near(shrunk, {0.5f, 0, 0.5f, 1}, 0.06f)) << shrunk.r << " " << shrunk.b;
    const Color sharp = DrawShrunk(Texture::FromPixels(Stripes(256, 256), {false, false, false}), 8);
    EXPECT_GT(std::abs(sharp.r - sharp.b), 0.5f);
}

TEST_F(PictureTest, PrefetchedFilesGiveTheSameTexturesAndTheirErrorsWhereTaken) {
    Pixels page = Stripes(64, 32);
    page.Set(0, 0, {0, 1, 0, 1});
    page.SavePng(mDir / "Page_0.png");
    std::ofstream(mDir / "Page.json")
        << R"({"pages": ["Page_0.png"], "sprites": [{"name": "all", "rect": [0, 0, 64, 32]}]})";

    SpriteAtlas::Prefetch(mDir / "Page.json");
    EXPECT_TRUE(PictureLoader::Shared().IsPending(mDir / "Page_0.png"));
    auto atlas = SpriteAtlas::Load(mDir / "Page.json");
    EXPECT_FALSE(PictureLoader::Shared().IsPending(mDir / "Page_0.png")) << "taken by the load";
    const Pixels back = atlas->Find("all")->texture->Read();
    EXPECT_EQ(back.rgba, Texture::Load(mDir / "Page_0.png")->Read().rgba);
    EXPECT_TRUE(Near(back.At(0, 0), {0, 1, 0, 1}));

    // Errors wait for the taker; a description that cannot be read is left to the load.
    std::ofstream(mDir / "Broken.png") << "not a picture";
    PictureLoader::Shared().Prefetch(mDir / "Broken.png");
    PictureLoader::Shared().Prefetch(mDir / "Missing.png");
    EXPECT_THROW(Texture::Load(mDir / "Broken.png"), ParseError);
    EXPECT_THROW(Texture::Load(mDir / "Missing.png"), IoError);
    SpriteAtlas::Prefetch(mDir / "None.json");
    EXPECT_THROW(SpriteAtlas::Load(mDir / "None.json"), IoError);
    // What is never taken is let go.
    PictureLoader::Shared().Prefetch(mDir / "Page_0.png", false);
    PictureLoader::Shared().Forget();
    EXPECT_FALSE(PictureLoader::Shared().IsPending(mDir / "Page_0.png", false));
}

TEST_F(PictureTest, AdvanceUploadsAPrefetchedPictureInBandsWithoutWaitingAndLoadTakesIt) {
    Pixels page = Stripes(64, 40);
    page.Set(3, 5, {0, 1, 0, 0.5f});
    page.SavePng(mDir / "Band_0.png");
    std::ofstream(mDir / "Band.json")
        << R"({"pages": ["Band_0.png"], "sprites": [{"name": "all", "rect": [0, 0, 64, 40]}]})";
    const Pixels expected = Texture::Load(mDir / "Band_0.png")->Read();

    auto& loader = PictureLoader::Shared();
    EXPECT_TRUE(loader.Advance(mDir / "Band_0.png", {})) << "a picture never asked for is the taker's to make";
    loader.Prefetch(mDir / "Band_0.png");
    // Ten rows of the full level a call: the picture goes up over several calls, and a call
    // never waits for the worker.
    const std::size_t tenRows = 64 * 4 * 10;
    int calls = 0;
    while (!loader.Advance(mDir / "Band_0.png", {}, tenRows) && calls < 100000)
        if (++calls % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(calls, 4) << "40 rows and the smaller levels need more than one band";
    EXPECT_TRUE(loader.IsPending(mDir / "Band_0.png"));
    auto taken = Texture::Load(mDir / "Band_0.png");
    EXPECT_FALSE(loader.IsPending(mDir / "Band_0.png"));
    EXPECT_EQ(taken->Read().rgba, expected.rgba);
    EXPECT_TRUE(Near(DrawShrunk(taken, 2), DrawShrunk(Texture::Load(mDir / "Band_0.png"), 2), 0.01f))
        << "the smaller levels went up too";

    // An atlas is ready once all its pages are up; a texture of other options is made anew.
    SpriteAtlas::Prefetch(mDir / "Band.json");
    while (!SpriteAtlas::Ready(mDir / "Band.json"))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(SpriteAtlas::Load(mDir / "Band.json")->Find("all")->texture->Read().rgba, expected.rgba);
    loader.Prefetch(mDir / "Band_0.png");
    while (!loader.Advance(mDir / "Band_0.png", {}))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Texture::Load(mDir / "Band_0.png", {true, false, true})->Read().rgba, expected.rgba);

    // A failed prefetch is ready at once and its error reaches the taker.
    std::ofstream(mDir / "Broken.png") << "not a picture";
    loader.Prefetch(mDir / "Broken.png");
    while (!loader.Advance(mDir / "Broken.png", {}))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_THROW(Texture::Load(mDir / "Broken.png"), ParseError);
}

// A screen that opens with several photos must not send them all in its first frame: the
// pictures moved on in one frame share its budget, and the rest go up in the frames after.
TEST_F(PictureTest, PicturesMovedOnInOneFrameShareItsBudget) {
    auto& loader = PictureLoader::Shared();
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(mDir / ("Photo_" + std::to_string(i) + ".png"));
        Stripes(64, 64).SavePng(files.back());
        loader.Prefetch(files.back());
    }
    // Each picture's room and its texels count: a budget of two and a half pictures takes one
    // whole picture a frame, and never starts the room of the next in the same frame.
    std::size_t picture = 0;
    for (const auto& level : PreparedPicture::Make(Stripes(64, 64), true).levels)
        picture += level.size();
    const std::size_t budget = picture * 5 / 2;
    struct Frame {
        int ready = 0;
        std::size_t sent = 0;
    };
    std::vector<Frame> frames;
    for (int spins = 0; spins < 100000; ++spins) {
        loader.BeginFrame(budget);
        Frame frame;
        for (const auto& file : files)
            frame.ready += loader.Advance(file, {}) ? 1 : 0;
        frame.sent = loader.SentThisFrame().bytes;
        if (frame.sent == 0 && frame.ready < 3) {
            // The workers have not prepared the next picture yet.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        frames.push_back(frame);
        if (frame.ready == 3) break;
    }
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().ready, 3);
    EXPECT_EQ(frames.size(), 3u) << "one picture a frame";
    for (const Frame& frame : frames)
        EXPECT_LE(frame.sent, budget);
    for (const auto& file : files)
        EXPECT_EQ(Texture::Load(file)->Read().rgba, Texture::FromPixels(Stripes(64, 64))->Read().rgba);
}

TEST_F(PictureTest, AtlasPagesDrawnAtHalfSizeOrLessLeaveTheirFullLevelOutAndTakeItBackWhenTheWindowGrows) {
    // Quarters of four colours; the sprite covers the right half of the page.
    Pixels page = Pixels::Make(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            page.Set(x, y, x < 32 ? (y < 16 ? kRed : kBlue) : (y < 16 ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1}));
    page.SavePng(mDir / "Half_0.png");
    std::ofstream(mDir / "Half.json")
        << R"({"pages": ["Half_0.png"], "sprites": [{"name": "right", "rect": [32, 0, 32, 32]}]})";
    auto& loader = PictureLoader::Shared();
    struct Case {
        const char* how;
        bool prefetched;
    };
    for (const Case c : {Case{"loaded on the spot", false}, Case{"prepared ahead and sent in bands", true}}) {
        SCOPED_TRACE(c.how);
        SpriteAtlas::SetDrawnScale(0.5f);
        EXPECT_EQ(SpriteAtlas::SkippedLevels(), 1);
        if (c.prefetched) {
            SpriteAtlas::Prefetch(mDir / "Half.json");
            while (!SpriteAtlas::Ready(mDir / "Half.json"))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto atlas = SpriteAtlas::Load(mDir / "Half.json");
        auto sprite = atlas->Find("right");
        ASSERT_TRUE(sprite);
        std::shared_ptr<Texture> texture = sprite->texture;
        EXPECT_EQ(texture->Size(), (PixelSize{32, 16})) << "the full-size level is left out";
        EXPECT_EQ(texture->PictureSize(), (PixelSize{64, 32}));
        // Measured in the picture's pixels: the same sprite as from a sharp page.
        EXPECT_FLOAT_EQ(sprite->size.x, 32);
        EXPECT_FLOAT_EQ(sprite->uv.x, 0.5f);
        EXPECT_TRUE(Near(texture->Read().At(24, 4), {0, 1, 0, 1}));
        EXPECT_TRUE(Near(DrawShrunk(texture, 16), DrawShrunk(Texture::Load(mDir / "Half_0.png"), 16), 0.01f))
            << "drawn at half size it shows what the sharp page shows";

        // A window grown past half takes the full level back into the same texture.
        const auto version = texture->Version();
        SpriteAtlas::SetDrawnScale(0.75f);
        EXPECT_EQ(SpriteAtlas::SkippedLevels(), 0);
        EXPECT_EQ(texture->Size(), (PixelSize{64, 32}));
        EXPECT_NE(texture->Version(), version);
        EXPECT_EQ(texture->Read().rgba, Texture::Load(mDir / "Half_0.png")->Read().rgba);
        EXPECT_EQ(SpriteAtlas::Load(mDir / "Half.json")->Find("right")->texture->Size(), (PixelSize{64, 32}));
        EXPECT_FALSE(loader.IsPending(mDir / "Half_0.png"));
    }
    SpriteAtlas::SetDrawnScale(1);
}

TEST_F(PictureTest, AnOpaqueCopyOrTargetKeepsItsDrawnColoursWithAlphaOne) {
    auto target = RenderTarget::Make({4, 4});
    target->Clear({0, 0, 0, 0});
    Renderer renderer;
    Mesh mesh;
    test::AddRect(mesh, {0, 0, 2, 4}, {1, 0.5f, 0, 0.5f});
    renderer.Draw({test::Item(&mesh)}, {0, 0, 4, 4}, *target, kClear);
    auto copy = Texture::OpaqueCopy(*target);
    EXPECT_EQ(copy->Size(), (PixelSize{4, 4}));
    const Pixels back = copy->Read();
    EXPECT_TRUE(Near(back.At(0, 1), {0.5f, 0.25f, 0, 1})) << "premultiplied, made opaque";
    EXPECT_TRUE(Near(back.At(3, 1), {0, 0, 0, 1})) << "transparent turns black";

    // A target made opaque gives the same texture straight away, with nothing copied.
    auto opaque = RenderTarget::MakeOpaque({4, 4});
    renderer.Draw({test::Item(&mesh)}, {0, 0, 4, 4}, *opaque, kClear);
    const Pixels drawn = opaque->ColorTexture()->Read();
    EXPECT_EQ(drawn.rgba, back.rgba);
}

}  // namespace
}  // namespace sol

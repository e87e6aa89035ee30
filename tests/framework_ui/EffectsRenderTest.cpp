// Effects drawn for real: a hidden window's GL context, the widgets' draw list, read back.
#include <gtest/gtest.h>

#include "engine/host/Window.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/UiSystem.h"
#include "framework/widgets/Flip.h"
#include "framework/widgets/Register.h"
#include "framework/widgets/SetFlowTexMaterial.h"
#include "framework/widgets/TextOutline.h"

namespace sol {
namespace {

// Window, canvas reference resolution and render target all use this size, so one canvas unit is
// one pixel. A picture 16 units wide in the middle therefore covers x 24 to 40, and the sample
// points in the tests are worked out from that.
constexpr int kSize = 64;
// One step of the scene in seconds. Tests turn times into step counts with it, for example 96
// steps are 1.6 seconds.
constexpr float kFrame = 1.0f / 60;
const TextureOptions kExact{false, false, false};

// Fixture for tests that check effects by their pixels. A test builds pictures under one canvas,
// adds an effect component and calls Draw, which renders the widgets' draw list off screen and
// returns the pixels. Time passes only when a test steps the scene itself, so two Draw calls
// without a step between them show the same moment.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window::Open({"effects", PixelSize{kSize, kSize}, true});
        // The renderer works in the window's GL context, so it can only be built once the window
        // is open. That is why it is an optional filled here and not a plain member.
        renderer.emplace();
        RegisterSceneComponents();
        RegisterUiComponents();
        // The three registrations come before the first component is added below. The canvas
        // object itself already exists by now, because it is a member, but it has no components
        // yet.
        RegisterFrameworkWidgetComponents();
        canvas.Add<Canvas>();
        auto& scaler = canvas.Add<CanvasScaler>();
        // Reference and screen size are equal, so the scaler leaves canvas units at one pixel
        // each.
        scaler.SetReferenceResolution({kSize, kSize});
        scaler.SetScreenSize({kSize, kSize});
    }
    void TearDown() override {
        // The reverse of SetUp: the renderer goes while the context it draws with is still there.
        renderer.reset();
        window.reset();
    }
    // Renders the present state of the canvas into a new target cleared to opaque black and
    // returns the pixels. Because the target is new on each call, nothing from an earlier shot can
    // remain, and an untouched pixel reads as r, g and b 0. The scene is not stepped.
    Pixels Draw() {
        auto& ui = UiSystem::Of(scene);
        // Collect rebuilds the draw list from the scene, so changes made since the last shot are
        // in the commands handed to the renderer.
        ui.Collect(scene);
        auto target = RenderTarget::Make({kSize, kSize});
        renderer->Draw(ui.Commands(), canvas.Need<CanvasScaler>().WorldRect(), *target, Color{0, 0, 0, 1});
        return target->Read();
    }
    // Adds a child of the canvas that shows a part of a page. The uv rectangle is an offset and a
    // size in fractions of the page, so {0, 0, 0.5, 1} is its left half. The size serves both the
    // layout rectangle and the sprite. The page may be null, which gives a sprite without a
    // texture, and the returned image belongs to the new child object.
    Image& Picture(std::shared_ptr<Texture> page, Rect uv, Vec2 size) {
        Object& o = canvas.CreateChild("Picture");
        o.Add<LayoutRect>().SetSizeDelta(size);
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(page);
        sprite->uv = uv;
        sprite->size = size;
        auto& image = o.Add<Image>();
        image.SetSprite(sprite);
        return image;
    }
    std::unique_ptr<Window> window;
    // Empty until SetUp has opened the window, and emptied again before the window closes.
    std::optional<Renderer> renderer;
    Scene scene;
    // Made from the scene in its initialiser, so it has to stay declared after it.
    Object& canvas = scene.Create("Canvas");
};

// The cell is 16 pixels wide and centred, so it covers x 24 to 40, and the glyph square at page
// pixels 4 to 12 lands on x 28 to 36. A ring of 3 then reaches from 25 to 28 on the left, which is
// why x 26 must be red.
TEST_F(Effects, OutlineRingsTheGlyphAndNeverShowsItsNeighbour) {
    // Two 16 x 16 cells of one page: a glyph square in the left, a solid neighbour in the right.
    Pixels page = Pixels::Make(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            if (x >= 16 || (x >= 4 && x < 12 && y >= 4 && y < 12)) page.Set(x, y, {1, 1, 1, 1});
    // The sprite takes only the left cell. The outline makes the quad wider than the cell, so its
    // texture coordinates run past u 0.5 into the solid neighbour unless the shader stops them
    // there.
    Image& glyph = Picture(Texture::FromPixels(page, kExact), {0, 0, 0.5f, 1}, {16, 16});
    auto& outline = glyph.Owner().Add<TextOutline>();
    outline.SetOutlineMat(Material::Make("UI/TextOutline"));
    outline.OutlineColor = {1, 0, 0, 1};
    outline.OutlineWidth = 3;
    // The colour and width fields are set first because this call picks the material from them.
    // Setting the width field alone is not enough: further down the width changes to 2 and the
    // call is made again before the materials are compared.
    outline.ChangeColor(Color{1, 0, 0, 1});
    ASSERT_NE(outline.OutlineMaterial(), nullptr);

    Pixels shot = Draw();
    const int row = kSize / 2;
    EXPECT_GT(shot.At(32, row).g, 0.9f) << "the glyph itself";
    Color ring = shot.At(26, row);
    EXPECT_GT(ring.r, 0.8f);
    EXPECT_LT(ring.g, 0.2f) << "red just outside the glyph";
    // The grown quad covers x 21 to 43. Pixels 41 and 42 lie right of the cell, where the page
    // holds the neighbour, and 21 and 22 lie left of it, where u is below 0. Both sides must stay
    // black.
    for (int x : {21, 22, 41, 42}) {
        Color c = shot.At(x, row);
        EXPECT_LT(c.r + c.g + c.b, 0.1f) << "no stray glyph at x " << x;
    }

    // The same colour and width share the material; another width gets its own.
    Image& second = Picture(Texture::FromPixels(page, kExact), {0, 0, 0.5f, 1}, {16, 16});
    auto& same = second.Owner().Add<TextOutline>();
    same.SetOutlineMat(Material::Make("UI/TextOutline"));
    same.OutlineColor = {1, 0, 0, 1};
    same.OutlineWidth = 3;
    same.ChangeColor(Color{1, 0, 0, 1});
    EXPECT_EQ(same.OutlineMaterial(), outline.OutlineMaterial());
    same.OutlineWidth = 2;
    same.ChangeColor(Color{1, 0, 0, 1});
    EXPECT_NE(same.OutlineMaterial(), outline.OutlineMaterial());
    same.SetEnabled(false);
    EXPECT_EQ(second.GetMaterial(), nullptr) << "disabled: back to the default material";
    // Taken after both widths have their materials. Enabling again must find the existing one, so
    // the count may not grow.
    const std::size_t made = TextOutline::CachedMaterials();
    same.SetEnabled(true);
    EXPECT_EQ(second.GetMaterial(), same.OutlineMaterial()) << "enabled again: the cached material";
    EXPECT_EQ(TextOutline::CachedMaterials(), made);
    // This overload takes the colour as text. Text it can't read is no error; it sets the outline
    // colour field to all zeros, alpha included.
    same.ChangeColor(std::string("not a colour"));
    EXPECT_EQ(same.OutlineColor, Color(0, 0, 0, 0)) << "an unreadable colour text is transparent black";
}

// The sample points follow from the scale. At 1 the glyph's left edge is 32 - 4 = 28 and the ring
// is 3, so x 26 is inside it and 23 beyond. At 2 the edge is 24 and the ring 6, so x 19 is inside
// and 16 beyond.
TEST_F(Effects, OutlineWidthIsInTheTextsOwnUnitsAtAnyScale) {
    // A glyph square 8 units wide in a 16-unit cell; outlined 3 units wide, it gets a ring 3
    // units wide in its own space, which is 6 on the screen when the text is drawn twice as big.
    Pixels page = Pixels::Make(16, 16);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            page.Set(x, y, {1, 1, 1, 1});
    // The expectation at scale 2 is what separates the two possible units: a ring measured in
    // screen pixels would end at 21, and x 19 would be black.
    for (float scale : {1.0f, 2.0f}) {
        Image& glyph = Picture(Texture::FromPixels(page, kExact), {0, 0, 1, 1}, {16, 16});
        glyph.Owner().SetLocalScale({scale, scale, 1});
        auto& outline = glyph.Owner().Add<TextOutline>();
        outline.SetOutlineMat(Material::Make("UI/TextOutline"));
        outline.OutlineWidth = 3;
        outline.ChangeColor(Color{1, 0, 0, 1});
        Pixels shot = Draw();
        const int edge = kSize / 2 - static_cast<int>(4 * scale), ring = static_cast<int>(3 * scale);
        const int row = kSize / 2;
        EXPECT_GT(shot.At(edge - ring + 1, row).r, 0.5f) << "inside the ring at scale " << scale;
        const Color beyond = shot.At(edge - ring - 2, row);
        EXPECT_LT(beyond.r + beyond.g, 0.1f) << "beyond the ring at scale " << scale;
        // The glyph of this round is taken away so that the next size is drawn on an empty canvas.
        glyph.Owner().Destroy();
    }
}

// Calls ModifyMesh on hand-made meshes, without drawing, so that positions and texture coordinates
// can be compared one vertex at a time. With width 2, x and y each move by 2, away from the centre
// of the triangle that the vertex belongs to.
TEST_F(Effects, OutlineMovesEveryCornerAwayFromItsTriangleCentre) {
    Object& owner = canvas.CreateChild("Glyphs");
    owner.Add<LayoutRect>();
    auto& outline = owner.Add<TextOutline>();
    outline.OutlineWidth = 2;
    // Makes a vertex at a fixed depth of 0.5, so the position checks also show that z is left
    // alone.
    auto vertex = [](float x, float y, float u, float v) {
        Vertex out;
        out.position = {x, y, 0.5f};
        out.uv0 = {u, v};
        return out;
    };
    // A triangle whose apex lies on its centre's x, a quad's half whose texture runs top-down
    // as glyph pages do, and a seventh vertex that makes no whole triangle.
    Mesh mesh;
    mesh.vertices = {vertex(0, 0, 0, 1),  vertex(5, 10, 0.5f, 0), vertex(10, 0, 1, 1),     vertex(0, 0, 0, 1),
                     vertex(10, 0, 1, 1), vertex(10, 10, 1, 0),   vertex(3, 3, 0.3f, 0.3f)};
    // Each vertex is used by one triangle, so none is moved twice. The seventh index has no
    // partners and its vertex must come out as it went in.
    mesh.indices = {0, 1, 2, 3, 4, 5, 6};
    outline.ModifyMesh(mesh, owner.Add<Image>());
    ASSERT_EQ(mesh.vertices.size(), 7u);
    // The second entry is the tie: the apex at x 5 lies exactly on the centre's x of 5 and moves
    // to 3, so a coordinate equal to the centre counts as the low side. Its y of 10 is above the
    // centre and moves to 12.
    const Vec2 moved[] = {{-2, -2}, {3, 12}, {12, -2}, {-2, -2}, {12, -2}, {12, 12}, {3, 3}};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(mesh.vertices[i].position, Vec3(moved[i], 0.5f)) << "vertex " << i;
        // uv1 takes the smallest and uv2 the largest texture coordinate of the triangle before it
        // was widened. Together they are the rectangle that limits the shader to the glyph's own
        // cell.
        EXPECT_EQ(mesh.vertices[i].uv1, i < 6 ? Vec2(0, 0) : Vec2()) << "vertex " << i;
        EXPECT_EQ(mesh.vertices[i].uv2, i < 6 ? Vec2(1, 1) : Vec2()) << "vertex " << i;
    }
    // The flipped texture keeps running at its rate beyond the quad's corners.
    EXPECT_NEAR(mesh.vertices[3].uv0.x, -0.2f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[3].uv0.y, 1.2f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[5].uv0.x, 1.2f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[5].uv0.y, -0.2f, 1e-5f);
    EXPECT_EQ(mesh.vertices[6].uv0, Vec2(0.3f, 0.3f));

    // A triangle of no size moves, but its texture coordinates stay finite.
    Mesh point;
    // All three vertices coincide, so there is no edge from which a texture rate could be taken.
    // Every coordinate ties with the centre and moves to the low side, from 1 to -1, and the
    // texture coordinates are kept instead of being divided by a zero length.
    point.vertices = {vertex(1, 1, 0.5f, 0.5f), vertex(1, 1, 0.5f, 0.5f), vertex(1, 1, 0.5f, 0.5f)};
    point.indices = {0, 1, 2};
    outline.ModifyMesh(point, owner.Need<Image>());
    for (auto& v : point.vertices) {
        EXPECT_EQ(v.position, Vec3(-1, -1, 0.5f));
        EXPECT_EQ(v.uv0, Vec2(0.5f, 0.5f));
    }

    // Width 0 moves nothing, yet still hands the shader the glyph's rectangle.
    outline.OutlineWidth = 0;
    Mesh flat;
    flat.vertices = {vertex(0, 0, 0.25f, 0.5f), vertex(0, 4, 0.25f, 0.75f), vertex(4, 4, 0.5f, 0.75f)};
    flat.indices = {0, 1, 2};
    // A copy taken before the call, because ModifyMesh changes the mesh in place.
    const Mesh unchanged = flat;
    outline.ModifyMesh(flat, owner.Need<Image>());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(flat.vertices[i].position, unchanged.vertices[i].position);
        EXPECT_EQ(flat.vertices[i].uv0, unchanged.vertices[i].uv0);
        EXPECT_EQ(flat.vertices[i].uv1, Vec2(0.25f, 0.5f));
        EXPECT_EQ(flat.vertices[i].uv2, Vec2(0.5f, 0.75f));
    }
}

// The same growth as in the test on bare meshes, but through a real image: its generated mesh has
// to pass through the outline component when it is refreshed.
TEST_F(Effects, OutlineGrowsEachQuadByItsWidth) {
    Image& quad = Picture(Texture::FromPixels(Pixels::Make(4, 4, {1, 1, 1, 1}), kExact), {0, 0, 1, 1}, {10, 10});
    // With the pivot in the lower left corner the mesh runs from 0 to 10 on both axes. The outline
    // makes that -2 to 12, and the expected texture coordinate is simply the position divided by
    // 10, for example -0.2 at -2 and 1.2 at 12.
    quad.Rect().SetPivot({0, 0});
    auto& outline = quad.Owner().Add<TextOutline>();
    outline.OutlineWidth = 2;
    // The width was set after the component was added, so the mesh has to be built again before it
    // is read.
    outline.Refresh();
    const Mesh& mesh = quad.Parts().front().local;
    // Only x and y of this rectangle are used, as the running minimum; the maximum is kept in the
    // two floats below. The start values lie far outside the mesh, so the first vertex replaces
    // them.
    Rect bounds{1e9f, 1e9f, 0, 0};
    float maxX = -1e9f, maxY = -1e9f;
    for (auto& v : mesh.vertices) {
        bounds.x = std::min(bounds.x, v.position.x);
        bounds.y = std::min(bounds.y, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
        EXPECT_EQ(v.uv1, Vec2(0, 0));
        EXPECT_EQ(v.uv2, Vec2(1, 1));
        // The texture runs on past the glyph at its own rate: a tenth of the page per unit.
        EXPECT_NEAR(v.uv0.x, v.position.x / 10, 1e-5f) << v.position.x << "," << v.position.y;
        EXPECT_NEAR(v.uv0.y, v.position.y / 10, 1e-5f) << v.position.x << "," << v.position.y;
    }
    EXPECT_EQ(bounds.x, -2);
    EXPECT_EQ(bounds.y, -2);
    EXPECT_EQ(maxX, 12);
    EXPECT_EQ(maxY, 12);
    // The mesh grew although no outline material was set: the two parts of the effect don't depend
    // on each other.
    EXPECT_EQ(quad.GetMaterial(), nullptr) << "no template: the default material stays";
}

// The picture is 32 wide and covers x 16 to 48, red in its left half and blue in its right. Pixel
// 20 lies in the left half and 44 in the right, so a horizontal flip must swap the two colours.
TEST_F(Effects, MirroredPictureDrawsReversed) {
    Pixels page = Pixels::Make(2, 1);
    page.Set(0, 0, {1, 0, 0, 1});
    page.Set(1, 0, {0, 0, 1, 1});
    Image& arrow = Picture(Texture::FromPixels(page, kExact), {0, 0, 1, 1}, {32, 32});
    Pixels plain = Draw();
    EXPECT_GT(plain.At(20, 32).r, 0.9f);
    arrow.Owner().Add<Flip>().SetFlipType(EFlipType::Horizontal);
    Pixels mirrored = Draw();
    EXPECT_GT(mirrored.At(20, 32).b, 0.9f);
    EXPECT_GT(mirrored.At(44, 32).r, 0.9f);
}

// Checks the light in three stages: the sprite's place on its page, the limits on the settings,
// and the band itself, found as the brightest pixel of a row at two moments of one sweep.
TEST_F(Effects, LightBandSweepsAcrossTheSpriteThenTheImageIsPlainAgain) {
    Pixels page = Pixels::Make(64, 8, {0.2f, 0.2f, 0.2f, 1});
    Image& image = Picture(Texture::FromPixels(page, kExact), {0.5f, 0, 0.5f, 1}, {64, 16});
    auto& light = image.Owner().Add<SetFlowTexMaterial>();
    // The sprite is the right half of the page, so it starts at half the width and is half as
    // wide. These rates are there as soon as the component is added, before a step or a sweep.
    EXPECT_EQ(light.xOffsetRate, 0.5f);
    EXPECT_EQ(light.widthRate, 0.5f);
    // Texture space runs up: a sprite in the page's upper half starts halfway up.
    Image& upper = Picture(Texture::FromPixels(page, kExact), {0, 0.5f, 1, 0.5f}, {64, 16});
    auto& upperLight = upper.Owner().Add<SetFlowTexMaterial>();
    EXPECT_EQ(upperLight.yOffsetRate, 0.5f);
    EXPECT_EQ(upperLight.heightRate, 0.5f);
    upper.Owner().Destroy();
    // Adding the component does not yet change how the image draws. The light material is put on
    // only for a sweep.
    EXPECT_EQ(image.GetMaterial(), nullptr);
    light.color = {1, 1, 1, 1};
    light.power = 1;
    light.speed = 1;
    light.largeWidth = 0.1f;
    light.littleWidth = 0.02f;
    light.skewRadio = -1;
    // The values here are out of range on purpose. SetShader writes the limited values back to the
    // fields: 0.8 becomes 0.5 for the length, and the skew is held between 0 and 1.
    light.length = 0.8f;
    light.SetShader();
    EXPECT_EQ(light.length, 0.5f);
    EXPECT_EQ(light.skewRadio, 0);
    light.skewRadio = 1.5f;
    light.SetShader();
    EXPECT_EQ(light.skewRadio, 1);
    // A short length is set before the sweep starts, so the band is narrow enough for its
    // brightest pixel to say where it is.
    light.length = 0.1f;
    // Starts a sweep of 1.5 seconds. The test then steps 18 + 18 + 60 = 96 frames, which is 1.6
    // seconds and just past its end.
    light.OnWaitAnim(1.5f);
    // Finds the column of the brightest red in the row through the middle of the picture. The page
    // is an even 0.2 grey, so a value over 0.6 can only come from the light; without that check
    // column 0 would be returned for a picture with no band at all.
    auto brightest = [&] {
        Pixels shot = Draw();
        int best = 0;
        for (int x = 0; x < kSize; ++x)
            if (shot.At(x, 32).r > shot.At(best, 32).r) best = x;
        EXPECT_GT(shot.At(best, 32).r, 0.6f);
        return best;
    };
    for (int i = 0; i < 18; ++i)
        scene.Step(kFrame);
    // 18 frames are 0.3 seconds, well inside the sweep, so the light material must be on.
    EXPECT_EQ(image.GetMaterial(), light.ImageMaterial());
    int early = brightest();
    for (int i = 0; i < 18; ++i)
        scene.Step(kFrame);
    int later = brightest();
    EXPECT_GT(later, early + 5) << "the band moves";
    for (int i = 0; i < 60; ++i)
        scene.Step(kFrame);
    // The component takes its material off again by itself when the time is up, which leaves the
    // image on the default one.
    EXPECT_EQ(image.GetMaterial(), nullptr) << "the sweep is over";
    EXPECT_GE(light.NowTime(), 1.5f);
}

// Two things start a sweep here: enabling the object while moveTime is above zero, and a direct
// call of OnWaitAnim. Each stage counts frames to tell a running sweep, a finished one and a
// stopped one apart.
TEST_F(Effects, TheLightPlaysOnlyWhenAskedAndAReplayStartsItAgainFromTheBeginning) {
    Pixels page = Pixels::Make(8, 8, {0.2f, 0.2f, 0.2f, 1});
    Image& image = Picture(Texture::FromPixels(page, kExact), {0, 0, 1, 1}, {16, 16});
    auto& light = image.Owner().Add<SetFlowTexMaterial>();
    auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    };
    steps(3);
    // Switching the object off and on again is what gives the component another enable.
    image.Owner().SetActive(false);
    image.Owner().SetActive(true);
    steps(3);
    EXPECT_EQ(image.GetMaterial(), nullptr) << "no sweep time set: none plays on start or enable";

    light.moveTime = 0.5f;
    image.Owner().SetActive(false);
    image.Owner().SetActive(true);
    steps(1);
    EXPECT_EQ(image.GetMaterial(), light.ImageMaterial());
    // With the one step before, 34 frames or about 0.57 seconds have passed, so a sweep of 0.5
    // seconds has ended.
    steps(33);
    EXPECT_EQ(image.GetMaterial(), nullptr) << "one sweep of half a second";

    light.OnWaitAnim(1.0f);
    steps(30);
    // Starts a new sweep while the first, of 60 frames, is only half done. The old one must not go
    // on beside it, or it would add to the time or take the material off early.
    light.OnWaitAnim(1.5f);
    steps(1);
    // After one step the time must be near one frame. The limit of 2.5 frames leaves some room,
    // but is far below the 30 frames of the sweep before.
    EXPECT_LE(light.NowTime(), 2.5f * kFrame) << "the replay starts from the beginning";
    // 86 frames since the replay are about 1.43 seconds, still short of 1.5. The 10 steps that
    // follow bring it to 1.6 seconds and past the end.
    steps(85);
    EXPECT_EQ(image.GetMaterial(), light.ImageMaterial()) << "and runs its full length";
    steps(10);
    EXPECT_EQ(image.GetMaterial(), nullptr);

    light.OnWaitAnim(1.0f);
    steps(5);
    image.Owner().SetActive(false);
    float stoppedAt = light.NowTime();
    // With a moveTime above zero, enabling would start a new sweep and change the time compared
    // below. At 0 the only thing that could move the time is the old sweep.
    light.moveTime = 0;
    image.Owner().SetActive(true);
    steps(5);
    EXPECT_EQ(light.NowTime(), stoppedAt) << "disabling stops the sweep where it is";
    EXPECT_EQ(image.GetMaterial(), light.ImageMaterial()) << "and leaves the light material on";

    // The same when only the component is switched off and its object stays active.
    light.OnWaitAnim(1.0f);
    steps(5);
    light.SetEnabled(false);
    stoppedAt = light.NowTime();
    steps(5);
    EXPECT_EQ(light.NowTime(), stoppedAt) << "a disabled component's sweep stops too";
}

}  // namespace
}  // namespace sol

#include <SDL2/SDL_timer.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/File.h"
#include "engine/media/VideoPlayer.h"
#include "framework/core/GameEntryBase.h"
#include "framework/widgets/VideoPlayerControl.h"
#include "services/core/AppPaths.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol {
namespace {

namespace fs = std::filesystem;

// Fixture for video tests. It adds to the drawing fixture a temporary folder from which the
// resource component reads, and it installs that component and the data folder as the ones the
// framework finds through its globals.
class Videos : public Effects {
protected:
    void SetUp() override {
        Effects::SetUp();
        // The process id in the name keeps test runs at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("video-test-" + std::to_string(::getpid()));
        fs::create_directories(folder / "rw");
        resources.SetReadOnlyPath(folder.string());
        resources.SetReadWritePath((folder / "rw").string());
        // Widgets reach resources through this global pointer, which here points to a member of
        // the fixture. TearDown has to clear it before that member goes.
        GameEntryBase::Resource = &resources;
        AppPaths::SetDataFolder((folder / "data").string());
    }
    void TearDown() override {
        AppPaths::SetDataFolder(".");
        GameEntryBase::Resource = nullptr;
        fs::remove_all(folder);
        // The base part is taken down last, the reverse of SetUp, so the window and renderer
        // outlive everything set up here.
        Effects::TearDown();
    }
    // Has ffmpeg write a one-second H.264 file from a generated picture source, so the tests need
    // ffmpeg with libx264 on the path. The format is named outright because the .bytes ending
    // tells ffmpeg nothing. The source stands in single quotes in the shell command and so must
    // not contain one. A failed assertion here leaves only this helper; the test goes on after it.
    void MakeVideo(const std::string& name, const std::string& source) {
        std::string command = "ffmpeg -loglevel error -y -f lavfi -i '" + source +
                              "' -t 1 -c:v libx264 -pix_fmt yuv420p -f mp4 '" + (folder / name).string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // Makes a 16 x 16 video picture, placed relative to the canvas centre. An offset of -16 puts
    // its middle at pixel 16 and one of +16 at pixel 48, which are the columns the tests read.
    Solitaire::VideoPlayerControl& Screen(const std::string& name, Vec2 at) {
        Object& o = canvas.CreateChild(name);
        o.Add<LayoutRect>().SetSizeDelta({16, 16});
        o.Rect()->SetAnchoredPosition(at);
        // The control shows its video through the RawImage of the same object, so that component
        // is added first.
        o.Add<RawImage>();
        return o.Add<Solitaire::VideoPlayerControl>();
    }
    // Runs frames of the resource component and the scene together. A test that wants to hold back
    // a load steps the scene by itself instead.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            resources.Update();
            scene.Step(kFrame);
            // The decoder runs ahead on its own thread, in real time.
            SDL_Delay(4);
        }
    }
    fs::path folder;
    // The resource component is built from this one, so the order of the two members matters.
    EventComponent events;
    ResourceComponent resources{events};
};

// Follows one video from hidden to looping, then loads a second through another control. Both
// loads write the same temporary file, so the first must go on showing its own picture after that
// file has been overwritten.
TEST_F(Videos, TransparentUntilPreparedThenFramesChangeAndLoopAndEachShowsItsOwn) {
    // Red grows frame by frame, so every frame differs from the one before.
    MakeVideo("pattern.bytes", "color=c=black:size=32x32:rate=10,format=rgb24,geq=r=N*20:g=0:b=0");
    MakeVideo("blue.bytes", "color=c=blue:size=32x32:rate=10");
    auto& first = Screen("First", {-16, 0});
    int prepared = 0;
    first.SetData("pattern.bytes", false, [&] { ++prepared; });
    auto& image = first.Owner().Need<RawImage>();
    // SetData hides the image at once, before any frame has run.
    EXPECT_EQ(image.Alpha(), 0);
    Frames(1);
    EXPECT_EQ(image.Alpha(), 0) << "transparent while the file is written and prepared";
    // The wait has an upper limit, so a video that is never prepared fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 300 && prepared == 0; ++i) {
        Frames(1);
        SDL_Delay(2);
    }
    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(image.Alpha(), 1);
    // The one file every load writes, in the game's own data folder.
    EXPECT_EQ(Solitaire::VideoPlayerControl::VideoPath(), (folder / "data/SolitaireVideo/temp_video.mp4").string());
    EXPECT_TRUE(fs::exists(folder / "data/SolitaireVideo/temp_video.mp4"));

    Color before = Draw().At(16, 32);
    Frames(20);
    Color after = Draw().At(16, 32);
    EXPECT_FALSE(std::abs(before.r - after.r) + std::abs(before.g - after.g) + std::abs(before.b - after.b) < 0.05f)
        << "the picture changes as it plays";

    auto& second = Screen("Second", {16, 0});
    int secondPrepared = 0;
    second.SetData("blue.bytes", false, [&] { ++secondPrepared; });
    for (int i = 0; i < 300 && secondPrepared == 0; ++i) {
        Frames(1);
        SDL_Delay(2);
    }
    ASSERT_EQ(secondPrepared, 1);
    Frames(5);
    Color blue = Draw().At(48, 32);
    EXPECT_GT(blue.b, 0.7f);
    EXPECT_LT(blue.r, 0.3f);

    // Past its one second the first loops and still shows its own pattern, not the blue.
    std::int64_t maxFrame = 0;
    bool looped = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        std::int64_t frame = first.Player()->Frame();
        if (frame < maxFrame) looped = true;
        maxFrame = std::max(maxFrame, frame);
    }
    EXPECT_TRUE(looped);
    EXPECT_TRUE(first.Player()->IsPlaying());
    Color own = Draw().At(16, 32);
    // The pattern has no blue in it, so a strong blue here could only be the other control's
    // video.
    EXPECT_FALSE(own.b > 0.7f && own.r < 0.3f && own.g < 0.3f) << "the first keeps its own video";
    // Starting the video over must not call the prepared callback a second time.
    EXPECT_EQ(prepared, 1);
}

// The second argument of SetData asks for a cover, a video that is held on its first frame. The
// test runs cover, looping video and cover again through one control, so each change has to undo
// what the one before left on the player.
TEST_F(Videos, ACoverShowsTheFirstFramePausedWithoutLoopingOnAFreshOrAReusedPlayer) {
    MakeVideo("pattern.bytes", "color=c=black:size=32x32:rate=10,format=rgb24,geq=r=N*20:g=0:b=0");
    MakeVideo("blue.bytes", "color=c=blue:size=32x32:rate=10");
    auto& screen = Screen("Cover", {0, 0});
    // Records the callbacks in order, so a missing, doubled or late one shows up in the
    // comparison.
    std::vector<std::string> heard;
    // Runs frames until that many callbacks have come in, or gives up after 300; the assertion
    // after each call tells which it was.
    auto waitFor = [&](std::size_t count) {
        for (int i = 0; i < 300 && heard.size() < count; ++i)
            Frames(1);
    };
    screen.SetData("pattern.bytes", true, [&] {
        heard.push_back("pattern");
        EXPECT_EQ(screen.Owner().Need<RawImage>().Alpha(), 0) << "the callback runs before the image shows";
        EXPECT_FALSE(screen.Player()->IsPlaying()) << "and before playback starts";
    });
    waitFor(1);
    ASSERT_EQ(heard, std::vector<std::string>{"pattern"});
    // Half a second of scene time, enough for about five frames of a video that was playing at its
    // rate of ten.
    Frames(30);
    // This reference is used to the end of the test, across both later SetData calls, so it holds
    // only as long as the control keeps its player.
    VideoPlayer& player = *screen.Player();
    EXPECT_EQ(player.Frame(), 0) << "the first frame stays";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Looping());
    EXPECT_EQ(screen.Owner().Need<RawImage>().Alpha(), 1);
    EXPECT_LT(Draw().At(32, 32).r, 0.1f) << "frame 0 of the pattern is black";

    // The same player, now looping another video: it plays that one, not the cover.
    screen.SetData("blue.bytes", false, [&] { heard.push_back("blue"); });
    EXPECT_EQ(screen.Owner().Need<RawImage>().Alpha(), 0) << "hidden again until the next video is prepared";
    waitFor(2);
    ASSERT_EQ(heard, (std::vector<std::string>{"pattern", "blue"}));
    Frames(20);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.Looping());
    EXPECT_GT(player.Frame(), 0);
    Color blue = Draw().At(32, 32);
    EXPECT_GT(blue.b, 0.7f);
    EXPECT_LT(blue.r, 0.3f);

    // A cover again while the looping video still plays: the cover stops at its own first
    // frame, whatever frames of the video before came in meanwhile.
    screen.SetData("pattern.bytes", true, [&] { heard.push_back("pattern again"); });
    // The scene is stepped without updating the resources, so the new asset can't arrive yet and
    // the blue video goes on running in the player. Calling Frames here would skip the case being
    // tested.
    for (int i = 0; i < 12; ++i) {  // frames pass before the asset has loaded
        scene.Step(kFrame);
        SDL_Delay(4);
    }
    waitFor(3);
    ASSERT_EQ(heard.size(), 3u);
    Frames(30);
    EXPECT_EQ(player.Frame(), 0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Looping());
}

// Reset ends the use of a control for good. It drops the player and clears the image's texture,
// and later calls of SetData on the same control must have no effect that can be seen.
TEST_F(Videos, ResetLetsThePictureGoAndNothingShowsOrRunsAfterIt) {
    MakeVideo("blue.bytes", "color=c=blue:size=32x32:rate=10");
    auto& screen = Screen("Reset", {0, 0});
    auto& image = screen.Owner().Need<RawImage>();
    int prepared = 0;
    screen.SetData("blue.bytes", false, [&] { ++prepared; });
    for (int i = 0; i < 300 && prepared == 0; ++i)
        Frames(1);
    ASSERT_EQ(prepared, 1);
    Frames(5);
    // Makes sure that there was a picture to lose; otherwise the black pixel after the reset would
    // prove nothing.
    ASSERT_GT(Draw().At(32, 32).b, 0.7f);

    screen.Reset();
    EXPECT_EQ(screen.Player(), nullptr);
    EXPECT_EQ(image.GetTexture(), nullptr) << "the picture is let go, not kept by the image";
    const Color gone = Draw().At(32, 32);
    EXPECT_LT(gone.r + gone.g + gone.b, 0.1f) << "neither the last frame nor a white box shows";

    // Nothing makes a new picture afterwards: a later video never shows or calls back.
    screen.SetData("blue.bytes", false, [&] { ++prepared; });
    // The same count of frames in which a video had time to run in the other tests. The counter
    // must still be at 1 from the load before the reset.
    Frames(30);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(image.Alpha(), 0);
}

// SetData hides the image and only a prepared video shows it again. A failed load runs no
// callback, so the image stays hidden and the caller hears nothing.
TEST_F(Videos, AMissingAssetLeavesTheImageTransparentAndRunsNothing) {
    auto& screen = Screen("Missing", {0, 0});
    int prepared = 0;
    screen.SetData("none.bytes", false, [&] { ++prepared; });
    Frames(30);
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(screen.Owner().Need<RawImage>().Alpha(), 0);
}

}  // namespace
}  // namespace sol

#include <httplib.h>

#include <atomic>
#include <map>
#include <thread>

#include "engine/net/WebClient.h"
#include "framework/widgets/AsyncImageDownload.h"
#include "services/core/AppPaths.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol {
namespace {

// Adds nothing of its own. It takes over the temporary folder, the event component and the
// cleaning up of the data folder.
class WebPictures : public Videos {};

/// Named pictures as the atlases give them.
class NamedSprites : public SpriteSource {
public:
    // Returns null for a name that is not in the map.
    std::shared_ptr<const Sprite> Find(std::string_view name) override {
        auto found = sprites.find(std::string(name));
        return found == sprites.end() ? nullptr : found->second;
    }
    // Constant, so it announces no change when the map does change. The test fills the map before
    // it hands this source to the UI system.
    unsigned Version() const override { return 1; }
    std::map<std::string, std::shared_ptr<const Sprite>> sprites;
};

// Goes through the picture loader's sources in turn, with a local server that counts its requests.
// The count is the proof: green 1, red 2, blue 3, ink 4, and green once more 5. A picture taken
// from the cache leaves it as it is.
TEST_F(WebPictures, AComesFromTheLoopbackServerAndTheSecondTimeFromTheCache) {
    auto png = [](Color c) {
        auto bytes = Pixels::Make(4, 4, c).EncodePng();
        return std::string(bytes.begin(), bytes.end());
    };
    // Atomic because the handlers raise it on the server's threads while the test reads it on its
    // own.
    std::atomic<int> hits = 0;
    httplib::Server server;
    server.Get("/green.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(png({0, 1, 0, 1}), "image/png");
    });
    server.Get("/red.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(png({1, 0, 0, 1}), "image/png");
    });
    server.Get("/blue.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(png({0, 0, 1, 1}), "image/png");
    });
    server.Get("/ink.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(png({0, 0, 0, 1}), "image/png");
    });
    // The system picks a free port, so tests at the same time can't clash. Binding comes before
    // the thread starts, because the port is needed here to build the addresses.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // Requests sent before the server listens could be refused, so the test waits until it is
    // running.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    WebClient web;
    // Hands the client to all loaders at once, as it is a static setting. The client lives on this
    // function's stack.
    AsyncImageDownload::SetWebClient(&web);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // The cache lies in the game's own data folder, not among the downloaded resources.
    const fs::path data = folder / "data";
    AppPaths::SetDataFolder(data.string());
    EXPECT_EQ(fs::path(AsyncImageDownload::CacheFile(base + "/green.png")).parent_path(), data / "ImageCache");
    NamedSprites named;
    // This sprite has no texture. The waits below check for a texture as well as a sprite, so the
    // placeholder does not count as the finished picture.
    auto waiting = std::make_shared<Sprite>();
    named.sprites["placeholder"] = waiting;
    // The sprite source must be in place before the first GetInstance, since the loader's
    // placeholder is expected from it right after that call.
    UiSystem::Of(scene).SetSprites(&named);
    auto& loader = AsyncImageDownload::GetInstance(scene);
    EXPECT_EQ(&AsyncImageDownload::GetInstance(scene), &loader);
    EXPECT_TRUE(fs::is_directory(data / "ImageCache")) << "made on first use";
    EXPECT_EQ(loader.placeholder, waiting) << "with none set, the picture named placeholder";
    Image& image = Picture(nullptr, {0, 0, 1, 1}, {16, 16});
    // Polls the web client and steps the scene until the condition holds, at most 500 times. Both
    // are needed: the poll serves the requests, and the step lets the loader's routines go on.
    auto wait = [&](auto done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            web.Poll();
            scene.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    auto colourOf = [&](Image& shown) {
        auto sprite = shown.GetSprite();
        // A picture still loading counts as no colour at all, not as the default white.
        return sprite && sprite->texture ? Draw().At(32, 32) : Color{0, 0, 0, 0};
    };
    loader.SetAsyncImage(base + "/green.png", image);
    wait([&] { return image.GetSprite() && image.GetSprite()->texture; });
    EXPECT_EQ(hits, 1);
    EXPECT_GT(colourOf(image).g, 0.9f);
    EXPECT_TRUE(fs::exists(AsyncImageDownload::CacheFile(base + "/green.png")));

    // Another loader, as after a restart: the picture is read from the cache file.
    Object& other = canvas.CreateChild("Other");
    auto& second = other.Add<AsyncImageDownload>();
    scene.Step(kFrame);
    // The image still shows the green picture from before. Without clearing it, the wait below
    // would be over at once and say nothing about the second loader.
    image.SetSprite(nullptr);
    second.SetAsyncImage(base + "/green.png", image);
    wait([&] { return image.GetSprite() && image.GetSprite()->texture; });
    EXPECT_EQ(hits, 1) << "the second time comes from the cache";
    EXPECT_EQ(second.Downloads(), 0);
    EXPECT_GT(colourOf(image).g, 0.9f);

    // Each address its own picture, even through one component.
    second.SetAsyncImage(base + "/red.png", image);
    // A texture alone is no sign here, because the image had the green one. The wait asks for the
    // second request and for the colour itself.
    wait([&] { return hits == 2 && image.GetSprite() && colourOf(image).r > 0.9f; });
    EXPECT_GT(colourOf(image).r, 0.9f);

    // An address the server lacks writes no file and leaves the placeholder.
    auto placeholder = std::make_shared<Sprite>();
    second.placeholder = placeholder;
    // The server has no handler for this address, so it answers with an error and the count stays
    // at 2.
    second.SetAsyncImage(base + "/none.png", image);
    wait([&] { return web.Pending() == 0 && hits == 2; });
    // Some more rounds after the client has become idle, so the loader has time to deal with the
    // answer before the image and the cache are checked.
    for (int i = 0; i < 20; ++i) {
        web.Poll();
        scene.Step(kFrame);
    }
    EXPECT_EQ(image.GetSprite(), placeholder);
    EXPECT_FALSE(fs::exists(AsyncImageDownload::CacheFile(base + "/none.png")));

    // Placed in a game, where nobody hands it a client, it downloads through the framework's
    // web requests.
    AsyncImageDownload::SetWebClient(nullptr);
    // Built on the same client, so the polls in the wait serve these requests too. It is local to
    // the test, which is why the global pointer to it is cleared before the end.
    WebRequestComponent requests(events, web);
    GameEntryBase::WebRequest = &requests;
    second.SetAsyncImage(base + "/blue.png", image);
    wait([&] { return hits == 3 && image.GetSprite() && colourOf(image).b > 0.9f; });
    EXPECT_EQ(hits, 3);
    EXPECT_GT(colourOf(image).b, 0.9f);

    // Filling the cache alone shows nothing new, and an address cached already is not asked.
    // The picture is told by its colour, which is what a player would see.
    second.StartRoutine(second.DownloadImage(base + "/ink.png"));
    wait([&] { return fs::exists(AsyncImageDownload::CacheFile(base + "/ink.png")); });
    // The file exists by now, so the second routine has no reason to ask the server. The 20 rounds
    // give a wrong request time to be counted.
    second.StartRoutine(second.DownloadImage(base + "/ink.png"));
    for (int i = 0; i < 20; ++i) {
        web.Poll();
        scene.Step(kFrame);
    }
    EXPECT_EQ(hits, 4);
    EXPECT_GT(colourOf(image).b, 0.9f) << "the black picture was only cached";

    // A cache file that does not read as a picture, as a run that ended while writing it
    // leaves, is fetched again and rewritten instead of keeping the placeholder for good.
    File::Write(AsyncImageDownload::CacheFile(base + "/green.png"), "\x89PNG cut short");
    // A new loader, so the green picture can't come from anything an earlier one has kept, and the
    // damaged file has to be read.
    Object& third = canvas.CreateChild("Third");
    auto& fresh = third.Add<AsyncImageDownload>();
    scene.Step(kFrame);
    Image& again = Picture(nullptr, {0, 0, 1, 1}, {16, 16});
    fresh.SetAsyncImage(base + "/green.png", again);
    wait([&] { return hits == 5 && again.GetSprite() && again.GetSprite()->texture; });
    EXPECT_EQ(hits, 5);
    EXPECT_GT(colourOf(again).g, 0.9f);
    // The file must hold a whole picture again, not only the image on screen.
    EXPECT_NO_THROW(Pixels::Load(AsyncImageDownload::CacheFile(base + "/green.png")));
    GameEntryBase::WebRequest = nullptr;
    AppPaths::SetDataFolder(".");
    // The sprite source is a local of this test, while the scene belongs to the fixture and lives
    // longer.
    UiSystem::Of(scene).SetSprites(nullptr);

    // Stopping ends the listening call in the thread, and only then can the join return. A thread
    // that is destroyed without being joined ends the whole program.
    server.stop();
    thread.join();
}

// The file name of a cached picture comes from a signed hash of its address, and a negative one
// keeps its minus sign as the first character. The hash has to give the same number each time, or
// a picture cached before would not be found again.
TEST(AsyncImageDownloadNames, CacheNamesAreStableAndKeepTheSign) {
    EXPECT_EQ(AsyncImageDownload::StableHash("http://a/b.png"), AsyncImageDownload::StableHash("http://a/b.png"));
    int negative = 0;
    // Tries addresses until the first negative hash, so the counter ends at 1 if one of the fifty
    // has one and at 0 if not.
    for (int i = 0; i < 50 && negative == 0; ++i) {
        std::string url = "http://host/" + std::to_string(i);
        if (AsyncImageDownload::StableHash(url) < 0) {
            ++negative;
            std::string name = fs::path(AsyncImageDownload::CacheFile(url)).filename().string();
            EXPECT_EQ(name.front(), '-');
        }
    }
    EXPECT_EQ(negative, 1);
}

}  // namespace
}  // namespace sol

#include "engine/ui/Camera.h"
#include "framework/widgets/GaussianBlur.h"
#include "support/Driver.h"

namespace sol {
namespace {

// The square covers pixels 12 to 19 of the picture. The blur has to carry light to pixel 10, which
// was empty, and the result has to be a new texture, because the original may be in use by other
// images.
TEST_F(Effects, BlurReplacesTheSpriteWithAnOpaqueBlurredCopyAndLeavesTheOriginal) {
    // A white 8 x 8 square in the middle of a transparent 32 x 32 picture.
    Pixels square = Pixels::Make(32, 32);
    for (int y = 12; y < 20; ++y)
        for (int x = 12; x < 20; ++x)
            square.Set(x, y, {1, 1, 1, 1});
    auto original = Texture::FromPixels(square, kExact);
    original->SetName("photo");
    Image& image = Picture(original, {0, 0, 1, 1}, {32, 32});
    auto& blur = image.Owner().Add<GaussianBlur>();
    blur.mMat = Material::Make("UI/ImageBlur");
    // The size of the working copy is the picture's divided by this number, so 1 keeps the full
    // size and 0 is refused below with an exception.
    blur.downSample = 1;
    blur.RenderImage();
    auto result = image.GetSprite();
    ASSERT_NE(result->texture, original);
    // The copy's name is a fixed prefix and the name of the original.
    EXPECT_EQ(result->texture->Name(), "xxxphoto");
    EXPECT_EQ(result->pivot, Vec2(0.5f, 0.5f));

    // Copies a texture into a target of its own size to read it back, which changes nothing in the
    // texture itself.
    auto read = [](const Texture& texture) {
        auto target = RenderTarget::Make(texture.Size());
        Blit(texture, *target);
        return target->Read();
    };
    Pixels blurred = read(*result->texture);
    EXPECT_GT(blurred.At(10, 16).r, 0.1f) << "light reaches outside the square";
    EXPECT_LT(blurred.At(12, 16).r, 0.95f);
    // The original has alpha 0 in this corner, so the copy does not take its alpha over.
    EXPECT_EQ(blurred.At(0, 0).a, 1) << "the copy is opaque";
    Pixels kept = read(*original);
    EXPECT_EQ(kept.At(10, 16).a, 0) << "the cached picture is not touched";
    EXPECT_EQ(kept.At(16, 16).r, 1);

    blur.downSample = 0;
    EXPECT_THROW(blur.RenderImage(), ArgumentError);
    // The check comes before any change to the image, so a caller that catches the exception still
    // has the last good sprite.
    EXPECT_EQ(image.GetSprite(), result) << "a refused blur changes nothing";

    // A second run works on the blurred copy; without passes it only shrinks and stretches.
    blur.downSample = 2;
    blur.iterations = 0;
    blur.RenderImage();
    // The centre has to be dimmer than after the first run. Its source was white there, so this
    // shows that the second run started from the copy.
    float again = read(*image.GetSprite()->texture).At(16, 16).r;
    EXPECT_GT(again, 0.1f);
    EXPECT_LT(again, blurred.At(16, 16).r);
}

// Copies are found again by the picture's name and the blur settings, not by the texture object,
// since each load here makes a new one. The comparisons are on pointers, so equal means that no
// second copy was made.
TEST_F(Effects, BlurOfAPictureShownAnewReusesTheCopyMadeOfIt) {
    // A screen that shows a picture again loads it again: another texture of the same asset.
    Pixels square = Pixels::Make(32, 32);
    for (int y = 12; y < 20; ++y)
        for (int x = 12; x < 20; ++x)
            square.Set(x, y, {1, 1, 1, 1});
    auto load = [&](const std::string& name) {
        auto texture = Texture::FromPixels(square, kExact);
        texture->SetName(name);
        return texture;
    };
    Image& image = Picture(load("photo"), {0, 0, 1, 1}, {32, 32});
    auto& blur = image.Owner().Add<GaussianBlur>();
    blur.mMat = Material::Make("UI/ImageBlur");
    blur.downSample = 1;
    // Shows a texture the way a screen would, with a new sprite each time, then blurs it and
    // returns the sprite that the image ends up with.
    auto show = [&](std::shared_ptr<Texture> texture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(texture);
        sprite->size = {32, 32};
        image.SetSprite(sprite);
        blur.RenderImage();
        return image.GetSprite();
    };
    const auto first = show(load("photo"));
    EXPECT_EQ(show(load("photo")), first) << "the same picture blurred the same way";
    EXPECT_NE(show(load("other"))->texture, first->texture) << "another picture is blurred anew";
    // Held so that the copy made with the default number of iterations is still there to be
    // compared with the one made after the change.
    const auto other = image.GetSprite();
    blur.iterations = 1;
    EXPECT_NE(show(load("other"))->texture, other->texture) << "other settings blur anew";
    // Both textures have an empty name. Sharing by that name would show one unnamed picture in
    // place of another.
    EXPECT_NE(show(load(""))->texture, show(load(""))->texture)
        << "a picture without a name is never taken for another";

    // A card built anew, its old one gone, while the old copy is still held elsewhere.
    blur.iterations = 3;
    // Back at three iterations this is the copy made first. The new component below keeps its
    // default number of iterations, so the two match only if that default is three.
    const auto kept = show(load("photo"));
    const auto material = blur.mMat;
    // Destroying the card takes its blur component along, so a copy found afterwards can't have
    // been kept by that component alone.
    image.Owner().Destroy();
    scene.Step(1.0f / 60);
    Image& again = Picture(load("photo"), {0, 0, 1, 1}, {32, 32});
    auto& second = again.Owner().Add<GaussianBlur>();
    second.mMat = material;
    second.downSample = 1;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = load("photo");
    sprite->size = {32, 32};
    again.SetSprite(sprite);
    second.RenderImage();
    EXPECT_EQ(again.GetSprite(), kept);
}

// Compares a blur done in one call with one spread over frames. The steps must not show the sharp
// picture, must take a known number of frames and must end with the same pixels.
TEST_F(Effects, BlurInStepsTakesAPassAFrameHidesTheImageMeanwhileAndEndsWithTheSameCopy) {
    Pixels square = Pixels::Make(32, 32);
    for (int y = 12; y < 20; ++y)
        for (int x = 12; x < 20; ++x)
            square.Set(x, y, {1, 1, 1, 1});
    auto read = [](const Texture& texture) {
        auto target = RenderTarget::Make(texture.Size());
        Blit(texture, *target);
        return target->Read();
    };
    // Makes a picture, blurs it either way and returns the image with the pixels of its copy. The
    // two calls use different names; with the same name the second would reuse the first copy and
    // take no steps.
    auto blurOf = [&](const std::string& name, bool inSteps) {
        auto texture = Texture::FromPixels(square, kExact);
        texture->SetName(name);
        Image& image = Picture(texture, {0, 0, 1, 1}, {32, 32});
        auto& blur = image.Owner().Add<GaussianBlur>();
        blur.mMat = Material::Make("UI/ImageBlur");
        blur.downSample = 1;
        if (!inSteps) {
            blur.RenderImage();
            return std::pair{&image, read(*image.GetSprite()->texture)};
        }
        // The sprite before the blur. The image having another one is the sign that the copy is
        // finished, and the loop ends on it or after 20 frames.
        const auto sharp = image.GetSprite();
        blur.RenderImageInSteps();
        int frames = 0;
        for (; image.GetSprite() == sharp && frames < 20; ++frames) {
            EXPECT_FALSE(image.Enabled()) << "the sharp picture showed in frame " << frames;
            scene.Step(1.0f / 60);
        }
        // With three iterations of two passes this is 2 * 3 + 1 = 7 frames, the same number that
        // is expected for the next picture at the end of the test.
        EXPECT_EQ(frames, 2 * blur.iterations + 1) << "one pass a frame, the shrink with the first";
        EXPECT_TRUE(image.Enabled());
        return std::pair{&image, read(*image.GetSprite()->texture)};
    };
    const Pixels whole = blurOf("at once", false).second;
    auto [image, stepped] = blurOf("in steps", true);
    // Compares the stored pixel values exactly, without a tolerance.
    EXPECT_EQ(stepped.rgba, whole.rgba) << "the same copy as a blur in one go";

    // The same picture again: the copy is put in place at once, the image never hidden.
    auto again = std::make_shared<Sprite>();
    again->texture = Texture::FromPixels(square, kExact);
    again->texture->SetName("in steps");
    again->size = {32, 32};
    const auto copy = image->GetSprite();
    // The new sprite has a new texture but a known name, so no step of the scene is needed before
    // the copy is there.
    image->SetSprite(again);
    image->Owner().Need<GaussianBlur>().RenderImageInSteps();
    EXPECT_EQ(image->GetSprite(), copy);
    EXPECT_TRUE(image->Enabled());

    // A new picture handed over: the image shows its copy of the old one until the new
    // copy replaces it.
    auto next = std::make_shared<Sprite>();
    next->texture = Texture::FromPixels(square, kExact);
    next->texture->SetName("next");
    next->size = {32, 32};
    // Handing the picture over as an argument, instead of setting it on the image first, is what
    // keeps the old copy on show. There is no sharp picture to hide, so the image stays enabled
    // throughout.
    image->Owner().Need<GaussianBlur>().RenderImageInSteps(next);
    int frames = 0;
    for (; image->GetSprite() == copy && frames < 20; ++frames) {
        EXPECT_TRUE(image->Enabled());
        scene.Step(1.0f / 60);
    }
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(image->GetSprite()->name, "xxx");
    // The new picture has the same pixels as the first, so its copy must equal the one made in a
    // single call.
    EXPECT_EQ(read(*image->GetSprite()->texture).rgba, whole.rgba);
}

// The settings of screen blurs are shared between all of them. The two components start with
// different values, and after one step the first has taken over those of the second.
TEST_F(Effects, ScreenBlursFollowTheValuesPublishedLast) {
    Object& a = scene.Create("A");
    auto& first = a.Add<ScreenBlurEffect>();
    first.DownSampleNum = 1;
    Object& b = scene.Create("B");
    auto& second = b.Add<ScreenBlurEffect>();
    second.DownSampleNum = 2;
    second.BlurIterations = 1;
    scene.Step(kFrame);
    EXPECT_EQ(first.DownSampleNum, second.DownSampleNum);
    EXPECT_EQ(first.BlurIterations, second.BlurIterations);
    EXPECT_EQ(ScreenBlurEffect::ChangeValue3(), first.BlurIterations);

    Pixels frame = Pixels::Make(32, 32, {0, 0, 0, 1});
    for (int y = 12; y < 20; ++y)
        for (int x = 12; x < 20; ++x)
            frame.Set(x, y, {1, 1, 1, 1});
    auto source = Texture::FromPixels(frame, kExact);
    auto shown = RenderTarget::Make({32, 32});
    // Called directly with a source and a target, without a camera. Pixel 9 lies three outside the
    // square and must be lit, yet stay darker than the centre.
    first.OnRenderImage(*source, *shown);
    Pixels out = shown->Read();
    EXPECT_GT(out.At(9, 16).r, 0.05f);
    EXPECT_GT(out.At(16, 16).r, out.At(9, 16).r);

    // A name that names no shader shows the frame as it was rendered.
    Object& c = scene.Create("C");
    auto& unnamed = c.Add<ScreenBlurEffect>();
    // The effect must still write its target when the shader can't be found, otherwise the frame
    // would be lost. A plain copy keeps pixel 9 at exactly 0 and the centre at 1.
    unnamed.ShaderName = "Custom/NoSuchBlur";
    auto plain = RenderTarget::Make({32, 32});
    unnamed.OnRenderImage(*source, *plain);
    Pixels copied = plain->Read();
    EXPECT_EQ(copied.At(9, 16).r, 0);
    EXPECT_EQ(copied.At(16, 16).r, 1);
}

// On a camera the screen blur is one of the camera's image effects: the frame shown is blurred.
TEST(ScreenBlur, ACamerasScreenBlurSoftensTheFrameShown) {
    RegisterFrameworkWidgetComponents();
    test::Driver driver{test::DriverOptions{.content = SOLITAIRE_TEST_CONTENT}};
    driver.Open("widgets_scene");
    Object& square = driver.At("Widgets").CreateChild("Square");
    square.Add<LayoutRect>().SetSizeDelta({200, 200});
    square.Add<Image>().SetColor({1, 1, 1, 1});
    driver.Step(5);
    const Pixels plain = driver.Frame();
    const Vec2 centre = driver.ScreenPoint("Widgets/Square");
    const int y = static_cast<int>(centre.y);
    const Color inside = plain.At(static_cast<int>(centre.x), y);
    int edge = static_cast<int>(centre.x);
    // Walks left from the centre for as long as the next pixel has the square's colour, so edge
    // ends on the square's last column. It stops at 0 if the square reaches the border of the
    // frame.
    while (edge > 0 && !test::Differs(plain.At(edge - 1, y), inside, 0.02f))
        --edge;
    // The checks below read three columns further left, so the edge has to be some way into the
    // frame.
    ASSERT_GT(edge, 8) << "the square's left edge lies in the frame";

    Object& camera = driver.GetScene().Create("Main Camera");
    camera.Add<Camera>();
    camera.Add<ScreenBlurEffect>();
    square.SetLocalPosition({0.01f, 0, 0});  // something changes, so a frame is drawn
    driver.Step(2);
    const Pixels blurred = driver.Frame();
    // Column edge - 3 was background and edge + 1 was the plain colour of the square. Both have to
    // change, since a blur mixes the two sides of an edge in both directions.
    EXPECT_TRUE(test::Differs(blurred.At(edge - 3, y), plain.At(edge - 3, y), 0.02f))
        << "the square's colour spreads past its edge";
    EXPECT_TRUE(test::Differs(blurred.At(edge + 1, y), inside, 0.02f)) << "and the background into it";
}

}  // namespace
}  // namespace sol

#include "framework/ui/UIUtils.h"
#include "framework/util/AssetUtility.h"

namespace sol {
namespace {

// Needs the resource component and the folder of the video fixture, because the grey material is
// loaded as an asset.
class Grey : public Videos {};

// Greying goes through an object with its children and puts one shared material on the images. It
// is loaded on first use, so the first call takes effect some frames later and later calls at
// once.
TEST_F(Grey, GreyedImagesDrawWithEqualChannelsAndComeBackInColour) {
    std::string asset = AssetUtility::GetUIMaterialAsset(UIUtils::kGrayMaterial, "UI");
    fs::create_directories((folder / asset).parent_path());
    // The content does not matter, because the loader below makes the material itself and does not
    // read its arguments. The file gives the asset a place at the expected path.
    File::Write((folder / asset).string(), "grey");
    int loads = 0;
    resources.RegisterLoader<Material>([&](const std::string&, const std::string&) {
        ++loads;
        auto grey = Material::Make("UI/Grey");
        grey->SetName(UIUtils::kGrayMaterial);
        return grey;
    });
    Pixels page = Pixels::Make(2, 2, {0.9f, 0.3f, 0.1f, 1});
    Image& button = Picture(Texture::FromPixels(page, kExact), {0, 0, 1, 1}, {32, 32});
    Image& icon = Picture(Texture::FromPixels(page, kExact), {0, 0, 1, 1}, {8, 8});
    // The icon becomes a child of the button and is then switched off, so it shows whether
    // inactive children are reached as well.
    icon.Owner().SetParent(button.Owner(), false);
    icon.Owner().SetActive(false);
    UIUtils::SetGray(button.Owner(), true, "UI");
    // The material is not there yet when SetGray returns. These frames let the load finish and the
    // waiting images receive it.
    Frames(2);
    ASSERT_NE(UIUtils::GrayMaterial(), nullptr);
    EXPECT_EQ(icon.GetMaterial(), UIUtils::GrayMaterial()) << "inactive images too";
    // The button covers x 16 to 48 and the icon its middle, so column 20 shows the button alone.
    Color grey = Draw().At(20, 32);
    EXPECT_NEAR(grey.r, grey.g, 0.01f);
    EXPECT_NEAR(grey.g, grey.b, 0.01f);
    EXPECT_GT(grey.r, 0.1f);
    // Requests before the first arrival each load; once cached, every image shares it at once.
    int loaded = loads;
    // Takes the grey off one image directly, so the call for a single image has something to do.
    // It must work without another load or another frame.
    button.SetMaterial(nullptr);
    UIUtils::SetGray(button, true, "UI");
    EXPECT_EQ(button.GetMaterial(), UIUtils::GrayMaterial());
    EXPECT_EQ(loads, loaded);
    UIUtils::SetGray(button.Owner(), false, "UI");
    EXPECT_EQ(button.GetMaterial(), nullptr);
    Color plain = Draw().At(20, 32);
    // The page has a red of 0.9 and a blue of 0.1, a difference of 0.8, while the grey version had
    // nearly none.
    EXPECT_GT(plain.r, plain.b + 0.5f);
    UIUtils::CleanCache();
    EXPECT_EQ(UIUtils::GrayMaterial(), nullptr);
    EXPECT_EQ(UIUtils::GetHeightScale(1919), 1);
    // 2160 / 1920 is 1.125. The line before shows that a height just below 1920 gives exactly 1
    // and not a little less.
    EXPECT_EQ(UIUtils::GetHeightScale(2160), 1.125f);
}

}  // namespace
}  // namespace sol

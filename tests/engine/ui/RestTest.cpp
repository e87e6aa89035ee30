/*
 * Checks what the UI does when nothing changes, and what it does when a sprite turns up late. The
 * first test lets a small scene settle, then counts allocations and redraws over further frames,
 * and finally makes one change to show that drawing resumes. The second collects the UI before and
 * after its sprite source gains the named sprite.
 */
#include <gtest/gtest.h>

#include "FakeGlyphs.h"
#include "engine/anim/Tweens.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "probe/AllocationCount.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

/// The allocations made since it was made.
class Counting {
public:
    long Count() const { return static_cast<long>(probe::Allocations() - mStart); }

private:
    std::uint64_t mStart = probe::Allocations();
};

TEST(Rest, AFrameAtRestDrawsNothingAndAllocatesNothing) {
    Scene scene;
    test::FakeGlyphs glyphs;
    auto& ui = UiSystem::Of(scene);
    ui.SetGlyphs(&glyphs);
    PointerInput::Of(scene);
    Tweens::Of(scene);
    Object& canvas = scene.Create("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<CanvasScaler>();
    Object& button = canvas.CreateChild("Button");
    button.Add<LayoutRect>().SetSizeDelta({200, 100});
    button.Add<Image>();
    button.Add<Button>();
    Object& label = button.CreateChild("Label");
    label.Add<LayoutRect>();
    label.Add<Text>().SetValue("Play");
    Object& list = canvas.CreateChild("List");
    list.Add<LayoutRect>().SetSizeDelta({400, 400});
    list.Add<ScrollView>();
    Tweens::Scale(button, 1.1f, 0.1f);
    scene.GetTimers().Loop(10, [] {});

    // These 30 steps cover half a second, well past the 0.1 given to the tween, so the button has
    // stopped scaling. Work done once on first use also falls here, outside the count.
    for (int i = 0; i < 30; ++i) {
        scene.Step(kFrame);
        ui.Refresh(scene);
    }
    long allocations = 0;
    int drawn = 0;
    {
        Counting counting;
        for (int i = 0; i < 60; ++i) {
            scene.Step(kFrame);
            if (ui.Refresh(scene)) ++drawn;
        }
        // Read before the assertions, so that nothing they allocate can enter the count.
        allocations = counting.Count();
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(allocations, 0);

    // And a change draws again.
    button.Need<Image>().SetAlpha(0.5f);
    scene.Step(kFrame);
    EXPECT_TRUE(ui.Refresh(scene));
}

class LateAtlas : public SpriteSource {
public:
    // An unknown name gives null rather than an error, so an image can be named before its sprite
    // exists.
    std::shared_ptr<const Sprite> Find(std::string_view name) override {
        auto it = sprites.find(std::string(name));
        return it == sprites.end() ? nullptr : it->second;
    }
    unsigned Version() const override { return version; }
    std::map<std::string, std::shared_ptr<const Sprite>> sprites;
    unsigned version = 1;
};

TEST(Rest, SpritesNamedBeforeTheirAtlasArrivesBindLate) {
    Scene scene;
    LateAtlas atlas;
    auto& ui = UiSystem::Of(scene);
    ui.SetSprites(&atlas);
    Object& card = scene.Create("Card");
    card.Add<LayoutRect>().SetSizeDelta({100, 100});
    auto& image = card.Add<Image>();
    image.SetSpriteName("cards/back");
    ui.Collect(scene);
    EXPECT_EQ(image.GetSprite(), nullptr);
    auto back = std::make_shared<Sprite>();
    back->name = "cards/back";
    back->uv = {0.5f, 0, 0.5f, 0.5f};
    atlas.sprites["cards/back"] = back;
    // The map and the version change together, before the second Collect. The name is not set
    // again, so the image has to find the sprite from the name it already holds.
    ++atlas.version;
    ui.Collect(scene);
    EXPECT_EQ(image.GetSprite(), back);
    // The first vertex takes the origin of the sprite's uv rectangle, so the mesh was rebuilt with
    // the sprite and not merely the pointer set.
    EXPECT_EQ(ui.Commands()[0].mesh->vertices[0].uv0, Vec2(0.5f, 0));
}

}  // namespace
}  // namespace sol

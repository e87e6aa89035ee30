// The game's own loaders read what the content build writes.
#include <gtest/gtest.h>

#include <sstream>

#include "Builder.h"
#include "CardsStep.h"
#include "Fixture.h"
#include "KitStep.h"
#include "engine/host/Window.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "support/TestProcess.h"

namespace content {
namespace {

// Runs the real card and kit steps into an empty scratch folder, then loads every atlas found
// there with the engine's own loader. One atlas is also checked sprite by sprite.
TEST(EngineReads, EveryBuiltAtlasLoadsWithItsSprites) {
    test::ScratchFolder scratch;
    BuildOptions options{SOLITAIRE_CONTENT_SOURCE, scratch.Root() / "out", scratch.Root() / "cache", 0, true};
    std::ostringstream progress;
    Builder builder(options, progress);
    std::vector<std::unique_ptr<Step>> steps;
    steps.push_back(std::make_unique<CardsStep>());
    steps.push_back(std::make_unique<KitStep>());
    builder.Run(steps);

    // Opened before any atlas is loaded, because creating GL textures needs a current context.
    auto window = sol::Window::Open({"content", sol::PixelSize{64, 64}, true});
    sol::test::PinLoadedGlDrivers();
    // Counted so that a build writing too few atlases, or none, cannot pass by leaving the loop
    // with nothing to check.
    int atlases = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.Root() / "out")) {
        if (entry.path().extension() != ".spriteatlas") continue;
        ++atlases;
        auto atlas = sol::SpriteAtlas::Load(entry.path());
        // ASSERT, as the lines below dereference the atlas.
        ASSERT_TRUE(atlas) << entry.path();
        EXPECT_FALSE(atlas->Names().empty()) << entry.path();
        if (atlas->Name() == "Game_Pokers") {
            auto face = atlas->Find("Card-Face-BG");
            ASSERT_TRUE(face);
            EXPECT_EQ(face->size.x, 144);
            EXPECT_EQ(face->size.y, 200);
            EXPECT_EQ(face->border.x, 16);  // nine-slice left
            auto numeral = atlas->Find("Card-Red-Num-01-s3");
            ASSERT_TRUE(numeral);
            EXPECT_EQ(numeral->pivot.x, 0);
            EXPECT_EQ(numeral->pivot.y, 1);
            EXPECT_TRUE(atlas->Find("Card-Texture-KingSpades-s1"));
            // A card's back is opaque but for its rounded corners, and its page knows where.
            auto back = atlas->Find("Card-Back-BG-001");
            ASSERT_TRUE(back);
            // The opaque area is in the same texture coordinates as the sprite's uv. It must lie
            // inside that rectangle and cover more than 80% of it, so an empty or tiny area fails
            // too.
            const sol::Rect& opaque = back->opaque;
            EXPECT_GE(opaque.x, back->uv.x);
            EXPECT_GE(opaque.y, back->uv.y);
            EXPECT_LE(opaque.XMax(), back->uv.XMax());
            EXPECT_LE(opaque.YMax(), back->uv.YMax());
            EXPECT_GT(opaque.width * opaque.height, 0.8f * back->uv.width * back->uv.height);
            EXPECT_FALSE(back->texture->OpaqueParts().empty());
        }
    }
    // Adding or removing an atlas in either step means changing this count.
    EXPECT_EQ(atlases, 10);  // the eight named atlases, GiftPhoto and Lottery
}

}  // namespace
}  // namespace content

// The cards' shadows: the centre a card's face or back hides is left out of its shadow, on
// the table and in flight, at any size the cards are drawn, and the frame stays the same to
// the pixel; a card that is not drawn opaque keeps its shadow whole.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardView.h"
#include "rules/Card.h"

namespace sol::game::test {
namespace {

constexpr std::size_t kWholeShadow = 9 * 4, kShadowRing = 8 * 4;  // vertices of the sliced mesh

class ShadowTest : public DrawnTableTest {
protected:
    /// The shadows drawn in the list just collected, and how many of them leave their centre out.
    struct Shadows {
        int drawn = 0, leftOut = 0;
    };
    std::set<const Mesh*> Listed() {
        std::set<const Mesh*> listed;
        for (const DrawCommand& command : UiSystem::Of(scene).Commands())
            listed.insert(command.mesh);
        return listed;
    }

    Shadows Count() {
        const std::set<const Mesh*> listed = Listed();
        Shadows count;
        for (int id = 1; id <= rules::CARD_COUNT; ++id) {
            Object* shadow = Shadow(id);
            if (!shadow || !shadow->ActiveInHierarchy()) continue;
            const auto& parts = shadow->Need<Image>().Parts();
            if (parts.empty() || !listed.count(&parts[0].world)) continue;
            ++count.drawn;
            const std::size_t vertices = parts[0].world.vertices.size();
            EXPECT_TRUE(vertices == kWholeShadow || vertices == kShadowRing) << vertices;
            if (vertices == kShadowRing) ++count.leftOut;
        }
        return count;
    }

    Object* Shadow(int id) {
        Object* card = table->CardObject(id);
        return card ? card->Find(CardTable::kShadowName) : nullptr;
    }

    /// The list collected now, drawn whole into a target of its own.
    Pixels DrawWhole() {
        Renderer& renderer = driver->GetApp().GetRenderer();
        UiSystem::Of(scene).Collect(scene);
        if (!mTarget) mTarget = RenderTarget::Make(renderer.Frame().Size());
        renderer.Draw(UiSystem::Of(scene).Commands(), renderer.FrameWorld(), *mTarget, renderer.FrameClear());
        return mTarget->Read();
    }

    /// The frame as it is, against the same frame with every shadow a plain sliced picture
    /// that draws its centre; answers the shadows that left it out.
    Shadows ExpectSameWithWholeShadows(const std::string& when) {
        const Pixels lean = DrawWhole();
        const Shadows leanCount = Count();
        EXPECT_GT(leanCount.drawn, 0) << when;
        std::vector<std::pair<Object*, Object*>> swapped;
        for (int id = 1; id <= rules::CARD_COUNT; ++id) {
            Object* shadow = Shadow(id);
            if (!shadow || !shadow->ActiveInHierarchy()) continue;
            const Image& own = shadow->Need<Image>();
            Object& plain = shadow->Parent()->CreateChild("[PlainShadow]");
            AddImage(plain, shadow->Need<LayoutRect>().SizeDelta(), own.SpriteName(), false).SetType(ImageType::Sliced);
            plain.SetSiblingIndex(shadow->SiblingIndex());
            shadow->SetActive(false);
            swapped.emplace_back(shadow, &plain);
        }
        const Pixels whole = DrawWhole();
        const std::set<const Mesh*> listed = Listed();
        int plainsDrawn = 0;
        for (auto [shadow, plain] : swapped) {
            const Mesh& mesh = plain->Need<Image>().Parts()[0].world;
            if (listed.count(&mesh)) {
                ++plainsDrawn;
                EXPECT_EQ(mesh.vertices.size(), kWholeShadow);
            }
            plain->SetActive(false);
            plain->Destroy();
            shadow->SetActive(true);
        }
        EXPECT_EQ(plainsDrawn, leanCount.drawn) << when;
        EXPECT_TRUE(lean.rgba == whole.rgba) << when << ": the frame changed with the shadows' centres left out";
        if (lean.rgba != whole.rgba) {
            lean.SavePng(testing::TempDir() + "shadows-lean.png", true);
            whole.SavePng(testing::TempDir() + "shadows-whole.png", true);
        }
        return leanCount;
    }

    std::shared_ptr<RenderTarget> mTarget;
};

TEST_F(ShadowTest, ShadowsLeaveOutTheCentreTheirCardsHideInFlightAndAtRestAtAnySizeWithTheFrameUnchanged) {
    // At half a pixel to a unit as on the phone's window, and smaller, where the atlas's
    // smaller levels are sampled.
    for (const float scale : {1.0f, 0.6f, 0.3f}) {
        const std::string at = "at scale " + std::to_string(scale);
        table->Owner().SetLocalScale({scale, scale, 1});
        StartDeal(DealA());
        Step(24);
        ASSERT_TRUE(table->IsDealing()) << at;
        const Shadows flying = ExpectSameWithWholeShadows("in flight " + at);
        EXPECT_GE(flying.drawn, 5) << at;
        EXPECT_EQ(flying.leftOut, flying.drawn) << "every card in flight is opaque " << at;
        for (int i = 0; i < 600 && (table->IsDealing() || c.GameState != PlayState::Start); ++i)
            Step();
        Settle();
        // The backs in the columns and the stock, the faces on top of the columns.
        const Shadows resting = ExpectSameWithWholeShadows("at rest " + at);
        EXPECT_GE(resting.drawn, 28) << at;
        EXPECT_EQ(resting.leftOut, resting.drawn) << at;
        Step();
    }
}

TEST_F(ShadowTest, ACardNotDrawnOpaqueKeepsItsShadowWhole) {
    Deal(DealA());
    constexpr int kCard = 6;  // open on top of the third column of deal A
    Object* shadow = Shadow(kCard);
    ASSERT_NE(shadow, nullptr);
    ASSERT_TRUE(shadow->ActiveInHierarchy());
    auto vertices = [&] {
        UiSystem::Of(scene).Collect(scene);
        return shadow->Need<Image>().Parts()[0].world.vertices.size();
    };
    EXPECT_EQ(vertices(), kShadowRing);
    table->Item(kCard)->SetAlpha(0.5f);
    EXPECT_EQ(vertices(), kWholeShadow) << "a card fading shows its shadow through it";
    table->Item(kCard)->SetAlpha(1);
    EXPECT_EQ(vertices(), kShadowRing);
    Image& face = table->CardObject(kCard)->At(CardTable::kFaceName).Need<Image>();
    face.SetTint(Color{1, 1, 1, 0.5f});
    EXPECT_EQ(vertices(), kWholeShadow) << "a face tinted see-through";
    face.SetTint(Color{1, 1, 1, 1});
    table->CardObject(kCard)->At(CardTable::kFaceName).Need<LayoutRect>().SetAnchoredPosition({30, 0});
    EXPECT_EQ(vertices(), kWholeShadow) << "a face moved off its shadow";
}

}  // namespace
}  // namespace sol::game::test

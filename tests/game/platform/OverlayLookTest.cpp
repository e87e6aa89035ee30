// The advertisement overlays drawn by the real frame loop over the board, in a phone window
// and a landscape one: the banner takes its strip from the forms and no tap, the video covers
// everything until its close button is pressed. With ADS_PNG_DIR set, each is saved as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "PlatformFixture.h"
#include "engine/input/PointerInput.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/core/GameEntryBase.h"
#include "framework/platform/SceneAdOverlays.h"
#include "game/board/Register.h"
#include "services/ui/UIComponent.h"

namespace sol::game::test {
namespace {

struct Window {
    explicit Window(PixelSize size) : window({.content = SOLITAIRE_BUILT_CONTENT, .size = size}) {}
    sol::test::Driver window;
};

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    Vec2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

Box BoxOf(const Object& object) {
    auto corners = object.Rect()->WorldCorners();
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::min(box.bottom, corner.y);
        box.top = std::max(box.top, corner.y);
    }
    return box;
}

bool Inside(const Graphic* graphic, const Object& root) {
    return graphic && (&graphic->Owner() == &root || graphic->Owner().IsChildOf(root));
}

class OverlayLook : public Window, public PlatformFixture {
protected:
    OverlayLook(PixelSize size, Vec2 reference) : Window(size), PlatformFixture(&window), mReference(reference) {
        game::RegisterBoardComponents();
        // The board under the overlays draws the cards' and the menus' atlases too.
        for (const char* atlas : {"Common/Atlas/Common_Common", "Common/Atlas/Common_Menu", "Game/Atlas/Game_Pokers"})
            window.GetApp().Atlases().Add(SpriteAtlas::Load(std::filesystem::path(SOLITAIRE_BUILT_CONTENT) /
                                                            "Assets/GameMain/QXResources/Modules" /
                                                            (std::string(atlas) + ".spriteatlas")));
        mName = std::to_string(size.width) + "x" + std::to_string(size.height);
    }

    void Save(const std::string& what) {
        if (const char* folder = std::getenv("ADS_PNG_DIR")) {
            window.SavePng(std::filesystem::path(folder) / ("ads-" + what + "-" + mName + ".png"));
        }
    }

    void Check() {
        SetAdFlag("CanShowVideoView", true);
        SetAdFlag("CanShowBannerView", true);
        Object& forms = FormRoot(mReference);
        Object& board = layouts.Instantiate("Modules/Game/Templates/GameSolitaireForm", forms);
        // The overlays take their place from the UI component, as in the game.
        UIComponent ui(forms, layouts, events);
        GameEntryBase::UI = &ui;
        Start();
        Frames(3);
        const auto buttons = board.FindAllInChildren<Button>();
        ASSERT_FALSE(buttons.empty());
        auto& input = PointerInput::Of(scene);

        // The bottom banner: below every control, and a tap on it reaches no banner.
        platform->Platform().ShowConfigAd(AdsType::AT_Banner_Bottom, "ba_001", nullptr);
        Frames(3);
        Object* banner = platform->Overlays()->Root(AdOverlay::BottomBanner);
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
        const Box strip = BoxOf(banner->At("Node"));
        for (const Button* button : buttons) {
            if (!button->Owner().ActiveInHierarchy()) continue;
            EXPECT_FALSE(BoxOf(button->Owner()).Overlaps(strip)) << button->Owner().Path();
        }
        EXPECT_FALSE(Inside(input.Raycast(scene, strip.Centre()), *banner));
        Save("banner");
        platform->Platform().CloseAd(AdsType::AT_Banner_Bottom);
        Frames(3);
        EXPECT_FALSE(banner->ActiveInHierarchy());

        // The video: over every form and every tap, until its close button.
        std::vector<CallBackStatus> heard;
        platform->Platform().ShowConfigAd(AdsType::AT_RewardVideo, "sp_001",
                                          [&](const QXAdData& r) { heard.push_back(r.mStatus); });
        Frames(3);
        Object* video = platform->Overlays()->Root(AdOverlay::Video);
        ASSERT_TRUE(video && video->ActiveInHierarchy());
        for (const Button* button : buttons) {
            if (!button->Owner().ActiveInHierarchy()) continue;
            EXPECT_TRUE(Inside(input.Raycast(scene, BoxOf(button->Owner()).Centre()), *video))
                << button->Owner().Path();
        }
        Save("video");
        window.Tap(video->At("Node/CloseButton").Path());
        Frames(2);
        EXPECT_EQ(heard, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
        EXPECT_FALSE(video->ActiveInHierarchy());
        GameEntryBase::UI = nullptr;
    }

private:
    Vec2 mReference;
    std::string mName;
};

class PhoneWindow : public OverlayLook {
protected:
    PhoneWindow() : OverlayLook({540, 960}, {1080, 1920}) {}
};

class LandscapeWindow : public OverlayLook {
protected:
    LandscapeWindow() : OverlayLook({1280, 720}, {1920, 1080}) {}
};

TEST_F(PhoneWindow, TheOverlaysCoverNoControlOrEveryForm) { Check(); }
TEST_F(LandscapeWindow, TheOverlaysCoverNoControlOrEveryForm) { Check(); }

}  // namespace
}  // namespace sol::game::test

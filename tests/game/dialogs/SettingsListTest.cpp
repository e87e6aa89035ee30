// The settings list under a finger: pulled past either end it comes back to its rows, also
// when the consent row is left out for a player who gave no consent.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "game/shell/Constant.h"

namespace sol::game::test {
namespace {

constexpr const char* kViewport = "Center/Content/ScrollView/Viewport";
constexpr const char* kRows = "Center/Content/ScrollView/Viewport/Content/";

float Top(Object& o) { return o.Rect()->WorldCorners()[1].y; }
float Bottom(Object& o) { return o.Rect()->WorldCorners()[0].y; }

/// A finger drag on the list by the canvas-unit offset, in steps, then let go for a second.
void Pull(DialogFixture& f, Object& on, float by) {
    const Vec3 at = on.WorldPosition();
    auto& input = PointerInput::Of(f.scene);
    input.Press(f.scene, {at.x, at.y});
    for (int step = 1; step <= 10; ++step) {
        input.Move(f.scene, {at.x, at.y + by * static_cast<float>(step) / 10});
        f.Frames(1);
    }
    input.Release(f.scene, {at.x, at.y + by});
    f.Wait(1);
}

TEST(SettingsList, PulledPastEitherEndItComesBackToItsFirstAndLastRows) {
    DialogFixture f;
    f.Open(FormId::GameSettingForm);
    f.Wait(0.5f);
    Object& form = f.Form(FormId::GameSettingForm)->Owner();
    Object& viewport = form.At(kViewport);
    Object& first = form.At(kRows + std::string("NoAds"));
    Object& last = form.At(kRows + std::string("Set"));
    ASSERT_FALSE(form.At(kRows + std::string("EUServer")).ActiveSelf()) << "no consent: its row is left out";
    EXPECT_NEAR(Top(first), Top(viewport), 1) << "the list opens on its first row";

    Pull(f, form.At(kRows + std::string("Sound/Label")), -600);
    EXPECT_NEAR(Top(first), Top(viewport), 1) << "no gap stays above the first row";
    for (int i = 0; i < 4; ++i)
        Pull(f, form.At(kRows + std::string("Vegars/Label")), 900);
    EXPECT_NEAR(Bottom(last), Bottom(viewport), 1) << "nor below the last";
}

}  // namespace
}  // namespace sol::game::test

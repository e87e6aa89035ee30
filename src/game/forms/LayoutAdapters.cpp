/*
 * Each component adjusts its own object once, in Awake, so a later change of screen size is not
 * followed.
 */
#include "game/forms/LayoutAdapters.h"

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIScreen.h"

namespace sol::game {

void AdapterUi::Awake() {
    auto* scaler = Get<CanvasScaler>();
    if (!scaler) return;
    Vec2 screen = UIScreen::Size();
    // A height of 0 skips the division and counts as not narrow.
    bool narrow = screen.y > 0 && screen.x / screen.y < ReferenceAspect;
    scaler->SetMatch(narrow ? 0.0f : 1.0f);
}

void SafeIphonex::Awake() {
    position = Owner().LocalPosition();
    if (UIScreen::HasNotch()) position.y -= NotchShift;
    Owner().SetLocalPosition(position);
}

void BgAdapterHeightSize::Awake() {
    LayoutRect* rt = Owner().Rect();
    if (!rt || HeightRatio == 0) return;
    // At 5:8, a height of 1280 gives 5 * (1280 / 8) = 800.
    rt->SetSizeDelta({WidthRatio * (rt->Size().y / HeightRatio), rt->SizeDelta().y});
}

}  // namespace sol::game

#pragma once
/// Tweens of widgets: fades of a canvas group or a graphic, and colours.
#include "engine/anim/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace sol::Tweens {

Tween& Fade(CanvasGroup& group, float to, float seconds);
Tween& Fade(Graphic& graphic, float to, float seconds);
Tween& ColorTo(Graphic& graphic, Color to, float seconds);

}  // namespace sol::Tweens

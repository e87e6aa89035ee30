/*
 * Fades and recolours widgets through To, with the widget's owner object as the tween's target, so
 * killing or pausing that object's tweens reaches these too.
 */
#include "engine/anim/UiTweens.h"

namespace sol::Tweens {

Tween& Fade(CanvasGroup& group, float to, float seconds) {
    Handle<CanvasGroup> target(group);
    // The value type is spelled out because a lambda gives the compiler no std::function type to
    // deduce it from.
    return To<float>(
        group.Owner(), [target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); }, to, seconds);
}

Tween& Fade(Graphic& graphic, float to, float seconds) {
    Handle<Graphic> target(graphic);
    return To<float>(
        graphic.Owner(), [target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); }, to, seconds);
}

Tween& ColorTo(Graphic& graphic, Color to, float seconds) {
    Handle<Graphic> target(graphic);
    return To<Color>(
        graphic.Owner(), [target] { return target->GetColor(); }, [target](Color c) { target->SetColor(c); }, to,
        seconds);
}

}  // namespace sol::Tweens

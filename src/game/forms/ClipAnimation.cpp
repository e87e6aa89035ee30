/*
 * Rewrites the short clip form of a layout attribute as clip XML for the engine's parser, and runs
 * a dialog's open and close clips on the AnimationPlayer of its object. Closing is a loop through
 * the player: PlayCloseAni starts the clip, an event at the clip's end calls OnAnimationEnd by
 * name, and that runs the callback.
 */
#include "game/forms/ClipAnimation.h"

#include <string>

#include "base/Error.h"
#include "engine/scene/Object.h"

namespace sol::game {

namespace {
// The text goes between double quotes in the XML unescaped, so characters that would end the
// attribute or start markup are refused.
std::string Attribute(std::string_view text) {
    if (text.find_first_of("\"<>&") != std::string_view::npos)
        throw ParseError("a clip may not hold '\"', '<', '>' or '&': " + std::string(text));
    return std::string(text);
}
}  // namespace

void ParseField(std::string_view text, ClipText& out, FieldContext&) {
    // The engine reads clips from XML; the attribute's short form is spelled out as that.
    std::string xml = "<Clip name=\"layout\">";
    for (std::string_view part : text::Split(text, '|')) {
        if (part.empty()) continue;
        // Only the first '=' splits the part; later ones stay in the right-hand side.
        auto equals = part.find('=');
        if (equals == std::string_view::npos) throw ParseError("a clip part needs '=': " + std::string(part));
        std::string_view left = text::Trim(part.substr(0, equals));
        std::string_view right = text::Trim(part.substr(equals + 1));
        // "@0.25=Done" becomes an event at time 0.25 that calls Done.
        if (!left.empty() && left.front() == '@') {
            xml += "<Event time=\"" + Attribute(left.substr(1)) + "\" method=\"" + Attribute(right) + "\"/>";
            continue;
        }
        // The last colon splits, so a path may hold colons itself, while a property can't.
        auto colon = left.rfind(':');
        if (colon == std::string_view::npos)
            throw ParseError("a clip track is Path:Property=keys: " + std::string(part));
        xml += "<Track path=\"" + Attribute(left.substr(0, colon)) + "\" property=\"" +
               Attribute(left.substr(colon + 1)) + "\" keys=\"" + Attribute(right) + "\"/>";
    }
    xml += "</Clip>";
    out.clip = Clip::Parse(xml, "clip attribute");
}

void ClipAnimation::Awake() {
    AnimationPlayer* player = Get<AnimationPlayer>();
    if (!player) player = &Owner().Add<AnimationPlayer>();
    anim = Handle<AnimationPlayer>(player);
    if (openClip.clip) player->AddClip(openClip.clip, std::string(OpenName));
    if (closeClip.clip) {
        // The end event belongs to this dialog's copy of the clip.
        auto close = std::make_shared<Clip>(*closeClip.clip);
        // The name must match the entry in Methods(), or the close step would not be reached.
        close->AddEvent(close->length, "OnAnimationEnd");
        player->AddClip(std::move(close), std::string(CloseName));
    }
}

void ClipAnimation::OnEnable() {
    if (playOnEnable) PlayOpenAni();
}

void ClipAnimation::PlayOpenAni() {
    isClosePlaying = false;
    if (anim && anim->GetClip(OpenName)) anim->Play(OpenName);
}

void ClipAnimation::PlayCloseAni() {
    if (isClosePlaying) return;
    if (!anim || !anim->GetClip(CloseName)) {
        OnAnimationEnd();
        return;
    }
    isClosePlaying = true;
    anim->Play(CloseName);
}

void ClipAnimation::OnAnimationEnd() {
    // Cleared before the callback, which may therefore start a new close.
    isClosePlaying = false;
    if (callback) callback();
}

}  // namespace sol::game

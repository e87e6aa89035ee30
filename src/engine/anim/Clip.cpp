/*
 * Reads clips from XML and plays them on an object. Parse builds a clip whose events are in time
 * order; AddClip stores it under a name, Play makes it current and shows its first pose, and
 * Update then advances the time, applying the tracks and sending the events passed since the last
 * frame. An event's receiver may call Play or Stop, so mCurrent is compared with the clip in hand
 * before going on. Update rests while nothing plays, and Play wakes it.
 */
#include "engine/anim/Clip.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace sol {
namespace {

// The spellings a track's property attribute may have; the match is exact, including case, and a
// name not listed here makes Parse fail.
constexpr std::pair<const char*, ClipProperty> kProperties[] = {
    {"PositionX", ClipProperty::PositionX},
    {"PositionY", ClipProperty::PositionY},
    {"PositionZ", ClipProperty::PositionZ},
    {"ScaleX", ClipProperty::ScaleX},
    {"ScaleY", ClipProperty::ScaleY},
    {"ScaleZ", ClipProperty::ScaleZ},
    {"RotationZ", ClipProperty::RotationZ},
    {"GroupAlpha", ClipProperty::GroupAlpha},
    {"GraphicAlpha", ClipProperty::GraphicAlpha},
    {"Active", ClipProperty::Active},
};

int LineOf(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace

void Clip::AddEvent(float time, std::string method, Value argument) {
    ClipEvent event{time, std::move(method), std::move(argument)};
    // upper_bound finds the place after events of equal time, which keeps them in the order added;
    // FireEvents relies on this sorting to send them in time order.
    auto at =
        std::upper_bound(events.begin(), events.end(), time, [](float t, const ClipEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

std::shared_ptr<Clip> Clip::Parse(std::string_view xml, std::string_view file) {
    pugi::xml_document document;
    auto result = document.load_buffer(xml.data(), xml.size());
    auto fail = [&](std::ptrdiff_t offset, const std::string& fault) {
        throw ParseError(std::string(file) + ":" + std::to_string(LineOf(xml, offset)) + ": " + fault);
    };
    if (!result) fail(result.offset, result.description());
    auto root = document.child("Clip");
    if (!root) fail(0, "the outer element must be <Clip>");
    auto clip = std::make_shared<Clip>();
    struct NoContext : FieldContext {
        Object* Resolve(std::string_view) override { return nullptr; }
        void Defer(std::function<void()>) override {}  // a clip binds no objects, so nothing waits
    } none;
    try {
        clip->name = root.attribute("name").value();
        clip->loop = root.attribute("loop") && text::ToBool(root.attribute("loop").value());
        for (auto element : root.children()) {
            if (element.type() != pugi::node_element) continue;
            std::string_view tag = element.name();
            try {
                if (tag == "Track") {
                    ClipTrack track;
                    track.path = element.attribute("path").value();
                    std::string_view property = element.attribute("property").value();
                    auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                                           [&](const auto& p) { return property == p.first; });
                    if (it == std::end(kProperties))
                        throw ParseError("unknown property '" + std::string(property) + "'");
                    track.property = it->second;
                    ParseField(element.attribute("keys").value(), track.curve, none);
                    clip->tracks.push_back(std::move(track));
                } else if (tag == "Event") {
                    std::string method = element.attribute("method").value();
                    if (method.empty()) throw ParseError("an event needs a method");
                    Value argument;
                    if (auto a = element.attribute("argument")) argument = Value(std::string(a.value()));
                    clip->AddEvent(text::ToFloat(element.attribute("time").value()), std::move(method), argument);
                } else {
                    throw ParseError("unknown element <" + std::string(tag) + ">");
                }
            } catch (const ParseError& e) {
                // Gives the fault the line of its own element. The new exception reaches the outer
                // handler, which knows it by the file prefix and lets it pass instead of adding
                // the root's line.
                fail(element.offset_debug(), e.what());
            }
        }
        float last = 0;
        for (const auto& track : clip->tracks)
            last = std::max(last, track.curve.Length());
        for (const auto& event : clip->events)
            last = std::max(last, event.time);
        // A given length wins even when it is shorter than the last key or event; events beyond it
        // are then not reached.
        clip->length = root.attribute("length") ? text::ToFloat(root.attribute("length").value()) : last;
    } catch (const ParseError& e) {
        if (std::string_view(e.what()).find(file) == 0) throw;
        fail(root.offset_debug(), e.what());
    }
    return clip;
}

// A null clip is ignored and an empty name falls back to the clip's own. A name already stored has
// its clip replaced, so names stay unique.
void AnimationPlayer::AddClip(std::shared_ptr<const Clip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    for (auto& [known, stored] : mClips) {
        if (known == name) {
            stored = std::move(clip);
            return;
        }
    }
    mClips.emplace_back(std::move(name), std::move(clip));
}

const Clip* AnimationPlayer::GetClip(std::string_view name) const {
    for (const auto& [known, clip] : mClips) {
        if (known == name) return clip.get();
    }
    return nullptr;
}

// An unknown name leaves the current clip running. The first pose shows at once, but events at
// time 0 wait for the next Update, which mFresh tells to include them.
bool AnimationPlayer::Play(std::string_view name) {
    const Clip* clip = GetClip(name);
    if (!clip) return false;
    mCurrent = clip;
    mCurrentName = std::string(name);
    mTime = 0;
    mFresh = true;
    WakeUpdates();
    Apply(*clip, 0);
    return true;
}

void AnimationPlayer::Stop() { mCurrent = nullptr; }

bool AnimationPlayer::IsPlaying(std::string_view name) const { return mCurrent && mCurrentName == name; }

void AnimationPlayer::Sample(std::string_view name, float time) {
    if (const Clip* clip = GetClip(name)) Apply(*clip, time);
}

void AnimationPlayer::Apply(const Clip& clip, float time) {
    for (const auto& track : clip.tracks) {
        Object* target = Owner().Find(track.path);
        if (!target) continue;
        float v = track.curve.Evaluate(time);
        // The pose is read again for each track, so a ScaleX and a ScaleY track on one object both
        // take effect rather than the second undoing the first.
        Vec3 p = target->LocalPosition(), s = target->LocalScale(), r = target->LocalRotation();
        switch (track.property) {
            case ClipProperty::PositionX:
                p.x = v;
                target->SetLocalPosition(p);
                break;
            case ClipProperty::PositionY:
                p.y = v;
                target->SetLocalPosition(p);
                break;
            case ClipProperty::PositionZ:
                p.z = v;
                target->SetLocalPosition(p);
                break;
            case ClipProperty::ScaleX:
                s.x = v;
                target->SetLocalScale(s);
                break;
            case ClipProperty::ScaleY:
                s.y = v;
                target->SetLocalScale(s);
                break;
            case ClipProperty::ScaleZ:
                s.z = v;
                target->SetLocalScale(s);
                break;
            case ClipProperty::RotationZ:
                r.z = v;
                target->SetLocalRotation(r);
                break;
            case ClipProperty::GroupAlpha:
                if (auto* group = target->Get<CanvasGroup>()) group->SetAlpha(v);
                break;
            case ClipProperty::GraphicAlpha:
                if (auto* graphic = target->Get<Graphic>()) graphic->SetAlpha(v);
                break;
            case ClipProperty::Active: target->SetActive(v >= 0.5f); break;
        }
    }
}

// Sends the events in (from, to], or in [from, to] with includeFrom. Leaving out from keeps an
// event that fell exactly on the last frame's time from being sent twice.
void AnimationPlayer::FireEvents(const Clip& clip, float from, float to, bool includeFrom) {
    for (const auto& event : clip.events) {
        bool after = includeFrom ? event.time >= from : event.time > from;
        if (after && event.time <= to) Owner().SendMessage(event.method, event.argument);
        if (mCurrent != &clip) return;  // an event started another clip or stopped this one
    }
}

void AnimationPlayer::Update() {
    const Clip* clip = mCurrent;
    // Nothing plays until Play starts a clip, which wakes the player again.
    if (!clip) {
        RestUpdates();
        return;
    }
    float from = mTime;
    bool fresh = std::exchange(mFresh, false);
    mTime += Component::Time().delta;
    float length = clip->length;
    // A length of 0 would never leave the loop below, so such a clip takes the path for clips that
    // do not loop and ends there.
    if (clip->loop && length > 0) {
        // One pass for each end reached: with length 1, going from 0.9 to 1.2 sends (0.9, 1] and
        // then, after the loop, [0, 0.2]. The start is included after a wrap because the new round
        // has not sent it yet.
        while (mTime >= length && mCurrent == clip) {
            FireEvents(*clip, from, length, fresh);
            fresh = true;
            from = 0;
            mTime -= length;
        }
        if (mCurrent != clip) return;
        FireEvents(*clip, from, mTime, fresh);
        if (mCurrent == clip) Apply(*clip, mTime);
        return;
    }
    // The time is held at length so that the last pose is exact, and the pose is applied first so
    // that event handlers see it.
    float to = std::min(mTime, length);
    Apply(*clip, to);
    FireEvents(*clip, from, to, fresh);
    if (mCurrent == clip && mTime >= length) {
        // Cleared before the listeners run, so a clip they start is not wiped out; the name is
        // copied because that Play would overwrite mCurrentName.
        mCurrent = nullptr;
        std::string name = mCurrentName;
        mOnFinished.Invoke(name);
    }
}

}  // namespace sol

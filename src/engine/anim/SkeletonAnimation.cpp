/*
 * Advances the animation time of the playing tracks, turns the tracks into one matrix per bone and
 * draws the slots as quads placed by those matrices. Update moves the times and gathers events and
 * completions in mPending, then has Pose rebuild mBones, and runs the handlers last, when no track
 * is being stepped any more. Pose can also run outside Update, so that a new animation or new data
 * shows at once. Update puts itself to rest when no track has anything left to do, so code that
 * gives a track new work must call WakeUpdates.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sol {
namespace {

/// The value of a timeline at a time, straight between keys; has is false without keys.
template <class Get>
float Sample(const std::vector<BoneKey>& keys, float time, Get get, bool& has) {
    has = !keys.empty();
    if (keys.empty()) return 0;
    // Outside the keys the nearest end value holds; nothing is extrapolated.
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key later than time closes the span. With keys at 0 and 2 holding 10 and 30,
        // time 0.5 gives t = 0.25 and the result 15. Where two inner keys share a time, the later
        // one counts from that time on, which makes a jump.
        if (time < keys[i].time) {
            const BoneKey& a = keys[i - 1];
            const BoneKey& b = keys[i];
            float t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
            return get(a) + (get(b) - get(a)) * t;
        }
    }
    return get(keys.back());
}

}  // namespace

// The tracks name animations of the old skeleton, so they go before Pose runs; with no track
// playing, Pose yields the rest pose.
void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    mData = std::move(data);
    WakeUpdates();
    ClearTracks();
    Pose();
}

// Looks the skeleton up by name on first need and keeps it in mData, hence the const_cast in a
// const method. While mData stays null each call asks again, so a skeleton that becomes available
// later is still picked up.
const SkeletonData* SkeletonAnimation::Bound() const {
    if (!mData && !mSkeletonName.empty()) {
        if (auto* anim = GetScene().FindSystem<AnimSystem>()) {
            const_cast<SkeletonAnimation*>(this)->mData = anim->FindSkeleton(mSkeletonName);
        }
    }
    return mData.get();
}

const SkeletonData* SkeletonAnimation::Data() const { return Bound(); }

// Grows the list up to the index: asking for track 3 of an empty list makes tracks 0 to 3, all not
// playing. The reference holds until mTracks is resized or cleared.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    // Must come before the casts below, which would turn a negative index into a huge size.
    if (track < 0) throw IndexError("track " + std::to_string(track));
    if (static_cast<std::size_t>(track) >= mTracks.size()) mTracks.resize(static_cast<std::size_t>(track) + 1);
    return mTracks[static_cast<std::size_t>(track)];
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
    const SkeletonData* data = Bound();
    // Checked before TrackAt, so an unknown name leaves the tracks as they were.
    if (!data || !data->animations.count(animation)) return false;
    Track& slot = TrackAt(track);
    slot.entry = TrackEntry{track, animation, loop, 0, 0};
    slot.playing = true;
    slot.completedOnce = false;
    slot.setFrame = Time().frame;
    // Entries queued behind the replaced animation are dropped with it.
    slot.queue.clear();
    WakeUpdates();
    // Posed now rather than at the next update, so BoneMatrix and Draw already see the new
    // animation at time 0.
    Pose();
    GetScene().MarkChanged();
    return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    const SkeletonData* data = Bound();
    if (!data || !data->animations.count(animation)) return false;
    Track& slot = TrackAt(track);
    // An idle track has nothing to wait for: the animation starts at once and the delay is not
    // used. A track whose animation has ended still counts as playing, so there the entry is
    // queued.
    if (!slot.playing) return SetAnimation(track, animation, loop);
    slot.queue.push_back(TrackEntry{track, animation, loop, 0, delay});
    // Update may have gone to rest after the last animation ended, and then nothing would count
    // down the delay.
    WakeUpdates();
    return true;
}

void SkeletonAnimation::ClearTracks() { mTracks.clear(); }

// An animation that has ended and holds its last pose is still returned. The pointer leads into
// mTracks, so it must not be kept across a call that changes the tracks.
const TrackEntry* SkeletonAnimation::Current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= mTracks.size() || !mTracks[track].playing) return nullptr;
    return &mTracks[track].entry;
}

void SkeletonAnimation::Start() {
    // An animation that code has put on track 0 before Start wins over the configured one.
    if (!mStartAnimation.empty() && !Current(0)) SetAnimation(0, mStartAnimation, mStartLoop);
}

void SkeletonAnimation::Update() {
    const SkeletonData* data = Bound();
    if (!data) return;
    const FrameTime& time = Time();
    const float dt = time.delta * mTimeScale;
    bool moved = false;  // a skeleton that has played out rests and draws nothing new
    bool going = false;  // a track that later ticks may still move or end
    for (auto& slot : mTracks) {
        if (!slot.playing) continue;
        // An animation set in this frame starts moving in the next one.
        if (slot.setFrame == time.frame) {
            going = true;
            continue;
        }
        auto found = data->animations.find(slot.entry.animation);
        if (found == data->animations.end()) continue;
        const auto& animation = found->second;
        const float before = slot.entry.time;
        float from = before;
        float to = from + dt;
        // Spans leave out their lower bound unless includeA is set, so a key on the border of two
        // steps is not reported twice: a key at 0.5 belongs to the step from 0.4 to 0.5, not to
        // the one from 0.5 to 0.6. The entry is copied, as the slot may hold another animation by
        // the time the handlers run.
        auto events = [&](float a, float b, bool includeA) {
            for (const auto& key : animation.events) {
                if ((includeA ? key.time >= a : key.time > a) && key.time <= b)
                    mPending.emplace_back(slot.entry, key.name);
            }
        };
        const float duration = animation.duration;
        bool wrapped = false;
        if (slot.entry.loop && duration > 0) {
            // One long step can finish several rounds. With duration 1, time 0.9 and dt 1.3, to
            // starts at 2.2, two completions are recorded and about 0.2 is left.
            while (to >= duration) {
                wrapped = true;
                events(from, duration, false);
                mPending.emplace_back(slot.entry, "");
                to -= duration;
                from = 0;
                slot.completedOnce = true;
                // A waiting entry takes over after the round in progress, so no more rounds are
                // counted in this step. What is left in to can then still exceed the duration,
                // which is why the time is clamped below.
                if (!slot.queue.empty()) break;
            }
            events(from, to, from == 0 && slot.completedOnce);
            slot.entry.time = std::min(to, duration);
        } else {
            events(from, std::min(to, duration), from == 0);
            slot.entry.time = std::min(to, duration);
            // The flag keeps an animation that rests at its end from reporting completion again in
            // every update. With duration 0 this already holds in the first step.
            if (to >= duration && !slot.completedOnce) {
                slot.completedOnce = true;
                mPending.emplace_back(slot.entry, "");
            }
        }
        // A loop that holds still for part of its length is not posed anew while it holds.
        moved = moved || wrapped || (slot.entry.time != before && animation.MovesBetween(before, slot.entry.time));
        // The delay counts down in scaled time, beginning with the step in which the round
        // completes. A delay of 0.5 with steps of 0.2 goes 0.3, 0.1, -0.1, so the entry starts in
        // the third step.
        if (slot.completedOnce && !slot.queue.empty()) {
            TrackEntry& next = slot.queue.front();
            next.delay -= dt;
            if (next.delay <= 0) {
                // Copied before pop_front, which destroys the element next refers to.
                slot.entry = next;
                slot.entry.time = 0;
                slot.entry.delay = 0;
                slot.completedOnce = false;
                slot.queue.pop_front();
                moved = true;
            }
        }
        // Evaluated after the queue was handled: an entry that has just taken over has
        // completedOnce false again and so keeps the updates going.
        going = going || (slot.entry.loop && animation.duration > 0) || !slot.completedOnce || !slot.queue.empty();
    }
    // Played out, every track holding its last pose: the ticks pass it by until an animation
    // is set or added, or its data changes.
    if (!going) RestUpdates();
    if (!moved && mPending.empty()) return;
    // A loop that holds still for part of its length draws nothing new while it holds.
    mPosed.assign(mBones.begin(), mBones.end());
    Pose();
    if (mBones != mPosed) GetScene().MarkChanged();
    // Handlers may set animations or clear tracks, so they work from a list of their own and after
    // the loop over mTracks. The clear that follows is needed because a moved-from vector has no
    // guaranteed content.
    auto pending = std::move(mPending);
    mPending.clear();
    for (const auto& [entry, name] : pending) {
        if (name.empty()) {
            mOnComplete.Invoke(entry);
        } else {
            mOnEvent.Invoke(entry, name);
        }
    }
}

// Computes each bone from its rest pose and the tracks in rising order. Every track starts from
// the rest values, so tracks replace each other and do not add up: rest rotation 10 with turns of
// 20 on track 0 and 5 on track 1 gives 15. A channel without keys leaves the lower track's value
// in place.
void SkeletonAnimation::Pose() {
    const SkeletonData* data = Bound();
    if (!data) return;
    mBones.resize(data->bones.size());
    for (std::size_t i = 0; i < data->bones.size(); ++i) {
        const BoneData& bone = data->bones[i];
        float x = bone.x, y = bone.y, rotation = bone.rotation, sx = bone.scaleX, sy = bone.scaleY;
        for (const auto& slot : mTracks) {
            if (!slot.playing) continue;
            auto animation = data->animations.find(slot.entry.animation);
            if (animation == data->animations.end()) continue;
            auto timeline = animation->second.bones.find(bone.name);
            if (timeline == animation->second.bones.end()) continue;
            float t = slot.entry.time;
            bool has = false;
            float dx = Sample(
                timeline->second.translate, t, [](const BoneKey& k) { return k.x; }, has);
            if (has) {
                float dy = Sample(
                    timeline->second.translate, t, [](const BoneKey& k) { return k.y; }, has);
                x = bone.x + dx;
                y = bone.y + dy;
            }
            float turn = Sample(
                timeline->second.rotate, t, [](const BoneKey& k) { return k.value; }, has);
            if (has) rotation = bone.rotation + turn;
            float kx = Sample(
                timeline->second.scale, t, [](const BoneKey& k) { return k.x; }, has);
            if (has) {
                float ky = Sample(
                    timeline->second.scale, t, [](const BoneKey& k) { return k.y; }, has);
                // Scale keys are factors on the rest scale, while translate and rotate keys are
                // offsets: rest 2 with key 1.5 gives 3.
                sx = bone.scaleX * kx;
                sy = bone.scaleY * ky;
            }
        }
        Matrix local = Matrix::Pose({x, y, 0}, {0, 0, rotation}, {sx, sy, 1});
        int parent = bone.parent.empty() ? -1 : data->BoneIndex(bone.parent);
        // The parent's matrix must already be the new one, which holds because parents stand
        // before their children in the bone list.
        mBones[i] = parent >= 0 ? mBones[static_cast<std::size_t>(parent)] * local : local;
    }
}

Matrix SkeletonAnimation::BoneMatrix(std::string_view bone) const {
    const SkeletonData* data = Bound();
    int index = data ? data->BoneIndex(bone) : -1;
    // The size test also catches a skeleton that Bound has just found but that has not been posed
    // yet.
    if (index < 0 || static_cast<std::size_t>(index) >= mBones.size())
        throw KeyError("no bone '" + std::string(bone) + "'");
    return mBones[static_cast<std::size_t>(index)];
}

void SkeletonAnimation::Draw(DrawContext& context) {
    const SkeletonData* data = Bound();
    if (!data) return;
    // A draw can come before the first pose; the slots below index mBones without a check.
    if (mBones.size() != data->bones.size()) Pose();
    auto* ui = GetScene().FindSystem<UiSystem>();
    SpriteSource* sprites = ui ? ui->Sprites() : nullptr;
    // Sized once before the loop, since the draw commands keep pointers to these elements and
    // growing the vector later would move them.
    mMeshes.resize(data->slots.size());
    const Matrix& world = context.world;
    for (std::size_t i = 0; i < data->slots.size(); ++i) {
        const SlotData& slot = data->slots[i];
        Mesh& mesh = mMeshes[i];
        mesh.Clear();
        auto sprite = sprites && !slot.sprite.empty() ? sprites->Find(slot.sprite) : nullptr;
        Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
        // Applied from right to left: slot offset, then bone, then object. The bone index is used
        // unchecked and relies on each slot naming an existing bone, as SkeletonData::Read
        // enforces.
        Matrix place = world * mBones[static_cast<std::size_t>(data->BoneIndex(slot.bone))] *
                       Matrix::Pose({slot.x, slot.y, 0}, {0, 0, slot.rotation}, {1, 1, 1});
        // The quad is centred on the slot's position: a width of 60 spans -30 to 30.
        float w = slot.width / 2, h = slot.height / 2;
        auto vertex = [&](float x, float y, float u, float v) {
            Vertex out;
            out.position = place.Apply({x, y, 0});
            out.color = Color{1, 1, 1, context.alpha};
            out.uv0 = {u, v};
            return out;
        };
        mesh.AddQuad(vertex(-w, -h, uv.x, uv.y), vertex(-w, h, uv.x, uv.YMax()), vertex(w, h, uv.XMax(), uv.YMax()),
                     vertex(w, -h, uv.XMax(), uv.y));
        if (context.alpha <= 0) continue;
        DrawCommand command;
        command.mesh = &mesh;
        command.texture = sprite ? sprite->texture : nullptr;
        command.clip = context.clip;
        command.sortOrder = context.sortOrder;
        if (context.stencilDepth > 0) {
            command.stencil = StencilStep::Test;
            command.stencilRef = context.stencilDepth;
        }
        context.out->push_back(std::move(command));
    }
}

}  // namespace sol

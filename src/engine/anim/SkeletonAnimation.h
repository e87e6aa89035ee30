#pragma once
/// Plays a skeleton's animations on tracks (a higher track overrides a lower one on the bones
/// it moves) and draws the slots' pictures. Completion is reported in a frame after the one in
/// which the animation was set, also for an animation of no length, so a handler never runs
/// inside the call that started it.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/scene/Event.h"
#include "engine/scene/Matrix.h"
#include "engine/ui/Graphic.h"

namespace sol {

struct TrackEntry {
    int track = 0;
    std::string animation;
    bool loop = false;
    float time = 0;
    float delay = 0;  // seconds before a queued entry starts
};

class SkeletonAnimation : public Drawable {
public:
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const;
    /// Plays an animation now on a track; false when the skeleton has no such animation.
    bool SetAnimation(int track, const std::string& animation, bool loop);
    /// Plays it after what the track plays now ends (and the delay).
    bool AddAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    void ClearTracks();
    /// What a track plays, or nullptr.
    const TrackEntry* Current(int track) const;
    void SetTimeScale(float scale) { mTimeScale = scale; }
    /// Each loop completed, and each end of an animation that does not loop.
    Event<const TrackEntry&>& OnComplete() { return mOnComplete; }
    /// The animation's named events.
    Event<const TrackEntry&, const std::string&>& OnEvent() { return mOnEvent; }
    /// A bone's pose relative to the object, for attaching things to it.
    Matrix BoneMatrix(std::string_view bone) const;

    void Draw(DrawContext& context) override;
    bool DrawsNothingUnseen() const override { return true; }

    static constexpr auto Fields() {
        return std::tuple{Field{"Skeleton", &SkeletonAnimation::mSkeletonName},
                          Field{"Animation", &SkeletonAnimation::mStartAnimation},
                          Field{"Loop", &SkeletonAnimation::mStartLoop},
                          Field{"TimeScale", &SkeletonAnimation::mTimeScale}};
    }

protected:
    void Start() override;
    void Update() override;

private:
    struct Track {
        TrackEntry entry;
        bool playing = false;
        bool completedOnce = false;
        std::uint64_t setFrame = 0;
        std::deque<TrackEntry> queue;
    };
    const SkeletonData* Bound() const;
    void Pose();
    Track& TrackAt(int track);
    std::shared_ptr<const SkeletonData> mData;
    std::string mSkeletonName;
    std::string mStartAnimation;
    bool mStartLoop = true;
    float mTimeScale = 1;
    std::vector<Track> mTracks;
    std::vector<Matrix> mBones;  // relative to the object
    std::vector<Matrix> mPosed;  // the pose before the last step, kept to tell whether it moved
    std::vector<Mesh> mMeshes;
    std::vector<std::pair<TrackEntry, std::string>> mPending;  // events for the next frame; "" is completion
    Event<const TrackEntry&> mOnComplete;
    Event<const TrackEntry&, const std::string&> mOnEvent;
};

}  // namespace sol

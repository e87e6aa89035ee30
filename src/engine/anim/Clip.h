#pragma once
/// Named clips played on an object: curves that drive the pose, alpha or activity of the
/// object and of objects at paths below it, and events that call a method by name on the
/// player's object when the clip passes their time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace sol {

enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ,
    GroupAlpha,
    GraphicAlpha,
    Active
};

struct ClipTrack {
    std::string path;  // from the player's object; "" is the object itself
    ClipProperty property = ClipProperty::PositionX;
    Curve curve;
};

struct ClipEvent {
    float time = 0;
    std::string method;
    Value argument;
};

struct Clip {
    std::string name;
    float length = 0;  // seconds; the last key's time when not given
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    /// Adds an event; events at the same time run in the order added.
    void AddEvent(float time, std::string method, Value argument = {});
    /// Reads a clip written as
    ///   <Clip name="CloseForm" length="0.3" loop="false">
    ///     <Track path="Panel" property="ScaleX" keys="0,1;0.3,0"/>
    ///     <Event time="0.3" method="OnAnimationEnd" argument="..."/>
    ///   </Clip>
    /// A fault throws ParseError with the file and line.
    static std::shared_ptr<Clip> Parse(std::string_view xml, std::string_view file);
};

/// Plays one clip at a time on its object. Events reached in a frame run in time order;
/// the end of a clip that does not loop is reported by OnFinished in the same frame.
class AnimationPlayer : public Component {
public:
    void AddClip(std::shared_ptr<const Clip> clip, std::string name = {});
    const Clip* GetClip(std::string_view name) const;
    /// Starts a clip from its beginning; false when there is no clip of that name.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return mCurrent != nullptr; }
    bool IsPlaying(std::string_view name) const;
    /// Shows the clip at a time without playing it.
    void Sample(std::string_view name, float time);
    Event<const std::string&>& OnFinished() { return mOnFinished; }

protected:
    void Update() override;

private:
    void Apply(const Clip& clip, float time);
    void FireEvents(const Clip& clip, float from, float to, bool includeFrom);
    std::vector<std::pair<std::string, std::shared_ptr<const Clip>>> mClips;
    const Clip* mCurrent = nullptr;
    std::string mCurrentName;
    float mTime = 0;
    bool mFresh = false;  // events at time 0 still to run
    Event<const std::string&> mOnFinished;
};

}  // namespace sol

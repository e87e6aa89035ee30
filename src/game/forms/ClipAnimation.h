#pragma once
/// The open and close clips of a dialog, on its root: "OpenForm" plays when the dialog opens,
/// "CloseForm" when it closes, and the end of "CloseForm" runs the dialog's close step. A
/// close asked for while one plays is ignored, so a double tap closes once.
///
/// A layout writes a clip as tracks and events separated by '|': a track is
/// "Path:Property=keys" (the keys of a curve, "time,value;..."), an event "@time=Method":
///
///     <ClipAnimation closeClip="Center:GroupAlpha=0,1;0.25,0 | Dim:GraphicAlpha=0,0.78;0.25,0"/>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/Clip.h"
#include "engine/scene/Component.h"

namespace sol::game {

/// A clip read from a layout attribute.
struct ClipText {
    std::shared_ptr<const Clip> clip;
    bool operator==(const ClipText&) const = default;
};
void ParseField(std::string_view text, ClipText& out, FieldContext& context);

class ClipAnimation : public Component {
public:
    static constexpr std::string_view OpenName = "OpenForm";
    static constexpr std::string_view CloseName = "CloseForm";

    /// Plays "OpenForm" when there is one. It also ends a close that was cut short, so a
    /// dialog reopened after an interrupted close can close again.
    void PlayOpenAni();
    /// Plays "CloseForm" unless a close is playing. With no close clip there is nothing to
    /// wait for, so the callback runs at once.
    void PlayCloseAni();
    void SetAnimationCallback(std::function<void()> ac) { callback = std::move(ac); }
    /// The end of "CloseForm": the close is over, then the callback runs (it stays set).
    void OnAnimationEnd();
    bool IsClosePlaying() const { return isClosePlaying; }
    AnimationPlayer* Player() const { return anim.Get(); }

    static constexpr auto Fields() {
        return std::tuple{Field{"openClip", &ClipAnimation::openClip}, Field{"closeClip", &ClipAnimation::closeClip},
                          Field{"playOnEnable", &ClipAnimation::playOnEnable}};
    }
    static constexpr auto Methods() { return std::tuple{Method{"OnAnimationEnd", &ClipAnimation::OnAnimationEnd}}; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    ClipText openClip, closeClip;
    /// For a template that shows itself: "OpenForm" plays whenever the root becomes active.
    bool playOnEnable = false;
    Handle<AnimationPlayer> anim;
    std::function<void()> callback;
    bool isClosePlaying = false;
};

}  // namespace sol::game

#pragma once
/// How a dialog's content panel comes and goes: it fades, bounces or leaves the work to a
/// clip, while a dimming background fades in behind it to 0.78. The opening plays by itself
/// whenever the panel becomes active; a dialog closes by DoClose with the step that really
/// closes the form, which runs once the closing has ended.
#include <array>
#include <functional>
#include <utility>

#include "base/Vec.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace sol {
class CanvasGroup;
class Image;
}  // namespace sol

namespace sol::game {

enum class OpenMode { Fade = 1, Move = 2, Scale = 3, CloseFade = 4, ClipAni = 5 };
constexpr auto EnumNames(OpenMode) {
    return std::array{std::pair{"Fade", OpenMode::Fade}, std::pair{"Move", OpenMode::Move},
                      std::pair{"Scale", OpenMode::Scale}, std::pair{"CloseFade", OpenMode::CloseFade},
                      std::pair{"ClipAni", OpenMode::ClipAni}};
}

class OpenAction : public Component {
public:
    /// The background's alpha while the dialog is open.
    static constexpr float DimAlpha = 0.78f;

    /// Plays the opening of the mode; only Fade and Scale call back, Fade 0.5 s after the
    /// call and Scale when the bounce ends.
    void DoOpen(std::function<void()> callbreak);
    /// Plays the closing of the mode and calls back when it has ended; Move never calls back,
    /// and ClipAni keeps the callback for the template's clip to run (OnAniComplated).
    void DoClose(std::function<void()> callbreak);
    void SetAniComplatedCall(std::function<void()> callbreak) { mAniCallbreak = std::move(callbreak); }
    /// Runs the kept callback, which stays kept.
    void OnAniComplated();
    /// Waits for the faded alphas to reach 0, then calls back (see the .cpp for the cases).
    Routine CheckEnd(std::function<void()> callbreak);

    OpenMode Mode() const { return mOpenMode; }
    Vec3 OriginalScale() const { return originalScale; }

    static constexpr auto Fields() {
        return std::tuple{Field{"mBgImage", &OpenAction::mBgImage}, Field{"mOpenMode", &OpenAction::mOpenMode},
                          Field{"mAuto", &OpenAction::mAuto}, Field{"mOffset", &OpenAction::mOffset}};
    }
    static constexpr auto Methods() { return std::tuple{Method{"OnAniComplated", &OpenAction::OnAniComplated}}; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Image* BgImage() const;
    CanvasGroup* Group() const;
    /// Stops what an earlier opening or closing still runs, so two never fight over a value.
    void StopRunning();
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    Sequence& NewSequence();

    Handle<Object> mBgImage;
    OpenMode mOpenMode = OpenMode::Fade;
    bool mAuto = true;
    Vec3 originalScale{1, 1, 1};
    Vec3 mOffset{0.1f, 0.1f, 0.1f};
    std::function<void()> mAniCallbreak;
    Handle<Tween> mSequence;
};

}  // namespace sol::game

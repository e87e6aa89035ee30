#pragma once
/// A fade of a canvas group between a hidden and a shown alpha, counted in frames rather than
/// seconds (0.04 a frame in, 0.05 out), with a callback run once when it arrives.
#include <array>
#include <functional>
#include <utility>

#include "engine/scene/Component.h"

namespace sol {
class CanvasGroup;
}

namespace sol::game {

enum class UIFade { Show = 0, Hide = 1, Normal = 2 };

class FadeAction : public Component {
public:
    static constexpr float ShowStep = 0.04f;
    static constexpr float HideStep = 0.05f;
    /// How near the target counts as there.
    static constexpr float Arrived = 0.01f;

    /// From the hidden alpha up to the shown one.
    void DoOpen(std::function<void()> callbreak);
    /// From the current alpha down to the hidden one.
    void DoClose(std::function<void()> callbreak);
    UIFade State() const { return mIsShow; }

    static constexpr auto Fields() {
        return std::tuple{Field{"mAlpha0", &FadeAction::mAlpha0}, Field{"mAlpha1", &FadeAction::mAlpha1}};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Handle<CanvasGroup> mCanvas;
    std::function<void()> mCallbreak;
    UIFade mIsShow = UIFade::Normal;
    float mAlpha0 = 0;
    float mAlpha1 = 1;
};

}  // namespace sol::game

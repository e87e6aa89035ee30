#pragma once
/// The stored settings of an open animation, its length and ease, and what such a setting
/// offers the panel that plays it.
#include <tuple>

#include "base/Record.h"
#include "engine/anim/Ease.h"

namespace sol {

class Object;

/// What a stored open-animation setting offers the panel that plays it.
class IAnimationConfig {
public:
    virtual ~IAnimationConfig() = default;
    virtual void Init() = 0;
    virtual void Open(Object& tran) = 0;
    virtual void Close() = 0;
};

/// The stored settings of an open animation: its length and ease. Nothing plays them here.
class SimpleTweenAnimation : public IAnimationConfig {
public:
    float time = 0.5f;  // seconds
    Ease ease = Ease::OutBack;
    void Init() override {}  // settings only: nothing to prepare
    /// Writes a gated line; it moves nothing.
    void Open(Object& tran) override;
    void Close() override {}  // settings only: nothing moves

    /// The names the settings are stored by; what is not stored keeps its default.
    static constexpr auto Fields() {
        return std::tuple{Field{"time", &SimpleTweenAnimation::time}, Field{"ease", &SimpleTweenAnimation::ease}};
    }
};

}  // namespace sol

/*
 * Lists the easing curves a tween can follow and pairs each with its name as text. The enum is the
 * choice passed to Evaluate, and EnumNames gives a table for turning a name into a choice or back.
 * The two lists are kept in step by hand.
 */
#pragma once
/// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value.
#include <array>
#include <utility>

namespace sol {

// Linear comes first and has the value 0, so a value-initialised Ease is Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value at t in 0..1 (Back and Elastic overshoot outside 0..1 on purpose).
float Evaluate(Ease ease, float t);

// The parameter is unnamed because only its type matters: it picks this overload. The size of the
// array is deduced from the pairs, so a new enumerator left out here still compiles but has no
// name. Each pair carries its own value, so the order need not follow the enum.
constexpr auto EnumNames(Ease) {
    return std::array{
        std::pair{"Linear", Ease::Linear},           std::pair{"InSine", Ease::InSine},
        std::pair{"OutSine", Ease::OutSine},         std::pair{"InOutSine", Ease::InOutSine},
        std::pair{"InQuad", Ease::InQuad},           std::pair{"OutQuad", Ease::OutQuad},
        std::pair{"InOutQuad", Ease::InOutQuad},     std::pair{"InCubic", Ease::InCubic},
        std::pair{"OutCubic", Ease::OutCubic},       std::pair{"InOutCubic", Ease::InOutCubic},
        std::pair{"InQuart", Ease::InQuart},         std::pair{"OutQuart", Ease::OutQuart},
        std::pair{"InOutQuart", Ease::InOutQuart},   std::pair{"InQuint", Ease::InQuint},
        std::pair{"OutQuint", Ease::OutQuint},       std::pair{"InOutQuint", Ease::InOutQuint},
        std::pair{"InExpo", Ease::InExpo},           std::pair{"OutExpo", Ease::OutExpo},
        std::pair{"InOutExpo", Ease::InOutExpo},     std::pair{"InCirc", Ease::InCirc},
        std::pair{"OutCirc", Ease::OutCirc},         std::pair{"InOutCirc", Ease::InOutCirc},
        std::pair{"InBack", Ease::InBack},           std::pair{"OutBack", Ease::OutBack},
        std::pair{"InOutBack", Ease::InOutBack},     std::pair{"InElastic", Ease::InElastic},
        std::pair{"OutElastic", Ease::OutElastic},   std::pair{"InOutElastic", Ease::InOutElastic},
        std::pair{"InBounce", Ease::InBounce},       std::pair{"OutBounce", Ease::OutBounce},
        std::pair{"InOutBounce", Ease::InOutBounce},
    };
}

}  // namespace sol

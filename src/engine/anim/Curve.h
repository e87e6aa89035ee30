#pragma once
/// A curve drawn by a designer: keys of time and value with the slopes on either side, read
/// as a smooth (cubic Hermite) curve. Before the first key and after the last the end values
/// hold. In a layout: "time,value[,inSlope,outSlope];..." with slopes 0 when left out.
#include <string_view>
#include <vector>

#include "engine/scene/FieldText.h"

namespace sol {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
    bool operator==(const CurveKey&) const = default;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    bool Empty() const { return mKeys.empty(); }
    const std::vector<CurveKey>& Keys() const { return mKeys; }
    /// The time of the last key.
    float Length() const { return mKeys.empty() ? 0 : mKeys.back().time; }
    bool operator==(const Curve&) const = default;

private:
    std::vector<CurveKey> mKeys;  // by time
};

void ParseField(std::string_view text, Curve& out, FieldContext& context);

}  // namespace sol

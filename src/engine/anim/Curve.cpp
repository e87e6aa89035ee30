/*
 * Builds curves from keys and evaluates them. The constructor sorts the keys by time, which the
 * search in Evaluate relies on; keys of equal time keep their given order and so make a step.
 */
#include "engine/anim/Curve.h"

#include <algorithm>

namespace sol {

Curve::Curve(std::vector<CurveKey> keys) : mKeys(std::move(keys)) {
    std::stable_sort(mKeys.begin(), mKeys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float time) const {
    if (mKeys.empty()) return 0;
    if (time <= mKeys.front().time) return mKeys.front().value;
    if (time >= mKeys.back().time) return mKeys.back().value;
    auto next =
        std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    // The early returns above guarantee a key on either side. Slopes are per unit of time, hence
    // the factor span below: from 0,0 to 2,1 with flat slopes, time 0.5 gives t 0.25 and about
    // 0.156.
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outSlope + h01 * b.value + h11 * span * b.inSlope;
}

void ParseField(std::string_view text, Curve& out, FieldContext&) {
    std::vector<CurveKey> keys;
    for (auto piece : text::Split(text, ';')) {
        // Lets the text end in a semicolon.
        if (piece.empty()) continue;
        auto v = text::ToFloats(piece, 2, 4);
        keys.push_back({v[0], v[1], v.size() > 2 ? v[2] : 0.0f, v.size() > 3 ? v[3] : 0.0f});
    }
    out = Curve(std::move(keys));
}

}  // namespace sol

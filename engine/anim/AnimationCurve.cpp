/*
 * Builds and samples curves from keys held in time order. The factories pick tangents and hand
 * their keys to the constructor, which sorts them, and AddKey inserts in place so the order holds.
 * Evaluate depends on that order: it finds the two keys around a time by binary search and blends
 * their values and tangents.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two equal times get slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Zero tangents flatten both ends: going from 0 to 1, a quarter of the time gives about 0.156 and
// half gives 0.5.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Points(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Key k{points[i].first, points[i].second, 0, 0};
        // Each tangent is the slope to that neighbour, which makes the cubic a straight line.
        // Neighbours are taken in the given order, before the constructor sorts.
        if (i > 0 && points[i].first != points[i - 1].first)
            k.inTangent = (points[i].second - points[i - 1].second) / (points[i].first - points[i - 1].first);
        if (i + 1 < points.size() && points[i + 1].first != points[i].first)
            k.outTangent =
                (points[i + 1].second - points[i].second) / (points[i + 1].first - points[i].first);
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(Key k) {
    // A key lands after those with an equal time, matching the stable sort.
    const auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), k.time,
                                     [](float t, const Key& key) { return t < key.time; });
    m_Keys.insert(at, k);
}

float AnimationCurve::Evaluate(float t) const {
    if (m_Keys.empty()) return 0;
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    // With t strictly between the first and last times, hi has a key before it. Where inner keys
    // share time t, the last of them becomes a.
    const auto hi = std::upper_bound(m_Keys.begin(), m_Keys.end(), t,
                                     [](float time, const Key& key) { return time < key.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine

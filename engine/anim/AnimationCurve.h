#pragma once

#include <vector>

namespace engine {

// A keyframed float curve: cubic Hermite between keys, held flat before the first and after the last.
class AnimationCurve {
  public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Constant(float value);
    // Straight lines through the points (time, value) pairs.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // A polyline through the given (time, value) points.
    static AnimationCurve Points(const std::vector<std::pair<float, float>>& points);

    void AddKey(Key k);
    const std::vector<Key>& Keys() const { return m_Keys; }
    float Evaluate(float time) const;
    float Duration() const { return m_Keys.empty() ? 0 : m_Keys.back().time; }

  private:
    std::vector<Key> m_Keys;
};

}  // namespace engine

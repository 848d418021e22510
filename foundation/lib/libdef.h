#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/lib/Random.h"

namespace engine {
class Object;
}

// The game's small utility library: frame-unit time counts, bit flags, float
// comparisons, curves and a few scene, angle and matrix helpers.
namespace engine {
class Material;
}

namespace lib::libdef {

// Seconds per frame unit. Deliberately this constant rather than 1/60: every
// tuned duration in the game was measured against it.
inline constexpr float FRAME_UNIT_SEC = 0.0166666f;

// Scaled frame delta in 60-fps frame units; 0 while the time scale is 0.
float GetDeltaTimeCount();
// Unscaled frame delta in frame units; runs on while the game is paused.
float GetUnscaledTimeCount();

// Bit flags on an int; each returns the new value.
std::uint32_t orFLG(std::int32_t& data, std::int32_t flag);
std::uint32_t andFLG(std::int32_t& data, std::int32_t flag);
std::uint32_t xorFLG(std::int32_t& data, std::int32_t flag);
std::uint32_t clrFLG(std::int32_t& data, std::int32_t flag);
std::uint32_t tstFLG(std::int32_t data, std::int32_t flag);

// Float comparisons with fixed tolerances (0.01, 0.000001, 0.001).
bool IsDelta(float data, float check);
bool IsDelta2(float data, float check);
bool IsDelta3(float data, float check);

// Wraps a negative index by adding max once (callers only step one below 0).
std::int32_t MOD(std::int32_t data, std::int32_t max);
// Signed difference of two angles in radians, wrapped once.
float GapAngle(float ang0, float ang1);
// Wrapping sum of the UTF-16 code units of a UTF-8 text.
std::int32_t MakeHash(std::string_view str);
// A float in [min, max) drawn from rng.
float RndRangeF(Random& random, float min, float max);

// Ease-in: start + (end - start) * t^2 / T^2; end when endTime <= 0.
engine::Vec3 InterAcc(const engine::Vec3& start, const engine::Vec3& end, float nowTime, float endTime);
// Ease-out: end + (start - end) * (T - t)^2 / T^2; end when endTime <= 0.
engine::Vec3 InterBrk(const engine::Vec3& start, const engine::Vec3& end, float nowTime, float endTime);
std::int32_t InterBrk(std::int32_t start, std::int32_t end, float nowTime, float endTime);
// Quadratic Bezier point.
engine::Vec3 BSPLINE(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, float t);

// Frames needed to cover length when the speed grows by acc each frame. Stops
// early, with the frames counted so far, when no further progress can be made.
float CalcFallTimeFromLength(float length, float spd, float acc);
// The same with the speed held at clamp when clamp > 0.
float CalcFallTimeFromLength(float length, float spd, float acc, float clamp);

// Length in UTF-16 units of line lineNo (lines after the first count the break
// that opens them); past the last line the last line's length.
std::int32_t CalcStringEnter(std::string_view text, std::int32_t lineNo);
// Number of line breaks in text.
std::int32_t CalcEnterNum(std::string_view text);

// Left-handed look-at view matrix; the identity when eye, target and up do not
// define a frame (eye on target, or up along the view direction).
void LookAtLH(const engine::Vec3& eye, const engine::Vec3& target, const engine::Vec3& up,
              engine::Mat4& result);
// Roll angle (radians) read from a rotation matrix.
float Matrix2AngleZ(const engine::Mat4& mat);
// Rotation that turns world up onto normal, about upVector x normal; the
// identity when that axis is zero.
engine::Quat Normal2Quaternion(const engine::Vec3& normal, const engine::Vec3& upVector);

// Re-bases a material's render queue onto queue, keeping its offset from the
// transparent (3003) or overlay (3900) base it sat on.
void SetMaterialRenderQueue(engine::Material* mat, std::int32_t queue);
// SetMaterialRenderQueue on the own materials of every mesh and particle renderer
// of ts, then of each child in order.
void SetRenderQueueAll(engine::Object* ts, std::int32_t queue);

// Depth-first search of the objects below ts (ts itself is not compared).
engine::Object* FindChildAll(std::string_view name, engine::Object* ts);

// Fisher-Yates shuffle; a null rng shuffles with a fresh time-seeded generator.
template <class T>
void Shuffle(std::span<T> array, Random* rng) {
    std::optional<Random> own;
    if (rng == nullptr) {
        own.emplace();
        rng = &*own;
    }
    for (auto n = static_cast<std::int32_t>(array.size()); n > 1; --n) {
        const std::int32_t k = rng->Next(n);
        using std::swap;
        swap(array[static_cast<std::size_t>(k)], array[static_cast<std::size_t>(n - 1)]);
    }
}

template <class T>
void Shuffle(std::vector<T>& list, Random* rng) {
    Shuffle(std::span<T>(list), rng);
}

template <class T, std::size_t N>
void Shuffle(std::array<T, N>& array, Random* rng) {
    Shuffle(std::span<T>(array), rng);
}

}  // namespace lib::libdef

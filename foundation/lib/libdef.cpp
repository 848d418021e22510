/*
 * Small free functions for time counts, flags, tolerance tests, curves, text measures, matrices
 * and scene trees, none of which keeps state of its own. MakeHash and CalcStringEnter share one
 * UTF-8 walker that hands out UTF-16 units, so both treat a character above U+FFFF as two units.
 * The look-at matrix and the normal rotation share a normaliser that reports failure, and fall
 * back to an identity when it does. The scene helpers recurse through an object's children and
 * accept a null object.
 */
#include "foundation/lib/libdef.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace lib::libdef {

// A frame of 0.0333332 seconds counts as 2 units.
float GetDeltaTimeCount() {
    return engine::Time::DeltaTime() / FRAME_UNIT_SEC;
}

float GetUnscaledTimeCount() {
    return engine::Time::UnscaledDeltaTime() / FRAME_UNIT_SEC;
}

std::uint32_t orFLG(std::int32_t& data, const std::int32_t flag) {
    data |= flag;
    return static_cast<std::uint32_t>(data);
}

std::uint32_t andFLG(std::int32_t& data, const std::int32_t flag) {
    data &= flag;
    return static_cast<std::uint32_t>(data);
}

std::uint32_t xorFLG(std::int32_t& data, const std::int32_t flag) {
    data ^= flag;
    return static_cast<std::uint32_t>(data);
}

// Clearing flag 2 in data 7 leaves 5.
std::uint32_t clrFLG(std::int32_t& data, const std::int32_t flag) {
    data &= ~flag;
    return static_cast<std::uint32_t>(data);
}

// The result is the common bits, not 0 or 1: data 6 with flag 4 gives 4, so compare it with 0.
std::uint32_t tstFLG(const std::int32_t data, const std::int32_t flag) {
    return static_cast<std::uint32_t>(data & flag);
}

// The tolerance itself is excluded, and a NaN on either side compares as different.
bool IsDelta(const float data, const float check) {
    return std::fabs(data - check) < 0.01f;
}

bool IsDelta2(const float data, const float check) {
    return std::fabs(data - check) < 0.000001f;
}

bool IsDelta3(const float data, const float check) {
    return std::fabs(data - check) < 0.001f;
}

// Negative data returns before the zero test, and max 0 returns before the division that it would
// make undefined. With max 5, -1 gives 4 and 7 gives 2, but -7 gives -2 because max is added only
// once.
std::int32_t MOD(const std::int32_t data, const std::int32_t max) {
    if (data < 0) {
        return data + max;
    }
    if (max == 0) {
        return data;
    }
    return data % max;
}

float GapAngle(const float ang0, const float ang1) {
    constexpr float PI = 3.1415927f;
    constexpr float PI2 = 6.2831855f;
    // The two offsets cancel apart from rounding. Of d and d shifted by a full turn either way,
    // the one nearest zero is returned: angles 3 and -3 give d = 6, and minus wins with about
    // -0.283.
    const float d = (ang0 + PI) - (ang1 + PI);
    const float plus = d + PI2;
    const float minus = d - PI2;
    if (std::fabs(d) < std::fabs(plus) && std::fabs(d) < std::fabs(minus)) {
        return d;
    }
    return std::fabs(plus) < std::fabs(minus) ? plus : minus;
}

namespace {

// Decodes one UTF-8 sequence at text[i]; a malformed byte stands for itself.
std::uint32_t DecodeUtf8(const std::string_view text, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t extra = 0;
    std::uint32_t cp = lead;
    // The lead byte sets how many continuation bytes follow, and its mask keeps the payload bits.
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07u;
    }
    // A plain byte, a stray one and a sequence cut off by the end of the text all consume one
    // byte, so the walk always advances.
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return lead;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        // Only the lead is consumed here, so decoding resumes at the byte right after it and no
        // valid character is swallowed.
        if ((next & 0xC0u) != 0x80u) {
            ++i;
            return lead;
        }
        // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

// Calls fn with every UTF-16 code unit of a UTF-8 text.
template <class Fn>
void ForEachUtf16(const std::string_view text, Fn&& fn) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint32_t cp = DecodeUtf8(text, i);
        // Code points above U+FFFF become a surrogate pair: U+1F600 leaves v = 0xF600, which gives
        // 0xD83D and then 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            const std::uint32_t v = cp - 0x10000;
            fn(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            fn(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            fn(static_cast<std::uint16_t>(cp));
        }
    }
}

}  // namespace

// A plain sum ignores order, so "ab" and "ba" both give 195. The sum is unsigned because signed
// overflow would be undefined.
std::int32_t MakeHash(const std::string_view str) {
    std::uint32_t sum = 0;
    ForEachUtf16(str, [&sum](const std::uint16_t unit) { sum += unit; });
    return static_cast<std::int32_t>(sum);
}

float RndRangeF(Random& random, const float min, const float max) {
    const float unit = static_cast<float>(random.Next(2147483647)) * 0x1p-31f;
    return min + (max - min) * unit;
}

engine::Vec3 InterAcc(const engine::Vec3& start, const engine::Vec3& end, const float nowTime,
                      const float endTime) {
    if (endTime <= 0.0f) {
        return end;
    }
    // Halfway through endTime a quarter of the distance is covered. nowTime is not clamped, so a
    // value past endTime overshoots end.
    const float rate = (nowTime * nowTime) / (endTime * endTime);
    return {start.x + (end.x - start.x) * rate, start.y + (end.y - start.y) * rate,
            start.z + (end.z - start.z) * rate};
}

engine::Vec3 InterBrk(const engine::Vec3& start, const engine::Vec3& end, const float nowTime,
                      const float endTime) {
    if (endTime <= 0.0f) {
        return end;
    }
    // The curve is measured from the end: halfway through endTime a quarter of the distance is
    // left. Keep nowTime at or below endTime, since beyond it the square grows again and the point
    // moves back towards start.
    const float left = endTime - nowTime;
    const float rate = (left * left) / (endTime * endTime);
    return {end.x + (start.x - end.x) * rate, end.y + (start.y - end.y) * rate,
            end.z + (start.z - end.z) * rate};
}

std::int32_t InterBrk(const std::int32_t start, const std::int32_t end, const float nowTime,
                      const float endTime) {
    if (endTime <= 0.0f) {
        return end;
    }
    const float left = endTime - nowTime;
    const float value =
        static_cast<float>(end) + static_cast<float>(start - end) * (left * left) / (endTime * endTime);
    // Converting a NaN or a float outside the 32-bit range to an integer is undefined, so those
    // cases give end. Otherwise the cast cuts the fraction: 0 to 10 at half time is 7.5 and
    // returns 7.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0f) {
        return end;
    }
    return static_cast<std::int32_t>(value);
}

// The weights add up to 1. The curve runs from a at t = 0 to c at t = 1 and is only pulled towards
// b, with weights 0.25, 0.5 and 0.25 in the middle.
engine::Vec3 BSPLINE(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const float t) {
    const float u = 1.0f - t;
    const float wa = u * u;
    const float wb = 2.0f * u * t;
    const float wc = t * t;
    return {wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y, wa * a.z + wb * b.z + wc * c.z};
}

namespace {

// Steps frame by frame, so the count is whole and a frame that overshoots counts in full. Length
// 10 with speed 1 and growth 1 leaves 9, 7, 4 and 0, which is 4 frames.
float FallFrames(float length, float spd, const float acc, const std::optional<float> clamp) {
    if (std::isnan(length) || std::isnan(spd) || std::isnan(acc)) {
        return 0.0f;
    }
    float count = 0.0f;
    while (length > 0.0f) {
        const float nextLength = length - spd;
        float nextSpd = spd + acc;
        // The cap acts on the speed of the next frame, so the first frame moves by spd as passed.
        if (clamp && *clamp > 0.0f && *clamp < nextSpd) {
            nextSpd = *clamp;
        }
        // Nothing covered this frame and the speed no longer grows: the length can
        // never be covered, so stop rather than count for ever.
        if (!(nextLength < length) && !(nextSpd > spd)) {
            break;
        }
        ++count;
        length = nextLength;
        spd = nextSpd;
    }
    return count;
}

}  // namespace

float CalcFallTimeFromLength(const float length, const float spd, const float acc) {
    return FallFrames(length, spd, acc, std::nullopt);
}

float CalcFallTimeFromLength(const float length, const float spd, const float acc, const float clamp) {
    return FallFrames(length, spd, acc, clamp);
}

std::int32_t CalcStringEnter(const std::string_view text, std::int32_t lineNo) {
    const std::int32_t lastLine = CalcEnterNum(text);
    if (lineNo > lastLine) {
        lineNo = lastLine;
    }
    if (lineNo < 0) {
        lineNo = 0;
    }
    std::int32_t line = 0;
    std::int32_t count = 0;
    ForEachUtf16(text, [&](const std::uint16_t unit) {
        if (unit == 10) {
            ++line;
            if (line == lineNo) {
                count = 1;  // the break that opens this line
            }
            return;
        }
        if (line == lineNo) {
            ++count;
        }
    });
    return count;
}

std::int32_t CalcEnterNum(const std::string_view text) {
    std::int32_t count = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++count;
        }
    }
    return count;
}

namespace {

bool NormalizeOrFail(engine::Vec3& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The negated comparison also catches a NaN length, which a plain "less than" would let
    // through. On failure v is left as it was.
    if (!(len > 1e-12f) || !std::isfinite(len)) {
        return false;
    }
    v = {v.x / len, v.y / len, v.z / len};
    return true;
}

engine::Vec3 CrossV(const engine::Vec3& a, const engine::Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float DotV(const engine::Vec3& a, const engine::Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void SetIdentity(engine::Mat4& m) {
    for (int i = 0; i < 16; ++i) {
        // Indices 0, 5, 10 and 15 are the diagonal.
        m.m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

}  // namespace

void LookAtLH(const engine::Vec3& eye, const engine::Vec3& target, const engine::Vec3& up,
              engine::Mat4& result) {
    for (float& v : result.m) {
        v = 0.0f;
    }
    engine::Vec3 z{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    if (!NormalizeOrFail(z)) {
        SetIdentity(result);
        return;
    }
    // When up is parallel to the view direction this product has no length, and the identity is
    // returned.
    engine::Vec3 x = CrossV(up, z);
    if (!NormalizeOrFail(x)) {
        SetIdentity(result);
        return;
    }
    // z and x are perpendicular unit vectors, so their product already has length 1.
    const engine::Vec3 y = CrossV(z, x);
    // Column-major: element (row, col) is m[col * 4 + row].
    result.m[0] = x.x;
    result.m[1] = y.x;
    result.m[2] = z.x;
    result.m[4] = x.y;
    result.m[5] = y.y;
    result.m[6] = z.y;
    result.m[8] = x.z;
    result.m[9] = y.z;
    result.m[10] = z.z;
    // The last column moves eye to the origin after the axes have been applied.
    result.m[12] = -DotV(x, eye);
    result.m[13] = -DotV(y, eye);
    result.m[14] = -DotV(z, eye);
    result.m[15] = 1.0f;
}

float Matrix2AngleZ(const engine::Mat4& mat) {
    const float c0y = mat.m[1];
    const float c1y = mat.m[5];
    const float c1z = mat.m[6];
    const float c2y = mat.m[9];
    const float gimbal = c1z * c2y;
    // In a rotation matrix this product reaches 1 or -1 only when m[1] and m[5] are both zero,
    // which leaves atan2 nothing to measure.
    if (gimbal == 1.0f || gimbal == -1.0f) {
        return 0.0f;
    }
    return std::atan2(-c0y, c1y);
}

engine::Quat Normal2Quaternion(const engine::Vec3& normal, const engine::Vec3& upVector) {
    // For a unit normal, y is the cosine of its angle to world up. The clamp keeps a rounding
    // result such as 1.0000001 from turning acos into NaN.
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, normal.y));
    const float degrees = std::acos(cosine) * (180.0f / 3.1415927f);
    engine::Vec3 axis = CrossV(upVector, normal);
    if (std::isnan(cosine) || !NormalizeOrFail(axis)) {
        return engine::Quat::Identity();
    }
    return engine::Quat::AngleAxis(degrees, axis);
}

void SetMaterialRenderQueue(engine::Material* mat, const std::int32_t queue) {
    if (mat == nullptr) {
        return;
    }
    const std::int32_t q = mat->RenderQueue();
    // With queue 4000, a material at 3005 moves to 4002 and one at 3910 to 4010. The offset comes
    // from the current value, so a second call starts from the result of the first.
    mat->SetRenderQueue(q >= 3900 ? queue + q - 3900 : queue + q - 3003);
}

void SetRenderQueueAll(engine::Object* ts, const std::int32_t queue) {
    if (ts == nullptr) {
        return;
    }
    for (engine::Renderable* r : ts->GetComponents<engine::Renderable>()) {
        const bool kind = dynamic_cast<engine::MeshRenderer*>(r) != nullptr ||
                          dynamic_cast<engine::ParticleSystem*>(r) != nullptr;
        if (kind && r->SharedMaterial()) {
            SetMaterialRenderQueue(r->GetMaterial().get(), queue);
        }
    }
    for (engine::Object* child : ts->Children()) {
        SetRenderQueueAll(child, queue);
    }
}

engine::Object* FindChildAll(const std::string_view name, engine::Object* ts) {
    if (ts == nullptr) {
        return nullptr;
    }
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct match on the second.
    for (engine::Object* child : ts->Children()) {
        if (child == nullptr) {
            continue;
        }
        if (child->Name() == name) {
            return child;
        }
        if (engine::Object* found = FindChildAll(name, child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace lib::libdef

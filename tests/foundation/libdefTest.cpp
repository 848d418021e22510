/*
 * Pins the results of the shared helper functions: time in frame units, bit flags, small maths,
 * random numbers, curves, fall times, text line counts, matrices, and searches and render queues
 * on object trees. Most cases call a function directly with worked values; the engine fixture is
 * there for those that need time, objects or materials. Much of the weight lies on edge cases such
 * as zero durations, degenerate vectors, NaN and null, where the helpers must return a defined
 * value.
 */
#include "foundation/lib/libdef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "support/EngineFixture.h"

namespace libdef = lib::libdef;
using engine::Vec3;

namespace {

class libdefTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override { EngineFixture::SetUp(); }
};

}  // namespace

TEST_F(libdefTest, TimeCountsUseTheFrameUnitConstant) {
    // A frame has to run first, because the counts are taken from the length of the last one. A
    // 30th of a second is slightly more than 2 units.
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_NEAR(libdef::GetDeltaTimeCount(), 2.000008f, 1e-4f);
    EXPECT_NEAR(libdef::GetUnscaledTimeCount(), 2.000008f, 1e-4f);

    // A scale of 0 stops the scaled count exactly, while the unscaled one goes on as before.
    engine::Time::SetTimeScale(0.0f);
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_EQ(libdef::GetDeltaTimeCount(), 0.0f);
    EXPECT_NEAR(libdef::GetUnscaledTimeCount(), 2.000008f, 1e-4f);
}

TEST_F(libdefTest, BitFlagsReturnTheNewValue) {
    // The calls build on each other, because each one changes data and returns the new value: 0101
    // becomes 0111, 0110, 0101 and then 0100. tstFLG just reads, so data is still 0100 at the end.
    std::int32_t data = 0b0101;
    EXPECT_EQ(libdef::orFLG(data, 0b0010), 0b0111u);
    EXPECT_EQ(libdef::andFLG(data, 0b0110), 0b0110u);
    EXPECT_EQ(libdef::xorFLG(data, 0b0011), 0b0101u);
    EXPECT_EQ(libdef::clrFLG(data, 0b0001), 0b0100u);
    EXPECT_EQ(libdef::tstFLG(data, 0b0100), 0b0100u);
    EXPECT_EQ(libdef::tstFLG(data, 0b0001), 0u);
    EXPECT_EQ(data, 0b0100);

    std::int32_t sign = 0;
    // The top bit makes the stored value negative, yet the result must come back as unsigned
    // 0x80000000.
    EXPECT_EQ(libdef::orFLG(sign, static_cast<std::int32_t>(0x80000000u)), 0x80000000u);
}

TEST_F(libdefTest, ComparisonsAndSmallMaths) {
    // Each pair lies just inside and just outside a limit: 0.01 for IsDelta and 0.001 for
    // IsDelta3. IsDelta2 already rejects a difference of 0.00001.
    EXPECT_TRUE(libdef::IsDelta(1.0f, 1.009f));
    EXPECT_FALSE(libdef::IsDelta(1.0f, 1.011f));
    EXPECT_TRUE(libdef::IsDelta3(1.0f, 1.0009f));
    EXPECT_FALSE(libdef::IsDelta3(1.0f, 1.0011f));
    EXPECT_TRUE(libdef::IsDelta2(1.0f, 1.0f));
    EXPECT_FALSE(libdef::IsDelta2(1.0f, 1.00001f));

    // A negative index wraps once by adding max, without a remainder.
    EXPECT_EQ(libdef::MOD(-7, 5), -2);
    // -7 + 5 is still negative and stays -2, so callers must not go further below zero than max if
    // they use the result as an index.
    EXPECT_EQ(libdef::MOD(-1, 5), 4);
    EXPECT_EQ(libdef::MOD(7, 5), 2);

    // The gap is the first angle minus the second, brought to the shorter way round: 3 - (-3) = 6
    // is more than half a turn, so a full turn is taken off and about -0.283 remains.
    EXPECT_NEAR(libdef::GapAngle(3.0f, -3.0f), 6.0f - 6.2831855f, 1e-5f);
    EXPECT_NEAR(libdef::GapAngle(-3.0f, 3.0f), 6.2831855f - 6.0f, 1e-5f);
    EXPECT_NEAR(libdef::GapAngle(0.5f, 0.25f), 0.25f, 1e-6f);

    EXPECT_EQ(libdef::MakeHash(""), 0);
    // The hash is the sum of UTF-16 units, not of bytes. The three UTF-8 bytes below count as one
    // unit, and the four-byte character as its two surrogates. The last sum is 0x1B6C0, so the
    // result is not cut to 16 bits.
    EXPECT_EQ(libdef::MakeHash("abc"), 0x61 + 0x62 + 0x63);
    EXPECT_EQ(libdef::MakeHash("\xE3\x81\x82"), 0x3042);               // one BMP character
    EXPECT_EQ(libdef::MakeHash("\xF0\x9F\x9A\x83"), 0xD83D + 0xDE83);  // a surrogate pair
}

TEST_F(libdefTest, RandomRangeAndShuffleRepeatFromASeed) {
    lib::Random a(1234);
    lib::Random b(1234);
    for (int i = 0; i < 100; ++i) {
        const float v = libdef::RndRangeF(a, -2.0f, 3.0f);
        // Both generators must be drawn from once per pass, or they fall out of step. The lower
        // bound can occur and the upper one cannot.
        EXPECT_EQ(v, libdef::RndRangeF(b, -2.0f, 3.0f));
        EXPECT_GE(v, -2.0f);
        EXPECT_LT(v, 3.0f);
    }

    // Twenty different values make a lost or doubled element visible once the result is sorted.
    std::vector<int> first(20);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    lib::Random r1(99);
    lib::Random r2(99);
    libdef::Shuffle(first, &r1);
    libdef::Shuffle(second, &r2);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // The seed is fixed, so this check cannot fail by chance.
    EXPECT_NE(first, expected);

    std::array<int, 3> small{1, 2, 3};
    // Without a generator from the caller the order cannot be predicted, so just the contents are
    // compared.
    libdef::Shuffle(small, nullptr);  // its own generator
    std::sort(small.begin(), small.end());
    EXPECT_EQ(small, (std::array<int, 3>{1, 2, 3}));
}

TEST_F(libdefTest, Curves) {
    const Vec3 start{0, 0, 0};
    const Vec3 end{10, 20, -40};
    // Halfway through, the accelerating curve has covered 0.5 squared, a quarter of the way: 10 *
    // 0.25 = 2.5 and -40 * 0.25 = -10.
    const Vec3 acc = libdef::InterAcc(start, end, 5.0f, 10.0f);
    EXPECT_FLOAT_EQ(acc.x, 2.5f);
    EXPECT_FLOAT_EQ(acc.z, -10.0f);
    // The braking curve is the mirror image: 1 - 0.5 * 0.5 = 0.75, so x is 7.5 and y is 15.
    const Vec3 brk = libdef::InterBrk(start, end, 5.0f, 10.0f);
    EXPECT_FLOAT_EQ(brk.x, 7.5f);
    EXPECT_FLOAT_EQ(brk.y, 15.0f);
    // A duration of zero or less gives the end point at once instead of dividing by it.
    const Vec3 atZero = libdef::InterAcc(start, end, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(atZero.y, 20.0f);
    EXPECT_FLOAT_EQ(libdef::InterBrk(start, end, 1.0f, -1.0f).x, 10.0f);

    EXPECT_EQ(libdef::InterBrk(0, 10, 5.0f, 10.0f), 7);    // 7.5 truncated
    EXPECT_EQ(libdef::InterBrk(0, -10, 5.0f, 10.0f), -7);  // toward zero
    EXPECT_EQ(libdef::InterBrk(3, 9, 0.0f, 0.0f), 9);

    // At 0.5 the three points weigh 1/4, 1/2 and 1/4, so y = 2 * 0.5 = 1. The curve is drawn
    // toward the middle point without reaching it.
    const Vec3 mid = libdef::BSPLINE({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
}

TEST_F(libdefTest, FallTimeCountsFramesAndEndsWhenNoProgressIsPossible) {
    struct Case {
        const char* name;
        float length, spd, acc, clamp;
        float frames;
    };
    // Each frame covers the current speed, and then the speed changes by acc. When the speed can
    // no longer make progress, the frames counted so far are returned: 2 + 1 covers 3 of 10 and
    // gives 2. NaN and infinite lengths give 0, as no number of frames would cover them.
    const Case cases[] = {
        {"constant speed", 10.0f, 2.0f, 0.0f, 0.0f, 5.0f},
        {"accelerating", 10.0f, 1.0f, 1.0f, 0.0f, 4.0f},  // 1+2+3+4
        {"clamped", 10.0f, 1.0f, 1.0f, 2.0f, 6.0f},       // 1+2+2+2+2+2
        {"nothing to cover", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {"starts still, speeds up", 3.0f, 0.0f, 1.0f, 0.0f, 3.0f},  // 0+1+2
        {"never moves", 10.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"moves backwards", 10.0f, -1.0f, -0.5f, 0.0f, 0.0f},
        {"slows to a stop", 10.0f, 2.0f, -1.0f, 0.0f, 2.0f},  // 2+1, then still
        {"NaN length", NAN, 1.0f, 0.0f, 0.0f, 0.0f},
        {"endless length", INFINITY, 1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A clamp of 0 in the table stands for no limit and selects the overload without that
        // argument.
        const float frames = c.clamp > 0.0f ? libdef::CalcFallTimeFromLength(c.length, c.spd, c.acc, c.clamp)
                                            : libdef::CalcFallTimeFromLength(c.length, c.spd, c.acc);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(libdefTest, LineCounts) {
    EXPECT_EQ(libdef::CalcEnterNum(""), 0);
    // Counts the breaks, not the lines: three lines give 2.
    EXPECT_EQ(libdef::CalcEnterNum("a\nbb\nccc"), 2);
    EXPECT_EQ(libdef::CalcStringEnter("a\nbb\nccc", 0), 1);
    EXPECT_EQ(libdef::CalcStringEnter("a\nbb\nccc", 1), 3);  // bb and its opening break
    // Every line after the first includes the break before it, so ccc counts as 4.
    EXPECT_EQ(libdef::CalcStringEnter("a\nbb\nccc", 2), 4);
    EXPECT_EQ(libdef::CalcStringEnter("a\nbb\nccc", 9), 4);                // past the end: the last line
    EXPECT_EQ(libdef::CalcStringEnter("\xE3\x81\x82\xE3\x81\x84", 0), 2);  // counted in characters
    EXPECT_EQ(libdef::CalcStringEnter("", 0), 0);
}

TEST_F(libdefTest, LookAtMatrixAndItsDegenerateCases) {
    engine::Mat4 m{};
    libdef::LookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0}, m);
    // The eye sits 5 behind the origin and looks along +z, so the axes stay as they are and just
    // the offset of 5 remains, in element 14.
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(m.m[i], expected[i]) << i;
    }

    // Looking along +x from the origin: x axis = up x z = (0, 0, -1).
    libdef::LookAtLH({0, 0, 0}, {3, 0, 0}, {0, 1, 0}, m);
    // Elements are stored column by column and the view axes lie along the rows, so the z part of
    // the x axis is at 2 * 4 + 0 = 8.
    EXPECT_FLOAT_EQ(m.m[8], -1.0f);  // x.z
    EXPECT_FLOAT_EQ(m.m[2], 1.0f);   // z.x

    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Degenerate {
        const char* name;
        Vec3 eye, target, up;
    };
    // None of these inputs defines a direction or a sideways axis, and normalising them would
    // spread NaN through the matrix. The result must be the exact identity. In the first case m
    // still holds the previous view, so leaving it untouched would fail.
    const Degenerate cases[] = {
        {"eye on target", {1, 2, 3}, {1, 2, 3}, {0, 1, 0}},
        {"up along the view", {0, 0, 0}, {0, 5, 0}, {0, 1, 0}},
        {"zero up", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
        {"NaN eye", {NAN, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Degenerate& c : cases) {
        SCOPED_TRACE(c.name);
        libdef::LookAtLH(c.eye, c.target, c.up, m);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m.m[i], identity[i]) << i;
        }
    }
}

TEST_F(libdefTest, MatrixRollAndNormalRotation) {
    // A roll of 30 degrees about z: column 0 = (cos, sin, 0), column 1 = (-sin, cos, 0).
    const float a = 30.0f * 3.1415927f / 180.0f;
    engine::Mat4 m{};
    const float values[16] = {std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0,
                              0,           0,           0, 1};
    std::copy(std::begin(values), std::end(values), m.m);
    // The angle comes back with the opposite sign to the roll that was put in.
    EXPECT_NEAR(libdef::Matrix2AngleZ(m), -a, 1e-5f);

    // A normal equal to world up needs no turn, although the second argument points along z.
    const engine::Quat same = libdef::Normal2Quaternion({0, 1, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(same.w, 1.0f);

    // Ground tilted toward +x: world up turns onto the normal.
    const Vec3 normal = engine::Normalize(Vec3{1, 1, 0});
    const engine::Quat tilt = libdef::Normal2Quaternion(normal, {0, 1, 0});
    // Turning a vector tests what the rotation does, whichever of the two equivalent quaternions
    // is returned. Here it tilts by 45 degrees.
    const Vec3 turned = tilt * Vec3{0, 1, 0};
    EXPECT_NEAR(turned.x, normal.x, 1e-5f);
    EXPECT_NEAR(turned.y, normal.y, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);

    // No axis (normal along up) and a normal slightly longer than 1 give no NaN.
    const engine::Quat none = libdef::Normal2Quaternion({0, 0, 1}, {0, 0, 1});
    EXPECT_FLOAT_EQ(none.w, 1.0f);
    // The length is a rounding error above 1, which would make an arc cosine return NaN unless the
    // value is limited first.
    const engine::Quat longer = libdef::Normal2Quaternion({0, 1.0000001f, 0}, {1, 0, 0});
    EXPECT_FALSE(std::isnan(longer.w));
}

TEST_F(libdefTest, FindChildAllSearchesDepthFirst) {
    // Two objects share the name Target. The deeper one hangs under the first child, so a search
    // level by level would find the other one and fail.
    engine::Object* root = engine::Object::Create("Root");
    engine::Object* first = engine::Object::Create("First", root);
    engine::Object* deep = engine::Object::Create("Target", first);
    engine::Object* second = engine::Object::Create("Target", root);
    engine::Object* hidden = engine::Object::Create("Hidden", second);
    hidden->SetActive(false);

    EXPECT_EQ(libdef::FindChildAll("Target", root), deep);
    // Inactive objects are found too, but the root itself is not a candidate, and names must match
    // in case.
    EXPECT_EQ(libdef::FindChildAll("Hidden", root), hidden);
    EXPECT_EQ(libdef::FindChildAll("Root", root), nullptr);
    EXPECT_EQ(libdef::FindChildAll("target", root), nullptr);
    EXPECT_EQ(libdef::FindChildAll("Target", nullptr), nullptr);
}

TEST_F(libdefTest, RenderQueueRebasesOntoTransparentOrOverlayBase) {
    struct Case {
        int from, queue, expected;
    };
    // The offset of the old queue from its base is added to the new queue. The bases are 3003 and
    // 3900: 3905 is 5 above 3900 and becomes 3105, and 3010 is 7 above 3003 and becomes 4007.
    const Case cases[] = {{3003, 3100, 3100}, {3905, 3100, 3105}, {3900, 3000, 3000}, {3010, 4000, 4007}};
    for (const Case& c : cases) {
        engine::Material mat(engine::Shader::Find("Standard"));
        mat.SetRenderQueue(c.from);
        libdef::SetMaterialRenderQueue(&mat, c.queue);
        EXPECT_EQ(mat.RenderQueue(), c.expected) << c.from << " -> " << c.queue;
    }
    libdef::SetMaterialRenderQueue(nullptr, 3100);  // harmless
}

TEST_F(libdefTest, RenderQueueAllReachesOwnMaterialsOfTheWholeTree) {
    // Both renderers start with one common material at the base queue 3003, so the offset is 0 and
    // the new value is exactly 3200. Writing into the common material would also change every
    // other user of it.
    auto shared = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    shared->SetRenderQueue(3003);
    engine::Object* root = engine::Object::Create("Root");
    engine::Object* child = engine::Object::Create("Child", root);
    auto* a = root->AddComponent<engine::MeshRenderer>();
    auto* b = child->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    libdef::SetRenderQueueAll(root, 3200);
    EXPECT_EQ(a->GetMaterial()->RenderQueue(), 3200);
    EXPECT_EQ(b->GetMaterial()->RenderQueue(), 3200);
    EXPECT_EQ(shared->RenderQueue(), 3003) << "the shared material stays as it was";
}

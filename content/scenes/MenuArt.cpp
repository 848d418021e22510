/*
 * Paints the menu's sprites pixel by pixel and builds its animator controllers and the town scene
 * as plain data. A picture is a function from a point in the unit square to a colour: shapes give
 * a coverage from 0 to 1, and layers are blended one over another from back to front, so the order
 * of the calls decides what hides what. Each animator function builds its clips and controller on
 * the first call and returns that same shared controller afterwards. Clip tracks name child nodes
 * by path, with "" for the node that carries the animator, so those names must match the trees
 * that use them.
 */
#include "content/scenes/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/scenes/WindowStyle.h"
#include "content/sprites/PixelArt.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/Texture.h"

namespace MenuArt {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::UiNode;
using P = AnimationClip::Property;
namespace Palette = WindowStyle::Palette;

// Five-by-seven letters, one row a byte, the high bit of the five on the left.
constexpr std::array<std::array<std::uint8_t, 7>, 5> kLetters{{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
}};

// A picture drawn pixel by pixel from a colour function over the unit square.
template <class F>
std::shared_ptr<engine::Sprite> Paint(const int size, F colourAt) {
    // Samples the middle of each pixel, hence the half: at size 96 the first column is u = 0.5 /
    // 96 = 0.005 and the last 95.5 / 96 = 0.995. The picture is therefore symmetric about 0.5, and
    // u and v never reach 0 or 1.
    return pixelart::Paint(size, size, [&](const int x, const int y) {
        return colourAt((x + 0.5f) / static_cast<float>(size), (y + 0.5f) / static_cast<float>(size));
    });
}

// Coverage of a disc at a point, with a soft edge one pixel wide. The centre and radius are
// fractions of the picture, so the distance to the rim is multiplied by size to count in pixels:
// half a pixel inside gives 1, on the rim 0.5, half a pixel outside 0. The size passed must be
// that of the picture being painted, or the edge turns out blurred or jagged.
float Disc(const float u, const float v, const float cx, const float cy, const float r, const int size) {
    const float d = std::hypot(u - cx, v - cy) - r;
    return std::clamp(0.5f - d * static_cast<float>(size), 0.0f, 1.0f);
}

// Moves the colour from base to top by a, while alpha only ever grows. A layer over an opaque one
// leaves it opaque, and the corners outside the first disc stay clear. The alpha of top does not
// weaken the colour mix, only a does.
Color Over(const Color base, const Color top, const float a) {
    return Color{base.r + (top.r - base.r) * a, base.g + (top.g - base.g) * a, base.b + (top.b - base.b) * a,
                 std::max(base.a, a * top.a)};
}

}  // namespace

// Letters outside 'A' to 'E' are clamped to the nearest end, so 'F' draws an E and the glyph index
// stays in range. The white disc of radius 0.48 under the fill of 0.42 leaves a white ring of
// 0.06, almost 6 of the 96 pixels.
std::shared_ptr<engine::Sprite> RankBadge(const char letter, const Color fill) {
    constexpr int N = 96;
    const auto& glyph = kLetters[static_cast<std::size_t>(std::clamp(letter - 'A', 0, 4))];
    return Paint(N, [&](const float u, const float v) {
        Color c{0, 0, 0, 0};
        c = Over(c, Palette::White, Disc(u, v, 0.5f, 0.5f, 0.48f, N));
        c = Over(c, fill, Disc(u, v, 0.5f, 0.5f, 0.42f, N));
        // The letter stands in the middle 40 % of the badge, one cell of 5 x 7 per bit.
        const float gx = (u - 0.30f) / 0.40f * 5.0f;
        // Width 0.40 over 5 columns and height 0.56 over 7 rows both give cells of 0.08, so the
        // letter's dots are square.
        const float gy = (v - 0.22f) / 0.56f * 7.0f;
        // The test is made on the floats before the casts, because a cast cuts towards zero: gx =
        // -0.5 would become column 0 and widen the letter. It also keeps the row index below 7.
        if (gx >= 0 && gx < 5 && gy >= 0 && gy < 7) {
            const auto row = glyph[static_cast<std::size_t>(gy)];
            // Column 0 reads bit 4 and column 4 reads bit 0. The first row of A is 0x0E, binary
            // 01110, so columns 1 to 3 are painted.
            if ((row >> (4 - static_cast<int>(gx))) & 1) c = Over(c, Palette::White, 1.0f);
        }
        return c;
    });
}

// Numbers 1, 2 and 3 change the eyes, the mouth or both; any other number falls through to the
// normal face. The skin disc sits 0.10 lower than the hair disc, which leaves hair showing around
// the upper part of the face.
std::shared_ptr<engine::Sprite> GuideFace(const int facialNo) {
    constexpr int N = 160;
    const Color skin{1.0f, 0.86f, 0.74f, 1};
    const Color hair{0.36f, 0.22f, 0.16f, 1};
    return Paint(N, [&](const float u, const float v) {
        Color c{0, 0, 0, 0};
        c = Over(c, Palette::Navy, Disc(u, v, 0.5f, 0.5f, 0.49f, N));
        c = Over(c, hair, Disc(u, v, 0.5f, 0.46f, 0.36f, N));
        c = Over(c, skin, Disc(u, v, 0.5f, 0.56f, 0.30f, N));
        // A conductor's cap with the orange band.
        if (v > 0.14f && v < 0.30f && std::fabs(u - 0.5f) < 0.30f) c = Over(c, Palette::NavyDark, 1);
        // Painted after the cap: the band overlaps its lower edge from v = 0.26 to 0.30 and stands
        // out 0.01 further on each side.
        if (v > 0.26f && v < 0.31f && std::fabs(u - 0.5f) < 0.31f) c = Over(c, Palette::Orange, 1);
        // The glad eyes sit slightly lower because their arc is drawn upwards from a centre below
        // this line.
        const float eyeY = facialNo == 2 ? 0.55f : 0.52f;
        for (const float ex : {0.39f, 0.61f}) {
            if (facialNo == 2) {
                // Glad: closed, smiling eyes.
                const float d = std::fabs(std::hypot(u - ex, v - eyeY - 0.03f) - 0.045f);
                if (d < 0.012f && v < eyeY + 0.02f) c = Over(c, Palette::Ink, 1);
            } else {
                // Attention opens the eyes from a radius of 0.03 to 0.04, about 4.8 to 6.4 pixels
                // at this size.
                c = Over(c, Palette::Ink, Disc(u, v, ex, eyeY, facialNo == 1 ? 0.04f : 0.03f, N));
            }
        }
        // Mouth: a smile, a small o for attention, a flat line for worry.
        const float my = 0.70f;
        if (facialNo == 1) {
            c = Over(c, Palette::Red, Disc(u, v, 0.5f, my, 0.03f, N));
        } else if (facialNo == 3) {
            if (std::fabs(v - my) < 0.01f && std::fabs(u - 0.5f) < 0.06f) c = Over(c, Palette::Ink, 1);
        } else {
            // The same ring method as the glad eyes, turned over: the centre is at v = 0.64 with
            // radius 0.08, and only the part below 0.68 is kept, so the smile's lowest point is at
            // 0.72.
            const float d = std::fabs(std::hypot(u - 0.5f, v - (my - 0.06f)) - 0.08f);
            if (d < 0.012f && v > my - 0.02f) c = Over(c, Palette::Red, 1);
        }
        return c;
    });
}

// The facial number indexes the border colours directly, so their order has to follow the
// numbering of GuideFace. Out of range it differs from the face: 7 is clamped to 3 and gets the
// grey border, whereas GuideFace draws the normal face for it.
std::shared_ptr<engine::Sprite> GuideWindow(const int facialNo) {
    static const Color kBorders[] = {Palette::Navy, Palette::Orange, Palette::Green, Palette::GreyDark};
    return WindowStyle::RoundRect(760, 260, 40, Palette::Cream, 8, kBorders[std::clamp(facialNo, 0, 3)]);
}

// Callers share one const controller. The pulse of Text_Tap starts and ends at alpha 1, at 0 and
// 1.6 s, so the loop repeats without a jump. Nothing leads from "out" back to "loop".
std::shared_ptr<const engine::AnimatorController> TitleAnimator() {
    static const auto controller = [] {
        auto loop = std::make_shared<AnimationClip>("loop", true);
        loop->Add("", P::Alpha, AnimationCurve::Constant(1))
            .Add("Text_Tap", P::Alpha, AnimationCurve::Points({{0, 1}, {0.8f, 0.25f}, {1.6f, 1}}))
            .SetLength(1.6f);
        auto out = std::make_shared<AnimationClip>("out");
        out->Add("", P::Alpha, AnimationCurve::Linear(0, 1, 0.5f, 0)).SetLength(0.5f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("loop", loop).AddState("out", out).AddAnyTransition("out", "out");
        return c;
    }();
    return controller;
}

// "hidden" holds alpha at 0, so a frame does not flash up before its trigger. The motion of "in"
// ends at 0.4 s and the clip at 0.45 s, so the final values are reached before the exit to "show",
// which holds the same alpha of 1.
std::shared_ptr<const engine::AnimatorController> FrameAnimator() {
    static const auto controller = [] {
        auto hidden = std::make_shared<AnimationClip>("hidden", true);
        hidden->Add("", P::Alpha, AnimationCurve::Constant(0)).SetLength(0.5f);
        auto in = std::make_shared<AnimationClip>("in");
        in->Add("", P::Alpha, AnimationCurve::Linear(0, 0, 0.4f, 1))
            .Add("Header", P::PositionY, AnimationCurve::EaseInOut(0, 160, 0.4f, 0))
            .SetLength(0.45f);
        auto show = std::make_shared<AnimationClip>("show", true);
        show->Add("", P::Alpha, AnimationCurve::Constant(1)).SetLength(1.0f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("hidden", hidden).AddState("in", in).AddState("show", show);
        c->AddAnyTransition("in", "in").AddExit("in", "show");
        return c;
    }();
    return controller;
}

// "in" and "in_02" are separate states with the same motion, each reached by its own trigger. Both
// end at alpha 1 with Body at 0, exactly what "show" holds, so the exit makes no jump.
std::shared_ptr<const engine::AnimatorController> GuideAnimator() {
    static const auto controller = [] {
        const auto rise = [](const char* name) {
            auto clip = std::make_shared<AnimationClip>(name);
            clip->Add("", P::Alpha, AnimationCurve::Linear(0, 0, 0.25f, 1))
                .Add("Body", P::PositionY, AnimationCurve::EaseInOut(0, -200, 0.35f, 0))
                .SetLength(0.35f);
            return clip;
        };
        auto show = std::make_shared<AnimationClip>("show", true);
        show->Add("", P::Alpha, AnimationCurve::Constant(1))
            .Add("Body", P::PositionY, AnimationCurve::Constant(0))
            .SetLength(1.0f);
        auto out = std::make_shared<AnimationClip>("out");
        // Starts from the values of "show" and runs the rise backwards, with the fade over at 0.25
        // s, shortly before Body reaches -200 at 0.3 s.
        out->Add("", P::Alpha, AnimationCurve::Linear(0, 1, 0.25f, 0))
            .Add("Body", P::PositionY, AnimationCurve::EaseInOut(0, 0, 0.3f, -200))
            .SetLength(0.3f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("show", show)
            .AddState("in", rise("in"))
            .AddState("in_02", rise("in_02"))
            .AddState("out", out);
        c->AddAnyTransition("in", "in").AddAnyTransition("in_02", "in_02").AddAnyTransition("out", "out");
        c->AddExit("in", "show").AddExit("in_02", "show");
        return c;
    }();
    return controller;
}

// No trigger leads to "in": it is added first, in the place where the other controllers put their
// resting state. Only "out" waits for a trigger.
std::shared_ptr<const engine::AnimatorController> BackdropAnimator() {
    static const auto controller = [] {
        auto in = std::make_shared<AnimationClip>("in");
        in->Add("", P::Alpha, AnimationCurve::Linear(0, 0, 0.3f, 1)).SetLength(0.3f);
        auto show = std::make_shared<AnimationClip>("show", true);
        show->Add("", P::Alpha, AnimationCurve::Constant(1)).SetLength(1.0f);
        auto out = std::make_shared<AnimationClip>("out");
        out->Add("", P::Alpha, AnimationCurve::Linear(0, 1, 0.25f, 0)).SetLength(0.25f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("in", in).AddState("show", show).AddState("out", out);
        c->AddExit("in", "show").AddAnyTransition("out", "out");
        return c;
    }();
    return controller;
}

// The trigger works from "locked" alone, so firing it again during "in" does not restart the
// motion. The icon swells to 1.4 at 0.3 s and is gone at 0.6 s, while the cover stays solid until
// 0.5 s and then fades. With no exit from "in", the cover remains at its last alpha of 0.
std::shared_ptr<const engine::AnimatorController> LockAnimator() {
    static const auto controller = [] {
        auto locked = std::make_shared<AnimationClip>("locked", true);
        locked->Add("", P::Alpha, AnimationCurve::Constant(1)).SetLength(1.0f);
        auto in = std::make_shared<AnimationClip>("in");
        in->Add("", P::Alpha, AnimationCurve::Points({{0, 1}, {0.5f, 1}, {1.0f, 0}}))
            .Add("Icon_Lock", P::ScaleX, AnimationCurve::Points({{0, 1}, {0.3f, 1.4f}, {0.6f, 0}}))
            .Add("Icon_Lock", P::ScaleY, AnimationCurve::Points({{0, 1}, {0.3f, 1.4f}, {0.6f, 0}}))
            .SetLength(1.0f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("locked", locked).AddState("in", in).AddTransition("locked", "in", "in");
        return c;
    }();
    return controller;
}

// Parts are added from back to front: hills, houses, embankment, rail, train. Changing the order
// changes what covers what.
UiNode Skyline() {
    // Houses and shops of a small town in front of far hills, a rail embankment and a train.
    UiNode town("Skyline");
    // The anchors span the parent's width, so the 0 in Size is an amount added to that width, not
    // a width of zero.
    town.Anchors(0, 0, 1, 0).Pivot(0.5f, 0).Size(0, 620).NoRaycast();
    town.Add(UiNode("Hills")
                 .Anchors(0, 0, 1, 0)
                 .Pivot(0.5f, 0)
                 .Pos(0, 180)
                 .Size(0, 260)
                 .Image(WindowStyle::RoundRect(1080, 260, 130, Color{0.42f, 0.62f, 0.45f, 1}))
                 .NoRaycast());
    struct House {
        float x, w, h;
        Color c;
    };
    const House houses[] = {{-440, 150, 210, Palette::Cream},
                            {-300, 120, 300, Color{0.85f, 0.55f, 0.42f, 1}},
                            {-170, 170, 180, Palette::Paper},
                            {-20, 110, 380, Color{0.55f, 0.63f, 0.78f, 1}},
                            {110, 160, 240, Color{0.95f, 0.80f, 0.55f, 1}},
                            {260, 130, 320, Palette::Cream},
                            {400, 170, 200, Color{0.80f, 0.48f, 0.40f, 1}}};
    // Each house stands at y = 150, the top of the embankment. The tallest, 380 high, reaches 530
    // of the scene's 620.
    for (std::size_t i = 0; i < std::size(houses); ++i) {
        const House& h = houses[i];
        UiNode house("House_" + std::to_string(i));
        house.Anchor(0.5f, 0)
            .Pivot(0.5f, 0)
            .Pos(h.x, 150)
            .Size(h.w, h.h)
            .Image(WindowStyle::RoundRect(static_cast<int>(h.w), static_cast<int>(h.h), 10, h.c, 5,
                                          Palette::NavyDark))
            .NoRaycast();
        // Windows hang from the roof every 70 units, as many as fit. A house 180 high gets two,
        // since 60 and 130 are below 160 but 200 is not; one 380 high gets five. At least 17 units
        // of wall stay free under the lowest window.
        for (int row = 0; row * 70 + 60 < static_cast<int>(h.h) - 20; ++row)
            house.Add(UiNode("Window_" + std::to_string(row))
                          .Anchor(0.5f, 1)
                          .Pivot(0.5f, 1)
                          .Pos(0, -30.0f - static_cast<float>(row) * 70.0f)
                          .Size(h.w * 0.5f, 34)
                          .Image(Color{1.0f, 0.93f, 0.62f, 1})
                          .NoRaycast());
        town.Add(std::move(house));
    }
    // The rail's top edge is at 140 + 14 = 154, and the train starts at 152, so it overlaps the
    // rail by 2 and no gap shows under it.
    town.Children(
        UiNode("Embankment")
            .Anchors(0, 0, 1, 0)
            .Pivot(0.5f, 0)
            .Size(0, 150)
            .Image(Palette::GreyDark)
            .NoRaycast(),
        UiNode("Rail")
            .Anchors(0, 0, 1, 0)
            .Pivot(0.5f, 0)
            .Pos(0, 140)
            .Size(0, 14)
            .Image(Palette::NavyDark)
            .NoRaycast(),
        UiNode("Train")
            .Anchor(0.5f, 0)
            .Pivot(0.5f, 0)
            .Pos(-150, 152)
            .Size(420, 110)
            .Image(WindowStyle::RoundRect(420, 110, 40, Palette::Orange, 8, Palette::NavyDark))
            .NoRaycast()
            .Add(UiNode("Windows")
                     .Anchors(0, 0.5f, 1, 0.5f)
                     .Pos(0, 10)
                     .Size(-80, 36)
                     .Image(WindowStyle::RoundRect(340, 36, 12, Palette::White, 4, Palette::NavyDark))
                     .NoRaycast()));
    return town;
}

}  // namespace MenuArt

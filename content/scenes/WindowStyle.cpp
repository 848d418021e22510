/*
 * Paints the shared window sprites and assembles them into node trees for dimmers, frames, labels,
 * buttons and the mascot. Rounded boxes, shadows and circles go through one distance-based
 * painter, whose results stay in a map keyed by the drawing parameters, so equal requests share
 * one sprite. The star has its own painter and does not use that map. The node builders turn their
 * float sizes into whole pixels, ask for sprites of those sizes and return a description the
 * caller can extend. The animator builders hand out shared controllers made on first use, and
 * their clip paths and triggers must match the node names and the code that opens and closes
 * windows.
 */
#include "content/scenes/WindowStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "content/sprites/PixelArt.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace WindowStyle {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::UiNode;
using P = AnimationClip::Property;

// Signed distance from (px, py) to a rounded box centred at the origin with half sizes hx, hy.
float RoundBoxDistance(const float px, const float py, const float hx, const float hy, const float r) {
    // Measuring from the box shrunk by r makes the corners round. With hx 50, hy 20 and r 10, the
    // point (50, 0) gives qx 10 and qy -10, so the result is 10 - 10 = 0, on the edge. The square
    // corner (50, 20) gives about 14.1 - 10 = 4.1, outside, and the centre gives -20.
    const float qx = std::fabs(px) - (hx - r);
    const float qy = std::fabs(py) - (hy - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The root covers points beyond the shrunk box, and the min term covers points within it. One
    // of the two is always zero, so they can simply be added.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

using SpriteKey = std::tuple<int, int, int, int, std::uint32_t, std::uint32_t, int, int>;

// A function-local static exists from the first call on, so static initialisers elsewhere may
// already ask for sprites. Entries are not removed here, so each distinct size or colour keeps its
// sprite in memory; avoid calling with continuously changing sizes.
std::map<SpriteKey, std::shared_ptr<engine::Sprite>>& Cache() {
    static std::map<SpriteKey, std::shared_ptr<engine::Sprite>> cache;
    return cache;
}

// Draws a rounded box with a border into a sprite; blur > 0 softens the whole edge instead.
std::shared_ptr<engine::Sprite> Draw(const int width, const int height, const int radius, const Color fill,
                                     const int border, const Color borderColor, const bool topOnly,
                                     const int blur) {
    // Clamping before the key is built lets a zero or negative size share the entry of size 1 and
    // keeps the painter from getting an empty canvas.
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    // Every parameter that changes the pixels must be in this key, or two different looks would
    // share one sprite. Colours are compared in their packed form, so differences too small for it
    // are treated as equal.
    const SpriteKey key{w, h, radius, border, fill.ToRGBA8(), borderColor.ToRGBA8(), topOnly ? 1 : 0, blur};
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;

    // A corner can't be rounder than half the shorter side. Height 116 with a radius of 80 gives
    // 58, a pill end.
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    const float inset = static_cast<float>(blur);
    // A blurred box is drawn smaller than its canvas so that the fade has room on both sides of
    // its edge. With blur 28 the fade runs from 28 pixels inside the edge to 28 outside, where it
    // meets the canvas border at zero.
    const float hx = w * 0.5f - inset;
    const float hy = h * 0.5f - inset;
    auto sprite = pixelart::Paint(
        w, h,
        [&](const int x, const int y) {
            // The half pixel samples the pixel's centre and keeps the drawing symmetric: a width
            // of 4 gives -1.5, -0.5, 0.5 and 1.5.
            const float px = x + 0.5f - w * 0.5f;
            // Top-only rounding: the lower half is measured as a square-cornered box.
            const float py = y + 0.5f - h * 0.5f;
            float d = RoundBoxDistance(px, py, hx, hy, r);
            if (topOnly && py > 0) d = std::max(std::fabs(px) - hx, std::fabs(py) - hy);
            float coverage;
            Color c = fill;
            if (blur > 0) {
                // A straight ramp across twice the inset, then eased so that it starts and ends
                // flat. A raw 0.25 becomes 0.0625 * 2.5, about 0.16.
                coverage = std::clamp(0.5f - d / (2.0f * inset), 0.0f, 1.0f);
                coverage = coverage * coverage * (3.0f - 2.0f * coverage);
            } else {
                // One pixel of smoothing around the edge: d of -0.5 is fully covered, 0 is half
                // covered and 0.5 is empty.
                coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (border > 0) {
                    // Border outside, fill inside, blended over one pixel.
                    const float inner = std::clamp(0.5f - (d + static_cast<float>(border)), 0.0f, 1.0f);
                    // inner is 0 in the border and 1 in the fill. With a border of 10 it changes
                    // between d -9.5 and -10.5, so the border lies wholly inside the box and
                    // doesn't enlarge it. Alpha is mixed too, which lets fill and border differ in
                    // opacity.
                    c = Color{borderColor.r + (fill.r - borderColor.r) * inner,
                              borderColor.g + (fill.g - borderColor.g) * inner,
                              borderColor.b + (fill.b - borderColor.b) * inner,
                              borderColor.a + (fill.a - borderColor.a) * inner};
                }
            }
            // Coverage goes into alpha alone; the colour stays at full strength at the edge.
            return Color{c.r, c.g, c.b, c.a * coverage};
        },
        "window_style");
    Cache()[key] = sprite;
    return sprite;
}

// Rounds to the nearest whole pixel, halves away from zero, so 36.5 becomes 37 where a plain cast
// would give 36.
int Px(const float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundRect(const int width, const int height, const int radius,
                                          const Color fill, const int border, const Color borderColor,
                                          const bool topOnly) {
    return Draw(width, height, radius, fill, border, borderColor, topOnly, 0);
}

// The sprite is larger than the box it shades by blur on each side, so the node showing it must be
// sized width + 2 * blur by height + 2 * blur, as Frame does. A blur of 0 is passed on as 1, which
// keeps Draw on its soft branch with a divisor above zero.
std::shared_ptr<engine::Sprite> Shadow(const int width, const int height, const int radius, const int blur) {
    return Draw(width + 2 * blur, height + 2 * blur, radius, Color{0, 0, 0, 0.38f}, 0, Palette::White, false,
                std::max(blur, 1));
}

// With the radius at half the side, an even diameter leaves no straight part: 30 gives a radius of
// 15 and a pure distance from the centre. An odd one keeps a flat of one pixel, since 15 / 2 is 7.
std::shared_ptr<engine::Sprite> Circle(const int diameter, const Color fill, const int border,
                                       const Color borderColor) {
    return Draw(diameter, diameter, diameter / 2, fill, border, borderColor, false, 0);
}

// Each call paints anew because this does not pass through Cache(); callers should keep the sprite
// rather than ask for it repeatedly.
std::shared_ptr<engine::Sprite> Star(const int size, const Color fill, const Color outline) {
    const int n = std::max(size, 4);
    // Ten corners, alternating outer and inner radius, point up.
    float vx[10];
    float vy[10];
    for (int i = 0; i < 10; ++i) {
        // Corners lie 36 degrees apart, starting straight up. The centre sits at 0.53 of the
        // height because a star reaches less far down than up: the top tip lands at 0.05 n and the
        // lower tips at about 0.92 n, which nearly evens the margins.
        const float radius = (i % 2 == 0 ? 0.48f : 0.2f) * static_cast<float>(n);
        const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
        vx[i] = n * 0.5f + radius * std::sin(angle);
        vy[i] = n * 0.53f - radius * std::cos(angle);
    }
    // Counts how many star edges lie to the right of the point; an odd count means inside. j
    // starts at the last corner so that the closing edge is tested too. The first condition also
    // rules out level edges, whose height difference would be a zero divisor.
    auto inside = [&](const float px, const float py) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++) {
            if ((vy[i] > py) != (vy[j] > py) && px < (vx[j] - vx[i]) * (py - vy[i]) / (vy[j] - vy[i]) + vx[i])
                in = !in;
        }
        return in;
    };
    // The outline scales with the icon but doesn't go below 2: size 100 gives 7, while size 20
    // would give 1.4 and is raised to 2.
    const float edge = std::max(2.0f, n * 0.07f);
    return pixelart::Paint(
        n, n,
        [&](const int x, const int y) {
            // 4 x 4 samples for a smooth edge; the outline is the star grown by edge pixels.
            int core = 0;
            int ring = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = x + (sx + 0.5f) / 4.0f;
                    const float py = y + (sy + 0.5f) / 4.0f;
                    // Pushing the sample away from the centre and testing it against the full star
                    // equals testing it against a smaller star. At size 100 the factor is 1.14, so
                    // the filled core is about 0.88 of the star and the ring is what remains of
                    // the full shape.
                    const float cx = n * 0.5f + (px - n * 0.5f) * (1.0f + edge * 2.0f / n);
                    const float cy = n * 0.53f + (py - n * 0.53f) * (1.0f + edge * 2.0f / n);
                    if (inside(cx, cy))
                        ++core;
                    else if (inside(px, py))
                        ++ring;
                }
            }
            // Hits of both kinds set the opacity, and their ratio sets the colour. With 4 core and
            // 4 ring samples the pixel is half opaque and an even mix of fill and outline. A pixel
            // with no hits takes mix 0 to avoid dividing by zero.
            const float total = (core + ring) / 16.0f;
            const float mix =
                core + ring > 0 ? static_cast<float>(core) / static_cast<float>(core + ring) : 0.0f;
            const Color c{outline.r + (fill.r - outline.r) * mix, outline.g + (fill.g - outline.g) * mix,
                          outline.b + (fill.b - outline.b) * mix, outline.a + (fill.a - outline.a) * mix};
            return Color{c.r, c.g, c.b, c.a * total};
        },
        "star");
}

std::shared_ptr<const engine::AnimatorController> WindowAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        constexpr float IN_SEC = 0.2f;
        constexpr float OUT_SEC = 0.15f;
        auto in = std::make_shared<AnimationClip>("in");
        // The fade is done at 0.14 s while the scale runs on to 0.2 s, so the window is fully
        // opaque before it stops growing.
        in->Add("", P::Alpha, AnimationCurve::Linear(0, 0, IN_SEC * 0.7f, 1))
            .Add("", P::ScaleX, AnimationCurve::EaseInOut(0, 0.86f, IN_SEC, 1))
            .Add("", P::ScaleY, AnimationCurve::EaseInOut(0, 0.86f, IN_SEC, 1))
            .SetLength(IN_SEC);
        auto rest = std::make_shared<AnimationClip>("wait", true);
        // Holds the values that "in" ends on, so passing to this state causes no jump. The three
        // clips drive the same properties; one added to a single clip would need a value in the
        // others.
        rest->Add("", P::Alpha, AnimationCurve::Constant(1))
            .Add("", P::ScaleX, AnimationCurve::Constant(1))
            .Add("", P::ScaleY, AnimationCurve::Constant(1))
            .SetLength(1.0f);
        auto out = std::make_shared<AnimationClip>("out");
        out->Add("", P::Alpha, AnimationCurve::Linear(0, 1, OUT_SEC, 0))
            .Add("", P::ScaleX, AnimationCurve::EaseInOut(0, 1, OUT_SEC, 0.9f))
            .Add("", P::ScaleY, AnimationCurve::EaseInOut(0, 1, OUT_SEC, 0.9f))
            .SetLength(OUT_SEC);
        auto c = std::make_shared<engine::AnimatorController>();
        // "out" has no way on: it rests at its end, where the close sequence finds it ended.
        c->AddState("in", in).AddState("wait", rest).AddState("out", out);
        // The any-state transition lets the trigger "out" start the closing even while "in" is
        // still playing.
        c->AddExit("in", "wait").AddAnyTransition("out", "out");
        return c;
    }();
    return controller;
}

// The start state belongs to the controller, which all its users share, so the two behaviours need
// two controllers. Both are built on the first call, whichever one is asked for.
std::shared_ptr<const engine::AnimatorController> MascotAnimator(const bool shownAtOnce) {
    const auto build = [](const bool startShown) {
        auto idle = std::make_shared<AnimationClip>("idle", true);
        // Zero scale hides the mascot while its node and animator stay in place to receive the
        // trigger.
        idle->Add("", P::ScaleX, AnimationCurve::Constant(0))
            .Add("", P::ScaleY, AnimationCurve::Constant(0))
            .SetLength(0.5f);
        auto in = std::make_shared<AnimationClip>("in");
        // Overshoots to 1.18, dips to 0.94 and settles at 1. The tilt below ends at the same 0.42
        // s, so scale and rotation come to rest together.
        const auto pop = AnimationCurve::Points({{0, 0}, {0.22f, 1.18f}, {0.34f, 0.94f}, {0.42f, 1}});
        in->Add("", P::ScaleX, pop).Add("", P::ScaleY, pop);
        in->Add("", P::RotationZ, AnimationCurve::Points({{0, -25}, {0.22f, 8}, {0.42f, 0}}));
        auto loop = std::make_shared<AnimationClip>("loop", true);
        // The bob moves the child "Badge", not the root, whose position is left to the caller; the
        // path must match the name given in Mascot. It starts and ends at 0, so repeats join
        // without a step.
        loop->Add("", P::ScaleX, AnimationCurve::Constant(1))
            .Add("", P::ScaleY, AnimationCurve::Constant(1))
            .Add("Badge", P::PositionY, AnimationCurve::Points({{0, 0}, {0.8f, 8}, {1.6f, 0}}))
            .SetLength(1.6f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("idle", idle).AddState("in", in).AddState("loop", loop);
        c->AddTransition("idle", "in", "in").AddExit("in", "loop");
        if (startShown) c->SetDefault("loop");
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    };
    static const std::shared_ptr<const engine::AnimatorController> onTrigger = build(false);
    static const std::shared_ptr<const engine::AnimatorController> onShow = build(true);
    return shownAtOnce ? onShow : onTrigger;
}

UiNode Dimmer(std::string name) {
    UiNode n(std::move(name));
    // The image stays open to raycasts, unlike the decorative parts below, because it has to catch
    // the taps.
    n.Stretch().Image(Palette::Dim);
    return n;
}

UiNode Frame(std::string name, const float width, const float height, const Color barColor) {
    const int w = Px(width);
    const int h = Px(height);
    const int radius = Px(FRAME_RADIUS);
    const int border = Px(FRAME_BORDER);
    constexpr int SHADOW_BLUR = 28;
    const float stripe = 10;
    UiNode n(std::move(name));
    n.Anchor(0.5f, 0.5f).Size(width, height);
    // The order puts the shadow behind the paper and the bar in front. The bar is inset by the
    // border on each side, and its radius is smaller by the same amount, 36 - 10 = 26, so its
    // corners run parallel to the frame's. The stripe hangs below the bar, so with a border of 10,
    // a bar of 132 and a stripe of 10, the free paper begins 152 units from the top.
    n.Children(
        UiNode("Shadow")
            .Anchor(0.5f, 0.5f)
            .Pos(0, -14)
            .Size(width + 2 * SHADOW_BLUR, height + 2 * SHADOW_BLUR)
            .Image(Shadow(w, h, radius, SHADOW_BLUR))
            .NoRaycast(),
        UiNode("base").Stretch().Image(RoundRect(w, h, radius, Palette::Cream, border, Palette::Navy)),
        UiNode("TitleBar")
            .Anchors(0, 1, 1, 1)
            .Pivot(0.5f, 1)
            .Size(-2 * FRAME_BORDER, TITLE_HEIGHT)
            .Pos(0, -FRAME_BORDER)
            .Image(RoundRect(w - 2 * border, Px(TITLE_HEIGHT), radius - border, barColor, 0, Palette::White,
                             true))
            .NoRaycast()
            .Children(UiNode("Stripe")
                          .Anchors(0, 0, 1, 0)
                          .Pivot(0.5f, 1)
                          .Size(0, stripe)
                          .Image(Palette::Orange)
                          .NoRaycast(),
                      engine::Ui::Label("Text_Title", "", TITLE_SIZE, Palette::White).Stretch(40, 0, 40, 0)));
    return n;
}

UiNode Body(std::string name, std::string text, const int fontSize, const engine::Text::Anchor alignment) {
    UiNode n = engine::Ui::Label(std::move(name), std::move(text), fontSize, Palette::Ink, alignment);
    // Line spacing is set on the text component, so it waits for the built object.
    n.Then([](engine::Object& o) {
        if (auto* t = o.GetComponent<engine::Text>()) t->SetLineSpacing(1.2f);
    });
    return n;
}

UiNode Button(std::string name, std::string label, const eButton kind, const float width,
              const float height) {
    // These are the Confirm colours, and a kind without a branch below would keep them. Refuse
    // keeps the white label; Plain needs navy text to be readable on cream.
    Color face = Palette::Orange;
    Color lip = Palette::OrangeDark;
    Color ink = Palette::White;
    if (kind == eButton::Refuse) {
        face = Palette::Grey;
        lip = Palette::GreyDark;
    } else if (kind == eButton::Plain) {
        face = Palette::Cream;
        lip = Palette::Navy;
        ink = Palette::Navy;
    }
    const int w = Px(width);
    const int h = Px(height);
    constexpr float LIP = 8;
    // The face is shorter than the button by the lip: at height 124 it is 116, with ends of radius
    // 58.
    const int faceH = h - static_cast<int>(LIP);
    // The button's own image is the darker lip; the face sits on it and takes the press tint.
    UiNode n(std::move(name));
    n.Size(width, height).Image(RoundRect(w, faceH, faceH / 2, lip)).ButtonControl();
    n.Add(UiNode("Face")
              .Stretch(0, LIP, 0, 0)
              .Image(RoundRect(w, faceH, faceH / 2, face, kind == eButton::Plain ? 5 : 0, Palette::Navy))
              .NoRaycast()
              .Add(engine::Ui::Label("Text", std::move(label), BUTTON_SIZE, ink).Stretch(16, 0, 16, 0)));
    // The press tint has to go to the child found by the name "Face", so renaming that child would
    // leave the target unset. The face ignores raycasts, and the touch lands on the button's own
    // image.
    n.Then([](engine::Object& o) {
        auto* button = o.GetComponent<engine::Button>();
        engine::Object* faceObject = o.Find("Face");
        if (button != nullptr && faceObject != nullptr) {
            button->SetTargetGraphic(faceObject->GetComponent<engine::Graphic>());
        }
    });
    return n;
}

UiNode Mascot(std::string name, const bool shownAtOnce) {
    UiNode n(std::move(name));
    n.Size(180, 180).Animator(MascotAnimator(shownAtOnce));
    // The root carries the pop-up scale and tilt and this child carries the bob, so the two
    // motions don't overwrite each other. The wheels come after the body and overlap it: its lower
    // edge is at 8 - 38 = -30, and their tops reach -40 + 15 = -25.
    n.Add(UiNode("Badge")
              .Anchor(0.5f, 0.5f)
              .Size(180, 180)
              .Image(Circle(180, Palette::Cream, 9, Palette::Navy))
              .NoRaycast()
              .Children(UiNode("Body")
                            .Anchor(0.5f, 0.5f)
                            .Pos(0, 8)
                            .Size(118, 76)
                            .Image(RoundRect(118, 76, 22, Palette::Orange, 5, Palette::NavyDark))
                            .NoRaycast()
                            .Add(UiNode("Window")
                                     .Anchor(0.5f, 0.5f)
                                     .Pos(0, 10)
                                     .Size(78, 30)
                                     .Image(RoundRect(78, 30, 10, Palette::White, 4, Palette::NavyDark))
                                     .NoRaycast()),
                        UiNode("WheelL")
                            .Anchor(0.5f, 0.5f)
                            .Pos(-32, -40)
                            .Size(30, 30)
                            .Image(Circle(30, Palette::NavyDark))
                            .NoRaycast(),
                        UiNode("WheelR")
                            .Anchor(0.5f, 0.5f)
                            .Pos(32, -40)
                            .Size(30, 30)
                            .Image(Circle(30, Palette::NavyDark))
                            .NoRaycast()));
    return n;
}

}  // namespace WindowStyle

/*
 * Draws pictures by measuring how far a pixel lies from a few simple shapes and laying their
 * colours over one another. A public function builds a key from its arguments and looks up a
 * shared slot; a filled slot is returned at once, otherwise Paint runs the painter and the slot
 * keeps the result. The shape functions give signed distances, Cover turns a distance into
 * coverage and Over blends it onto the colour so far, so the order of calls is the drawing order.
 * Cover expects pixels, so unit-square distances are first divided by px or multiplied by the
 * picture's size.
 */
#include "content/scenes/HudArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "content/scenes/WindowStyle.h"
#include "content/sprites/PixelArt.h"
#include "engine/render/Texture.h"

namespace HudArt {
namespace {

using engine::Color;
namespace Palette = WindowStyle::Palette;

// Colour over colour by coverage.
Color Over(const Color under, const Color over, const float a) {
    // Colours are straight, not premultiplied. White at half coverage over a transparent pixel
    // gives k 0.5 and outA 0.5, and mix returns 0.5 / 0.5 = 1, so a soft edge stays white instead
    // of darkening.
    const float k = std::clamp(a, 0.0f, 1.0f) * over.a;
    const float outA = k + under.a * (1 - k);
    // Two fully transparent layers leave outA at zero, which mix would divide by.
    if (outA <= 0) return Color{0, 0, 0, 0};
    const auto mix = [&](const float u, const float o) { return (o * k + u * under.a * (1 - k)) / outA; };
    return Color{mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), outA};
}

// Coverage of a shape given by its signed distance (negative inside), one pixel soft.
float Cover(const float d) {
    // The edge itself (d = 0) is half covered, half a pixel inside is full and half a pixel
    // outside is empty. This holds for distances in pixels; unit-square distances passed unscaled
    // would blur the whole shape.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Circle(const float x, const float y, const float cx, const float cy, const float r) {
    // Negative inside. Callers take fabs of this and subtract w to get a ring reaching w to either
    // side of the radius.
    return std::hypot(x - cx, y - cy) - r;
}

float Box(const float x, const float y, const float cx, const float cy, const float hx, const float hy,
          const float r = 0) {
    // hx and hy are half sizes that already include the rounding: the box is shrunk by r here and
    // grown back by r in the result, so r has to fit within the smaller half size.
    const float qx = std::fabs(x - cx) - (hx - r);
    const float qy = std::fabs(y - cy) - (hy - r);
    // The first term is the distance outside the shrunken box, the second the depth inside it, and
    // at most one of them is non-zero. At the centre of a box with half sizes 4 and 3 and r 1, qx
    // is -3 and qy is -2, so the result is 0 - 2 - 1 = -3, the distance to the nearest side.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance to the segment a-b, less half its width.
float Segment(const float x, const float y, const float ax, const float ay, const float bx, const float by,
              const float halfWidth) {
    const float vx = bx - ax;
    const float vy = by - ay;
    // t is the nearest point along the segment, held to 0..1 so that the ends come out round. The
    // small floor keeps a segment of no length from dividing by zero; it then draws a dot around
    // a.
    const float t =
        std::clamp(((x - ax) * vx + (y - ay) * vy) / std::max(vx * vx + vy * vy, 1e-6f), 0.0f, 1.0f);
    return std::hypot(x - (ax + vx * t), y - (ay + vy * t)) - halfWidth;
}

// Inside a triangle: the largest of the three edge distances.
float Triangle(const float x, const float y, const engine::Vec2 a, const engine::Vec2 b,
               const engine::Vec2 c) {
    const auto edge = [&](const engine::Vec2 p, const engine::Vec2 q) {
        const float ex = q.x - p.x;
        const float ey = q.y - p.y;
        const float len = std::max(std::hypot(ex, ey), 1e-6f);
        return ((x - p.x) * ey - (y - p.y) * ex) / len;
    };
    // The corners may be listed in either turning direction: s flips the edge signs so that the
    // inside is negative. The Cart icon's triangle gives +1 here and the Play icon's gives -1.
    const float s = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
    return std::max({edge(a, b) * s, edge(b, c) * s, edge(c, a) * s});
}

using Painter = std::function<Color(float x, float y)>;

// Pictures are drawn once per run and shared: every load of the screen layer reuses them.
std::shared_ptr<engine::Sprite>& Cached(const std::string& key) {
    // An unknown key gets an empty pointer, which is how callers tell that they must paint. They
    // hold the returned reference while painting; that works because a std::map entry does not
    // move when others are added.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    return cache[key];
}

std::shared_ptr<engine::Sprite> Paint(const int width, const int height, const Painter& painter,
                                      std::string name) {
    return pixelart::Paint(
        std::max(width, 1), std::max(height, 1),
        [painter](const int x, const int y) {
            // Sampling at pixel centres keeps shapes symmetric: in a picture 10 wide the samples
            // run from 0.5 to 9.5, evenly about 5.
            return painter(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        },
        std::move(name));
}

const Color kSkin{1.0f, 0.86f, 0.74f, 1};
const Color kHair{0.36f, 0.22f, 0.16f, 1};
// Over multiplies coverage by this alpha, so the skin shows through the blush.
const Color kCheek{0.98f, 0.6f, 0.58f, 0.7f};

// The face in a unit square (0..1, y down), by expression.
Color FacePixel(const int no, const float u, const float v, const float px) {
    // px is the size of one picture pixel in the unit square, so a distance divided by px is in
    // pixels.
    Color c{0, 0, 0, 0};
    // The conductor's cap behind and above the head, then the head.
    c = Over(c, Palette::Navy, Cover(Box(u, v, 0.5f, 0.2f, 0.36f, 0.12f, 0.08f) / px));
    // The hair disc spans v 0.14 to 0.90 and the skin disc after it 0.26 to 0.90. They meet at the
    // chin, which leaves hair showing at the top and sides.
    c = Over(c, kHair, Cover(Circle(u, v, 0.5f, 0.52f, 0.38f) / px));
    c = Over(c, kSkin, Cover(Circle(u, v, 0.5f, 0.58f, 0.32f) / px));
    // Fringe, cap band and its badge.
    c = Over(c, kHair, Cover(Box(u, v, 0.5f, 0.32f, 0.3f, 0.06f, 0.05f) / px));
    c = Over(c, Palette::Orange, Cover(Box(u, v, 0.5f, 0.26f, 0.37f, 0.035f) / px));
    c = Over(c, Palette::Cream, Cover(Circle(u, v, 0.5f, 0.19f, 0.045f) / px));
    // Eyes: closed arcs when glad, round otherwise; wide when paying attention.
    const float eyeY = 0.56f;
    for (const float ex : {0.37f, 0.63f}) {
        if (no == 2) {
            // A thin ring, of which the test below keeps the part above its centre, leaving an
            // arch.
            const float d = std::fabs(Circle(u, v, ex, eyeY + 0.03f, 0.05f)) - 0.012f;
            if (v < eyeY + 0.03f) c = Over(c, Palette::Ink, Cover(d / px));
        } else {
            // Numbers other than 1, 2 and 3 get the plain face, here and at the mouth.
            const float r = no == 1 ? 0.048f : 0.038f;
            c = Over(c, Palette::Ink, Cover(Circle(u, v, ex, eyeY, r) / px));
            c = Over(c, Palette::White, Cover(Circle(u, v, ex + 0.012f, eyeY - 0.014f, r * 0.35f) / px));
        }
        // Worried brows tilt up toward the middle.
        if (no == 3) {
            // The brow's end nearer the nose: 0.42 for the left eye and 0.58 for the right, with
            // the outer ends at 0.32 and 0.68. The inner end lies at v 0.45 against 0.49 outside,
            // and a smaller v is higher.
            const float inner = ex < 0.5f ? ex + 0.05f : ex - 0.05f;
            c = Over(c, kHair,
                     Cover(Segment(u, v, ex - (inner - ex), eyeY - 0.07f, inner, eyeY - 0.11f, 0.012f) / px));
        }
        c = Over(c, kCheek, Cover(Circle(u, v, ex + (ex < 0.5f ? -0.05f : 0.05f), 0.66f, 0.04f) / px));
    }
    // Mouth.
    const float my = 0.72f;
    if (no == 2) {
        // A full disc cut off above its centre, which makes an open, laughing mouth.
        const float d = Circle(u, v, 0.5f, my - 0.02f, 0.07f);
        if (v > my - 0.02f) c = Over(c, Color{0.75f, 0.25f, 0.3f, 1}, Cover(d / px));
    } else if (no == 1) {
        c = Over(c, Color{0.75f, 0.25f, 0.3f, 1}, Cover(Circle(u, v, 0.5f, my, 0.03f) / px));
    } else if (no == 3) {
        // The ring is centred below the mouth and keeps its upper arc, a frown; the plain face
        // further down centres it above and keeps the lower arc, a smile.
        const float d = std::fabs(Circle(u, v, 0.5f, my + 0.06f, 0.06f)) - 0.01f;
        if (v < my + 0.04f) c = Over(c, Palette::Ink, Cover(d / px));
    } else {
        const float d = std::fabs(Circle(u, v, 0.5f, my - 0.04f, 0.06f)) - 0.01f;
        if (v > my - 0.02f) c = Over(c, Palette::Ink, Cover(d / px));
    }
    return c;
}

Color IconPixel(const eIcon icon, const float u, const float v, const float px) {
    const Color W = Palette::White;
    Color c{0, 0, 0, 0};
    const auto fill = [&](const float d) { c = Over(c, W, Cover(d / px)); };
    // Cutting scales down the alpha gathered so far, so it makes holes in earlier fills and leaves
    // later ones whole. Moving a cut before its fill would lose the hole.
    const auto cut = [&](const float d) { c.a *= 1.0f - Cover(d / px); };
    switch (icon) {
        case eIcon::Clock:
            fill(std::fabs(Circle(u, v, 0.5f, 0.5f, 0.4f)) - 0.05f);
            fill(Segment(u, v, 0.5f, 0.5f, 0.5f, 0.24f, 0.045f));
            fill(Segment(u, v, 0.5f, 0.5f, 0.7f, 0.58f, 0.045f));
            break;
        case eIcon::Coin:
            fill(Circle(u, v, 0.5f, 0.5f, 0.42f));
            // A groove from radius 0.295 to 0.345, then the sign's strokes, are taken out of the
            // solid disc. They are holes, so they show whatever lies behind the icon, whatever its
            // tint.
            cut(std::fabs(Circle(u, v, 0.5f, 0.5f, 0.32f)) - 0.025f);
            cut(Segment(u, v, 0.36f, 0.3f, 0.5f, 0.5f, 0.04f));
            cut(Segment(u, v, 0.64f, 0.3f, 0.5f, 0.5f, 0.04f));
            cut(Segment(u, v, 0.5f, 0.5f, 0.5f, 0.72f, 0.04f));
            cut(Segment(u, v, 0.38f, 0.52f, 0.62f, 0.52f, 0.03f));
            break;
        case eIcon::Material:
            // Stacked sleepers and a rail.
            for (const float y : {0.3f, 0.5f, 0.7f})
                fill(Box(u, v, 0.5f, y, 0.38f, 0.07f, 0.03f));
            fill(Box(u, v, 0.34f, 0.5f, 0.04f, 0.34f));
            fill(Box(u, v, 0.66f, 0.5f, 0.04f, 0.34f));
            break;
        case eIcon::Play:
            fill(Triangle(u, v, {0.3f, 0.2f}, {0.3f, 0.8f}, {0.82f, 0.5f}));
            break;
        case eIcon::Stop:
            fill(Box(u, v, 0.34f, 0.5f, 0.1f, 0.3f, 0.03f));
            fill(Box(u, v, 0.66f, 0.5f, 0.1f, 0.3f, 0.03f));
            break;
        case eIcon::Point:
            fill(Segment(u, v, 0.5f, 0.85f, 0.5f, 0.5f, 0.06f));
            fill(Segment(u, v, 0.5f, 0.5f, 0.28f, 0.15f, 0.06f));
            fill(Segment(u, v, 0.5f, 0.5f, 0.72f, 0.15f, 0.06f));
            fill(Circle(u, v, 0.5f, 0.5f, 0.1f));
            break;
        case eIcon::Rail:
            fill(Segment(u, v, 0.18f, 0.85f, 0.82f, 0.15f, 0.05f));
            // Four sleepers at fifths of the rail, leaving both ends bare. The first has t = 0.2
            // and its centre at (0.308, 0.71).
            for (int i = 1; i < 5; ++i) {
                const float t = static_cast<float>(i) / 5.0f;
                const float cx = 0.18f + 0.64f * t;
                const float cy = 0.85f - 0.7f * t;
                fill(Segment(u, v, cx - 0.12f, cy - 0.1f, cx + 0.12f, cy + 0.1f, 0.035f));
            }
            break;
        case eIcon::Erase:
            fill(Segment(u, v, 0.22f, 0.22f, 0.78f, 0.78f, 0.08f));
            fill(Segment(u, v, 0.78f, 0.22f, 0.22f, 0.78f, 0.08f));
            break;
        case eIcon::Station:
            fill(Triangle(u, v, {0.12f, 0.42f}, {0.88f, 0.42f}, {0.5f, 0.14f}));
            fill(Box(u, v, 0.5f, 0.62f, 0.3f, 0.2f));
            cut(Box(u, v, 0.5f, 0.68f, 0.08f, 0.14f));
            fill(Box(u, v, 0.5f, 0.86f, 0.4f, 0.04f));
            break;
        case eIcon::Undo:
            // The test leaves out the upper right quarter of the ring. The arrowhead is centred on
            // u 0.24, the ring's leftmost point (0.52 - 0.28).
            if (u < 0.5f || v > 0.5f) fill(std::fabs(Circle(u, v, 0.52f, 0.55f, 0.28f)) - 0.06f);
            fill(Triangle(u, v, {0.06f, 0.5f}, {0.42f, 0.5f}, {0.24f, 0.26f}));
            break;
        case eIcon::Train:
            fill(Box(u, v, 0.5f, 0.45f, 0.32f, 0.3f, 0.1f));
            cut(Box(u, v, 0.5f, 0.36f, 0.22f, 0.1f, 0.03f));
            cut(Circle(u, v, 0.36f, 0.6f, 0.05f));
            cut(Circle(u, v, 0.64f, 0.6f, 0.05f));
            fill(Segment(u, v, 0.32f, 0.8f, 0.2f, 0.92f, 0.04f));
            fill(Segment(u, v, 0.68f, 0.8f, 0.8f, 0.92f, 0.04f));
            break;
        case eIcon::Menu:
            for (const float y : {0.28f, 0.5f, 0.72f})
                fill(Box(u, v, 0.5f, y, 0.34f, 0.055f, 0.05f));
            break;
        case eIcon::Cart:
            fill(Box(u, v, 0.5f, 0.5f, 0.34f, 0.18f, 0.04f));
            fill(Circle(u, v, 0.3f, 0.78f, 0.08f));
            fill(Circle(u, v, 0.7f, 0.78f, 0.08f));
            fill(Segment(u, v, 0.5f, 0.12f, 0.5f, 0.3f, 0.05f));
            fill(Triangle(u, v, {0.36f, 0.22f}, {0.64f, 0.22f}, {0.5f, 0.36f}));
            break;
    }
    return c;
}

}  // namespace

std::shared_ptr<engine::Sprite> Face(const int no, const int size) {
    auto& slot = Cached("face" + std::to_string(no) + "/" + std::to_string(size));
    if (slot) return slot;
    const float s = static_cast<float>(std::max(size, 8));
    return slot = Paint(
               size, size,
               [no, s](const float x, const float y) {
                   // Round badge behind the face.
                   Color c =
                       Over(Color{0, 0, 0, 0}, Palette::Cream, Cover(Circle(x, y, s / 2, s / 2, s / 2 - 4)));
                   // The rim runs from 10 to 2 pixels inside the picture's edge and so covers the
                   // cream disc's soft border at 4.
                   c = Over(c, Palette::Navy, Cover(std::fabs(Circle(x, y, s / 2, s / 2, s / 2 - 6)) - 4));
                   const float inner = s - 16;
                   // The face sits 8 pixels in from each side: at size 96 it is 80 pixels wide and
                   // one pixel is 1/80 of its unit square.
                   const Color f = FacePixel(no, (x - 8) / inner, (y - 8) / inner, 1.0f / inner);
                   // The face's alpha goes in as coverage with the colour made opaque. Passing f
                   // itself as well would multiply the alpha in twice and thin the soft edges.
                   return Over(c, Color{f.r, f.g, f.b, 1}, f.a);
               },
               "navi_face_" + std::to_string(no));
}

std::shared_ptr<engine::Sprite> Ring(const int width, const int height, const int radius, const int thickness,
                                     const Color color) {
    auto& slot =
        Cached("ring" + std::to_string(width) + "/" + std::to_string(height) + "/" + std::to_string(radius) +
               "/" + std::to_string(thickness) + "/" + std::to_string(color.ToRGBA8()));
    if (slot) return slot;
    const float hw = static_cast<float>(width) / 2;
    const float hh = static_cast<float>(height) / 2;
    const float t = static_cast<float>(thickness);
    return slot = Paint(
               width, height,
               [=](const float x, const float y) {
                   // The box follows the middle of the band, one pixel short of the picture so
                   // that the soft edge fits. With width 100 and thickness 10 the middle lies 44
                   // from the centre and the band covers 39 to 49. The radius applies to this
                   // middle line.
                   const float d = std::fabs(Box(x, y, hw, hh, hw - t / 2 - 1, hh - t / 2 - 1,
                                                 static_cast<float>(radius))) -
                                   t / 2;
                   return Over(Color{0, 0, 0, 0}, color, Cover(d));
               },
               "navi_forcus");
}

std::shared_ptr<engine::Sprite> Vignette(const int size, const Color edge, const float centreAlpha) {
    auto& slot = Cached("vignette" + std::to_string(size) + "/" + std::to_string(edge.ToRGBA8()) + "/" +
                        std::to_string(centreAlpha));
    if (slot) return slot;
    const float half = static_cast<float>(size) / 2;
    return slot = Paint(
               size, size,
               [=](const float x, const float y) {
                   const float r = std::hypot(x - half, y - half) / half;  // 0 centre, 1 mid-edge
                   // The centre stays flat up to r 0.2, and the clamp holds the corners, where r
                   // passes 1, at the rim's alpha.
                   const float t = std::clamp((r - 0.2f) / 0.8f, 0.0f, 1.0f);
                   Color c = edge;
                   // A smooth step between the two alphas: r = 0.6 gives t = 0.5 and the halfway
                   // alpha. A centreAlpha above edge.a works too and turns the picture into a glow
                   // that fades outwards.
                   c.a = centreAlpha + (edge.a - centreAlpha) * t * t * (3 - 2 * t);
                   return c;
               },
               "tunnel_vignette");
}

std::shared_ptr<engine::Sprite> Arrow(const int size, const Color fill, const Color edge) {
    auto& slot = Cached("arrow" + std::to_string(size) + "/" + std::to_string(fill.ToRGBA8()) + "/" +
                        std::to_string(edge.ToRGBA8()));
    if (slot) return slot;
    const float s = static_cast<float>(size);
    return slot = Paint(
               size, size,
               [=](const float x, const float y) {
                   const float u = x / s;
                   const float v = y / s;
                   const float head = Triangle(u, v, {0.5f, 0.06f}, {0.08f, 0.5f}, {0.92f, 0.5f});
                   const float shaft = Box(u, v, 0.5f, 0.7f, 0.16f, 0.24f, 0.04f);
                   // The smaller distance joins the two shapes. The shaft starts at v 0.46, above
                   // the head's base at 0.5, so no seam shows.
                   const float d = std::min(head, shaft) * s;
                   // The edge colour reaches 6 pixels beyond the outline and the fill stops 2
                   // pixels within it, leaving a border 8 pixels wide at whatever size.
                   Color c = Over(Color{0, 0, 0, 0}, edge, Cover(d - 6));
                   return Over(c, fill, Cover(d + 2));
               },
               "navi_arrow");
}

std::shared_ptr<engine::Sprite> Icon(const eIcon icon, const int size) {
    auto& slot = Cached("icon" + std::to_string(static_cast<int>(icon)) + "/" + std::to_string(size));
    if (slot) return slot;
    const float s = static_cast<float>(std::max(size, 8));
    return slot = Paint(
               size, size,
               [icon, s](const float x, const float y) { return IconPixel(icon, x / s, y / s, 1.0f / s); },
               "hud_icon");
}

std::shared_ptr<engine::Sprite> TutorialPicture(const int no, const int width, const int height,
                                                std::string name) {
    // The name is part of the key because the sprite carries it: the same sketch under two names
    // is two sprites.
    auto& slot = Cached("picture" + std::to_string(no) + "/" + std::to_string(width) + "/" +
                        std::to_string(height) + "/" + name);
    if (slot) return slot;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Color grass{0.56f, 0.78f, 0.45f, 1};
    const Color road{0.85f, 0.82f, 0.74f, 1};
    const Color rail{0.35f, 0.33f, 0.36f, 1};
    return slot = Paint(
               width, height,
               [=](const float x, const float y) {
                   const float u = x / w;
                   const float v = y / h;
                   Color c = Over(Color{0, 0, 0, 0}, grass,
                                  Cover(Box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 18)));
                   // Scaling unit distances by h makes heights exact while widths follow the
                   // picture's proportions. At 400 x 200 a station comes out 48 wide and 32 high.
                   // The grass plate and the finger tip are measured in pixels instead, which
                   // keeps their corners and outline round.
                   c = Over(c, road, Cover(Segment(u, v, 0.0f, 0.75f, 1.0f, 0.75f, 0.03f) * h));
                   // A grid of faint cells, as in the planning view.
                   if (std::fmod(x, w / 10) < 1.5f || std::fmod(y, h / 6) < 1.5f)
                       c = Over(c, Palette::White, 0.25f);
                   // Stations at the route's ends and the route itself, which differs by picture.
                   const float bend = 0.15f * static_cast<float>(no % 4);
                   // The route dips in the middle by no % 4 steps of 0.15: picture 0 is straight
                   // at 0.35, picture 3 reaches 0.80, and picture 4 is straight again.
                   c = Over(c, rail, Cover(Segment(u, v, 0.15f, 0.35f, 0.5f, 0.35f + bend, 0.025f) * h));
                   c = Over(c, rail, Cover(Segment(u, v, 0.5f, 0.35f + bend, 0.85f, 0.35f, 0.025f) * h));
                   // The stations are laid over the rail so that they hide its ends.
                   c = Over(c, Palette::Navy, Cover(Box(u, v, 0.15f, 0.35f, 0.06f, 0.08f, 0.02f) * h));
                   c = Over(c, Palette::Orange, Cover(Box(u, v, 0.85f, 0.35f, 0.06f, 0.08f, 0.02f) * h));
                   // A finger tip where the player draws.
                   c = Over(c, Color{1, 1, 1, 0.85f},
                            Cover(Circle(u * w, v * h, 0.5f * w, (0.35f + bend) * h, 16)));
                   return c;
               },
               std::move(name));
}

}  // namespace HudArt

// The sprite manager's object and its markers and popups, all flat pictures drawn here in code:
// route flags, step points, station-site outlines, number popups, train and station popups and
// the switch marker.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/WorldText.h"
#include "foundation/sprites/CGIndStaitionLandSpriteSet.h"
#include "foundation/sprites/CPointPopupSprite.h"
#include "foundation/sprites/CPopupEffect.h"
#include "foundation/sprites/CPopupSprite.h"
#include "foundation/sprites/CSpriteData.h"
#include "foundation/sprites/CSpriteManager.h"
#include "world/camera/CCurvedColliderObject.h"

namespace {

using engine::Object;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// The layers of the rail manager's tap masks: station-site markers and popups.
constexpr int STAITION_LAND_LAYER = 13;
constexpr int POPUP_LAYER = 14;

// Has no alpha: a pixel's alpha comes from how much of it the shapes cover.
struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb INK{50, 56, 72};
constexpr Rgb NAVY{38, 70, 128};
constexpr Rgb ORANGE{240, 140, 50};
constexpr Rgb GREEN{70, 170, 90};
constexpr Rgb RED{214, 72, 60};
constexpr Rgb BLUE{70, 130, 220};
constexpr Rgb GOLD{240, 196, 60};
constexpr Rgb BROWN{150, 110, 70};

// A small picture drawn by shapes with soft edges; (0, 0) is the top left. The shapes are
// kept and painted when the picture is first shown, so markers that never appear cost nothing.
class Canvas {
  public:
    using Dist = std::function<float(float, float)>;

    Canvas(const int w, const int h) : m_W(w), m_H(h) {}

    // Paints every pixel whose centre the shape covers; coverage is a signed distance (inside < 0).
    Canvas& Shape(Dist dist, const Rgb c) {
        // Order matters: shapes are painted in the order they were added, each over the ones
        // before it.
        m_Shapes.push_back({std::move(dist), c});
        return *this;
    }
    Canvas& Circle(const float cx, const float cy, const float r, const Rgb c) {
        return Shape([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, c);
    }
    Canvas& Ring(const float cx, const float cy, const float r, const float w, const Rgb c) {
        // w is the full width, centred on r: radius 11 with width 3 covers radii 9.5 to 12.5.
        return Shape([=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - w * 0.5f; },
                     c);
    }
    // An axis-aligned box with rounded corners.
    Canvas& Box(const float x0, const float y0, const float x1, const float y1, const float round,
                const Rgb c) {
        // Measures from an inner box shrunk by round on each side. For the flag's cloth (16 to 52,
        // round 4) the inner half width is 14, so x = 50 at mid height gives 2 - 4 = -2, inside.
        // The deep interior reads -round, so round must be at least 0.5 for a solid fill.
        return Shape(
            [=](float x, float y) {
                const float qx = std::max(std::fabs(x - (x0 + x1) * 0.5f) - ((x1 - x0) * 0.5f - round), 0.0f);
                const float qy = std::max(std::fabs(y - (y0 + y1) * 0.5f) - ((y1 - y0) * 0.5f - round), 0.0f);
                return std::hypot(qx, qy) - round;
            },
            c);
    }
    // A stroke from (ax, ay) to (bx, by).
    Canvas& Line(const float ax, const float ay, const float bx, const float by, const float w, const Rgb c) {
        return Shape(
            [=](float x, float y) {
                const float dx = bx - ax, dy = by - ay;
                // t is the nearest point along the stroke, 0 at a and 1 at b; clamping it gives
                // round ends. The ends must differ, as the squared length is the divisor.
                const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                return std::hypot(x - ax - t * dx, y - ay - t * dy) - w * 0.5f;
            },
            c);
    }
    SpritePtr Make(const float pixelsPerUnit, const engine::Vec2 pivot = {0.5f, 0.5f}) const {
        // The lambda takes its own copy of the size and shapes, because painting can happen after
        // the local canvas that described the picture is gone.
        auto paint = [w = m_W, h = m_H, shapes = m_Shapes](std::vector<std::uint8_t>& rgba) {
            for (const auto& [dist, c] : shapes)
                Fill(rgba, w, h, dist, c);
        };
        return engine::Sprite::Create(engine::Texture::Painted(m_W, m_H, std::move(paint)), pixelsPerUnit,
                                      pivot);
    }

  private:
    static void Fill(std::vector<std::uint8_t>& rgba, const int w, const int h, const Dist& dist,
                     const Rgb c) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Samples at the pixel's centre and turns distance into coverage over a one-pixel
                // band: -0.5 or less is full, 0 is half, 0.5 or more is none. A distance of -0.2
                // gives 0.7.
                const float a = std::clamp(
                    0.5f - dist(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
                if (a <= 0.0f) continue;
                const std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
                const float old = static_cast<float>(rgba[i + 3]) / 255.0f;
                const auto mix = [&](std::uint8_t& dst, const std::uint8_t src) {
                    dst = static_cast<std::uint8_t>(static_cast<float>(src) * a +
                                                    static_cast<float>(dst) * (1.0f - a));
                };
                mix(rgba[i], c.r);
                mix(rgba[i + 1], c.g);
                mix(rgba[i + 2], c.b);
                // Alpha builds up rather than being replaced: half coverage over a half-opaque
                // pixel gives 0.5 + 0.5 * 0.5 = 0.75. Painting over a solid pixel leaves it solid.
                rgba[i + 3] = static_cast<std::uint8_t>(std::min(1.0f, a + old * (1.0f - a)) * 255.0f);
            }
        }
    }

    int m_W, m_H;
    std::vector<std::pair<Dist, Rgb>> m_Shapes;
};

// A pennant on a pole; the pole's foot is the sprite's pivot so the flag stands on its point.
SpritePtr Flag(const Rgb color) {
    Canvas c(64, 64);
    c.Line(14, 6, 14, 60, 4, INK).Box(16, 8, 52, 32, 4, color).Circle(14, 60, 4, INK);
    // The pivot counts from the bottom while the canvas counts from the top, so the foot at y = 60
    // becomes (64 - 60) / 64. Move the pole and this must move too.
    return c.Make(64, {14.0f / 64.0f, 4.0f / 64.0f});
}

// Step points: a plus for building, an arrow for moving, a cross for erasing.
SpritePtr StepPoint(const int kind) {
    Canvas c(32, 32);
    // The same kinds index the steps array in Art. Any kind other than 0 or 1 gets the red ring,
    // but only 2 also gets the cross.
    const Rgb ring = kind == 0 ? ORANGE : kind == 1 ? BLUE : RED;
    c.Circle(16, 16, 12, WHITE).Ring(16, 16, 11, 3, ring);
    if (kind == 0) c.Line(10, 16, 22, 16, 3, ring).Line(16, 10, 16, 22, 3, ring);
    if (kind == 1)
        c.Line(10, 16, 22, 16, 3, ring).Line(17, 11, 22, 16, 3, ring).Line(17, 21, 22, 16, 3, ring);
    if (kind == 2) c.Line(11, 11, 21, 21, 3, ring).Line(21, 11, 11, 21, 3, ring);
    return c.Make(64);
}

// A station site's outline, white so the marker's colour tints it; big sites are wider.
SpritePtr SiteOutline(const bool bBig, const bool bNew) {
    const int w = bBig ? 96 : 64;
    Canvas c(w, 64);
    // Added before the outline so that the white line is painted over the grey fill.
    if (bNew) c.Box(4, 4, static_cast<float>(w) - 4, 60, 10, Rgb{200, 200, 200});
    c.Shape(
        [=](float x, float y) {
            // qx and qy are 0 on a rectangle 6 pixels in from the edges; the larger one decides,
            // which keeps the corners square. The band reaches 2.5 to either side, so the line
            // runs from 3.5 to 8.5 pixels in from each edge.
            const float qx = std::fabs(x - static_cast<float>(w) * 0.5f) - (static_cast<float>(w) * 0.5f - 6);
            const float qy = std::fabs(y - 32) - 26;
            return std::fabs(std::max(qx, qy)) - 2.5f;
        },
        WHITE);
    return c.Make(64);
}

// A pill-shaped label background, 40 pixels high. At 64 pixels per unit, width 96 is 1.5 units
// across and width 128 is 2.
SpritePtr Plate(const int width) {
    Canvas c(width, 40);
    c.Box(1, 1, static_cast<float>(width) - 1, 39, 18, Rgb{255, 252, 240})
        .Shape(
            [=](float x, float y) {
                // The rim follows the pill at a distance of 17.5 from its inner core. At mid width
                // the core ends 1 pixel from y = 20, so the rim's centre is at y = 1.5 and 38.5,
                // and its 3-pixel stroke just touches the picture's edge.
                const float qx = std::max(
                    std::fabs(x - static_cast<float>(width) * 0.5f) - (static_cast<float>(width) * 0.5f - 19),
                    0.0f);
                const float qy = std::max(std::fabs(y - 20) - 1.0f, 0.0f);
                return std::fabs(std::hypot(qx, qy) - 17.5f) - 1.5f;
            },
            INK);
    return c.Make(64);
}

SpritePtr CoinIcon() {
    Canvas c(32, 32);
    c.Circle(16, 16, 13, GOLD)
        .Ring(16, 16, 10, 2, Rgb{200, 150, 30})
        .Line(16, 10, 16, 22, 3, Rgb{200, 150, 30});
    return c.Make(64);
}

SpritePtr MaterialIcon() {
    Canvas c(32, 32);
    // The two dark bars come last so that they cross over the brown ones.
    c.Box(4, 8, 28, 14, 2, BROWN)
        .Box(4, 18, 28, 24, 2, BROWN)
        .Line(10, 6, 10, 26, 3, INK)
        .Line(22, 6, 22, 26, 3, INK);
    return c.Make(64);
}

// A round badge with a train front in its colour; the number of stripes tells the series apart.
SpritePtr TrainBadge(const Rgb color, const int stripes) {
    Canvas c(64, 64);
    c.Circle(32, 32, 29, WHITE).Ring(32, 32, 28, 4, color);
    c.Box(18, 16, 46, 46, 6, color).Box(22, 20, 42, 30, 3, WHITE);
    // Stripes are 3 pixels apart and 1.5 thick: three of them sit at y = 36, 39 and 42. The body
    // ends at y = 46, so a fifth, at 48, would fall outside it. The gold lamps are drawn
    // afterwards and cover the ends of the third stripe.
    for (int i = 0; i < stripes; ++i)
        c.Line(20, 36 + static_cast<float>(i) * 3, 44, 36 + static_cast<float>(i) * 3, 1.5f, WHITE);
    c.Circle(24, 42, 2.5f, GOLD).Circle(40, 42, 2.5f, GOLD);
    return c.Make(64);
}

SpritePtr StationBadge(const Rgb color, const bool bGoal) {
    Canvas c(64, 64);
    c.Circle(32, 32, 29, WHITE).Ring(32, 32, 28, 4, color);
    // The goal badge shows a flag on a pole; the other shows a building whose two roof strokes
    // meet at (32, 16).
    if (bGoal) {
        c.Line(24, 14, 24, 50, 4, INK).Box(24, 14, 46, 30, 2, color);
    } else {
        c.Box(16, 28, 48, 46, 3, color).Line(14, 28, 32, 16, 4, color).Line(50, 28, 32, 16, 4, color);
    }
    return c.Make(64);
}

SpritePtr SwitchMarker() {
    Canvas c(48, 48);
    c.Circle(24, 24, 20, WHITE).Ring(24, 24, 19, 3, NAVY);
    // The three strokes meet at (24, 22). The orange branch is last, so it lies over the navy ones
    // at the joint.
    c.Line(14, 32, 24, 22, 4, NAVY).Line(24, 22, 24, 12, 4, NAVY).Line(24, 22, 34, 32, 4, ORANGE);
    return c.Make(64);
}

// One shared set of pictures for the builders below. Positions in these arrays are indices, so
// reordering an entry changes which picture appears. The member initialisers run before the
// constructor's body, which is why popups can reuse stationPictures.
struct Art {
    std::array<SpritePtr, 3> flags{Flag(GREEN), Flag(RED), Flag(BLUE)};
    std::vector<SpritePtr> steps{StepPoint(0), StepPoint(1), StepPoint(2)};
    std::vector<std::shared_ptr<engine::Material>> stepMaterials{engine::Material::Create("Sprite"),
                                                                 engine::Material::Create("Sprite/NoDepth")};
    // The index is 1 for big plus 2 for new, the same order as the names in BuildStaitionLand.
    std::array<SpritePtr, 4> sites{SiteOutline(false, false), SiteOutline(true, false),
                                   SiteOutline(false, true), SiteOutline(true, true)};
    std::array<SpritePtr, 4> plates{Plate(96), Plate(128), Plate(150), Plate(176)};
    std::vector<SpritePtr> icons{CoinIcon(), MaterialIcon()};
    std::vector<SpritePtr> popups;
    std::vector<SpritePtr> stationPictures{StationBadge(GREEN, false), StationBadge(RED, true)};
    SpritePtr switchMarker = SwitchMarker();

    Art() {
        const Rgb trainColors[] = {{70, 130, 220},  {60, 160, 150}, {120, 100, 200},
                                   {220, 110, 140}, {90, 160, 80},  {200, 140, 60},
                                   {80, 110, 160},  {170, 90, 80},  {110, 140, 180}};
        // Entries 0 to 8 are trains with 1, 2, 3, 1, 2, 3... stripes; entry 4, for example, is the
        // green {90, 160, 80} with two. They must be pushed first, so that the entries below land
        // on the numbers in their comments.
        for (int i = 0; i < 9; ++i)
            popups.push_back(TrainBadge(trainColors[i], i % 3 + 1));
        popups.push_back(TrainBadge(BROWN, 0));   // 9: unused by the table
        popups.push_back(TrainBadge(BROWN, 2));   // 10: cargo train
        popups.push_back(TrainBadge(INK, 0));     // 11: unused by the table
        popups.push_back(TrainBadge(ORANGE, 1));  // 12: the Velmo and the first series
        popups.push_back(TrainBadge(GOLD, 2));    // 13: the special train and the second series
        popups.push_back(stationPictures[0]);     // 14, 15: the pictures live in SpriteDataK
        popups.push_back(stationPictures[1]);
        popups.push_back(StationBadge(BROWN, false));  // 16: cargo station
    }
};

// Built on the first call and then kept, so objects made from the templates share the same sprites
// and materials.
const Art& Pictures() {
    static const Art art;
    return art;
}

// Returns the new renderer so that the caller can set its material or keep a reference to it.
// BuildPopupCommon passes a null sprite for an icon that gets its picture later.
engine::SpriteRenderer* Sprite(Object* o, const SpritePtr& sprite) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    return r;
}

Object* BuildFlag(Object* parent) {
    Object* o = Object::Create("PointFlagSprite", parent);
    // Starts with the green flag; BuildManager hands the manager all three.
    Sprite(o, Pictures().flags[0]);
    return o;
}

Object* BuildRailLinePoint(Object* parent) {
    Object* o = Object::Create("RailLinePointSprite", parent);
    Sprite(o, Pictures().steps[0])->SetSharedMaterial(Pictures().stepMaterials[0]);
    return o;
}

Object* BuildStaitionLand(Object* parent) {
    Object* root = Object::Create("StaitionLandSpriteSet", parent);
    auto* set = root->AddComponent<CGIndStaitionLandSpriteSet>();
    // The order must match the sites array in Art, since one index picks both the name and the
    // picture. m_Staitions and m_StaitionAdds are filled in step, so the same index in each
    // belongs to the same outline.
    static const char* const names[] = {"Sml", "Big", "NewSml", "NewBig"};
    for (std::size_t i = 0; i < 4; ++i) {
        Object* outline = Object::Create(names[i], root);
        // Lying on the ground, a hair above it.
        outline->GetTransform().SetLocalPosition({0, 0.02f, 0});
        outline->GetTransform().SetLocalEulerAngles({90, 0, 0});
        set->m_Staitions.emplace_back(Sprite(outline, Pictures().sites[i]));
        // A child of the outline, so it takes on the outline's lift and its turn onto the ground,
        // and shows the same picture at 0.6 of the size.
        Object* add = Object::Create(std::string(names[i]) + "Add", outline);
        add->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
        set->m_StaitionAdds.emplace_back(Sprite(add, Pictures().sites[i]));
    }
    // The tap target over the station cell; the planning tap finds the set on its parent.
    Object* collider = Object::Create("Collider", root);
    collider->SetLayer(STAITION_LAND_LAYER);
    collider->AddComponent<engine::BoxCollider>()->SetSize({0.9f, 0.2f, 0.9f});
    return root;
}

std::shared_ptr<const engine::AnimatorController> RiseAnimator() {
    static const auto controller = [] {
        using P = engine::AnimationClip::Property;
        using engine::AnimationCurve;
        // Body rises 0.8 over 0.9 seconds while its scale pops from 0.6 to 1.05 and settles at 1
        // by 0.25. It is switched off between 1.1 and 1.11. The set length of 1.2 replaces the
        // 1.11 the last key would give, so the clip runs on a little after Body is hidden.
        auto rise = std::make_shared<engine::AnimationClip>("rise");
        rise->Add("Body", P::PositionY, AnimationCurve::EaseInOut(0, 0, 0.9f, 0.8f))
            .Add("Body", P::ScaleX, AnimationCurve::Points({{0, 0.6f}, {0.15f, 1.05f}, {0.25f, 1}}))
            .Add("Body", P::ScaleY, AnimationCurve::Points({{0, 0.6f}, {0.15f, 1.05f}, {0.25f, 1}}))
            .Add("Body", P::Active, AnimationCurve::Points({{0, 1}, {1.1f, 1}, {1.11f, 0}}))
            .SetLength(1.2f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("rise", rise);
        return c;
    }();
    return controller;
}

Object* BuildPopupEffect(Object* parent) {
    Object* root = Object::Create("PopupEffect", parent);
    // The name must stay Body: the rise clip finds this object by that path. Plate, icon and text
    // all hang below it, so they move, scale and vanish together.
    Object* body = Object::Create("Body", root);
    auto* effect = root->AddComponent<CPopupEffect>();
    Object* bg = Object::Create("Bg", body);
    effect->m_PopupBg = engine::Ref<engine::SpriteRenderer>(Sprite(bg, Pictures().plates[0]));
    effect->m_PopupNumSprites = Pictures().plates;
    Object* icon = Object::Create("Icon", body);
    // The plate is at z 0, the icon at -0.01 and the text at -0.02, which keeps the three flat
    // layers out of one plane.
    icon->GetTransform().SetLocalPosition({-0.55f, 0, -0.01f});
    effect->m_Icon = engine::Ref<engine::SpriteRenderer>(Sprite(icon, Pictures().icons[0]));
    effect->m_IconSprites = Pictures().icons;
    Object* text = Object::Create("Text", body);
    text->GetTransform().SetLocalPosition({0.15f, 0, -0.02f});
    auto* label = text->AddComponent<engine::WorldText>();
    label->SetCharacterSize(0.4f);
    effect->m_Text = engine::Ref<engine::WorldText>(label);
    // Sits on the root, not on Body, because the clip switches Body off and an animator there
    // would be paused with it.
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(RiseAnimator());
    effect->m_Animator = engine::Ref<engine::Animator>(animator);
    return root;
}

std::shared_ptr<const engine::AnimatorController> CrowdAnimator() {
    static const auto controller = [] {
        using P = engine::AnimationClip::Property;
        using engine::AnimationCurve;
        // A looping swing from -amount to amount and back. The first and last keys are equal, so
        // the loop joins without a jump. crowded02 swings twice as far in half the time, so it
        // turns four times as fast: 80 degrees a second against 20.
        const auto sway = [](const char* name, const float amount, const float period) {
            auto clip = std::make_shared<engine::AnimationClip>(name, true);
            clip->Add("", P::RotationZ,
                      AnimationCurve::Points({{0, -amount}, {period * 0.5f, amount}, {period, -amount}}));
            return clip;
        };
        auto idle = std::make_shared<engine::AnimationClip>("idle", true);
        // Writes a steady 0 rather than nothing, so the icon is held upright in this state.
        idle->Add("", P::RotationZ, AnimationCurve::Constant(0)).SetLength(1);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("idle", idle)
            .AddState("crowded01", sway("crowded01", 6, 1.2f))
            .AddState("crowded02", sway("crowded02", 12, 0.6f));
        // Either crowded state can be entered from whichever state is current; no transition added
        // here leads back to idle.
        c->AddAnyTransition("crowded01", "crowded01").AddAnyTransition("crowded02", "crowded02");
        return c;
    }();
    return controller;
}

// The popup family: icon on a child (so hiding it also pauses its animation), labels and an
// optional tap collider.
Object* BuildPopupCommon(const char* name, Object* parent, const bool bCrowd) {
    Object* root = Object::Create(name, parent);
    auto* popup = root->AddComponent<CPopupSprite>();
    Object* icon = Object::Create("Icon", root);
    popup->m_SpriteRenderer = engine::Ref<engine::SpriteRenderer>(Sprite(icon, nullptr));
    // A crowd popup takes its animator and fixed picture here and returns early, so it gets no
    // labels and no tap collider, and those references are not set by this builder.
    if (bCrowd) {
        auto* animator = icon->AddComponent<engine::Animator>();
        // The sway clips use the empty path, which is the animator's own object, so the animator
        // must be on the icon for the icon to turn.
        animator->SetController(CrowdAnimator());
        popup->m_Animator = engine::Ref<engine::Animator>(animator);
        Canvas c(48, 48);
        const Rgb crowd[] = {ORANGE, BLUE, GREEN};
        for (int i = 0; i < 3; ++i) {
            // Three figures at x = 12, 24 and 36, each a head of radius 5 above a body 10 pixels
            // wide, leaving 2 pixels between neighbours.
            const float x = 12 + static_cast<float>(i) * 12;
            c.Circle(x, 16, 5, crowd[i]).Box(x - 5, 23, x + 5, 40, 4, crowd[i]);
        }
        // Made once, by the first crowd popup; later ones share it.
        static const SpritePtr crowdSprite = c.Make(64);
        popup->SetSprite(crowdSprite);
        return root;
    }
    Object* number = Object::Create("Number", root);
    number->GetTransform().SetLocalPosition({0, 0.6f, 0});
    auto* numberText = number->AddComponent<engine::WorldText>();
    numberText->SetCharacterSize(0.35f);
    numberText->SetColor({0.15f, 0.2f, 0.3f, 1});
    popup->m_NumberText = engine::Ref<engine::WorldText>(numberText);
    Object* time = Object::Create("Time", root);
    time->GetTransform().SetLocalPosition({0, -0.55f, 0});
    auto* timeText = time->AddComponent<engine::WorldText>();
    timeText->SetCharacterSize(0.3f);
    popup->m_TimeText = engine::Ref<engine::WorldText>(timeText);
    // The tap target of a landmark's logo, on the popup layer the service taps cast against.
    Object* collider = Object::Create("Collider", root);
    collider->SetLayer(POPUP_LAYER);
    // Slightly larger than a 64-pixel badge, whose half width is 0.5 at 64 pixels per unit. It
    // starts switched off and is reached through m_ColliderObject.
    collider->AddComponent<engine::SphereCollider>()->SetRadius(0.6f);
    collider->SetActive(false);
    popup->m_ColliderObject = engine::Ref<Object>(collider);
    return root;
}

Object* BuildPointPopup(Object* parent) {
    Object* root = Object::Create("PointPopupSprite", parent);
    auto* marker = root->AddComponent<CPointPopupSprite>();
    Object* view = Object::Create("Popup", root);
    // Turned 90 degrees about x to lie flat, like the station outlines. Only the picture is
    // turned; the collider is a separate child of the root and keeps its own orientation.
    view->GetTransform().SetLocalEulerAngles({90, 0, 0});
    Sprite(view, Pictures().switchMarker);
    marker->m_PopupObject = engine::Ref<Object>(view);
    Object* collider = Object::Create("CurvedCollider", root);
    marker->m_CurvedColliderObject =
        engine::Ref<CCurvedColliderObject>(collider->AddComponent<CCurvedColliderObject>());
    return root;
}

Object* BuildManager(Object* parent) {
    const Art& art = Pictures();
    Object* root = Object::Create("SpriteManager", parent);
    Object* data = Object::Create("SpriteDataK", root);
    // The same two sprites that popups holds at 14 and 15, in the same order.
    data->AddComponent<CSpriteData>()->m_SpriteArray = art.stationPictures;
    auto* manager = root->AddComponent<CSpriteManager>();
    // These prefab fields hold template names, not objects. Each must match a name registered in
    // Register below, so rename both together.
    manager->m_PointFlagPrefab = "PointFlagSprite";
    manager->m_RailLinePointPrefab = "RailLinePointSprite";
    manager->m_StaitionLandPrefab = "StaitionLandSpriteSet";
    manager->m_PopupEffectPrefab = "PopupEffect";
    manager->m_PopupPrefab = "PopupSprite";
    manager->m_PopupTrainPrefab = "PopupTrainSprite";
    manager->m_CrowdedPrefab = "CrowdedPopupSprite";
    manager->m_FlagSprits = art.flags;
    manager->m_PopupSprites = art.popups;
    manager->m_RailLinePointSprites = art.steps;
    manager->m_RailLinePointMaterials = art.stepMaterials;
    return root;
}

// The global g_Register fills the template table during static initialisation. Only builders are
// handed over, so the art waits until one of them asks for Pictures. The three popup names share
// one builder; the lambdas supply its name and crowd flag.
struct Register {
    Register() {
        engine::Templates::Register("PointFlagSprite", BuildFlag);
        engine::Templates::Register("RailLinePointSprite", BuildRailLinePoint);
        engine::Templates::Register("StaitionLandSpriteSet", BuildStaitionLand);
        engine::Templates::Register("PopupEffect", BuildPopupEffect);
        engine::Templates::Register("PopupSprite",
                                    [](Object* p) { return BuildPopupCommon("PopupSprite", p, false); });
        engine::Templates::Register("PopupTrainSprite",
                                    [](Object* p) { return BuildPopupCommon("PopupTrainSprite", p, false); });
        engine::Templates::Register(
            "CrowdedPopupSprite", [](Object* p) { return BuildPopupCommon("CrowdedPopupSprite", p, true); });
        engine::Templates::Register("PointPopupSprite", BuildPointPopup);
        engine::Templates::Register("SpriteManager", BuildManager);
    }
} g_Register;

}  // namespace

// The navigator's windows: A, the speech window at the bottom of the screen with its face,
// plate, mission banner, picture frame, arrow and highlight; B, the toast under the top bar.
#include <array>
#include <cstdio>
#include <string>

#include "content/scenes/HudArt.h"
#include "content/scenes/HudLayout.h"
#include "content/scenes/WindowStyle.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/hud/CGIndNaviTypeB.h"

namespace HudLayout {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::UiNode;
using P = AnimationClip::Property;
namespace Palette = WindowStyle::Palette;

// Builds two animated windows on one canvas: BuildNaviWindows makes the canvas, then the toast and
// the speech window under it. Each builder describes its tree as one UiNode chain, whose Get and
// GetObject calls leave raw pointers in locals, and wraps these in Refs on the window's component
// after Build. The wiring has no null checks, so each pointer it uses must have been filled by the
// chain. InOutAnimator supplies the controllers that slide or scale the parts between a hidden and
// a shown value.
std::shared_ptr<const engine::AnimatorController> InOutAnimator(const std::string& path, const P property,
                                                                const float hidden, const float shown,
                                                                const bool fade, const float seconds,
                                                                const bool startShown) {
    // Builds one state's clip. A looping clip rests at one value, so only to counts; a one-shot
    // clip moves from one value to the other over seconds, with the position or scale eased and
    // the alpha linear.
    const auto clip = [&](const char* name, const float from, const float to, const bool loop) {
        auto c = std::make_shared<AnimationClip>(name, loop);
        const float len = loop ? 1.0f : seconds;
        c->Add(path, property,
               loop ? AnimationCurve::Constant(to) : AnimationCurve::EaseInOut(0, from, len, to));
        if (fade) {
            // Exact float equality works here because from and to are the very arguments hidden
            // and shown, not computed values. The two must differ when fading: if they were equal,
            // "hide" would also get alpha 1.
            const float a0 = from == shown ? 1.0f : 0.0f;
            const float a1 = to == shown ? 1.0f : 0.0f;
            c->Add(path, P::Alpha,
                   loop ? AnimationCurve::Constant(a1) : AnimationCurve::Linear(0, a0, len, a1));
        }
        c->SetLength(len);
        return c;
    };
    auto c = std::make_shared<engine::AnimatorController>();
    // With the speech window's values, hidden -460 and shown 40, "in" runs from -460 to 40 with
    // alpha 0 to 1, "wait" holds 40 at alpha 1, "out" runs back and "hide" holds -460 at alpha 0.
    c->AddState("hide", clip("hide", hidden, hidden, true))
        .AddState("in", clip("in", hidden, shown, false))
        .AddState("wait", clip("wait", shown, shown, true))
        .AddState("out", clip("out", shown, hidden, false));
    // Finishing "in" leads on to "wait". No transition added here leads back to "hide", and the
    // look does not need one: "out" already ends on the same value and alpha.
    c->AddExit("in", "wait").AddAnyTransition("in", "in").AddAnyTransition("out", "out");
    // The picture frame asks for this, so it rests at full scale from the start instead of having
    // to play "in" first.
    if (startShown) c->SetDefault("wait");
    return c;
}

namespace {

// In reference units. The face starts 24 units from the plate's left edge and so ends at 244, just
// short of the message text, which is inset by 260; a face wider than 236 would run into the text.
constexpr int FACE_SIZE = 220;

// The highlight frames: each one rings its HUD part on a full-canvas sprite, so the image
// keeps one place and size and only its sprite changes. Drawn at a quarter of the reference size.
std::shared_ptr<engine::Sprite> Highlight(const float cx, const float cy, const float w, const float h) {
    // A quarter of the 1080 x 1920 reference canvas. These must keep step with the divisions by 4
    // and the 1920 below, or the rings drift off their parts.
    constexpr int W = 270;
    constexpr int H = 480;
    auto ring = HudArt::Ring(static_cast<int>(w / 4), static_cast<int>(h / 4), 10, 3, Palette::Orange);
    // Painted when the guide first shows it; the ring is read then, not now.
    auto paint = [ring, cx, cy](std::vector<std::uint8_t>& rgba) {
        const auto& src = ring->texture->Pixels();
        // Taken from the sprite, not from w and h, since rw is also the row stride used to read
        // src. The ring's rect therefore has to span the full width of its texture.
        const int rw = static_cast<int>(ring->rect.w);
        const int rh = static_cast<int>(ring->rect.h);
        // Left column of the ring, found from its centre. For cx 200 and a ring 97 wide this is 50
        // - 48 = 2, so the ring fills columns 2 to 98.
        const int x0 = static_cast<int>(cx / 4) - rw / 2;
        const int y0 = static_cast<int>((1920 - cy) / 4) - rh / 2;
        for (int y = 0; y < rh; ++y) {
            for (int x = 0; x < rw; ++x) {
                const int tx = x0 + x;
                const int ty = y0 + y;
                // Drops pixels beyond the sheet, so a ring placed near an edge is cropped instead
                // of wrapping into the next row or writing outside the buffer.
                if (tx < 0 || ty < 0 || tx >= W || ty >= H) continue;
                for (int k = 0; k < 4; ++k)
                    rgba[(static_cast<std::size_t>(ty) * W + static_cast<std::size_t>(tx)) * 4u +
                         static_cast<std::size_t>(k)] =
                        src[(static_cast<std::size_t>(y) * static_cast<std::size_t>(rw) +
                             static_cast<std::size_t>(x)) *
                                4u +
                            static_cast<std::size_t>(k)];
            }
        }
    };
    auto sprite = engine::Sprite::Create(engine::Texture::Painted(W, H, std::move(paint)));
    sprite->name = "navi_forcus";
    return sprite;
}

std::vector<std::shared_ptr<engine::Sprite>> Faces(const int size) {
    std::vector<std::shared_ptr<engine::Sprite>> faces;
    // Drawn once at one size for both windows.
    static_cast<void>(size);
    for (int i = 0; i < 4; ++i)
        faces.push_back(HudArt::Face(i, 128));
    return faces;
}

// The root's animator moves the child named "Window", so its path and its shown value of 40 have
// to match that child's name and Pos. At -460 the top edge of the 520-unit window is still 60
// units above the canvas bottom, so the slide alone does not hide it; the fade does the rest.
void BuildWindowA(engine::Object& canvas) {
    CGIndNaviTypeA* navi = nullptr;
    engine::Object* window = nullptr;
    engine::Object* mask = nullptr;
    engine::Object* mission = nullptr;
    engine::Object* arrow = nullptr;
    engine::Text* message = nullptr;
    engine::Text* missionText = nullptr;
    engine::Image* face = nullptr;
    engine::Image* plate = nullptr;
    engine::Image* forcus = nullptr;
    engine::Image* picture = nullptr;
    engine::Animator* missionAnimator = nullptr;
    engine::Animator* pictureAnimator = nullptr;
    constexpr float PLATE_W = 1000;
    constexpr float PLATE_H = 400;
    UiNode("NaviTypeA")
        .Stretch()
        .Animator(InOutAnimator("Window", P::PositionY, -460, 40, true))
        .With<CGIndNaviTypeA>()
        .Get(navi)
        .Children(
            UiNode("ClickMask").Stretch().Image(Color{0, 0, 0, 0.28f}).GetObject(mask),
            UiNode("Forcus").Stretch().Image(Color::White()).NoRaycast().Get(forcus),
            UiNode("Arrow")
                .Anchor(0, 1)
                .Pivot(0.5f, 1)
                .Size(120, 120)
                .Image(HudArt::Arrow(120, Palette::Orange, Palette::White))
                .NoRaycast()
                .GetObject(arrow),
            UiNode("Dialog")
                .Anchor(0.5f, 0.5f)
                .Pos(0, 260)
                .Size(760, 520)
                .Group()
                .Animator(InOutAnimator("", P::ScaleX, 0.2f, 1, true, 0.2f, true))
                .Get(pictureAnimator)
                .Image(WindowStyle::RoundRect(380, 260, 15, Palette::Cream, 4, Palette::Navy))
                .NoRaycast()
                .Add(
                    UiNode("Picture").Stretch(24, 24, 24, 24).Image(Color::White()).NoRaycast().Get(picture)),
            UiNode("Window")
                .Anchors(0.5f, 0, 0.5f, 0)
                .Pivot(0.5f, 0)
                .Pos(0, 40)
                .Size(PLATE_W, PLATE_H + 120)
                .Group(1, false, false)
                .GetObject(window)
                .Children(
                    UiNode("Mission")
                        .Anchors(0, 1, 1, 1)
                        .Pivot(0.5f, 0)
                        .Pos(0, -20)
                        .Size(-160, 100)
                        .Group()
                        .Animator(InOutAnimator("", P::ScaleY, 0, 1, true, 0.18f))
                        .Get(missionAnimator)
                        .Image(WindowStyle::RoundRect(420, 50, 25, Palette::Green, 3, Palette::White))
                        .NoRaycast()
                        .GetObject(mission)
                        .Add(engine::Ui::Label("Text_Mission", "", WindowStyle::SMALL_SIZE, Palette::White)
                                 .Stretch(40, 0, 40, 0)
                                 .Get(missionText)),
                    UiNode("Plate")
                        .Anchors(0, 0, 1, 0)
                        .Pivot(0.5f, 0)
                        .Size(0, PLATE_H)
                        .Image(WindowStyle::RoundRect(static_cast<int>(PLATE_W / 2),
                                                      static_cast<int>(PLATE_H / 2), 20, Palette::Cream, 5,
                                                      Palette::Navy))
                        .NoRaycast()
                        .Get(plate)
                        .Add(WindowStyle::Body("Text_Message", "", WindowStyle::BODY_SIZE,
                                               engine::Text::Anchor::UpperLeft)
                                 .Stretch(260, 40, 50, 60)
                                 .Get(message)),
                    UiNode("Face")
                        .Anchor(0, 0)
                        .Pivot(0, 0)
                        .Pos(24, PLATE_H - FACE_SIZE - 40)
                        .Size(FACE_SIZE, FACE_SIZE)
                        .Image(Color::White())
                        .NoRaycast()
                        .Get(face),
                    engine::Ui::Label("Text_Next", "▼", WindowStyle::SMALL_SIZE, Palette::Orange)
                        .Anchor(1, 0)
                        .Pivot(1, 0)
                        .Pos(-40, 20)
                        .Size(60, 50)))
        .Build(&canvas);
    navi->m_NaviGameObject = engine::Ref<engine::Object>(window);
    navi->m_ClickMask = engine::Ref<engine::Object>(mask);
    navi->m_MissionGameObject = engine::Ref<engine::Object>(mission);
    navi->m_MissionAnimator = engine::Ref<engine::Animator>(missionAnimator);
    navi->m_DialogAnimator = engine::Ref<engine::Animator>(pictureAnimator);
    navi->m_ArrowTransfrom = engine::Ref<engine::RectTransform>(arrow->GetComponent<engine::RectTransform>());
    navi->m_Message = engine::Ref<engine::Text>(message);
    navi->m_MissionText = engine::Ref<engine::Text>(missionText);
    navi->m_NaviImage = engine::Ref<engine::Image>(face);
    navi->m_WindowImage = engine::Ref<engine::Image>(plate);
    navi->m_Forcus = engine::Ref<engine::Image>(forcus);
    navi->m_DialogImage = engine::Ref<engine::Image>(picture);
    navi->m_NaviSprites = Faces(FACE_SIZE);
    // Both backgrounds have the plate's size, corners and fill and differ only in the border, navy
    // at index 0 and orange at 1, so swapping them shifts nothing. They are drawn at half size,
    // 500 x 200 for a plate of 1000 x 400.
    navi->m_WindowSprites = {
        WindowStyle::RoundRect(static_cast<int>(PLATE_W / 2), static_cast<int>(PLATE_H / 2), 20,
                               Palette::Cream, 5, Palette::Navy),
        WindowStyle::RoundRect(static_cast<int>(PLATE_W / 2), static_cast<int>(PLATE_H / 2), 20,
                               Palette::Cream, 5, Palette::Orange)};
    // The six HUD parts the arrows point at, in reference units from the bottom left; drawn
    // once per run.
    static const std::vector<std::shared_ptr<engine::Sprite>> highlights{
        Highlight(200, 1810, 390, 210), Highlight(530, 1810, 320, 210), Highlight(880, 1810, 390, 210),
        Highlight(130, 1535, 230, 300), Highlight(540, 270, 490, 270),  Highlight(960, 1630, 200, 150)};
    // The index into this list is the order of the calls above. The sprites are static and shared,
    // so altering one would show in each window built from them.
    navi->m_ForcusSprites = highlights;
    // The pictures, 240 x 160, have nearly the shape of the frame's 712 x 472 opening, so
    // stretching them to fill it hardly distorts them.
    for (int i = 0; i < 4; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "tutorial_ss_%02d_kb", i);
        navi->m_DialogImageSprites.push_back(HudArt::TutorialPicture(i, 240, 160, name));
    }
}

// The toast is 960 units wide and rests centred at x 0. Hidden at 1100, its left edge is 620 right
// of the centre, beyond the 540 at which a 1080-unit canvas ends, so it slides in from off screen.
void BuildWindowB(engine::Object& canvas) {
    CGIndNaviTypeB* navi = nullptr;
    engine::Object* window = nullptr;
    engine::Text* message = nullptr;
    engine::Image* face = nullptr;
    constexpr int TOAST_FACE = 130;
    UiNode("NaviTypeB")
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Size(0, 200)
        .Pos(0, -250)
        .Animator(InOutAnimator("Toast", P::PositionX, 1100, 0, true, 0.2f))
        .With<CGIndNaviTypeB>()
        .Get(navi)
        .Add(UiNode("Toast")
                 .Anchor(0.5f, 0.5f)
                 .Size(960, 180)
                 .Group(1, false, false)
                 .Image(WindowStyle::RoundRect(480, 90, 20, Color{1, 0.973f, 0.91f, 0.96f}, 3, Palette::Navy))
                 .NoRaycast()
                 .GetObject(window)
                 .Children(UiNode("Face")
                               .Anchor(0, 0.5f)
                               .Pivot(0, 0.5f)
                               .Pos(20, 0)
                               .Size(TOAST_FACE, TOAST_FACE)
                               .Image(Color::White())
                               .NoRaycast()
                               .Get(face),
                           WindowStyle::Body("Text_Message", "", WindowStyle::SMALL_SIZE,
                                             engine::Text::Anchor::MiddleLeft)
                               .Stretch(170, 10, 30, 10)
                               .Get(message)))
        .Build(&canvas);
    navi->m_NaviGameObject = engine::Ref<engine::Object>(window);
    navi->m_Message = engine::Ref<engine::Text>(message);
    navi->m_NaviImage = engine::Ref<engine::Image>(face);
    navi->m_NaviSprites = Faces(TOAST_FACE);
}

}  // namespace

// Each call makes a new canvas and adds one more scaler to the manager, so a second call would
// leave two sets of windows. The navigator components themselves are not passed to the manager
// here.
void BuildNaviWindows(CGIndManager& manager) {
    engine::CanvasScaler* scaler = nullptr;
    engine::Object* canvas =
        UiNode("NaviCanvas").Canvas("UIOverlay", 5).Scaler(1080, 1920, 0.5f).Get(scaler).Build();
    manager.m_CanvasScalers.push_back(engine::Ref<engine::CanvasScaler>(scaler));
    BuildWindowB(*canvas);
    BuildWindowA(*canvas);
}

}  // namespace HudLayout

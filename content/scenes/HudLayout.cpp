// The HUD at the portrait reference of 1080 x 1920: the gauge bar at the top, the speed
// button and switch toggle on the left, the slide-menu button and penalty badge on the
// right, the three footers at the bottom and a mask over everything that swallows touches
// while an event runs. Beside it, on a canvas that never hides, the click canvas, the stop
// marker, the riding view's screens and its train choice.
#include <functional>
#include <string>

#include "content/scenes/HudArt.h"
#include "content/scenes/HudLayout.h"
#include "content/scenes/ServiceWindowKit.h"
#include "content/scenes/WindowStyle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/WorldText.h"
#include "foundation/uikit/ButtonLongPress.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndFreeRailSetPopup.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndMouseClickCanvas.h"
#include "screens/hud/CGIndStopSignal.h"
#include "screens/overlays/CGIndTunnelScreen.h"
#include "screens/overlays/CGIndViewRevScreen.h"

namespace HudLayout {
namespace {

using engine::Color;
using engine::Object;
using engine::UiNode;
using HudArt::eIcon;
using P = engine::AnimationClip::Property;
namespace Palette = WindowStyle::Palette;
using Hud = CGIndMainIndicator;
using Handler = void (Hud::*)();

// The panel colour with its alpha lowered, so the map stays faintly visible behind the bars.
const Color kBar{Palette::NavyDark.r, Palette::NavyDark.g, Palette::NavyDark.b, 0.88f};
// White at low alpha lightens the bar under a gauge, so the boxes follow the bar's colour.
const Color kGaugeBox{1, 1, 1, 0.12f};

template <class T>
engine::Ref<T> RefOf(T* p) {
    // Lets the wiring below leave out the component type, which is taken from the pointer.
    return engine::Ref<T>(p);
}

// A rounded plate drawn at half its size: the HUD has many, and the scaler draws them at
// about half the reference size on a phone-sized window anyway.
std::shared_ptr<engine::Sprite> Plate(const float w, const float h, const float radius, const Color fill,
                                      const int border = 0, const Color borderColor = Palette::White) {
    // The border is halved rounding up, so a border of 1 does not vanish: 4 becomes 2, while 5 and
    // 6 both become 3. Sizes and radius are cut to whole pixels. The node keeps its full size and
    // stretches the picture back up.
    return WindowStyle::RoundRect(static_cast<int>(w / 2), static_cast<int>(h / 2),
                                  static_cast<int>(radius / 2), fill, (border + 1) / 2, borderColor);
}

UiNode Label(std::string name, std::string text, const int size, const Color color,
             const engine::Text::Anchor a = engine::Text::Anchor::MiddleCenter) {
    return engine::Ui::Label(std::move(name), std::move(text), size, color, a);
}

UiNode IconNode(std::string name, const eIcon icon, const float size, const Color tint = Palette::White) {
    // The picture is painted at the node's size, with fractions cut off. It ignores touches, so a
    // press on the icon reaches the button that it sits on.
    return UiNode(std::move(name))
        .Size(size, size)
        .Image(HudArt::Icon(icon, static_cast<int>(size)), tint)
        .NoRaycast();
}

// A rounded HUD button that calls handler on the HUD.
UiNode HudButton(std::string name, const float w, const float h, const Color face, Hud& hud,
                 const Handler handler) {
    // The click handler keeps a Ref and asks it on each press, where a null answer makes the press
    // do nothing. Capturing hud itself would tie the button to the HUD's lifetime.
    const engine::Ref<Hud> ref(&hud);
    // The corner radius follows the height: a button 130 high gets 130 / 2.6 = 50. Sprites swapped
    // in later have to use the same radius and border to keep the outline steady.
    return UiNode(std::move(name))
        .Size(w, h)
        .Image(Plate(w, h, h / 2.6f, face, 6))
        .ButtonControl([ref, handler] {
            if (Hud* hudPtr = ref.Get()) (hudPtr->*handler)();
        });
}

// A footer button: an icon over its label.
UiNode FooterButton(std::string name, const eIcon icon, const float w, const float h, const Color face,
                    Hud& hud, const Handler handler, engine::Text*& label) {
    // The label starts empty and is handed back through label so that the caller can pass it to
    // the HUD. Icon and text scale with h: at 190 high the icon is 79 pixels and starts 19 below
    // the top edge.
    return HudButton(std::move(name), w, h, face, hud, handler)
        .Children(IconNode("Icon", icon, h * 0.42f).Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, -h * 0.1f),
                  Label("Text", "", WindowStyle::SMALL_SIZE, Palette::White)
                      .Anchors(0, 0, 1, 0)
                      .Pivot(0.5f, 0)
                      .Pos(0, h * 0.08f)
                      .Size(-20, 50)
                      .Get(label));
}

// Carries the bar's parts from TopBar, whose Get calls fill the pointers, to WireGauges, which
// stores them in the HUD. It has to outlive the Build of the node that TopBar returns.
struct Built {
    engine::Text* day = nullptr;
    engine::Text* dayCaption = nullptr;
    engine::Text* time = nullptr;
    engine::Text* money = nullptr;
    engine::Text* material = nullptr;
    engine::Text* tmpMaterial = nullptr;
    engine::Text* revenue = nullptr;
    Object* gaugeMoney = nullptr;
    Object* gaugeMaterial = nullptr;
    Object* tmpMaterialObject = nullptr;
    Object* materialBg = nullptr;
};

// At the reference width the three gauges fill the bar side by side: time from 20 to 380, material
// from 385 to 675 and money from 700 to 1060. Widening one of them means moving its neighbours.
UiNode TopBar(Built& b) {
    // The bar is anchored to both top corners, so its width of 0 means the full screen width. The
    // stripe hangs below it by having its top edge on the bar's lower edge. In the material gauge
    // the two plates come before the icon and texts so that they are drawn beneath them.
    return UiNode("TopBar")
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Size(0, 230)
        .Image(kBar)
        .Children(
            UiNode("Stripe")
                .Anchors(0, 0, 1, 0)
                .Pivot(0.5f, 1)
                .Size(0, 10)
                .Image(Palette::Orange)
                .NoRaycast(),
            UiNode("Gauge_Time")
                .Anchor(0, 1)
                .Pivot(0, 1)
                .Pos(20, -20)
                .Size(360, 180)
                .Image(Plate(360, 180, 30, kGaugeBox))
                .NoRaycast()
                .Children(Label("Text_Day", "1", 64, Palette::White, engine::Text::Anchor::MiddleRight)
                              .Anchor(0, 1)
                              .Pivot(0, 1)
                              .Pos(10, -8)
                              .Size(200, 80)
                              .Get(b.day),
                          Label("Text_DayCaption", "日目", WindowStyle::SMALL_SIZE, Palette::White,
                                engine::Text::Anchor::MiddleLeft)
                              .Anchor(0, 1)
                              .Pivot(0, 1)
                              .Pos(220, -14)
                              .Size(120, 74)
                              .Get(b.dayCaption),
                          IconNode("Icon_Clock", eIcon::Clock, 56).Anchor(0, 0).Pivot(0, 0).Pos(40, 18),
                          Label("Text_Time", "07:00", 58, Palette::White, engine::Text::Anchor::MiddleLeft)
                              .Anchor(0, 0)
                              .Pivot(0, 0)
                              .Pos(110, 8)
                              .Size(220, 76)
                              .Get(b.time)),
            UiNode("Gauge_Material")
                .Anchor(0.5f, 1)
                .Pivot(0.5f, 1)
                .Pos(-10, -20)
                .Size(290, 180)
                .NoRaycast()
                .GetObject(b.gaugeMaterial)
                .Children(UiNode("Bg")
                              .Stretch()
                              .Image(Plate(290, 180, 30, kGaugeBox))
                              .NoRaycast()
                              .GetObject(b.materialBg),
                          UiNode("TmpUse")
                              .Stretch()
                              .Image(Plate(290, 180, 30, Color{1, 1, 1, 0.2f}, 4, Palette::Orange))
                              .NoRaycast()
                              .GetObject(b.tmpMaterialObject)
                              .Add(Label("Text_TmpUse", "", WindowStyle::SMALL_SIZE, Palette::White,
                                         engine::Text::Anchor::MiddleRight)
                                       .Anchor(1, 0)
                                       .Pivot(1, 0)
                                       .Pos(-20, 12)
                                       .Size(240, 56)
                                       .Get(b.tmpMaterial)),
                          IconNode("Icon_Material", eIcon::Material, 60, Palette::Orange)
                              .Anchor(0, 1)
                              .Pivot(0, 1)
                              .Pos(18, -22),
                          Label("Text_MaterialCaption", "資材", 28, Palette::Cream,
                                engine::Text::Anchor::MiddleLeft)
                              .Anchor(0, 0)
                              .Pivot(0, 0)
                              .Pos(20, 14)
                              .Size(90, 60),
                          Label("Text_Material", "0", 54, Palette::White, engine::Text::Anchor::MiddleRight)
                              .Anchor(1, 1)
                              .Pivot(1, 1)
                              .Pos(-20, -12)
                              .Size(190, 80)
                              .Get(b.material)),
            UiNode("Gauge_Money")
                .Anchor(1, 1)
                .Pivot(1, 1)
                .Pos(-20, -20)
                .Size(360, 180)
                .Group()
                .Image(Plate(360, 180, 30, kGaugeBox))
                .NoRaycast()
                .GetObject(b.gaugeMoney)
                .Children(
                    IconNode("Icon_Coin", eIcon::Coin, 56, Palette::Orange)
                        .Anchor(0, 1)
                        .Pivot(0, 1)
                        .Pos(16, -22),
                    Label("Text_Money", "0", 48, Palette::White, engine::Text::Anchor::MiddleRight)
                        .Anchor(1, 1)
                        .Pivot(1, 1)
                        .Pos(-96, -12)
                        .Size(270, 80)
                        .Get(b.money),
                    Label("Text_Yen", "万円", WindowStyle::SMALL_SIZE, Palette::White)
                        .Anchor(1, 1)
                        .Pivot(1, 1)
                        .Pos(-14, -16)
                        .Size(82, 74),
                    Label("Text_RevenueCaption", "本日", 28, Palette::Cream, engine::Text::Anchor::MiddleLeft)
                        .Anchor(0, 0)
                        .Pivot(0, 0)
                        .Pos(20, 14)
                        .Size(80, 60),
                    Label("Text_Revenue", "0", 40, Palette::White, engine::Text::Anchor::MiddleRight)
                        .Anchor(1, 0)
                        .Pivot(1, 0)
                        .Pos(-14, 10)
                        .Size(250, 64)
                        .Get(b.revenue)));
}

void WireGauges(Hud& hud, const Built& b) {
    // Runs after the bar is built, because the pointers in b are null until then and gaugeMoney is
    // dereferenced below.
    hud.m_DayText = RefOf(b.day);
    hud.m_DayFontText = RefOf(b.dayCaption);
    hud.m_TimeText = RefOf(b.time);
    hud.m_MoenyText = RefOf(b.money);
    hud.m_BuildMaterialText = RefOf(b.material);
    hud.m_TmpUseBuildMaterialText = RefOf(b.tmpMaterial);
    hud.m_TotalRevenuMoneyText = RefOf(b.revenue);
    hud.m_GaugeMoneyObject = RefOf(b.gaugeMoney);
    // This finds the group that the Group call on Gauge_Money adds in TopBar; the two have to stay
    // together.
    hud.m_GaugeMoneyCanvasGroup = RefOf(b.gaugeMoney->GetComponent<engine::CanvasGroup>());
    hud.m_GaugeMaterialObject = RefOf(b.gaugeMaterial);
    hud.m_TmpUseBuildMaterialObject = RefOf(b.tmpMaterialObject);
    hud.m_BuildMaterialBgObject = RefOf(b.materialBg);
}

void BuildLeftColumn(Object& root, Hud& hud) {
    engine::Text* speedText = nullptr;
    engine::Image* play = nullptr;
    Object* speedObject = nullptr;
    Object* pointObject = nullptr;
    Object* pointOn = nullptr;
    Object* pointOff = nullptr;
    engine::Image* pointImage = nullptr;
    engine::Animator* speedAnimator = nullptr;
    ButtonLongPress* speedButton = nullptr;
    // Filled from left to right by the loop, and later handed to the HUD in the same order.
    std::array<engine::Image*, 3> bars{};
    const engine::Ref<Hud> ref(&hud);
    // Built apart from the panel because its children come from a loop; it is then moved into the
    // Speed button.
    UiNode bar("Bars");
    bar.Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, -14).Size(150, 36).NoRaycast();
    // The slots are 44 wide and 52 apart, so they cover 0 to 44, 52 to 96 and 104 to 148 of the
    // 150 available. A fourth would need a wider row or narrower slots.
    for (int i = 0; i < 3; ++i) {
        // An unlit bar shows its dim slot.
        bar.Add(UiNode("Slot" + std::to_string(i))
                    .Anchor(0, 0.5f)
                    .Pivot(0, 0.5f)
                    .Pos(static_cast<float>(i) * 52.0f, 0)
                    .Size(44, 30)
                    .Image(Plate(44, 30, 8, Color{1, 1, 1, 0.22f}))
                    .NoRaycast()
                    .Add(UiNode("Bar" + std::to_string(i))
                             .Stretch()
                             .Image(Plate(44, 30, 8, Palette::Orange))
                             .NoRaycast()
                             .Get(bars[static_cast<std::size_t>(i)])));
    }
    // The panel is 280 high: the speed button takes the upper 140 and the play button the lower
    // 130, with 10 between them. Its animator moves PositionX between -240, where the right edge
    // lies at -40 and so off screen, and 30, the resting place also given by Pos. Change both
    // together.
    UiNode("SpeedButton")
        .Anchor(0, 1)
        .Pivot(0, 1)
        .Pos(30, -250)
        .Size(200, 280)
        .Group()
        .Animator(InOutAnimator("", P::PositionX, -240, 30, true, 0.22f, true))
        .Get(speedAnimator)
        .GetObject(speedObject)
        .Children(UiNode("Speed")
                      .Anchor(0.5f, 1)
                      .Pivot(0.5f, 1)
                      .Size(200, 140)
                      .Image(Plate(200, 140, 40, Palette::Navy, 6, Palette::White))
                      .With<ButtonLongPress>()
                      .Get(speedButton)
                      .Children(std::move(bar), Label("Text_Speed", "×1", 50, Palette::White)
                                                    .Anchor(0.5f, 0)
                                                    .Pivot(0.5f, 0)
                                                    .Pos(0, 10)
                                                    .Size(180, 66)
                                                    .Get(speedText)),
                  HudButton("PlayStop", 200, 130, Palette::Orange, hud, &Hud::OnClick_GameSpd_PlayStop)
                      .Anchor(0.5f, 0)
                      .Pivot(0.5f, 0)
                      .Add(UiNode("Icon")
                               .Anchor(0.5f, 0.5f)
                               .Size(80, 80)
                               .Image(HudArt::Icon(eIcon::Play, 80))
                               .NoRaycast()
                               .Get(play)))
        .Build(&root);
    // Unlike the HudButton parts, the speed button carries a ButtonLongPress, so its click is
    // connected by hand. This has to follow Build, which makes the component that speedButton
    // points to.
    speedButton->OnClick().AddListener([ref] {
        if (Hud* h = ref.Get()) h->OnClick_GameSpd();
    });
    speedButton->m_LongPressIntervalTime = 0.8f;
    // The parent is looked up by the name that BuildRightColumn gives its sliding node. If that
    // name changed, the toggle would fall back to the root and stay in place while the other side
    // buttons slide. It starts at 560, which is 30 below the speed panel's lower edge at 250 + 280
    // = 530.
    UiNode("PointButton")
        .Anchor(0, 1)
        .Pivot(0, 1)
        .Pos(30, -560)
        .Size(200, 130)
        .GetObject(pointObject)
        .Add(HudButton("Button", 200, 130, Palette::Navy, hud, &Hud::OnClick_PointButton)
                 .Stretch()
                 .Get(pointImage)
                 .Children(IconNode("Icon", eIcon::Point, 64).Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, -10),
                           Label("On", "ポイント ON", 26, Palette::Orange)
                               .Anchors(0, 0, 1, 0)
                               .Pivot(0.5f, 0)
                               .Pos(0, 8)
                               .Size(0, 44)
                               .GetObject(pointOn),
                           Label("Off", "ポイント OFF", 26, Palette::Cream)
                               .Anchors(0, 0, 1, 0)
                               .Pivot(0.5f, 0)
                               .Pos(0, 8)
                               .Size(0, 44)
                               .GetObject(pointOff)))
        .Build(root.Find("Side") != nullptr ? root.Find("Side") : &root);
    // The locals are read here, after both builds have filled them, and handed over as Refs.
    hud.m_SpeedButtonObject = RefOf(speedObject);
    hud.m_SpeedAnimator = RefOf(speedAnimator);
    hud.m_SpeedButton = RefOf(speedButton);
    // Index 0 is the leftmost bar. The list is appended to, so this function is meant to run once
    // for each HUD.
    for (engine::Image* b : bars)
        hud.m_SpeedImages.push_back(RefOf(b));
    hud.m_SpeedText = RefOf(speedText);
    hud.m_PlayIconImage = RefOf(play);
    // HudArt keeps its icons, so this is the same sprite that the button was built with and not a
    // second copy.
    hud.m_SpeedPlaySprite = HudArt::Icon(eIcon::Play, 80);
    hud.m_SpeedStopSprite = HudArt::Icon(eIcon::Stop, 80);
    hud.m_PointButtonObject = RefOf(pointObject);
    // The On and Off labels fill the same rectangle, so one of them has to be hidden or their
    // texts overlap.
    hud.m_PointOnObject = RefOf(pointOn);
    hud.m_PointOffObject = RefOf(pointOff);
    hud.m_PointButtonImage = RefOf(pointImage);
    // Index 0 is the grey look with a white border, index 1 the navy one with an orange border.
    // Size, radius and border width match what HudButton makes for a button of 200 x 130, so
    // swapping the sprite changes colours and not shape.
    hud.m_PointButtonSprites = {Plate(200, 130, 50, Palette::GreyDark, 6, Palette::White),
                                Plate(200, 130, 50, Palette::Navy, 6, Palette::Orange)};
}

void BuildRightColumn(Object& root, Hud& hud) {
    Object* side = nullptr;
    Object* slide = nullptr;
    Object* penalty = nullptr;
    Object* stop = nullptr;
    engine::Animator* sideAnimator = nullptr;
    engine::Animator* penaltyAnimator = nullptr;
    engine::Animator* stopAnimator = nullptr;
    engine::Text* penaltyText = nullptr;
    // A full-screen node without an image, there to move its children as one. Its animator lifts
    // it by up to 700, which is enough to clear the screen: the lowest child is the switch toggle
    // that BuildLeftColumn adds, whose bottom edge lies 560 + 130 = 690 below the top. A child
    // placed lower needs a larger lift. The penalty badge has its pivot at the top, so scaling its
    // height unfolds it downwards.
    UiNode("Side")
        .Stretch()
        .Group()
        .Animator(InOutAnimator("", P::PositionY, 700, 0, false, 0.22f, true))
        .Get(sideAnimator)
        .GetObject(side)
        .Children(HudButton("SlideMenuButton", 170, 120, Palette::Navy, hud, &Hud::OnClick_SlideMenuOpen)
                      .Anchor(1, 1)
                      .Pivot(1, 1)
                      .Pos(-30, -230)
                      .GetObject(slide)
                      .Add(IconNode("Icon", eIcon::Menu, 76).Anchor(0.5f, 0.5f)),
                  UiNode("Penalty")
                      .Anchor(1, 1)
                      .Pivot(1, 1)
                      .Pos(-30, -370)
                      .Size(330, 90)
                      .Group()
                      .Animator(InOutAnimator("", P::ScaleY, 0, 1, true, 0.18f, true))
                      .Get(penaltyAnimator)
                      .Image(Plate(330, 90, 45, Palette::Red, 5, Palette::White))
                      .NoRaycast()
                      .GetObject(penalty)
                      .Add(Label("Text", "", 30, Palette::White).Stretch(14, 0, 14, 0).Get(penaltyText)))
        .Build(&root);
    // Attached to the root and not to Side, so this notice keeps its place when the side buttons
    // slide away. It fades through its group instead of moving.
    UiNode("TimeStop")
        .Anchor(0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -250)
        .Size(380, 90)
        .Group()
        .Animator(InOutAnimator("", P::Alpha, 0, 1, false, 0.18f))
        .Get(stopAnimator)
        .Image(Plate(380, 90, 45, Palette::Red, 5, Palette::White))
        .NoRaycast()
        .GetObject(stop)
        .Add(Label("Text", "時間停止中", 40, Palette::White).Stretch())
        .Build(&root);
    // Penalty is handed over as object, animator and text, since its wording is set later; the
    // time-stop notice has fixed text, so its animator is enough.
    hud.m_SideAnimator = RefOf(sideAnimator);
    hud.m_SlideButtonObject = RefOf(slide);
    hud.m_Penalty = RefOf(penalty);
    hud.m_PenaltyAnimator = RefOf(penaltyAnimator);
    hud.m_PenaltyText = RefOf(penaltyText);
    hud.m_TimeStopAnimator = RefOf(stopAnimator);
    static_cast<void>(side);
    static_cast<void>(stop);
}

// The footer is taller than its background: the bar takes 300 of the 420, and the middle button,
// from 150 to 390, stands out above it while the side buttons end at 240. Across the reference
// width the buttons cover 30 to 280, 310 to 770 and 800 to 1050.
void BuildServiceFooter(Object& root, Hud& hud) {
    engine::Text* material = nullptr;
    engine::Text* vmode = nullptr;
    engine::Text* view = nullptr;
    engine::Animator* animator = nullptr;
    // The animator's low position of -440 puts the whole 420 below the screen with 20 to spare, so
    // a taller footer needs a lower start. Bg keeps its raycast, unlike the purely decorative
    // nodes, so a touch between the buttons lands on the bar.
    Object* footer = UiNode("Footer_Service")
                         .Anchors(0, 0, 1, 0)
                         .Pivot(0.5f, 0)
                         .Size(0, 420)
                         .Group()
                         .Animator(InOutAnimator("", P::PositionY, -440, 0, true, 0.22f, true))
                         .Get(animator)
                         .Children(UiNode("Bg").Anchors(0, 0, 1, 0).Pivot(0.5f, 0).Size(0, 300).Image(kBar),
                                   FooterButton("Button_Material", eIcon::Cart, 250, 190, Palette::Green, hud,
                                                &Hud::OnClick_BuyBuildMaterialButton, material)
                                       .Anchor(0, 0)
                                       .Pivot(0, 0)
                                       .Pos(30, 50),
                                   FooterButton("Button_VMode", eIcon::Rail, 460, 240, Palette::Orange, hud,
                                                &Hud::OnClick_VelmoModeButton, vmode)
                                       .Anchor(0.5f, 0)
                                       .Pivot(0.5f, 0)
                                       .Pos(0, 150),
                                   FooterButton("Button_View", eIcon::Train, 250, 190, Palette::Navy, hud,
                                                &Hud::OnClick_ViewButton, view)
                                       .Anchor(1, 0)
                                       .Pivot(1, 0)
                                       .Pos(-30, 50))
                         .Build(&root);
    // The index says which footer this is: 0 for this one, 1 for the planning tools and 2 for the
    // riding view. The three build functions and the HUD have to agree on it.
    hud.m_ModeGameObjects[0] = RefOf(footer);
    hud.m_MainModeAnimator = RefOf(animator);
    // These labels are built empty and show nothing until the HUD writes their text.
    hud.m_FooterService_MaterialText = RefOf(material);
    hud.m_FooterService_VModeText = RefOf(vmode);
    hud.m_FooterService_ViewText = RefOf(view);
}

// A planning tool: its off and on looks, each with the tool's label.
UiNode ToolButton(std::string name, const eIcon icon, Hud& hud, const Handler handler,
                  std::array<Object*, 2>& looks, std::array<engine::Text*, 2>& labels) {
    // Shared by the button and both of its looks, so the three stay the same size.
    constexpr float W = 220;
    constexpr float H = 170;
    // The button's own fill is transparent and the colour comes from the looks laid over it. It
    // still carries the image that takes the touch, while both looks ignore touches, so the press
    // works whichever look is shown.
    UiNode n = HudButton(std::move(name), W, H, Color{0, 0, 0, 0}, hud, handler);
    // Index 0 is off and 1 is on, the same order as looks, labels and the arrays in the HUD.
    const std::array<Color, 2> faces{Palette::GreyDark, Palette::Orange};
    for (std::size_t i = 0; i < 2; ++i) {
        // A reference into the caller's array, so Get below fills the caller's slot and not a
        // local copy.
        engine::Text*& label = labels[i];
        n.Add(UiNode(i == 0 ? "Off" : "On")
                  .Stretch()
                  .Image(Plate(W, H, 60, faces[i], 6))
                  .NoRaycast()
                  .GetObject(looks[i])
                  .Children(IconNode("Icon", icon, 70).Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, -16),
                            Label("Text", "", 32, Palette::White)
                                .Anchors(0, 0, 1, 0)
                                .Pivot(0.5f, 0)
                                .Pos(0, 14)
                                .Size(-16, 50)
                                .Get(label)));
    }
    // Returned without a position or a parent; the caller anchors it and builds it as part of the
    // footer.
    return n;
}

// Makes one line of the cost panel at y below its top edge and hands back three parts: the
// caption, the value and the whole row.
UiNode CostRow(std::string name, const float y, engine::Text*& caption, engine::Text*& value, Object*& row) {
    // The width is the panel's less 40. The value keeps 104 free on its right for the unit, which
    // takes 84 plus a margin of 14, leaving a gap of 6. The caption and value boxes overlap in the
    // middle, which works because one is aligned left and the other right, so just two very long
    // texts would meet.
    return UiNode(std::move(name))
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Pos(0, y)
        .Size(-40, 56)
        .GetObject(row)
        .Children(Label("Text_Caption", "", 32, Palette::Ink, engine::Text::Anchor::MiddleLeft)
                      .Stretch(20, 0, 300, 0)
                      .Get(caption),
                  Label("Text_Value", "0", 36, Palette::NavyDark, engine::Text::Anchor::MiddleRight)
                      .Stretch(300, 0, 104, 0)
                      .Get(value),
                  Label("Text_Yen", "万円", 30, Palette::Ink)
                      .Anchor(1, 0.5f)
                      .Pivot(1, 0.5f)
                      .Pos(-14, 0)
                      .Size(84, 56));
}

// Builds the planning footer in two rows with the cost panel above it, then passes every part to
// the HUD by index. The arrays run in parallel: entry i of captions, values and rows belongs to
// the same cost line.
void BuildVelmoFooter(Object& root, Hud& hud) {
    engine::Animator* animator = nullptr;
    Object* rail = nullptr;
    Object* panel = nullptr;
    engine::Text* cancel = nullptr;
    engine::Text* ok = nullptr;
    engine::Text* total = nullptr;
    std::array<Object*, 2> create{};
    std::array<Object*, 2> erase{};
    std::array<Object*, 2> station{};
    std::array<engine::Text*, 2> railTexts{};
    std::array<engine::Text*, 2> eraseTexts{};
    std::array<engine::Text*, 2> stationTexts{};
    std::array<engine::Text*, 4> captions{};
    std::array<engine::Text*, 4> values{};
    std::array<Object*, 4> rows{};
    // In the upper row the tools start at 30, 270 and 510, each 220 wide, and Undo covers 780 to
    // 1050. In the lower row Cancel ends at 430 and OK starts at 490. The cost panel has its pivot
    // at the bottom and stands 20 above the footer's top edge, and as a child it moves with the
    // footer. Its plate is drawn 1020 wide, the reference 1080 less 60.
    Object* footer =
        UiNode("Footer_Velmo")
            .Anchors(0, 0, 1, 0)
            .Pivot(0.5f, 0)
            .Size(0, 440)
            .Group()
            .Animator(InOutAnimator("", P::PositionY, -460, 0, true))
            .Get(animator)
            .Children(
                UiNode("Bg").Stretch().Image(kBar),
                ToolButton("Button_Rail", eIcon::Rail, hud, &Hud::OnClick_VelmoModeCreateRail, create,
                           railTexts)
                    .Anchor(0, 1)
                    .Pivot(0, 1)
                    .Pos(30, -30),
                ToolButton("Button_Remove", eIcon::Erase, hud, &Hud::OnClick_VelmoModeEraseRail, erase,
                           eraseTexts)
                    .Anchor(0, 1)
                    .Pivot(0, 1)
                    .Pos(270, -30),
                ToolButton("Button_Station", eIcon::Station, hud, &Hud::OnClick_VelmoModeCreateStaition,
                           station, stationTexts)
                    .Anchor(0, 1)
                    .Pivot(0, 1)
                    .Pos(510, -30),
                HudButton("Button_Undo", 270, 170, Palette::Navy, hud, &Hud::OnClick_VelmoModeUndo)
                    .Anchor(1, 1)
                    .Pivot(1, 1)
                    .Pos(-30, -30)
                    .Children(IconNode("Icon", eIcon::Undo, 70).Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, -16),
                              Label("Text", "ひとつ戻す", 32, Palette::White)
                                  .Anchors(0, 0, 1, 0)
                                  .Pivot(0.5f, 0)
                                  .Pos(0, 14)
                                  .Size(-16, 50)),
                HudButton("Button_Cancel", 400, 150, Palette::Grey, hud, &Hud::OnClick_VelmoModeCancel)
                    .Anchor(0, 0)
                    .Pivot(0, 0)
                    .Pos(30, 40)
                    .Add(Label("Text", "", WindowStyle::BUTTON_SIZE, Palette::White)
                             .Stretch(10, 0, 10, 0)
                             .Get(cancel)),
                HudButton("Button_OK", 560, 150, Palette::Orange, hud, &Hud::OnClick_VelmoModeOK)
                    .Anchor(1, 0)
                    .Pivot(1, 0)
                    .Pos(-30, 40)
                    .GetObject(rail)
                    .Add(Label("Text", "決定", WindowStyle::BUTTON_SIZE, Palette::White)
                             .Stretch(10, 0, 10, 0)
                             .Get(ok)),
                UiNode("Costs")
                    .Anchors(0, 1, 1, 1)
                    .Pivot(0.5f, 0)
                    .Pos(0, 20)
                    .Size(-60, 330)
                    .Image(Plate(1020, 330, 30, Palette::Cream, 6, Palette::Navy))
                    .NoRaycast()
                    .GetObject(panel)
                    .Children(
                        CostRow("Cost_V", -16, captions[0], values[0], rows[0]),
                        CostRow("Cost_Rail", -76, captions[1], values[1], rows[1]),
                        CostRow("Cost_Staition", -136, captions[2], values[2], rows[2]),
                        CostRow("Cost_Land", -196, captions[3], values[3], rows[3]),
                        UiNode("Line")
                            .Anchors(0, 0, 1, 0)
                            .Pivot(0.5f, 0)
                            .Pos(0, 76)
                            .Size(-40, 4)
                            .Image(Palette::Navy)
                            .NoRaycast(),
                        Label("Text_TotalCaption", "合計", 36, Palette::Ink, engine::Text::Anchor::MiddleLeft)
                            .Anchors(0, 0, 1, 0)
                            .Pivot(0.5f, 0)
                            .Pos(0, 14)
                            .Size(-80, 60),
                        Label("Text_Total", "0", 44, Palette::Red, engine::Text::Anchor::MiddleRight)
                            .Anchors(0, 0, 1, 0)
                            .Pivot(0.5f, 0)
                            .Pos(-60, 12)
                            .Size(-240, 62)
                            .Get(total)))
            .Build(&root);
    static_cast<void>(ok);
    hud.m_ModeGameObjects[1] = RefOf(footer);
    hud.m_VModeAnimator = RefOf(animator);
    // The object called rail is Button_OK, the confirm button, and not the rail tool, whose two
    // looks are in create.
    hud.m_RailButtonObject = RefOf(rail);
    // The whole cost panel, with its rows and total, so hiding this object hides them together.
    hud.m_TmpUseMoneyObject = RefOf(panel);
    hud.m_FooterVMode_CancelText = RefOf(cancel);
    hud.m_NowPaymentMoneyText = RefOf(total);
    // Each pair keeps the order set in ToolButton, off at 0 and on at 1.
    for (std::size_t i = 0; i < 2; ++i) {
        hud.m_CreateButtonOnOffs[i] = RefOf(create[i]);
        hud.m_EraseButtonOnOffs[i] = RefOf(erase[i]);
        hud.m_StaitionButtonOnOffs[i] = RefOf(station[i]);
    }
    // Both looks have their own label, so a tool's text has to be written to both entries or it
    // changes when the look does.
    for (engine::Text* t : railTexts)
        hud.m_FooterVMode_RailTexts.push_back(RefOf(t));
    for (engine::Text* t : eraseTexts)
        hud.m_FooterVMode_RemoveTexts.push_back(RefOf(t));
    for (engine::Text* t : stationTexts)
        hud.m_FooterVMode_StationTexts.push_back(RefOf(t));
    // The caption order follows the CostRow calls from top to bottom. Reordering the rows means
    // changing this block and the two after it as well.
    hud.m_VelmoMode_VMoveText = RefOf(captions[0]);
    hud.m_VelmoMode_RailText = RefOf(captions[1]);
    hud.m_VelmoMode_StaitionText = RefOf(captions[2]);
    hud.m_VelmoMode_PurchaseText = RefOf(captions[3]);
    // The member names do not all match the row names: the value of Cost_Rail goes to
    // m_NowSetRailNum and that of Cost_Land to m_OtherBuildTotalMoneyText. The index is what ties
    // them together.
    hud.m_VelmoMoveMoneyText = RefOf(values[0]);
    hud.m_NowSetRailNum = RefOf(values[1]);
    hud.m_StaitionBuildTotalMoneyText = RefOf(values[2]);
    hud.m_OtherBuildTotalMoneyText = RefOf(values[3]);
    // With the row object the HUD can hide caption, value and unit at once. Rows have fixed
    // heights 60 apart, and no layout is attached here that would close the gap.
    hud.m_CostVObject = RefOf(rows[0]);
    hud.m_CostRailObject = RefOf(rows[1]);
    hud.m_CostStaitionObject = RefOf(rows[2]);
    hud.m_CostLandObject = RefOf(rows[3]);
}

void BuildViewFooter(Object& root, Hud& hud) {
    // The plainest footer: no background, so the view stays open, and no animator, so it is shown
    // or hidden through its object alone. The button's text is fixed, so no label is handed out.
    Object* footer =
        UiNode("Footer_View")
            .Anchors(0, 0, 1, 0)
            .Pivot(0.5f, 0)
            .Size(0, 220)
            .Add(HudButton("Button_Return", 300, 140, Palette::Navy, hud, &Hud::OnClick_ReturnViewMode)
                     .Anchor(1, 0)
                     .Pivot(1, 0)
                     .Pos(-30, 40)
                     .Add(Label("Text", "もどる", WindowStyle::BUTTON_SIZE, Palette::White).Stretch()))
            .Build(&root);
    // Index 2 completes the set begun by the other two footers.
    hud.m_ModeGameObjects[2] = RefOf(footer);
}

// The riding view's black and tunnel screens, on a canvas of their own under the HUD so the
// controls (the Return button above all) stay in sight while the view is dark.
void BuildViewScreens(Object& canvas) {
    // Each screen component gets its own parts here; the HUD and the manager are given no pointer
    // to them.
    CGIndViewRevScreen* rev = nullptr;
    engine::Image* revImage = nullptr;
    // The image starts fully transparent, so the screen shows nothing until its alpha is raised,
    // and it ignores touches so that a dark view does not block input beneath it.
    UiNode("ViewRevScreen")
        .Stretch()
        .With<CGIndViewRevScreen>()
        .Get(rev)
        .Add(UiNode("Image").Stretch().Image(Color{0, 0, 0, 0}).NoRaycast().Get(revImage))
        .Build(&canvas);
    rev->m_Image = RefOf(revImage);
    CGIndTunnelScreen* tunnel = nullptr;
    engine::Image* tunnelImage = nullptr;
    Object* loop = nullptr;
    Object* out = nullptr;
    // The children are drawn in order: the dark walls first, then the haze, then the bright disc
    // on top. A picture of 128 pixels is enough for the full screen because it is a smooth
    // gradient; stretched to a portrait screen its circle becomes an upright oval. The haze uses
    // Vignette the other way round, with alpha 0.2 in the middle and 0 at the rim, so its square
    // has no visible border.
    UiNode("TunnelScreen")
        .Stretch()
        .With<CGIndTunnelScreen>()
        .Get(tunnel)
        .Children(UiNode("Image")
                      .Stretch()
                      .Image(HudArt::Vignette(128, Color{0.02f, 0.02f, 0.05f, 0.98f}, 0.78f))
                      .NoRaycast()
                      .Get(tunnelImage),
                  // The tunnel lamps' warm haze over the way ahead.
                  UiNode("LoopEffect")
                      .Anchor(0.5f, 0.5f)
                      .Size(760, 760)
                      .Image(HudArt::Vignette(128, Color{1, 0.78f, 0.42f, 0}, 0.2f))
                      .NoRaycast()
                      .GetObject(loop),
                  UiNode("OutEffect")
                      .Anchor(0.5f, 0.5f)
                      .Size(900, 900)
                      .Image(WindowStyle::Circle(256, Color{1, 1, 0.92f, 0.5f}))
                      .NoRaycast()
                      .GetObject(out))
        .Build(&canvas);
    // The walls are passed as an image, whose colour can be changed, and the two effects as
    // objects, which can be switched on and off whole.
    tunnel->m_Image = RefOf(tunnelImage);
    tunnel->m_LoopEffect = RefOf(loop);
    tunnel->m_OutEffect = RefOf(out);
}

void BuildOverlays(Object& canvas) {
    // The click canvas is built first and so lies beneath the stop marker and the train choice
    // that BuildHud adds to this canvas later.
    UiNode("MouseClickCanvas").Stretch().With<CGIndMouseClickCanvas>().Build(&canvas);
    // Anchored to the middle of the canvas as a starting place. The marker's image takes no
    // touches, so it does not get in the way of the layer below.
    UiNode("StopSignal")
        .Anchor(0.5f, 0.5f)
        .Size(160, 160)
        .Image(WindowStyle::Circle(160, Palette::Red, 10, Palette::White))
        .NoRaycast()
        .With<CGIndStopSignal>()
        .Add(Label("Text", "止", 80, Palette::White).Stretch())
        .Build(&canvas);
}

void BuildFreeRailSetPopup() {
    // This popup lives in the world and not on a canvas, so it is made from plain objects with a
    // sprite and world text, and its positions are world units instead of reference pixels.
    Object* popup = Object::Create("FreeRailSetPopup");
    auto* label = popup->AddComponent<CGIndFreeRailSetPopup>();
    Object* base = Object::Create("Base", popup);
    base->GetTransform().SetLocalPosition({0, 0.55f, 0});
    // A quarter turn about x lays the disc flat, facing up and down instead of to the side. The
    // text below gets the same turn so that it lies parallel to the disc.
    base->GetTransform().SetLocalEulerAngles({90, 0, 0});
    base->AddComponent<engine::SpriteRenderer>()->SetSprite(
        WindowStyle::Circle(96, Palette::Green, 6, Palette::White));
    Object* text = Object::Create("Text", popup);
    // Slightly above the disc at 0.55. At the same height the two would share a plane and could
    // flicker or hide each other.
    text->GetTransform().SetLocalPosition({0, 0.56f, 0});
    text->GetTransform().SetLocalEulerAngles({90, 0, 0});
    auto* world = text->AddComponent<engine::WorldText>();
    world->SetCharacterSize(0.35f);
    world->SetColor(Palette::White);
    // The component needs both parts: the text for the number and the disc as a separate object.
    // The text is a sibling of the disc, so hiding the disc alone leaves the number visible.
    label->m_NumText = RefOf(world);
    label->m_BaseObject = RefOf(base);
}

}  // namespace

// Creates the three canvases, then the HUD component, then the parts that need it. The build
// functions take the HUD by reference because their buttons bind to it, so it has to exist before
// the first of them runs.
void BuildHud(CGIndManager& manager) {
    engine::CanvasScaler* scaler = nullptr;
    engine::CanvasScaler* overlayScaler = nullptr;
    engine::CanvasScaler* viewScaler = nullptr;
    // The sort numbers decide what covers what: the riding view's screens at -20 lie lowest, the
    // HUD at -10 above them and the overlays at -5 on top. A new canvas has to pick its number
    // with these in mind.
    Object* viewScreens = UiNode("HudViewScreenCanvas")
                              .Canvas("UIOverlay", -20)
                              .Scaler(1080, 1920, 0.5f)
                              .Get(viewScaler)
                              .Build();
    // All three canvases use the same reference size and the same 0.5 setting, so a position means
    // the same place on each. Changing one alone would shift its parts against the others.
    Object* canvas =
        UiNode("HudCanvas").Canvas("UIOverlay", -10).Scaler(1080, 1920, 0.5f).Get(scaler).Build();
    Object* overlay = UiNode("HudOverlayCanvas")
                          .Canvas("UIOverlay", -5)
                          .Scaler(1080, 1920, 0.5f)
                          .Get(overlayScaler)
                          .Build();
    // The scalers are added to the manager's list, behind any already there, so that a change of
    // scaling made through the list reaches all three canvases.
    manager.m_CanvasScalers.push_back(RefOf(scaler));
    manager.m_CanvasScalers.push_back(RefOf(overlayScaler));
    manager.m_CanvasScalers.push_back(RefOf(viewScaler));

    Hud* hud = nullptr;
    // The root fills the canvas, so children anchored to its edges follow the screen. Build adds
    // the HUD component, and hud can be used from here on.
    Object* root = UiNode("MainIndicator").Stretch().With<Hud>().Get(hud).Build(canvas);
    // Has to stay alive through both of the next calls: building fills it and the wiring reads it.
    Built gauges;
    TopBar(gauges).Build(root);
    WireGauges(*hud, gauges);
    // The switch toggle slides with the side buttons, so the right column comes first.
    BuildRightColumn(*root, *hud);
    BuildLeftColumn(*root, *hud);
    // The three footers take up the same strip at the bottom and are all built at once; the HUD
    // picks between them through m_ModeGameObjects.
    BuildServiceFooter(*root, *hud);
    BuildVelmoFooter(*root, *hud);
    BuildViewFooter(*root, *hud);
    // Has to remain the last child of the root, because parts added after it would lie on top and
    // still take touches. The image is invisible but keeps its raycast, and that is what catches
    // the touch. It covers this canvas alone: the overlay canvas sorts higher and is not blocked
    // by it.
    Object* mask = UiNode("ClickMask").Stretch().Image(Color{0, 0, 0, 0}).Build(root);
    hud->m_ClickMask = RefOf(mask);

    BuildViewScreens(*viewScreens);
    BuildOverlays(*overlay);
    // Added after the overlays so that the train choice lies above the click canvas and its
    // buttons are reached first.
    servicewindows::BuildViewTrainSelect(*overlay);
    // Takes no parent, since the popup stands in the world and none of the canvases owns it.
    BuildFreeRailSetPopup();
}

}  // namespace HudLayout

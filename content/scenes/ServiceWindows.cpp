// Layouts of the map's service windows for planning and landmarks: the station window, the
// landmark window with its logos, and the car-change window.
#include <array>
#include <string>

#include "content/scenes/ServiceWindowKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "screens/windows/CGIndLandmarkDialog.h"
#include "screens/windows/CGIndStaitionBuildDialog.h"
#include "screens/windows/CGIndTrainSwitchingVehicles.h"

namespace servicewindows {

namespace {

constexpr float CARD_W = 410;
constexpr float CARD_H = 560;

// A little station drawn in blocks: platform, building and roof, in the choice's colour.
UiNode StaitionIcon(const Color body) {
    // The parts do not overlap, so their order does not affect the look. In the 150 high box the
    // roof takes 0 to 40 from the top, the body 42 to 112 (centre 75, moved down 2, height 70) and
    // the platform 124 to 150. None of them takes raycasts, which leaves a press on the picture to
    // the card's button.
    return UiNode("Icon")
        .Anchors(0.5f, 1, 0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -30)
        .Size(240, 150)
        .NoRaycast()
        .Children(UiNode("Roof")
                      .Anchor(0.5f, 1)
                      .Pivot(0.5f, 1)
                      .Size(220, 40)
                      .Image(WindowStyle::RoundRect(220, 40, 12, Palette::NavyDark))
                      .NoRaycast(),
                  UiNode("Body")
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, -2)
                      .Size(180, 70)
                      .Image(WindowStyle::RoundRect(180, 70, 8, body))
                      .NoRaycast(),
                  UiNode("Platform")
                      .Anchor(0.5f, 0)
                      .Pivot(0.5f, 0)
                      .Size(240, 26)
                      .Image(WindowStyle::RoundRect(240, 26, 8, Palette::Steel))
                      .NoRaycast());
}

// One choice of the station window: a card with its picture, caption, note and price.
UiNode Card(std::string name, const float x, const Color body, std::string caption, const bool greyable) {
    // The name doubles as a path segment: BuildStaitionBuildDialog finds the card as "Panel/" plus
    // this name, and its parts by the child names used below, so a rename here must be repeated in
    // those paths. An empty caption is fine where the window gets a reference to Text_Caption.
    UiNode n(std::move(name));
    // Where the anchors span the parent, the first Size value is a difference from the parent's
    // width. The price pill's -50 gives 410 - 50 = 360, the same width its rounded sprite is drawn
    // with. Change both together, or the sprite is stretched.
    n.Anchor(0.5f, 0.5f)
        .Pos(x, -40)
        .Size(CARD_W, CARD_H)
        .Image(WindowStyle::RoundRect(static_cast<int>(CARD_W), static_cast<int>(CARD_H), 28, Palette::Paper,
                                      5, Palette::Navy))
        .ButtonControl()
        .Children(
            StaitionIcon(body),
            Caption("Text_Caption", std::move(caption), WindowStyle::BUTTON_SIZE, Palette::NavyDark)
                .Anchors(0, 1, 1, 1)
                .Pivot(0.5f, 1)
                .Pos(0, -196)
                .Size(-30, 70),
            WindowStyle::Body("Text_Sab", "", WindowStyle::SMALL_SIZE, A::UpperCenter)
                .Anchors(0, 1, 1, 1)
                .Pivot(0.5f, 1)
                .Pos(0, -276)
                .Size(-40, 150),
            UiNode("Money")
                .Anchors(0, 0, 1, 0)
                .Pivot(0.5f, 0)
                .Pos(0, 26)
                .Size(-50, 80)
                .Image(WindowStyle::RoundRect(static_cast<int>(CARD_W) - 50, 80, 40, Palette::Cream, 3,
                                              Palette::Orange))
                .NoRaycast()
                .Children(
                    Caption("Text_Money", "0", WindowStyle::BODY_SIZE, Palette::NavyDark, A::MiddleRight)
                        .Stretch(20, 0, 124, 0),
                    Caption("Text_Unit", "万円", WindowStyle::SMALL_SIZE, Palette::Ink, A::MiddleRight)
                        .Stretch(0, 0, 36, 0)));
    // The cover is the last child and starts inactive. It takes no raycasts, so showing it changes
    // the look but does not by itself keep a press from the button beneath. Remove and Upgrade are
    // the cards built with it, and a path to "Off" under another card would find nothing.
    if (greyable) {
        n.Add(UiNode("Off")
                  .Stretch()
                  .Image(WindowStyle::RoundRect(static_cast<int>(CARD_W), static_cast<int>(CARD_H), 28,
                                                Color{0.45f, 0.47f, 0.52f, 0.72f}))
                  .NoRaycast()
                  .Active(false)
                  .Add(Caption("Text_Off", "選べません", WindowStyle::BODY_SIZE, Palette::White)
                           .Anchors(0, 1, 1, 1)
                           .Pivot(0.5f, 1)
                           .Pos(0, -60)
                           .Size(0, 90)));
    }
    return n;
}

}  // namespace

// The tree is built first and then searched by path, because the window's references can point
// only at built objects. The cards share two places: Staition and Remove on the left, Cargo,
// Upgrade and Downgrade on the right. All five are built active, so which of them are seen is up
// to the window component.
void BuildStaitionBuildDialog(Object& canvas) {
    // Half a card plus 15 gives -410 / 2 - 15 = -220, and 220 for R. The cards reach from -425 to
    // -15 and from 15 to 425, which leaves 45 at each side of the 940 wide panel.
    constexpr float L = -CARD_W / 2 - 15;
    constexpr float R = CARD_W / 2 + 15;
    UiNode panel = Panel("Panel", 940, 1180, Palette::Navy);
    panel.Children(
        WindowStyle::Body("Text_Info", "").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Pos(0, -160).Size(-100, 150),
        Card("Button_Staition", L, Palette::Orange, "", false),
        Card("Button_Cargo", R, Palette::Green, "", false),
        Card("Button_Remove", L, Palette::Red, "撤去", true),
        Card("Button_Upgrade", R, Palette::Orange, "拡張", true),
        Card("Button_Downgrade", R, Palette::Grey, "縮小", false),
        FooterButton("Button_Return", "戻る", eButton::Refuse, 0, 44));
    Object* root = Window<CGIndStaitionBuildDialog>("StaitionBuildDialog", std::move(panel)).Build(&canvas);
    auto& w = *root->GetComponent<CGIndStaitionBuildDialog>();
    WireShell(*root, w);
    w.m_Title = RefAt<engine::Text>(*root, "Panel/TitleBar/Text_Title");
    w.m_Info = RefAt<engine::Text>(*root, "Panel/Text_Info");
    // This order is the index order of m_Buttons and m_MoneyTexts and also of the Bind calls
    // below. One name more than BUTTON_NUM does not compile, but one too few leaves a null pointer
    // at the end, which std::string in the loop must not be given.
    const std::array<const char*, CGIndStaitionBuildDialog::BUTTON_NUM> cards{
        "Panel/Button_Staition", "Panel/Button_Cargo", "Panel/Button_Remove", "Panel/Button_Upgrade",
        "Panel/Button_Downgrade"};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        w.m_Buttons[i] = RefAt<engine::Button>(*root, cards[i]);
        w.m_MoneyTexts[i] = RefAt<engine::Text>(*root, std::string(cards[i]) + "/Money/Text_Money");
    }
    w.m_UpgradeOffObject = ObjectAt(*root, "Panel/Button_Upgrade/Off");
    w.m_RemoveOffObject = ObjectAt(*root, "Panel/Button_Remove/Off");
    w.m_SmlStaitionSabText = RefAt<engine::Text>(*root, "Panel/Button_Staition/Text_Sab");
    w.m_CargoStaitionSabText = RefAt<engine::Text>(*root, "Panel/Button_Cargo/Text_Sab");
    w.m_RemoveSabText = RefAt<engine::Text>(*root, "Panel/Button_Remove/Text_Sab");
    w.m_DowngradeSabText = RefAt<engine::Text>(*root, "Panel/Button_Downgrade/Text_Sab");
    w.m_UpgradeSabText = RefAt<engine::Text>(*root, "Panel/Button_Upgrade/Text_Sab");
    w.m_PassengerStaitionButtonText = RefAt<engine::Text>(*root, "Panel/Button_Staition/Text_Caption");
    w.m_CargoStaitionButtonText = RefAt<engine::Text>(*root, "Panel/Button_Cargo/Text_Caption");
    using D = CGIndStaitionBuildDialog;
    Bind(*root, cards[0], w, [](D& d) { d.OnClick_SmlStaition(); });
    Bind(*root, cards[1], w, [](D& d) { d.OnClick_CargoStaition(); });
    Bind(*root, cards[2], w, [](D& d) { d.OnClick_Erase(); });
    // Upgrade and Downgrade call the same handler, and the call carries nothing that tells them
    // apart, so a change to OnClick_Extension affects both cards.
    Bind(*root, cards[3], w, [](D& d) { d.OnClick_Extension(); });
    Bind(*root, cards[4], w, [](D& d) { d.OnClick_Extension(); });
    Bind(*root, "Panel/Button_Return", w, [](D& d) { d.OnClick_ReturnButton(); });
}

namespace {

// The landmarks' logos: a round badge in the landmark's colour with a star, large for the
// window and small for the popup over the map.
constexpr int LOGO_NUM = 20;

Color LogoColor(const int no) {
    // Ten colours serve twenty logos, and FillLogos tells the second ten apart by the ring, using
    // a plain 10 as the limit. With a table of eight, logos 0 and 8 would share both colour and
    // white ring, so the table's length and that limit change together.
    static constexpr std::array<Color, 10> colors{{{0.80f, 0.25f, 0.22f, 1},
                                                   {0.20f, 0.50f, 0.80f, 1},
                                                   {0.18f, 0.60f, 0.38f, 1},
                                                   {0.90f, 0.58f, 0.14f, 1},
                                                   {0.52f, 0.32f, 0.70f, 1},
                                                   {0.10f, 0.60f, 0.65f, 1},
                                                   {0.75f, 0.40f, 0.55f, 1},
                                                   {0.45f, 0.50f, 0.20f, 1},
                                                   {0.60f, 0.42f, 0.28f, 1},
                                                   {0.28f, 0.34f, 0.60f, 1}}};
    // The cast comes before the remainder, so even a negative number gives an index inside the
    // table, though not a meaningful one. For 13 the index is 13 % 10 = 3, the orange entry.
    return colors[static_cast<std::size_t>(no) % colors.size()];
}

// Appends one entry per logo to both lists, so a second call on the same window would add the
// names again. The names come from the dialog's own LogoName, which keeps builder and dialog on
// one naming scheme. Logos 3 and 13 share a colour, but 3 has a white ring and 13 a cream one.
void FillLogos(CGIndLandmarkDialog& w) {
    for (int no = 0; no < LOGO_NUM; ++no) {
        // Numbers past the first ten take the ring in cream so that two logos never match.
        const Color ring = no < 10 ? Palette::White : Palette::Cream;
        w.m_LogoLrgSprites.push_back(
            {CGIndLandmarkDialog::LogoName(no, true), WindowStyle::Circle(360, LogoColor(no), 18, ring)});
        w.m_LogoSmlSprites.push_back(
            {CGIndLandmarkDialog::LogoName(no, false), WindowStyle::Circle(96, LogoColor(no), 6, ring)});
    }
}

}  // namespace

// The canvas argument is unused because Build gets no parent here and the window becomes a root of
// its own. The scaler of the new canvas is returned so that the caller can work with it.
engine::CanvasScaler* BuildLandmarkDialog(Object& /*canvas*/) {
    // The window has a canvas of its own, above the service windows.
    UiNode panel = Panel("Panel", 940, 1420, Palette::Green);
    // Logo and star share a centre, 170 + 360 / 2 and 260 + 180 / 2 both being 350 below the top,
    // so moving one means moving the other. The scroll view starts at 570, 40 below the logo's
    // end, and stops 210 above the bottom, 40 above the buttons. That leaves 640 for a content 900
    // high, so 260 can be scrolled.
    panel.Children(
        UiNode("Image_Logo")
            .Anchors(0.5f, 1, 0.5f, 1)
            .Pivot(0.5f, 1)
            .Pos(0, -170)
            .Size(360, 360)
            .Image(Color::White()),
        UiNode("Image_Star")
            .Anchors(0.5f, 1, 0.5f, 1)
            .Pivot(0.5f, 1)
            .Pos(0, -260)
            .Size(180, 180)
            .Image(WindowStyle::Star(180, Palette::Cream, Palette::NavyDark))
            .NoRaycast(),
        engine::Ui::ScrollView(
            "ScrollView", UiNode("Content")
                              .Anchors(0, 1, 1, 1)
                              .Pivot(0.5f, 1)
                              .Size(0, 900)
                              .Add(WindowStyle::Body("Text_Info", "", WindowStyle::BODY_SIZE, A::UpperLeft)
                                       .Stretch(30, 20, 30, 20)))
            .Anchors(0, 0, 1, 1)
            .Stretch(60, 210, 60, 570),
        WindowStyle::Button("Button_Link", "くわしく見る", eButton::Plain, 380, 116)
            .Anchor(0.5f, 0)
            .Pivot(0.5f, 0)
            .Pos(-210, 54),
        WindowStyle::Button("Button_Close", "閉じる", eButton::Confirm, 380, 116)
            .Anchor(0.5f, 0)
            .Pivot(0.5f, 0)
            .Pos(210, 54));
    // Get passes the new canvas and its scaler out through these two locals, which are read only
    // after Build has run.
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    UiNode root = Window<CGIndLandmarkDialog>("LandmarkDialog", std::move(panel));
    root.Canvas("UIOverlay", 2).Scaler(1080, 1920, 0.5f).Get(canvas).Get(scaler);
    Object* built = root.Build();
    auto& w = *built->GetComponent<CGIndLandmarkDialog>();
    WireShell(*built, w);
    // The title is fixed, so it is written once here. A failed lookup just leaves it unset.
    if (auto* title = RefAt<engine::Text>(*built, "Panel/TitleBar/Text_Title").Get())
        title->SetText("ランドマーク");
    w.m_LogoImage = RefAt<engine::Image>(*built, "Panel/Image_Logo");
    // ScrollView itself puts the Viewport step between its own node and the content, so the path
    // needs it although no node here is given that name.
    w.m_InfoText = RefAt<engine::Text>(*built, "Panel/ScrollView/Viewport/Content/Text_Info");
    w.m_ScrollRect = RefAt<engine::ScrollRect>(*built, "Panel/ScrollView");
    w.m_Canvas = engine::Ref<engine::Canvas>(canvas);
    w.m_LandmarkPopupPrefab = "PopupSprite";
    FillLogos(w);
    using D = CGIndLandmarkDialog;
    Bind(*built, "Panel/Button_Link", w, [](D& d) { d.OnClick_LinkUrl(); });
    Bind(*built, "Panel/Button_Close", w, [](D& d) { d.OnClick_Close(); });
    return scaler;
}

namespace {

// A train drawn as cars in the livery, one or three long.
UiNode TrainPicture(std::string name, const int cars) {
    // The box is sized for three cars whatever the count: 200 * 3 + 40 = 640. Three cars with two
    // gaps of 14 take 628, and a single car stands in the middle of the same box.
    constexpr float CAR_W = 200;
    UiNode n(std::move(name));
    // Zero alpha paints nothing, but the node still needs its Image component, because
    // BuildTrainSwitchingVehicles looks one up here for m_T1Image and m_T3Image.
    n.Anchor(0.5f, 0.5f).Pos(0, 60).Size(CAR_W * 3 + 40, 110).Image(Color{1, 1, 1, 0}).NoRaycast();
    for (int i = 0; i < cars; ++i) {
        // Centres the cars on the box: three of them land at -214, 0 and 214, a single one at 0.
        const float x = (static_cast<float>(i) - static_cast<float>(cars - 1) * 0.5f) * (CAR_W + 14);
        n.Add(UiNode("Car_" + std::to_string(i))
                  .Anchor(0.5f, 0.5f)
                  .Pos(x, 0)
                  .Size(CAR_W, 96)
                  .Image(WindowStyle::RoundRect(static_cast<int>(CAR_W), 96, 22, Palette::Navy))
                  .NoRaycast()
                  .Add(UiNode("Stripe")
                           .Anchors(0, 0.5f, 1, 0.5f)
                           .Size(0, 14)
                           .Image(Palette::Orange)
                           .NoRaycast()));
    }
    return n;
}

UiNode ChangeButton(std::string name) {
    UiNode b = WindowStyle::Button(std::move(name), "", eButton::Confirm, 620, 150);
    b.Anchor(0.5f, 0).Pivot(0.5f, 0).Pos(0, 200);
    // Amount and unit hang from the right edge and meet without overlap: the unit takes 36 to 110
    // from the edge, the amount 110 to 270. Right alignment keeps the last digit beside the unit
    // whatever the length of the number.
    b.Children(Caption("Text_Money", "0", WindowStyle::SMALL_SIZE, Palette::White, A::MiddleRight)
                   .Anchors(1, 0, 1, 1)
                   .Pivot(1, 0.5f)
                   .Pos(-110, 4)
                   .Size(160, 0),
               Caption("Text_Unit", "万円", WindowStyle::SMALL_SIZE, Palette::White)
                   .Anchors(1, 0, 1, 1)
                   .Pivot(1, 0.5f)
                   .Pos(-36, 4)
                   .Size(74, 0));
    return b;
}

}  // namespace

// Both pictures and both change buttons are built active, each pair in one and the same place. The
// window component gets references to all four and has to decide which of each pair is seen.
void BuildTrainSwitchingVehicles(Object& canvas) {
    UiNode panel = Panel("Panel", 940, 1240, Palette::Navy);
    // The passenger line is four texts side by side: the label from -390 to 30, the count from 60
    // to 220, the slash from 225 to 265 and the maximum from 265 to 415. The count is
    // right-aligned and the maximum left-aligned, so both stay close to the slash.
    panel.Children(
        WindowStyle::Body("Text_Info", "").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Pos(0, -160).Size(-100, 170),
        UiNode("TrainRow")
            .Anchors(0, 1, 1, 1)
            .Pivot(0.5f, 1)
            .Pos(0, -350)
            .Size(-100, 100)
            .Image(WindowStyle::RoundRect(840, 100, 24, Palette::Paper, 3, Palette::Navy))
            .NoRaycast()
            .Children(NumberBadge("Text_No", ""),
                      Caption("Text_TrainName", "", WindowStyle::BODY_SIZE, Palette::NavyDark, A::MiddleLeft)
                          .Stretch(120, 0, 20, 0)),
        TrainPicture("Image_T1", 1), TrainPicture("Image_T3", 3),
        Caption("Text_PassengerLabel", "", WindowStyle::BODY_SIZE, Palette::Ink, A::MiddleLeft)
            .Anchor(0.5f, 0.5f)
            .Pos(-180, -110)
            .Size(420, 70),
        Caption("Text_PassengerNum", "0", WindowStyle::BODY_SIZE, Palette::NavyDark, A::MiddleRight)
            .Anchor(0.5f, 0.5f)
            .Pos(140, -110)
            .Size(160, 70),
        Caption("Text_Slash", "/", WindowStyle::BODY_SIZE, Palette::Ink)
            .Anchor(0.5f, 0.5f)
            .Pos(245, -110)
            .Size(40, 70),
        Caption("Text_PassengerMax", "0", WindowStyle::BODY_SIZE, Palette::NavyDark, A::MiddleLeft)
            .Anchor(0.5f, 0.5f)
            .Pos(340, -110)
            .Size(150, 70),
        ChangeButton("Button_T1"), ChangeButton("Button_T3"),
        FooterButton("Button_Back", "戻る", eButton::Refuse, 0));
    Object* root =
        Window<CGIndTrainSwitchingVehicles>("TrainSwitchingVehicles", std::move(panel)).Build(&canvas);
    auto& w = *root->GetComponent<CGIndTrainSwitchingVehicles>();
    WireShell(*root, w);
    using T = engine::Text;
    w.m_TitleText = RefAt<T>(*root, "Panel/TitleBar/Text_Title");
    w.m_InfoText = RefAt<T>(*root, "Panel/Text_Info");
    w.m_T1Money = RefAt<T>(*root, "Panel/Button_T1/Text_Money");
    w.m_T3Money = RefAt<T>(*root, "Panel/Button_T3/Text_Money");
    w.m_NoText = RefAt<T>(*root, "Panel/TrainRow/No/Text_No");
    w.m_TrainNameText = RefAt<T>(*root, "Panel/TrainRow/Text_TrainName");
    w.m_PassengerNum = RefAt<T>(*root, "Panel/Text_PassengerNum");
    w.m_PassengerMax = RefAt<T>(*root, "Panel/Text_PassengerMax");
    // The buttons are named after the length they lead to, so the label for going from one car to
    // three belongs to Button_T3 and the other to Button_T1. The pairing looks crossed but is
    // needed.
    w.m_Change1to3Text = RefAt<T>(*root, "Panel/Button_T3/Face/Text");
    w.m_Change3to1Text = RefAt<T>(*root, "Panel/Button_T1/Face/Text");
    w.m_PassengerNumText = RefAt<T>(*root, "Panel/Text_PassengerLabel");
    w.m_T1Button = RefAt<engine::Button>(*root, "Panel/Button_T1");
    w.m_T3Button = RefAt<engine::Button>(*root, "Panel/Button_T3");
    w.m_T1Image = RefAt<engine::Image>(*root, "Panel/Image_T1");
    w.m_T3Image = RefAt<engine::Image>(*root, "Panel/Image_T3");
    using D = CGIndTrainSwitchingVehicles;
    // Both buttons share one handler, which is not told which of them was pressed.
    Bind(*root, "Panel/Button_T1", w, [](D& d) { d.OnClick_Change(); });
    Bind(*root, "Panel/Button_T3", w, [](D& d) { d.OnClick_Change(); });
    Bind(*root, "Panel/Button_Back", w, [](D& d) { d.OnClick_Back(); });
}

}  // namespace servicewindows

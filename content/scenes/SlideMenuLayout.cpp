/*
 * Builds the slide menu in two stages. The page and tab functions describe UiNode trees without
 * creating objects; Build joins them under one root, creates the objects, and then looks nodes up
 * by path to fill component references and bind clicks. The node names are therefore the contract
 * between the two stages: renaming a node means changing the matching path in its Wire function or
 * in Build. The in-game type gets five tabs and pages, any other type only options and help. Tab
 * buttons and pages are filed in the menu's arrays by their eMENUNO value.
 */
#include "content/scenes/SlideMenuLayout.h"

#include <array>
#include <string>

#include "content/scenes/MenuArt.h"
#include "content/scenes/MenuPages.h"
#include "content/scenes/LayoutRefs.h"
#include "content/scenes/SlideReportLayout.h"
#include "content/scenes/WindowStyle.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "screens/slidemenu/CSlideMenu_Help.h"
#include "screens/slidemenu/CSlideMenu_Mission.h"
#include "screens/slidemenu/CSlideMenu_Option.h"
#include "screens/slidemenu/CSlideMenu_Report.h"
#include "screens/slidemenu/CSlideMenu_SaveLoad.h"

namespace SlideMenuLayout {
namespace {

using engine::Color;
using engine::Object;
using engine::Text;
using engine::UiNode;
using LayoutRefs::Bind;
using LayoutRefs::RefAt;
namespace Palette = WindowStyle::Palette;
using WindowStyle::eButton;
using Anchor = engine::Text::Anchor;
using eMENUNO = CSlideMenu::eMENUNO;

// The pages, tab strip and close button are all placed by hand inside this 1020 x 1420 panel. A
// page is inset by 170 at the bottom and TAB_H + 20 = 140 at the top, which leaves it 1110 high;
// changing a size here shifts centre-anchored items against edge-anchored ones.
constexpr float PANEL_W = 1020;
constexpr float PANEL_H = 1420;
constexpr float PANEL_Y = 150;
constexpr float TAB_H = 120;

UiNode Label(std::string name, std::string text, const int size, const Color color,
             const Anchor a = Anchor::MiddleCenter) {
    return engine::Ui::Label(std::move(name), std::move(text), size, color, a);
}

// The anchors span the parent's whole top edge, so the width in Size is relative: -60 on a 1020
// wide page gives 960, or 30 free on each side. The Wire functions here find this node as
// "Text_Title".
UiNode Title() {
    return Label("Text_Title", "", WindowStyle::TITLE_SIZE, Palette::Navy)
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -20)
        .Size(-60, 90);
}

// x and y count from the parent's centre, not from its top as for the rows and tabs. The caption
// ends up at "Face/Text" below the button, which is the path the Wire functions use.
UiNode PillButton(std::string name, std::string label, const eButton kind, const float x, const float y,
                  const float w = 440, const float h = 120) {
    return WindowStyle::Button(std::move(name), std::move(label), kind, w, h).Anchor(0.5f, 0.5f).Pos(x, y);
}

// Slides in from the right edge and back out, on real time so a paused game still sees it.
std::shared_ptr<const engine::AnimatorController> SlideAnimator() {
    // Built on the first call and then shared by every menu, so the clips must stay free of
    // anything that belongs to a single menu. They address the moving part by the node name
    // "Panel".
    static const auto controller = [] {
        using P = engine::AnimationClip::Property;
        using engine::AnimationClip;
        using engine::AnimationCurve;
        auto in = std::make_shared<AnimationClip>("in");
        // Only x is animated, so the panel keeps its PANEL_Y height. At 1100 the left edge of the
        // 1020 wide panel lies 1100 - 510 = 590 right of the centre, which is outside any parent
        // up to 1180 wide. The fade ends at 0.2 s, before the slide does at 0.3 s.
        in->Add("Panel", P::PositionX, AnimationCurve::EaseInOut(0, 1100, 0.3f, 0))
            .Add("", P::Alpha, AnimationCurve::Linear(0, 0, 0.2f, 1))
            .SetLength(0.3f);
        auto rest = std::make_shared<AnimationClip>("wait", true);
        // Holds the end values of "in": x 0 and alpha 1. If the two clips disagreed, the panel
        // would jump when the slide finishes.
        rest->Add("Panel", P::PositionX, AnimationCurve::Constant(0))
            .Add("", P::Alpha, AnimationCurve::Constant(1))
            .SetLength(1.0f);
        auto out = std::make_shared<AnimationClip>("out");
        // The mirror of "in": the panel starts moving at once, but the fade waits until 0.1 s so
        // the start of the slide is still seen at full strength.
        out->Add("Panel", P::PositionX, AnimationCurve::EaseInOut(0, 0, 0.3f, 1100))
            .Add("", P::Alpha, AnimationCurve::Linear(0.1f, 1, 0.3f, 0))
            .SetLength(0.3f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("in", in).AddState("wait", rest).AddState("out", out);
        // "in" runs on into "wait" by itself. "out" has no exit, so a closed menu stays in that
        // state until "in" is asked for again; both can be entered from any state, even halfway
        // through the other.
        c->AddExit("in", "wait").AddAnyTransition("in", "in").AddAnyTransition("out", "out");
        return c;
    }();
    return controller;
}

// Frame shared by all pages. They occupy the same rectangle and so start inactive; otherwise they
// would show on top of each other. The bottom inset of 170 ends the page 20 above the close
// button, whose top edge is 90 + 60 = 150 above the panel's bottom.
UiNode Page(std::string name) {
    UiNode n(std::move(name));
    n.Stretch(0, 170, 0, TAB_H + 20).Active(false).Add(Title());
    return n;
}

// Each of the two tabs carries both of its looks: the button's own image and "Text" are the
// unselected one, and "Mark" is an orange overlay with its own copy of the caption. The overlay
// ignores raycasts, so the click still belongs to the button. The slots sit at y 250, -50 and
// -350.
UiNode SaveLoadPage() {
    const auto tab = [](const char* name, const char* label, const float x) {
        return UiNode(name)
            .Anchor(0.5f, 1)
            .Pivot(0.5f, 1)
            .Pos(x, -120)
            .Size(420, 100)
            .Image(WindowStyle::RoundRect(420, 100, 50, Palette::Paper, 6, Palette::Navy))
            .ButtonControl()
            .Children(Label("Text", label, WindowStyle::BUTTON_SIZE, Palette::Navy).Stretch(),
                      UiNode("Mark")
                          .Stretch()
                          .NoRaycast()
                          .Image(WindowStyle::RoundRect(420, 100, 50, Palette::Orange, 6, Palette::NavyDark))
                          .Add(Label("Text", label, WindowStyle::BUTTON_SIZE, Palette::White).Stretch()));
    };
    UiNode n = Page("SlideSaveLoad");
    n.With<CSlideMenu_SaveLoad>().Children(tab("Button_SaveTab", "セーブ", -220),
                                           tab("Button_LoadTab", "ロード", 220));
    for (int i = 0; i < 3; ++i)
        n.Add(MenuPages::SlotButton(i, 250.0f - static_cast<float>(i) * 300.0f).Scale(0.98f));
    n.Children(PillButton("Button_Retry", "", eButton::Plain, -230, -560),
               PillButton("Button_ReturnMenu", "", eButton::Refuse, 230, -560));
    return n;
}

// The slot buttons are only referenced here, with no click bound to them; the tabs, retry and
// return buttons get their handlers below. The "Button_Slot_" paths have to match the names
// MenuPages::SlotButton gives.
void WireSaveLoad(Object& page) {
    auto* p = page.GetComponent<CSlideMenu_SaveLoad>();
    p->m_TitleText = RefAt<Text>(page, "Text_Title");
    p->m_RetryButtonText = RefAt<Text>(page, "Button_Retry/Face/Text");
    p->m_ReturnMenuButtonText = RefAt<Text>(page, "Button_ReturnMenu/Face/Text");
    for (int i = 0; i < 3; ++i)
        p->m_SlotButtonObjects[static_cast<std::size_t>(i)] =
            RefAt<engine::Button>(page, "Button_Slot_" + std::to_string(i));
    // The fields named as button objects hold the "Mark" overlays, not the buttons. Switching one
    // off takes away the selected look and leaves the tab itself visible and clickable.
    p->m_SaveButtonObject = engine::Ref<Object>(page.Find("Button_SaveTab/Mark"));
    p->m_LoadButtonObject = engine::Ref<Object>(page.Find("Button_LoadTab/Mark"));
    p->m_SaveButtonTextOff = RefAt<Text>(page, "Button_SaveTab/Text");
    p->m_SaveButtonTextOn = RefAt<Text>(page, "Button_SaveTab/Mark/Text");
    p->m_LoadButtonTextOff = RefAt<Text>(page, "Button_LoadTab/Text");
    p->m_LoadButtonTextOn = RefAt<Text>(page, "Button_LoadTab/Mark/Text");
    Bind(page, "Button_SaveTab", *p, [](CSlideMenu_SaveLoad& s) { s.OnClick_SaveTab(); });
    Bind(page, "Button_LoadTab", *p, [](CSlideMenu_SaveLoad& s) { s.OnClick_LoadTab(); });
    Bind(page, "Button_Retry", *p, [](CSlideMenu_SaveLoad& s) { s.OnClick_Retry(); });
    Bind(page, "Button_ReturnMenu", *p, [](CSlideMenu_SaveLoad& s) { s.OnClick_ReturnMenu(); });
}

// "0" and "10" are fixed captions and not the slider's own range, which is set up with 4.
// WireOption passes the slider's value on unscaled, so the handlers receive slider units and not
// the printed ones.
UiNode OptionRow(const char* name, const float y) {
    UiNode slider = engine::Ui::Slider("Slider", 0, 4, 4, true);
    slider.Anchor(0.5f, 0.5f).Pos(0, -50).Size(820, 90);
    return UiNode(name).Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, y).Size(900, 220).Children(
        Label("Text_Title", "", WindowStyle::BODY_SIZE, Palette::Ink, Anchor::MiddleLeft)
            .Anchors(0, 1, 1, 1)
            .Pivot(0.5f, 1)
            .Size(0, 70),
        std::move(slider),
        Label("Text_Min", "0", WindowStyle::SMALL_SIZE, Palette::GreyDark)
            .Anchor(0, 0)
            .Pivot(0, 0)
            .Size(60, 50),
        Label("Text_Max", "10", WindowStyle::SMALL_SIZE, Palette::GreyDark)
            .Anchor(1, 0)
            .Pivot(1, 0)
            .Size(60, 50));
}

// The volume rows hang from the page's top edge, while the quality buttons are placed from its
// centre, so a change of page height moves them against each other. The buttons stand at x -300, 0
// and 300; at 270 wide that leaves gaps of 30. Each has a "Selected" bar 8 below its lower edge.
UiNode OptionPage() {
    UiNode n = Page("SlideOption");
    n.With<CSlideMenu_Option>().Children(
        OptionRow("Row_SE", -160), OptionRow("Row_BGM", -420),
        Label("Text_Quality", "", WindowStyle::BODY_SIZE, Palette::Ink, Anchor::MiddleLeft)
            .Anchor(0.5f, 1)
            .Pivot(0.5f, 1)
            .Pos(0, -700)
            .Size(900, 70));
    for (int i = 0; i < 3; ++i)
        n.Add(PillButton("Button_Quality_" + std::to_string(i), "", eButton::Plain,
                         -300.0f + 300.0f * static_cast<float>(i), -260, 270, 110)
                  .Add(UiNode("Selected")
                           .Anchors(0, 0, 1, 0)
                           .Pivot(0.5f, 1)
                           .Pos(0, -8)
                           .Size(-40, 14)
                           .Image(Palette::Orange)
                           .NoRaycast()));
    return n;
}

void WireOption(Object& page) {
    auto* p = page.GetComponent<CSlideMenu_Option>();
    p->m_TitleText = RefAt<Text>(page, "Text_Title");
    p->m_SeTitleText = RefAt<Text>(page, "Row_SE/Text_Title");
    p->m_BgmTitleText = RefAt<Text>(page, "Row_BGM/Text_Title");
    p->m_QualityText = RefAt<Text>(page, "Text_Quality");
    p->m_SliderSE = RefAt<engine::Slider>(page, "Row_SE/Slider");
    p->m_SliderBGM = RefAt<engine::Slider>(page, "Row_BGM/Slider");
    // The order low, middle, high must follow the button suffixes 0, 1, 2, because the same index
    // picks the label list, the button and the level sent on a click. The lists grow by push_back,
    // so wiring the same component twice would add each label twice.
    const std::array<std::vector<engine::Ref<Text>>*, 3> labels{&p->m_QualityLowText, &p->m_QualityMiddleText,
                                                                &p->m_QualityHighText};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string button = "Button_Quality_" + std::to_string(i);
        // Despite the field's name this is the "Selected" bar, not the button: hiding it removes
        // the marking and keeps the button usable.
        p->m_QualityButtonObject[i] = engine::Ref<Object>(page.Find(button + "/Selected"));
        labels[i]->push_back(RefAt<Text>(page, button + "/Face/Text"));
        const int level = static_cast<int>(i);
        Bind(page, button, *p, [level](CSlideMenu_Option& o) { o.OnClick_QualityLevelButton(level); });
    }
    // These listeners need the slider's float, so they are added directly rather than through
    // Bind. They hold a Ref and test it on every call, so a value change does nothing when the
    // component can no longer be reached.
    const engine::Ref<CSlideMenu_Option> ref(p);
    if (engine::Slider* s = p->m_SliderSE.Get())
        s->OnValueChanged().AddListener([ref](const float v) {
            if (CSlideMenu_Option* o = ref.Get()) o->OnClick_ChangeValueSliderSE(v);
        });
    if (engine::Slider* s = p->m_SliderBGM.Get())
        s->OnValueChanged().AddListener([ref](const float v) {
            if (CSlideMenu_Option* o = ref.Get()) o->OnClick_ChangeValueSliderBGM(v);
        });
}

// Rows hang from the page's top: k = 0, 1, 2 gives y -130, -420 and -710, a step of 290 for a
// height of 270, so 20 stays free between them. The gauge is inset by 4 on each side of its 560 x
// 44 frame, which makes it 552 x 36 when full.
UiNode MissionRow(const int k) {
    const float y = -130.0f - 290.0f * static_cast<float>(k);
    return UiNode("Mission_" + std::to_string(k))
        .Anchor(0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(0, y)
        .Size(940, 270)
        .Image(WindowStyle::RoundRect(940, 270, 30, Palette::Paper, 5, Palette::Navy))
        .Children(Label("Text_Name", "", WindowStyle::BODY_SIZE, Palette::Ink, Anchor::MiddleLeft)
                      .Anchors(0, 1, 1, 1)
                      .Pivot(0.5f, 1)
                      .Pos(0, -16)
                      .Size(-200, 70),
                  Label("Text_Bonus", "", WindowStyle::SMALL_SIZE, Palette::GreyDark, Anchor::MiddleLeft)
                      .Anchors(0, 1, 1, 1)
                      .Pivot(0.5f, 1)
                      .Pos(0, -92)
                      .Size(-200, 56),
                  UiNode("GaugeFrame")
                      .Anchor(0.5f, 0)
                      .Pivot(0.5f, 0)
                      .Pos(-90, 40)
                      .Size(560, 44)
                      .Image(Palette::GreyDark)
                      .Add(UiNode("Gauge").Stretch(4, 4, 4, 4).Image(Palette::Green)),
                  Label("Text_Progress", "", WindowStyle::SMALL_SIZE, Palette::Ink, Anchor::MiddleRight)
                      .Anchor(1, 0)
                      .Pivot(1, 0)
                      .Pos(-30, 30)
                      .Size(240, 60),
                  UiNode("Clear")
                      .Anchor(1, 1)
                      .Pivot(1, 1)
                      .Pos(-20, -20)
                      .Size(150, 150)
                      .Image(WindowStyle::Star(150, Palette::Orange, Palette::NavyDark))
                      .NoRaycast());
}

// Each medal holds an "On" and an "Off" disc in the same place, and both are built active, as are
// "Complete" and the rows' "Clear" stars. WireMission hands them to CSlideMenu_Mission, since
// nothing in the layout chooses which of them show.
UiNode MissionPage() {
    UiNode n = Page("SlideMission");
    n.With<CSlideMenu_Mission>();
    for (int k = 0; k < 3; ++k)
        n.Add(MissionRow(k));
    for (int j = 0; j < 3; ++j) {
        const float x = -160.0f + 160.0f * static_cast<float>(j);
        n.Add(UiNode("Medal_" + std::to_string(j))
                  .Anchor(0.5f, 0)
                  .Pivot(0.5f, 0)
                  .Pos(x, 40)
                  .Size(130, 130)
                  .Children(UiNode("On").Stretch().Image(
                                WindowStyle::Circle(130, Palette::Orange, 6, Palette::NavyDark)),
                            UiNode("Off").Stretch().Image(
                                WindowStyle::Circle(130, Palette::Paper, 6, Palette::GreyDark))));
    }
    n.Add(Label("Complete", "コンプリート！", WindowStyle::TITLE_SIZE, Palette::Red)
              .Anchor(0.5f, 0)
              .Pivot(0.5f, 0)
              .Pos(0, 180)
              .Size(700, 80));
    return n;
}

void WireMission(Object& page) {
    auto* p = page.GetComponent<CSlideMenu_Mission>();
    p->m_TitleText = RefAt<Text>(page, "Text_Title");
    p->m_CompGameObject = engine::Ref<Object>(page.Find("Complete"));
    // One index serves both the mission row and the medal, so the two loops in MissionPage must
    // keep making the same number of each. The row fields are assigned by index but the medal
    // lists are appended to, so this should run once per component.
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string row = "Mission_" + std::to_string(k);
        p->m_MissionNames[k] = RefAt<Text>(page, row + "/Text_Name");
        p->m_BounsNames[k] = RefAt<Text>(page, row + "/Text_Bonus");
        p->m_MissionProgressTexts[k] = RefAt<Text>(page, row + "/Text_Progress");
        p->m_MissionProgressGauges[k] = RefAt<engine::Image>(page, row + "/GaugeFrame/Gauge");
        if (engine::Image* g = p->m_MissionProgressGauges[k].Get()) {
            // The page builds the gauge as an ordinary coloured image. Filled mode, growing
            // horizontally, lets progress be drawn as a part of the bar without resizing the node.
            g->SetType(engine::Image::Type::Filled);
            g->SetFillMethod(engine::Image::FillMethod::Horizontal);
        }
        p->m_ClearObjects[k] = engine::Ref<Object>(page.Find(row + "/Clear"));
        p->m_MedalOnObjects.emplace_back(page.Find("Medal_" + std::to_string(k) + "/On"));
        p->m_MedalOffObjects.emplace_back(page.Find("Medal_" + std::to_string(k) + "/Off"));
    }
}

UiNode HelpPage() {
    UiNode n = Page("SlideHelp");
    n.With<CSlideMenu_Help>().Children(PillButton("Button_PlayGuide", "", eButton::Confirm, 0, 330, 800, 140),
                                       PillButton("Button_Support", "", eButton::Plain, 0, 130, 800, 140),
                                       PillButton("Button_Credit", "", eButton::Plain, 0, -70, 800, 140),
                                       PillButton("Button_License", "", eButton::Plain, 0, -270, 800, 140));
    return n;
}

// Handler names differ from node names here: the play guide button calls OnClick_HowToPlay and the
// support button OnClick_Inquiry.
void WireHelp(Object& page) {
    auto* p = page.GetComponent<CSlideMenu_Help>();
    p->m_TitleText = RefAt<Text>(page, "Text_Title");
    p->m_PlayGuideText = RefAt<Text>(page, "Button_PlayGuide/Face/Text");
    p->m_SupportText = RefAt<Text>(page, "Button_Support/Face/Text");
    p->m_CreditText = RefAt<Text>(page, "Button_Credit/Face/Text");
    p->m_LicenseText = RefAt<Text>(page, "Button_License/Face/Text");
    Bind(page, "Button_PlayGuide", *p, [](CSlideMenu_Help& h) { h.OnClick_HowToPlay(); });
    Bind(page, "Button_Support", *p, [](CSlideMenu_Help& h) { h.OnClick_Inquiry(); });
    Bind(page, "Button_Credit", *p, [](CSlideMenu_Help& h) { h.OnClick_Credit(); });
    Bind(page, "Button_License", *p, [](CSlideMenu_Help& h) { h.OnClick_Licence(); });
}

// Only the frame and the component are set up here. SlideReportLayout supplies both halves of the
// rest: Fill adds the nodes now, and Build passes the finished page to Wire.
UiNode ReportPage() {
    UiNode n = Page("SlideReport");
    n.With<CSlideMenu_Report>();
    SlideReportLayout::Fill(n);
    return n;
}

struct sTab {
    eMENUNO no;
    const char* label;
};

// Both faces ignore raycasts, so the nearly transparent image on the button itself is what catches
// the click, whichever face is showing. The button is 8 narrower than its share w, which makes the
// gap to the next tab. Its top lies 10 below the panel's, so its 120 height reaches 10 into the
// base and covers the seam.
UiNode Tab(const sTab& tab, const float x, const float w) {
    const auto face = [w](const char* name, const Color fill, const Color ink, const char* label) {
        return UiNode(name)
            .Stretch()
            .NoRaycast()
            .Image(WindowStyle::RoundRect(static_cast<int>(w), static_cast<int>(TAB_H), 28, fill, 5,
                                          Palette::NavyDark, true))
            .Add(Label("Text", label, WindowStyle::SMALL_SIZE, ink).Stretch());
    };
    // The suffix is the eMENUNO value, not the position in the strip; Build rebuilds the same name
    // to find the tab again.
    return UiNode("Button_Tab_" + std::to_string(static_cast<int>(tab.no)))
        .Anchor(0, 1)
        .Pivot(0, 1)
        .Pos(x, -10)
        .Size(w - 8, TAB_H)
        .Image(Color{1, 1, 1, 0.01f})
        .ButtonControl()
        .Children(face("Off", Palette::Paper, Palette::Navy, tab.label),
                  face("On", Palette::Orange, Palette::White, tab.label));
}

// A sibling of the panel, not a child: it stays along the bottom edge while the panel slides
// sideways. Neither of its images takes raycasts, so the guide doesn't catch clicks meant for what
// lies beneath.
UiNode Navi() {
    return UiNode("Navi")
        .Anchors(0, 0, 1, 0)
        .Pivot(0.5f, 0)
        .Size(0, 330)
        .Group(1, false, false)
        .Animator(MenuArt::GuideAnimator())
        .Add(UiNode("Body").Stretch().Children(
            UiNode("Image_Window")
                .Anchor(0.5f, 0.5f)
                .Pos(110, 0)
                .Size(800, 250)
                .Image(MenuArt::GuideWindow(0))
                .NoRaycast()
                .Add(Label("Text_Message", "", 38, Palette::Ink, Anchor::MiddleLeft).Stretch(50, 20, 40, 20)),
            UiNode("Image_Face")
                .Anchor(0.5f, 0.5f)
                .Pos(-400, -10)
                .Size(200, 200)
                .Image(MenuArt::GuideFace(0))
                .NoRaycast()));
}

}  // namespace

CSlideMenu* Build(Object& parent, const CSlideMenu::eTYPE type) {
    const bool bInGame = type == CSlideMenu::eTYPE::INGAME;
    std::vector<sTab> tabs;
    if (bInGame)
        tabs = {{eMENUNO::SAVELOAD, "セーブ/ロード"},
                {eMENUNO::REPORT, "収支"},
                {eMENUNO::MISSION, "ミッション"},
                {eMENUNO::OPTION, "設定"},
                {eMENUNO::HELP, "ヘルプ"}};
    else
        tabs = {{eMENUNO::OPTION, "設定"}, {eMENUNO::HELP, "ヘルプ"}};

    UiNode panel("Panel");
    panel.Anchor(0.5f, 0.5f)
        .Pos(0, PANEL_Y)
        .Size(PANEL_W, PANEL_H)
        .Add(UiNode("base")
                 .Stretch(0, 0, 0, TAB_H)
                 .Image(WindowStyle::RoundRect(static_cast<int>(PANEL_W), static_cast<int>(PANEL_H - TAB_H),
                                               36, Palette::Cream, 10, Palette::Navy)));
    // 20 is kept free at either end. Five tabs get (1020 - 40) / 5 = 196 each and start at x 20,
    // 216, 412, 608 and 804; two tabs get 490 each and start at 20 and 510.
    const float tabW = (PANEL_W - 40) / static_cast<float>(tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i)
        panel.Add(Tab(tabs[i], 20 + tabW * static_cast<float>(i), tabW));
    UiNode pages("Pages");
    pages.Stretch();
    // These three pages exist only in game, matching the longer tab list above. A page added to
    // one list needs its entry in the other, and an attach call below.
    if (bInGame) pages.Children(SaveLoadPage(), ReportPage(), MissionPage());
    pages.Children(OptionPage(), HelpPage());
    panel.Add(std::move(pages));
    // Placed from the panel's centre: -710 + 90 puts it at -620, so it spans 30 to 150 above the
    // bottom edge. It belongs to the panel rather than a page, so it stays whichever page is
    // active.
    panel.Add(PillButton("Button_Close", "閉じる", eButton::Refuse, 0, -PANEL_H * 0.5f + 90, 400, 120));

    CSlideMenu* menu = nullptr;
    // The dimmer comes first so that it lies behind the panel. menu stays null until this chain
    // has run, and the path lookups below need real objects, so all wiring has to follow it.
    Object* root = UiNode("SlideMenu")
                       .Stretch()
                       .Group()
                       .Animator(SlideAnimator())
                       .Children(WindowStyle::Dimmer(), std::move(panel), Navi())
                       .With<CSlideMenu>()
                       .Get(menu)
                       .Build(&parent);

    menu->m_Animator = engine::Ref<engine::Animator>(root->GetComponent<engine::Animator>());
    menu->m_CanvasGroup = engine::Ref<engine::CanvasGroup>(root->GetComponent<engine::CanvasGroup>());
    Object* navi = root->Find("Navi");
    menu->m_NaviAnimator = engine::Ref<engine::Animator>(navi->GetComponent<engine::Animator>());
    menu->m_NaviMessageText = RefAt<Text>(*navi, "Body/Image_Window/Text_Message");
    menu->m_NaviImage = RefAt<engine::Image>(*navi, "Body/Image_Face");
    menu->m_NaviWindowImage = RefAt<engine::Image>(*navi, "Body/Image_Window");
    // Faces and window frames are appended in step, so one index selects a matching pair.
    for (int face = 0; face < 4; ++face) {
        menu->m_NaviSprites.push_back(MenuArt::GuideFace(face));
        menu->m_NaviWindowSprites.push_back(MenuArt::GuideWindow(face));
    }
    for (const sTab& tab : tabs) {
        // Indexed by eMENUNO value, not by loop position: with the short list the options tab
        // comes first but still goes into its own OPTION slot. Entries for tabs that weren't built
        // are left untouched.
        const auto i = static_cast<std::size_t>(tab.no);
        const std::string button = "Panel/Button_Tab_" + std::to_string(static_cast<int>(tab.no));
        menu->m_OnButtonArray[i] = engine::Ref<Object>(root->Find(button + "/On"));
        menu->m_OffButtonArray[i] = engine::Ref<Object>(root->Find(button + "/Off"));
        const int no = static_cast<int>(tab.no);
        Bind(*root, button, *menu, [no](CSlideMenu& m) { m.OnClick_TabButton(no); });
    }
    Bind(*root, "Panel/Button_Close", *menu, [](CSlideMenu& m) { m.OnClick_SlideMenuClose(); });

    // Files a page under its eMENUNO value, looking its component up by the common base type. It
    // returns null when the page wasn't built, which is how the calls below skip the in-game pages
    // in the shorter menu.
    const auto attach = [menu, root](const char* name, const eMENUNO no) -> Object* {
        Object* page = root->Find(std::string("Panel/Pages/") + name);
        if (page != nullptr)
            menu->m_SlideMenuArray[static_cast<std::size_t>(no)] =
                engine::Ref<CSlideMenu_Base>(page->GetComponent<CSlideMenu_Base>());
        return page;
    };
    if (Object* p = attach("SlideSaveLoad", eMENUNO::SAVELOAD)) WireSaveLoad(*p);
    if (Object* p = attach("SlideReport", eMENUNO::REPORT)) SlideReportLayout::Wire(*p);
    if (Object* p = attach("SlideMission", eMENUNO::MISSION)) WireMission(*p);
    if (Object* p = attach("SlideOption", eMENUNO::OPTION)) WireOption(*p);
    if (Object* p = attach("SlideHelp", eMENUNO::HELP)) WireHelp(*p);
    return menu;
}

}  // namespace SlideMenuLayout

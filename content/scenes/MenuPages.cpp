/*
 * Builds the four pages of the out-game menu as trees of named nodes, turns them into objects
 * under a parent, and connects them to their page components and to the menu controller. Builder
 * functions describe the layout, Wire functions then look the built parts up by path and store
 * references in the components, and Attach links each page with the controller. The node names are
 * the contract between these steps: a renamed node has to be renamed in the path strings too, as a
 * failed lookup leaves an empty reference or an unbound button instead of an error. The list rows
 * of the score page are built apart, by functions registered as templates.
 */
#include "content/scenes/MenuPages.h"

#include <array>
#include <string>

#include "content/scenes/LayoutRefs.h"
#include "content/scenes/MenuArt.h"
#include "content/scenes/WindowStyle.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "screens/menus/CMenu.h"
#include "screens/menus/CMenuLoad.h"
#include "screens/menus/CMenuMain.h"
#include "screens/menus/CMenuMap.h"
#include "screens/menus/CMenuPlayerScore.h"

namespace MenuPages {
namespace {

using engine::Color;
using engine::Object;
using engine::Text;
using engine::UiNode;
namespace Palette = WindowStyle::Palette;
using WindowStyle::eButton;
using Anchor = engine::Text::Anchor;

constexpr float PAGE_W = 1000;
constexpr float PAGE_H = 1320;
constexpr float PAGE_Y = 150;
// The layout is made for three: buttons 300 high at y = 330, 0 and -330 leave gaps of 30, and the
// lowest ends 20 above the return button. A fourth would lie at -660, on the page's bottom edge.
// WireMap also names the unlock texts of maps 1 and 2 singly.
constexpr int MAP_NUM = 3;
// Detail lines are dark, so that the number colours (made for dark ground) read well.
const Color kLineColour{0.20f, 0.29f, 0.44f, 1.0f};

using LayoutRefs::Find;
using LayoutRefs::RefAt;

UiNode Label(std::string name, std::string text, const int size, const Color color,
             const Anchor a = Anchor::MiddleCenter) {
    return engine::Ui::Label(std::move(name), std::move(text), size, color, a);
}

// A page: a window frame with its title bar, the window motions and the page's component.
template <class T>
UiNode Page(std::string name) {
    UiNode n = WindowStyle::Frame(std::move(name), PAGE_W, PAGE_H, Palette::Navy);
    // The later steps rely on what is added here: Attach fetches the Animator, WireTop the
    // CanvasGroup, and the Wire functions use the component T without a null check.
    n.Pos(0, PAGE_Y).Group().Animator(WindowStyle::WindowAnimator()).template With<T>();
    return n;
}

// Shared by the map and load pages, whose Wire functions find its label at
// "Button_Return/Face/Text". The score page makes its own narrower one, because a reset button
// stands beside it.
UiNode ReturnButton() {
    return WindowStyle::Button("Button_Return", "戻る", eButton::Refuse, 360, 120)
        .Anchor(0.5f, 0)
        .Pivot(0.5f, 0)
        .Pos(0, 40);
}

// The "Text_Money" part of a figure template for MenuFigure, right-aligned in its box.
UiNode Figure(const int size, const Color ink) {
    // Anchored and pivoted on the right edge, so right is the distance from the box's right side
    // to the edge of the figure, and the boxes are laid out from right to left.
    const auto group = [size, ink](const char* n, const float right, const float width) {
        return Label(n, "", size, ink, Anchor::MiddleRight)
            .Anchors(1, 0, 1, 1)
            .Pivot(1, 0.5f)
            .Pos(-right, 0)
            .Size(width, 0);
    };
    // Boxes are sized from the font size, counting a digit as 0.62 of it and a unit sign as 1.1.
    // At size 44 a digit is 27.3 and a unit 48.4: the lowest group takes 0 to 120 from the right,
    // Text_01 120 to 168, the second group 168 to 288, Text_02 288 to 337, and the third group
    // starts at 337. Each of the first two groups has room for four digits and a little slack.
    const float digit = static_cast<float>(size) * 0.62f;
    const float unit = static_cast<float>(size) * 1.1f;
    // The three number groups lie under "Money" while the two unit signs are its siblings, so
    // their paths differ by one level.
    UiNode n("Text_Money");
    n.Stretch().NoRaycast().Children(
        UiNode("Money").Stretch().Children(group("Text_Title_money", 0, digit * 4.4f),
                                           group("Text_Title_money_02", digit * 4.4f + unit, digit * 4.4f),
                                           group("Text_Title_money_03", digit * 8.8f + unit * 2, digit * 6)),
        group("Text_01", digit * 4.4f, unit), group("Text_02", digit * 8.8f + unit, unit));
    return n;
}

// Both texts start empty and are reached through the references that WireTop stores. On the 900
// wide button the main text takes 50 to 470 and the sub text 500 to 860, so the two do not
// overlap.
UiNode MenuButton(std::string name, const float y, const Color face) {
    return UiNode(std::move(name))
        .Anchor(0.5f, 0.5f)
        .Pos(0, y)
        .Size(900, 250)
        .Image(WindowStyle::RoundRect(900, 250, 48, face, 8, Palette::NavyDark))
        .ButtonControl()
        .Children(Label("Text", "", 54, Palette::White, Anchor::MiddleLeft).Stretch(50, 0, 430, 0),
                  Label("Text_Sub", "", WindowStyle::SMALL_SIZE, Palette::White, Anchor::MiddleLeft)
                      .Stretch(500, 0, 40, 0));
}

// Placed from the page's bottom centre. With a width of 280 and x at -310, 0 and 310 the gaps are
// 30, and the row spans -450 to 450, the width of the large buttons above.
UiNode SmallButton(std::string name, std::string label, const float x, const eButton kind) {
    return WindowStyle::Button(std::move(name), std::move(label), kind, 280, 120)
        .Anchor(0.5f, 0)
        .Pivot(0.5f, 0)
        .Pos(x, 60);
}

// Button_ClearOff and Button_ClearOn lie on the same spot and neither is hidden here; WireTop
// hands both objects to the menu. The large buttons are 250 high and 280 apart, which leaves gaps
// of 30.
UiNode TopPage() {
    UiNode n = Page<CMenuMain>("MenuTop");
    n.Children(MenuButton("Button_Map", 330, Palette::Orange), MenuButton("Button_Load", 50, Palette::Navy),
               MenuButton("Button_PlayScore", -230, Palette::Green),
               SmallButton("Button_Option", "設定", -310, eButton::Plain),
               SmallButton("Button_ClearOff", "特典", 0, eButton::Refuse),
               SmallButton("Button_ClearOn", "特典", 0, eButton::Confirm)
                   .Add(Label("Text_ClearOverlay", "", 26, Palette::NavyDark)
                            .Anchors(0, 1, 1, 1)
                            .Pivot(0.5f, 0)
                            .Pos(0, 4)
                            .Size(0, 40)),
               SmallButton("Button_Kelbrin", "リンク", 310, eButton::Plain));
    return n;
}

// The five difficulty stars "Icon_Star/Icon_Star_0" to "_4" in a row, size units apart.
UiNode Stars(const float size) {
    // Stars start at the left edge and step by size + 6. At size 56 the last one ends at 4 * 62 +
    // 56 = 304, and at size 52 at 284, both inside the 320 wide box the callers give the row.
    UiNode stars("Icon_Star");
    for (int i = 0; i < 5; ++i)
        stars.Add(UiNode("Icon_Star_" + std::to_string(i))
                      .Anchors(0, 0.5f, 0, 0.5f)
                      .Pivot(0, 0.5f)
                      .Pos(static_cast<float>(i) * (size + 6.0f), 0)
                      .Size(size, size)
                      .Image(Color::White())
                      .NoRaycast());
    return stars;
}

// One map entry with everything it can show: title, difficulty stars, clear mark, rank picture
// and, from the second map on, a lock cover. The texts whose content varies start empty, and the
// stars and rank start as plain white images.
UiNode MapButton(const int no, const float y) {
    UiNode stars = Stars(56);
    // Puts the row just right of the difficulty label, which covers 40 to 210. It is set here
    // because Stars leaves its own position open, and SlotButton places it differently.
    stars.Anchors(0, 0, 0, 0).Pivot(0, 0).Pos(220, 40).Size(320, 60);
    UiNode button("Button_Map_" + std::to_string(no));
    button.Anchor(0.5f, 0.5f)
        .Pos(0, y)
        .Size(900, 300)
        .Image(WindowStyle::RoundRect(900, 300, 40, Palette::Paper, 6, Palette::Navy))
        .ButtonControl()
        .Children(UiNode("Text_Button")
                      .Stretch()
                      .NoRaycast()
                      .Children(Label("Text_Title", "", 60, Palette::NavyDark, Anchor::MiddleLeft)
                                    .Anchors(0, 1, 1, 1)
                                    .Pivot(0, 1)
                                    .Pos(40, -30)
                                    .Size(-300, 90),
                                Label("Text_Challenge level", "", WindowStyle::SMALL_SIZE, Palette::Ink,
                                      Anchor::MiddleLeft)
                                    .Anchors(0, 0, 0, 0)
                                    .Pivot(0, 0)
                                    .Pos(40, 40)
                                    .Size(170, 60)),
                  std::move(stars),
                  UiNode("Icon_Clear")
                      .Anchors(1, 1, 1, 1)
                      .Pivot(1, 1)
                      .Pos(-30, -30)
                      .Size(200, 64)
                      .Image(WindowStyle::RoundRect(200, 64, 32, Palette::Orange))
                      .NoRaycast()
                      .Add(Label("Text", "CLEAR", 38, Palette::White).Stretch()),
                  UiNode("Rank")
                      .Anchors(1, 0, 1, 0)
                      .Pivot(1, 0)
                      .Pos(-40, 30)
                      .Size(150, 150)
                      .NoRaycast()
                      .Add(UiNode("Icon_Rank").Stretch().Image(Color::White()).NoRaycast()));
    // Map 0 gets no lock, and WireMap leaves its lock entry empty to match. The cover is added
    // last so that it lies over the other children, and it has a group and animator of its own so
    // that it can fade without the button.
    if (no > 0)
        button.Add(UiNode("Lock")
                       .Stretch()
                       .Image(WindowStyle::RoundRect(900, 300, 40, Color{0.06f, 0.10f, 0.20f, 0.86f}))
                       .Group()
                       .Animator(MenuArt::LockAnimator())
                       .Children(UiNode("Icon_Lock")
                                     .Anchors(0, 0.5f, 0, 0.5f)
                                     .Pos(120, 0)
                                     .Size(120, 120)
                                     .Image(WindowStyle::Circle(120, Palette::Grey, 6, Palette::White))
                                     .NoRaycast()
                                     .Add(Label("Text", "鍵", 56, Palette::White).Stretch()),
                                 Label("Text_Unlock", "", WindowStyle::SMALL_SIZE, Palette::White,
                                       Anchor::MiddleLeft)
                                     .Stretch(230, 0, 30, 0)));
    return button;
}

UiNode MapPage() {
    UiNode n = Page<CMenuMap>("MenuMap");
    for (int i = 0; i < MAP_NUM; ++i)
        n.Add(MapButton(i, 330.0f - static_cast<float>(i) * 330.0f));
    n.Add(ReturnButton());
    return n;
}

}  // namespace

// Opens the file-local Figure to other code; the returned node is named "Text_Money" and its texts
// are empty.
UiNode FigureText(const int size, const Color ink) {
    return Figure(size, ink);
}

// One save slot with two full-size groups on top of each other, Gage_Data and Gage_No_Data, both
// present after building. Text_NoData and Text_Broken share one area in the same way. Whoever
// fills the slot has to choose what is visible; WireLoad passes on only the button.
UiNode SlotButton(const int no, const float y) {
    UiNode stars = Stars(52);
    stars.Anchors(0, 1, 0, 1).Pivot(0, 1).Pos(40, -110).Size(320, 56);
    const auto text = [](const char* name, const int size, const Anchor a) {
        return Label(name, "", size, Palette::Ink, a);
    };
    // Numbers and their units are separate texts placed edge to edge from the right: the day label
    // covers 40 to 130 and the day number ends at 130, the money unit covers 40 to 134 and the
    // amount ends at 134. Changing a label's width means moving the number beside it.
    return UiNode("Button_Slot_" + std::to_string(no))
        .Anchor(0.5f, 0.5f)
        .Pos(0, y)
        .Size(900, 290)
        .Image(WindowStyle::RoundRect(900, 290, 40, Palette::Paper, 6, Palette::Navy))
        .ButtonControl()
        .Children(
            UiNode("Gage_Data")
                .Stretch()
                .NoRaycast()
                .Children(
                    text("Text_Date", WindowStyle::BODY_SIZE, Anchor::MiddleLeft)
                        .Anchors(0, 1, 1, 1)
                        .Pivot(0.5f, 1)
                        .Pos(0, -24)
                        .Size(-80, 64),
                    UiNode("Bg_Line").Stretch().Add(std::move(stars)),
                    UiNode("Bg_Butoon")
                        .Stretch()
                        .Children(
                            UiNode("Gauge_Time")
                                .Stretch()
                                .Children(text("Text_365", WindowStyle::BODY_SIZE, Anchor::MiddleRight)
                                              .Anchors(1, 1, 1, 1)
                                              .Pivot(1, 1)
                                              .Pos(-130, -110)
                                              .Size(200, 56),
                                          Label("Text_DayLabel", "日目", WindowStyle::SMALL_SIZE,
                                                Palette::Ink, Anchor::MiddleLeft)
                                              .Anchors(1, 1, 1, 1)
                                              .Pivot(1, 1)
                                              .Pos(-40, -110)
                                              .Size(90, 56),
                                          text("Text_Time", WindowStyle::BODY_SIZE, Anchor::MiddleLeft)
                                              .Anchors(0, 0, 0, 0)
                                              .Pivot(0, 0)
                                              .Pos(40, 30)
                                              .Size(240, 60)),
                            UiNode("Gauge_Money")
                                .Stretch()
                                .Children(text("Text_Money", WindowStyle::BODY_SIZE, Anchor::MiddleRight)
                                              .Anchors(1, 0, 1, 0)
                                              .Pivot(1, 0)
                                              .Pos(-134, 30)
                                              .Size(460, 60),
                                          Label("Text_MoneyUnit", "万円", WindowStyle::SMALL_SIZE,
                                                Palette::Ink, Anchor::MiddleRight)
                                              .Anchors(1, 0, 1, 0)
                                              .Pivot(1, 0)
                                              .Pos(-40, 30)
                                              .Size(94, 60)))),
            UiNode("Gage_No_Data")
                .Stretch()
                .NoRaycast()
                .Children(text("Text_NoData", WindowStyle::BODY_SIZE, Anchor::MiddleCenter).Stretch(),
                          Label("Text_Broken", "", WindowStyle::BODY_SIZE, Palette::Red).Stretch()));
}

namespace {

// Slots are 290 high and 330 apart, leaving gaps of 40. The names count from 0 to 2, the same
// range that WireLoad looks up.
UiNode LoadPage() {
    UiNode n = Page<CMenuLoad>("MenuLoad");
    for (int i = 0; i < 3; ++i)
        n.Add(SlotButton(i, 330.0f - static_cast<float>(i) * 330.0f));
    n.Add(ReturnButton());
    return n;
}

// Stacks the level panel, the scrolling list and two buttons. The panel ends 170 + 170 = 340 below
// the page's top and the buttons end 160 above its bottom, so the list's margins of 360 and 200
// keep it clear of both. Pictures are drawn at the size their nodes come out at: the panel is 1000
// - 80 = 920 wide, the gauge frame 920 - 200 = 720, and the gauge, 6 in from each side, 708 by 36.
// Content starts with no height and no rows.
UiNode PlayerScorePage() {
    UiNode n = Page<CMenuPlayerScore>("MenuPlayerScore");
    n.Children(
        UiNode("Level")
            .Anchors(0, 1, 1, 1)
            .Pivot(0.5f, 1)
            .Pos(0, -170)
            .Size(-80, 170)
            .Image(WindowStyle::RoundRect(920, 170, 30, Palette::Paper, 5, Palette::Navy))
            .NoRaycast()
            .Children(Label("Text_Name", "", 56, Palette::NavyDark, Anchor::MiddleLeft)
                          .Anchors(0, 1, 1, 1)
                          .Pivot(0, 1)
                          .Pos(40, -16)
                          .Size(-80, 80),
                      UiNode("GaugeFrame")
                          .Anchors(0, 0, 1, 0)
                          .Pivot(0.5f, 0)
                          .Pos(-60, 26)
                          .Size(-200, 48)
                          .Image(WindowStyle::RoundRect(720, 48, 24, Palette::NavyDark))
                          .NoRaycast()
                          .Add(UiNode("Gauge")
                                   .Stretch(6, 6, 6, 6)
                                   .Image(WindowStyle::RoundRect(708, 36, 18, Palette::Orange))
                                   .NoRaycast()),
                      UiNode("Icon_Max")
                          .Anchors(1, 0, 1, 0)
                          .Pivot(1, 0)
                          .Pos(-30, 20)
                          .Size(130, 60)
                          .Image(WindowStyle::RoundRect(130, 60, 30, Palette::Red))
                          .NoRaycast()
                          .Add(Label("Text", "MAX", 36, Palette::White).Stretch())),
        engine::Ui::ScrollView("ScrollView", UiNode("Content").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Size(0, 0))
            .Anchors(0, 0, 1, 1)
            .Stretch(40, 200, 40, 360),
        WindowStyle::Button("Button_Reset", "リセット", eButton::Plain, 300, 120)
            .Anchor(0.5f, 0)
            .Pivot(0.5f, 0)
            .Pos(-220, 40),
        WindowStyle::Button("Button_Return", "戻る", eButton::Refuse, 300, 120)
            .Anchor(0.5f, 0)
            .Pivot(0.5f, 0)
            .Pos(220, 40));
    return n;
}

// Wires a button to a handler of the page component T on the same tree.
template <class T, class F>
void Bind(Object& page, const std::string& path, F handler) {
    // If the path finds no button, or the page lacks T, nothing is bound and nothing is reported,
    // so a mistyped path shows only as a button that does not react.
    auto* button = Find<engine::Button>(page, path);
    auto* component = page.GetComponent<T>();
    if (button == nullptr || component == nullptr) return;
    // The listener keeps a reference instead of the raw pointer and asks it again at each click,
    // so a click after the component is gone does nothing.
    const engine::Ref<T> ref(component);
    button->OnClick().AddListener([ref, handler] {
        if (T* c = ref.Get()) handler(*c);
    });
}

// The page must come from TopPage, since the component is used at once without a null check. A
// missing text only leaves its reference empty. "TitleBar/Text_Title" belongs to the frame that
// WindowStyle::Frame makes, not to the nodes added above.
void WireTop(Object& page, CMenu& menu) {
    auto* top = page.GetComponent<CMenuMain>();
    top->m_TitleText = RefAt<Text>(page, "TitleBar/Text_Title");
    top->m_MapText = RefAt<Text>(page, "Button_Map/Text");
    top->m_MapSubText = RefAt<Text>(page, "Button_Map/Text_Sub");
    top->m_LoadText = RefAt<Text>(page, "Button_Load/Text");
    top->m_LoadSubText = RefAt<Text>(page, "Button_Load/Text_Sub");
    top->m_PlayScoreText = RefAt<Text>(page, "Button_PlayScore/Text");
    top->m_PlayScoreSubText = RefAt<Text>(page, "Button_PlayScore/Text_Sub");
    top->m_ClearOverlayText = RefAt<Text>(page, "Button_ClearOn/Text_ClearOverlay");
    top->m_CanvasGroup = engine::Ref<engine::CanvasGroup>(page.GetComponent<engine::CanvasGroup>());
    // The handler takes a plain int, hence the casts. These are the same enum values under which
    // Attach files the pages in the menu.
    Bind<CMenuMain>(page, "Button_Map",
                    [](CMenuMain& p) { p.OnClick_MenuButton(static_cast<int>(CMenu::eMENUNO::MAP)); });
    Bind<CMenuMain>(page, "Button_Load",
                    [](CMenuMain& p) { p.OnClick_MenuButton(static_cast<int>(CMenu::eMENUNO::LOAD)); });
    Bind<CMenuMain>(page, "Button_PlayScore", [](CMenuMain& p) {
        p.OnClick_MenuButton(static_cast<int>(CMenu::eMENUNO::PLAYERSCORE));
    });
    Bind<CMenuMain>(page, "Button_Option", [](CMenuMain& p) { p.OnClick_OptionButton(); });
    // Both versions of the bonus button call the same handler, so whichever one is showing behaves
    // alike.
    Bind<CMenuMain>(page, "Button_ClearOff", [](CMenuMain& p) { p.OnClick_ClearButton(); });
    Bind<CMenuMain>(page, "Button_ClearOn", [](CMenuMain& p) { p.OnClick_ClearButton(); });
    Bind<CMenuMain>(page, "Button_Kelbrin", [](CMenuMain& p) { p.OnClick_KelbrinButton(); });
    // The menu gets the whole objects here, not their Button components, because they are to be
    // handled as units with label and picture.
    menu.m_BonusButtonOff = engine::Ref<Object>(page.Find("Button_ClearOff"));
    menu.m_BonusButtonOn = engine::Ref<Object>(page.Find("Button_ClearOn"));
}

// Meant to run once for a page: buttons and rank sprites are appended, so a second run would
// double them, while the lock list keeps its fixed length.
void WireMap(Object& page) {
    auto* map = page.GetComponent<CMenuMap>();
    map->m_TitleText = RefAt<Text>(page, "TitleBar/Text_Title");
    map->m_ReturnHomeText = RefAt<Text>(page, "Button_Return/Face/Text");
    // Sized before the loop so that entry i belongs to map i. Entry 0 stays empty, which keeps the
    // numbering in step with m_MapButtons.
    map->m_LockObjects.resize(MAP_NUM);
    for (int i = 0; i < MAP_NUM; ++i) {
        const std::string button = "Button_Map_" + std::to_string(i);
        map->m_MapButtons.push_back(RefAt<engine::Button>(page, button));
        if (i > 0)
            map->m_LockObjects[static_cast<std::size_t>(i)] =
                engine::Ref<Object>(page.Find(button + "/Lock"));
    }
    // These two lie inside the lock covers, which exist only for maps above 0, so there is no such
    // text for map 0.
    map->m_MapUnlock_1 = RefAt<Text>(page, "Button_Map_1/Lock/Text_Unlock");
    map->m_MapUnlock_2 = RefAt<Text>(page, "Button_Map_2/Lock/Text_Unlock");
    const std::array<Color, 5> rankColours{Color{0.90f, 0.66f, 0.10f, 1}, Color{0.55f, 0.60f, 0.68f, 1},
                                           Color{0.72f, 0.45f, 0.25f, 1}, Palette::Green, Palette::GreyDark};
    // Sprite index and letter go together: 0 is A and 4 is E, so r = 2 gives 'C' on the third
    // colour. The colour table must keep as many entries as there are letters.
    for (int r = 0; r < 5; ++r)
        map->m_RankIconSpriteArray.push_back(
            MenuArt::RankBadge(static_cast<char>('A' + r), rankColours[static_cast<std::size_t>(r)]));
    Bind<CMenuMap>(page, "Button_Return", [](CMenuMap& p) { p.OnClick_ReturnButton(); });
}

// The slot list is written by index without being resized, so it must already hold three entries.
// Only the return button gets its click handler here; the slot buttons are handed over as
// references, as the map buttons are in WireMap.
void WireLoad(Object& page) {
    auto* load = page.GetComponent<CMenuLoad>();
    load->m_TitleText = RefAt<Text>(page, "TitleBar/Text_Title");
    load->m_ReturnHomeText = RefAt<Text>(page, "Button_Return/Face/Text");
    for (int i = 0; i < 3; ++i)
        load->m_SlotButtonObjects[static_cast<std::size_t>(i)] =
            RefAt<engine::Button>(page, "Button_Slot_" + std::to_string(i));
    Bind<CMenuLoad>(page, "Button_Return", [](CMenuLoad& p) { p.OnClick_ReturnButton(); });
}

void WirePlayerScore(Object& page) {
    auto* score = page.GetComponent<CMenuPlayerScore>();
    score->m_TitleText = RefAt<Text>(page, "TitleBar/Text_Title");
    // These are template names, not objects. RegisterTemplates has to have registered them before
    // rows can be made from them.
    score->m_ScoreCategory = SCORE_CATEGORY;
    score->m_ScoreDetail = SCORE_DETAIL;
    // The "Viewport" level comes from engine::Ui::ScrollView; PlayerScorePage itself names only
    // the view and its content.
    score->m_Content = engine::Ref<Object>(page.Find("ScrollView/Viewport/Content"));
    score->m_Gauge = RefAt<engine::Image>(page, "Level/GaugeFrame/Gauge");
    // The builder gives the gauge just a sprite. As a horizontally filled image it can show a part
    // of its width without being resized, which would squeeze its round ends.
    if (engine::Image* g = score->m_Gauge.Get()) {
        g->SetType(engine::Image::Type::Filled);
        g->SetFillMethod(engine::Image::FillMethod::Horizontal);
    }
    score->m_NameText = RefAt<Text>(page, "Level/Text_Name");
    score->m_MaxObject = engine::Ref<Object>(page.Find("Level/Icon_Max"));
    score->m_ScrollRect = RefAt<engine::ScrollRect>(page, "ScrollView");
    Bind<CMenuPlayerScore>(page, "Button_Reset", [](CMenuPlayerScore& p) { p.OnClick_ResetButton(); });
    Bind<CMenuPlayerScore>(page, "Button_Return", [](CMenuPlayerScore& p) { p.OnClick_ReturnButton(); });
}

// Hands a built page to the controller and the controller to the page.
template <class T>
void Attach(Object* pageObject, CMenu& menu, const CMenu::eMENUNO no) {
    // Does nothing if the object or its component is missing. T has to be a kind of CMenuBase,
    // because the menu stores its pages under that type.
    auto* page = pageObject != nullptr ? pageObject->GetComponent<T>() : nullptr;
    if (page == nullptr) return;
    page->m_Menu = engine::Ref<CMenu>(&menu);
    page->m_Animator = engine::Ref<engine::Animator>(pageObject->GetComponent<engine::Animator>());
    // The slot is chosen by the enum value, not by the order of the calls, so m_MenuObjects must
    // be long enough for the largest value used.
    menu.m_MenuObjects[static_cast<std::size_t>(no)] = engine::Ref<CMenuBase>(page);
}

// Makes one category heading with an empty Content below it for detail lines. The row is 86 high
// and its button 80, which leaves 6 units to the next row. Content starts at zero height, anchored
// to the row's top edge like the button.
Object* CategoryRow(Object* parent) {
    UiNode row("ScoreCategory");
    row.Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Size(0, 86)
        .With<CMenuPlayerScoreObject>()
        .Children(
            UiNode("Button")
                .Anchors(0, 1, 1, 1)
                .Pivot(0.5f, 1)
                .Size(0, 80)
                .Image(WindowStyle::RoundRect(920, 80, 24, Palette::Navy))
                .ButtonControl()
                .Children(
                    Label("Text_Category", "", 44, Palette::White, Anchor::MiddleLeft).Stretch(80, 0, 400, 0),
                    UiNode("Number").Stretch(400, 0, 40, 0).Add(Figure(44, Palette::White)),
                    UiNode("Icon_Arrow")
                        .Anchors(0, 0.5f, 0, 0.5f)
                        .Pos(40, 0)
                        .Size(40, 40)
                        .Image(Color::White())
                        .NoRaycast()),
            UiNode("Content").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Size(0, 0));
    // Paths can be looked up only on built objects, so the references are set after this. The
    // component is there because With added it to the row's root.
    Object* o = row.Build(parent);
    auto* c = o->GetComponent<CMenuPlayerScoreObject>();
    c->m_RectTransform = engine::Ref<engine::RectTransform>(o->GetComponent<engine::RectTransform>());
    c->m_CategoryText = RefAt<Text>(*o, "Button/Text_Category");
    c->m_Content = engine::Ref<Object>(o->Find("Content"));
    c->m_NumberObject = engine::Ref<Object>(o->Find("Button/Number"));
    c->m_ArrowIcon = RefAt<engine::Image>(*o, "Button/Icon_Arrow");
    // Entry 0 is the cream star and entry 1 the orange one. Icon_Arrow itself begins as a plain
    // white image without either.
    c->m_ArrowIconArray = {WindowStyle::Star(40, Palette::Cream, Palette::Cream),
                           WindowStyle::Star(40, Palette::Orange, Palette::Cream)};
    if (auto* button = Find<engine::Button>(*o, "Button")) {
        // As in Bind, the click goes through a reference, so a row that has been destroyed is not
        // called.
        const engine::Ref<CMenuPlayerScoreObject> ref(c);
        button->OnClick().AddListener([ref] {
            if (CMenuPlayerScoreObject* r = ref.Get()) r->OnClick_Button();
        });
    }
    return o;
}

// Makes one detail line that can show any kind of score. The money icon and the six unit labels
// all share the right end, and the component receives a reference to each, so picking the fitting
// one is left to it.
Object* DetailLine(Object* parent) {
    // A label covers 10 to 100 from the right edge, inside the 100 units that the figure's right
    // margin keeps free. The money icon, 44 wide and centred at 50, falls in the same strip.
    const auto unit = [](const char* name, const char* text) {
        return Label(name, text, 30, Palette::Cream, Anchor::MiddleLeft)
            .Anchors(1, 0, 1, 1)
            .Pivot(1, 0.5f)
            .Pos(-10, 0)
            .Size(90, 0);
    };
    // The line is 20 narrower than its parent, which gives the 900 of its picture in a list 920
    // wide. Figure comes back stretched over its whole parent, so the second Stretch replaces that
    // with margins.
    UiNode line("ScoreDetail");
    line.Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Size(-20, 66)
        .Image(WindowStyle::RoundRect(900, 66, 16, kLineColour))
        .NoRaycast()
        .With<CMenuPlayScoreDetailObject>()
        .Children(UiNode("Icon_Score")
                      .Anchors(0, 0.5f, 0, 0.5f)
                      .Pos(36, 0)
                      .Size(40, 40)
                      .Image(WindowStyle::Star(40, Palette::Orange, Palette::NavyDark))
                      .NoRaycast(),
                  Label("Text_Name", "", 34, Palette::Cream, Anchor::MiddleLeft).Stretch(70, 0, 420, 0),
                  Figure(34, Palette::Cream).Stretch(420, 0, 100, 0),
                  UiNode("Icon_Money")
                      .Anchors(1, 0.5f, 1, 0.5f)
                      .Pos(-50, 0)
                      .Size(44, 44)
                      .Image(Color::White())
                      .NoRaycast(),
                  unit("Text_Pt", "pt"), unit("Text_Unit", "回"), unit("Text_St", "駅"),
                  unit("Text_Day", "日"), unit("Text_Man", "人"), unit("Text_Time", "時間"));
    // Lookups follow the build for the same reason as in CategoryRow, and start at the line
    // itself, so the paths carry no "ScoreDetail" prefix.
    Object* o = line.Build(parent);
    auto* d = o->GetComponent<CMenuPlayScoreDetailObject>();
    d->m_Text = RefAt<Text>(*o, "Text_Name");
    d->m_ScoreIcon = engine::Ref<Object>(o->Find("Icon_Score"));
    d->m_MoneyIcon = RefAt<engine::Image>(*o, "Icon_Money");
    d->m_PtIcon = RefAt<Text>(*o, "Text_Pt");
    d->m_UnitIcon = RefAt<Text>(*o, "Text_Unit");
    d->m_StIcon = RefAt<Text>(*o, "Text_St");
    d->m_DayIcon = RefAt<Text>(*o, "Text_Day");
    d->m_ManIcon = RefAt<Text>(*o, "Text_Man");
    d->m_TimeIcon = RefAt<Text>(*o, "Text_Time");
    // Two coins for the money icon, gold at index 0 and orange with a red rim at index 1, drawn 44
    // wide to match Icon_Money.
    d->m_UnitMoneys = {WindowStyle::Circle(44, Color{0.90f, 0.70f, 0.20f, 1}, 4, Palette::NavyDark),
                       WindowStyle::Circle(44, Palette::Orange, 4, Palette::Red)};
    return o;
}

}  // namespace

// Every page is built and wired before it is attached, so by the time the menu can reach a page
// its references are already set. The Wire functions need the built objects to be non-null. All
// four pages become children of parent, and showing one of them is left to the menu and the pages'
// animators.
void Build(Object& parent, CMenu& menu) {
    Object* top = TopPage().Build(&parent);
    Object* map = MapPage().Build(&parent);
    Object* load = LoadPage().Build(&parent);
    Object* score = PlayerScorePage().Build(&parent);
    WireTop(*top, menu);
    WireMap(*map);
    WireLoad(*load);
    WirePlayerScore(*score);
    Attach<CMenuMain>(top, menu, CMenu::eMENUNO::TOP);
    Attach<CMenuLoad>(load, menu, CMenu::eMENUNO::LOAD);
    Attach<CMenuMap>(map, menu, CMenu::eMENUNO::MAP);
    Attach<CMenuPlayerScore>(score, menu, CMenu::eMENUNO::PLAYERSCORE);
}

// The check makes repeated calls possible: a name that is already registered keeps its first
// builder.
void RegisterTemplates() {
    if (!engine::Templates::Has(SCORE_CATEGORY)) engine::Templates::Register(SCORE_CATEGORY, CategoryRow);
    if (!engine::Templates::Has(SCORE_DETAIL)) engine::Templates::Register(SCORE_DETAIL, DetailLine);
}

}  // namespace MenuPages

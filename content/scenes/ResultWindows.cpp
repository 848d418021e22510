// The end-of-game and ATS windows of the screen layer: the ATS alert plate and choice, the
// load-slot window, the scoring panel in the two clear screens and the game-over screen.
#include "content/scenes/ResultWindows.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/scenes/LayoutRefs.h"
#include "content/scenes/MenuPages.h"
#include "content/scenes/WindowStyle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/results/CGIndATSDialog.h"
#include "screens/results/CGIndATSPlateDialog.h"
#include "screens/results/CGIndGameOverDialog.h"
#include "screens/results/CGIndResultCommon.h"
#include "screens/results/CGIndResultDialog.h"
#include "screens/slots/CGIndSaveLoadDialog.h"

namespace {

using engine::Color;
using engine::Object;
using engine::UiNode;
using Anchor = engine::Text::Anchor;
namespace Palette = WindowStyle::Palette;
using WindowStyle::eButton;

using LayoutRefs::Find;
using LayoutRefs::RefAt;

// Builds each window in two steps: a UiNode tree goes under the canvas, then its widgets are
// looked up by path and stored as Refs on the window's component. The names in the trees and the
// path strings in the wiring therefore have to agree, down to the "/Text" child read here for a
// button's label. Build runs the whole set. The three result screens share one route:
// BuildResultScreen puts ScorePanel under a root holding the screen's component, WireScorePanel
// fills the panel's component, and the Next button is bound to the screen.
engine::Ref<engine::Text> ButtonText(Object& root, const std::string& path) {
    return RefAt<engine::Text>(root, path + "/Text");
}

// Binds a button below root to a handler of the component c.
template <class C>
void Bind(Object& root, const std::string& path, C* c, void (C::*handler)()) {
    // A path that finds no button is skipped without any report, so a misspelt name leaves a
    // button that does nothing rather than a crash.
    if (auto* button = Find<engine::Button>(root, path)) {
        const engine::Ref<C> ref(c);
        // The listener keeps a Ref, not the raw pointer, and asks it again at each click, so a
        // click after the component has gone does nothing.
        button->OnClick().AddListener([ref, handler] {
            if (C* target = ref.Get()) (target->*handler)();
        });
    }
}

// x and y count from the parent's centre: in the 1500-unit score panel y runs from 750 at the top
// to -750 at the bottom.
UiNode Centered(UiNode n, const float x, const float y) {
    return std::move(n.Anchor(0.5f, 0.5f).Pos(x, y));
}

// --- rank badges -------------------------------------------------------------------------

// The five rank letters, 5 x 7 dots each, top row first.
constexpr std::array<std::array<const char*, 7>, 5> kLetters{{
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},
}};

// Clamps to 0..1 and then cuts the fraction off: 0.5 gives 127, and 1 gives exactly 255.
std::uint8_t Byte(const float v) {
    return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f);
}

// A round badge of fill with its rank letter in white, painted when first shown.
std::shared_ptr<engine::Sprite> RankBadge(const int rank, const int size, const Color fill) {
    return engine::Sprite::Create(
        engine::Texture::Painted(size, size, [rank, size, fill](std::vector<std::uint8_t>& rgba) {
            const float r = size * 0.5f;
            // The letter is 5 x 7 dots in a badge 11 dots wide. For size 110 a dot is 10 pixels
            // and the letter starts at column 30 and row 20. A size below 11 would make dot 0, and
            // the divisions by it below would fail.
            const int dot = size / 11;
            const int left = (size - 5 * dot) / 2;
            const int top = (size - 7 * dot) / 2;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // Measures from the pixel's centre, so the circle comes out symmetrical for
                    // even and odd sizes.
                    const float dx = x + 0.5f - r;
                    const float dy = y + 0.5f - r;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    if (d > r) continue;
                    const int gx = (x - left) / dot;
                    const int gy = (y - top) / dot;
                    // The tests against left and top are needed as well as those on gx and gy:
                    // integer division rounds towards zero, so with left 30 column 29 would give
                    // gx 0 and widen the letter's first column. They also come before the table is
                    // read, which keeps its indices in range.
                    const bool ink = x >= left && y >= top && gx < 5 && gy < 7 &&
                                     kLetters[static_cast<std::size_t>(rank)][static_cast<std::size_t>(gy)]
                                             [static_cast<std::size_t>(gx)] == '#';
                    // The white rim is 6 percent of the size, 6.6 pixels on a badge of 110.
                    const bool rim = d > r - size * 0.06f;
                    const Color c = ink || rim ? Palette::White : fill;
                    std::uint8_t* p =
                        &rgba[(static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size) +
                               static_cast<std::size_t>(x)) *
                              4u];
                    p[0] = Byte(c.r);
                    p[1] = Byte(c.g);
                    p[2] = Byte(c.b);
                    // Softens the edge: alpha falls from 1 to 0 over the last pixel, so half a
                    // pixel inside the circle it is 127.
                    p[3] = Byte(std::min(1.0f, r - d));
                }
            }
        }));
}

CGIndResultCommon::SpriteArray RankSprites(const int size) {
    // One fill per rank, in the order of kLetters. The rank indexes both tables, so RANK_NUM may
    // not exceed the five entries of either.
    static const Color kFill[] = {Color{0.85f, 0.62f, 0.12f, 1}, Color{0.36f, 0.55f, 0.78f, 1},
                                  Color{0.2f, 0.6f, 0.42f, 1}, Color{0.56f, 0.45f, 0.7f, 1},
                                  Color{0.5f, 0.52f, 0.56f, 1}};
    CGIndResultCommon::SpriteArray sprites{};
    for (int i = 0; i < CRankParam::RANK_NUM; ++i)
        sprites[static_cast<std::size_t>(i)] = RankBadge(i, size, kFill[i]);
    return sprites;
}

// --- scoring panel -----------------------------------------------------------------------

UiNode Caption(std::string name, std::string text, const float x, const float y, const float w,
               const int size = WindowStyle::SMALL_SIZE, const Color color = Palette::Ink,
               const Anchor a = Anchor::MiddleLeft) {
    // x is the centre of the box even though the text is aligned left by default: at x -160 with
    // width 460 the text starts at -390.
    return Centered(engine::Ui::Label(std::move(name), std::move(text), size, color, a).Size(w, 56), x, y);
}

// A grouped figure as the figure writer fills it, right-aligned at x.
UiNode FigureGroup(std::string name, const float x, const float y, const std::string& unit) {
    // Figures 150 wide and separators 50 wide alternate without gaps, which gives the step of 200:
    // figures at 140, -60 and -260, separators at 40 and -160. Changing one width means moving the
    // others too.
    const auto group = [](const char* n, const float gx) {
        return Centered(
            engine::Ui::Label(n, "", WindowStyle::BODY_SIZE, Palette::Ink, Anchor::MiddleRight).Size(150, 56),
            gx, 0);
    };
    const auto label = [](const char* n, const float gx) {
        return Centered(engine::Ui::Label(n, "", WindowStyle::SMALL_SIZE, Palette::Ink).Size(50, 56), gx, 0);
    };
    // The box is 460 wide, so shifting its centre by 230 puts the right edge on x: for x 390 it
    // spans -70 to 390. WireScorePanel hands over only this outer object and none of the texts
    // inside it.
    return Centered(UiNode(std::move(name)).Size(460, 56), x - 230, y)
        .Add(UiNode("Text_Money")
                 .Stretch()
                 .Children(UiNode("Money").Stretch().Children(group("Text_Title_money", 140),
                                                              group("Text_Title_money_02", -60),
                                                              group("Text_Title_money_03", -260)),
                           label("Text_01", 40), label("Text_02", -160),
                           Caption("Text_Unit", unit, 230, 0, 60)));
}

UiNode Row(const std::string& label, std::string field, const float y, const std::string& unit = "") {
    // Must come before field is moved into the value caption below. The name gives the wiring
    // paths their doubled form, such as Row_Text_Day/Text_Day.
    UiNode n("Row_" + field);
    n.Anchor(0.5f, 0.5f).Pos(0, y).Size(820, 60);
    n.Add(Caption("Label", label, -160, 0, 460));
    n.Add(Caption(std::move(field), "", 260, 0, 220, WindowStyle::BODY_SIZE, Palette::Ink,
                  Anchor::MiddleRight));
    if (!unit.empty()) n.Add(Caption("Unit", unit, 390, 0, 60));
    return n;
}

UiNode SubRank(std::string name, const float y) {
    // Badge and None fill the same square and nothing here hides either, so which one shows is
    // left to the component, which gets a Ref to both.
    return Centered(UiNode(std::move(name)).Size(110, 110), 330, y)
        .Children(UiNode("Badge").Stretch().Image(Color::White()).NoRaycast(),
                  UiNode("None").Stretch().Image(WindowStyle::Circle(110, Palette::Paper, 4, Palette::Grey)));
}

UiNode ScorePanel() {
    UiNode n = WindowStyle::Frame("ScorePanel", 980, 1500, Palette::Green);
    n.Group().Animator(WindowStyle::WindowAnimator()).With<CGIndResultCommon>();
    // Each figure and its Label_ caption are separate children that share a y, for example
    // Text_Day and Label_Days at 360, so they have to be moved together. The rows' own labels are
    // passed empty. The markers repeat the tabs' x of -170 and 170 and have to follow them.
    n.Children(
        WindowStyle::Button("Tab_Now", "", eButton::Plain, 300, 90).Anchor(0.5f, 1).Pos(-170, -200),
        WindowStyle::Button("Tab_Best", "", eButton::Plain, 300, 90).Anchor(0.5f, 1).Pos(170, -200),
        Centered(UiNode("NowMarker").Size(300, 8).Image(Palette::Orange).NoRaycast(), -170, 490),
        Centered(UiNode("BestMarker").Size(300, 8).Image(Palette::Orange).NoRaycast(), 170, 490),
        Caption("Text_Management", "", -240, 420, 420, WindowStyle::BODY_SIZE, Palette::Green),
        SubRank("ManageRank", 330), Row("", "Text_Day", 360, "日"), FigureGroup("Bop", 390, 300, "万"),
        Row("", "Text_Mission", 240), Caption("Label_Days", "", -320, 360, 300),
        Caption("Label_Bop", "", -320, 300, 300), Caption("Label_Mission", "", -320, 240, 300),
        Caption("Text_Customer", "", -240, 160, 420, WindowStyle::BODY_SIZE, Palette::Green),
        SubRank("CustomerRank", 70), FigureGroup("Passenger", 390, 100, "人"), Row("", "Text_Congestion", 40),
        Row("", "Text_Ats", -20), Caption("Label_Passenger", "", -320, 100, 300),
        Caption("Label_Congestion", "", -320, 40, 300), Caption("Label_Ats", "", -320, -20, 300),
        Caption("Text_Contribution", "", -240, -100, 420, WindowStyle::BODY_SIZE, Palette::Green),
        SubRank("ContributionRank", -160), Row("", "Text_Build", -160), Row("", "Text_Lvup", -220),
        Caption("Label_Build", "", -320, -160, 300), Caption("Label_Lvup", "", -320, -220, 300),
        Centered(UiNode("TotalRank").Size(220, 220), -250, -420)
            .Children(
                UiNode("Before").Stretch().Image(Color::White()).NoRaycast(),
                UiNode("After").Stretch().Image(Color::White()).NoRaycast(),
                UiNode("None").Stretch().Image(WindowStyle::Circle(220, Palette::Paper, 6, Palette::Grey))),
        Centered(
            WindowStyle::Body("Text_Navi", "", WindowStyle::SMALL_SIZE, Anchor::MiddleLeft).Size(560, 220),
            150, -420),
        WindowStyle::Button("Button_Next", "", eButton::Confirm).Anchor(0.5f, 0).Pivot(0.5f, 0).Pos(0, 50));
    return n;
}

void WireScorePanel(Object& o) {
    auto* p = o.GetComponent<CGIndResultCommon>();
    using T = engine::Text;
    p->m_ManageRankImage = RefAt<engine::Image>(o, "ManageRank/Badge");
    p->m_CustomerRankImage = RefAt<engine::Image>(o, "CustomerRank/Badge");
    p->m_ContributionRankImage = RefAt<engine::Image>(o, "ContributionRank/Badge");
    p->m_ManageRankNone = engine::Ref<Object>(o.Find("ManageRank/None"));
    p->m_CustomerRankNone = engine::Ref<Object>(o.Find("CustomerRank/None"));
    p->m_ContributionRankNone = engine::Ref<Object>(o.Find("ContributionRank/None"));
    p->m_DayText = RefAt<T>(o, "Row_Text_Day/Text_Day");
    p->m_TotalBOP = engine::Ref<Object>(o.Find("Bop"));
    p->m_ClearMissionNumText = RefAt<T>(o, "Row_Text_Mission/Text_Mission");
    p->m_TotalPassenger = engine::Ref<Object>(o.Find("Passenger"));
    p->m_Congestion = RefAt<T>(o, "Row_Text_Congestion/Text_Congestion");
    p->m_ATSNumText = RefAt<T>(o, "Row_Text_Ats/Text_Ats");
    p->m_CityBuildNum = RefAt<T>(o, "Row_Text_Build/Text_Build");
    p->m_CityLevelupNum = RefAt<T>(o, "Row_Text_Lvup/Text_Lvup");
    p->m_NaviText = RefAt<T>(o, "Text_Navi");
    p->m_TotalRankBeforeImage = RefAt<engine::Image>(o, "TotalRank/Before");
    p->m_TotalRankImage = RefAt<engine::Image>(o, "TotalRank/After");
    p->m_TotalRankNone = engine::Ref<Object>(o.Find("TotalRank/None"));
    // The two sets match the badge squares, 110 and 220 units, so the small badges and the total
    // rank each get art of their own size.
    p->m_RankSpriteArray = RankSprites(110);
    p->m_TotalRankSpriteArray = RankSprites(220);
    // These get the orange bars that mark the tabs, not the tab buttons, whose clicks are bound
    // further down.
    p->m_RecordButtonObject = engine::Ref<Object>(o.Find("NowMarker"));
    p->m_BestButtonObject = engine::Ref<Object>(o.Find("BestMarker"));
    p->m_CanvasGroup = engine::Ref<engine::CanvasGroup>(o.GetComponent<engine::CanvasGroup>());
    p->m_Animator = engine::Ref<engine::Animator>(o.GetComponent<engine::Animator>());
    p->m_NextButton = RefAt<engine::Button>(o, "Button_Next");
    p->m_Text_NowRecords = {ButtonText(o, "Tab_Now"), RefAt<T>(o, "TitleBar/Text_Title")};
    p->m_Text_BestRecords = {ButtonText(o, "Tab_Best")};
    p->m_Text_Management = RefAt<T>(o, "Text_Management");
    p->m_Text_Days = RefAt<T>(o, "Label_Days");
    p->m_Text_Bop = RefAt<T>(o, "Label_Bop");
    p->m_Text_MissionClearNum = RefAt<T>(o, "Label_Mission");
    p->m_Text_Customer = RefAt<T>(o, "Text_Customer");
    p->m_Text_Passenger = RefAt<T>(o, "Label_Passenger");
    p->m_Text_Congestion = RefAt<T>(o, "Label_Congestion");
    p->m_Text_Ats_Num = RefAt<T>(o, "Label_Ats");
    p->m_Text_Contribution = RefAt<T>(o, "Text_Contribution");
    p->m_Text_CityBuild = RefAt<T>(o, "Label_Build");
    p->m_Text_CityLevelUp = RefAt<T>(o, "Label_Lvup");
    p->m_Text_NextButton = ButtonText(o, "Button_Next");
    // The tabs call the panel's own component. Button_Next is only stored above, and
    // BuildResultScreen binds it to the screen.
    Bind(o, "Tab_Now", p, &CGIndResultCommon::OnClick_RecordScore);
    Bind(o, "Tab_Best", p, &CGIndResultCommon::OnClick_BestScore);
}

// A result screen: a dim, the scoring panel, and the screen's own component.
template <class Screen>
Screen* BuildResultScreen(Object& canvas, const std::string& name) {
    Object* root =
        UiNode(name).Stretch().With<Screen>().Children(WindowStyle::Dimmer(), ScorePanel()).Build(&canvas);
    Object* panel = root->Find("ScorePanel");
    WireScorePanel(*panel);
    auto* screen = root->GetComponent<Screen>();
    screen->m_ResultCommon = engine::Ref<CGIndResultCommon>(panel->GetComponent<CGIndResultCommon>());
    // Screen must declare OnClick_NextButton itself: an inherited one would have the base class's
    // member pointer type, and Bind could not deduce a single C from it and from screen.
    Bind(*panel, "Button_Next", screen, &Screen::OnClick_NextButton);
    return screen;
}

// --- ATS ---------------------------------------------------------------------------------

void BuildATS(Object& canvas) {
    Object* plate =
        UiNode("ATSPlate")
            .Stretch()
            .NoRaycast()
            .With<CGIndATSPlateDialog>()
            .Children(
                Centered(UiNode("Plate")
                             .Size(900, 220)
                             .Image(WindowStyle::RoundRect(900, 220, 40, Palette::Red, 10, Palette::White))
                             .NoRaycast()
                             .Add(engine::Ui::Label("Text_Title", "", 72, Palette::White).Stretch()),
                         0, 420),
                UiNode("Effects").Stretch())
            .Build(&canvas);
    auto* p = plate->GetComponent<CGIndATSPlateDialog>();
    p->m_EffectBaseObject = engine::Ref<Object>(plate->Find("Effects"));
    p->m_TitleText = RefAt<engine::Text>(*plate, "Plate/Text_Title");

    UiNode frame = WindowStyle::Frame("Window", 920, 900, Palette::Red);
    frame.Group().Animator(WindowStyle::WindowAnimator());
    // Button_Load_On and Button_Load_Off lie on the same spot, 0, 0. Nothing here hides either;
    // the component gets both objects and so can switch between them.
    frame.Children(
        WindowStyle::Button("Button_Retry", "", eButton::Confirm, 600).Anchor(0.5f, 0.5f).Pos(0, 170),
        WindowStyle::Button("Button_Load_On", "", eButton::Confirm, 600).Anchor(0.5f, 0.5f).Pos(0, 0),
        WindowStyle::Button("Button_Load_Off", "", eButton::Plain, 600).Anchor(0.5f, 0.5f).Pos(0, 0),
        WindowStyle::Button("Button_GameOver", "", eButton::Refuse, 600).Anchor(0.5f, 0.5f).Pos(0, -170));
    Object* dialog = UiNode("ATSDialog")
                         .Stretch()
                         .With<CGIndATSDialog>()
                         .Children(WindowStyle::Dimmer(), std::move(frame))
                         .Build(&canvas);
    // frame has been moved into the tree, so the built window is fetched by name; the paths below
    // start from it.
    Object& w = *dialog->Find("Window");
    auto* d = dialog->GetComponent<CGIndATSDialog>();
    d->m_LoadButton_On = engine::Ref<Object>(w.Find("Button_Load_On"));
    d->m_LoadButton_Off = engine::Ref<Object>(w.Find("Button_Load_Off"));
    // The off version is made unclickable and gets no handler below, so it serves only to show its
    // label.
    if (auto* off = Find<engine::Button>(w, "Button_Load_Off")) off->SetInteractable(false);
    d->m_Animator = engine::Ref<engine::Animator>(w.GetComponent<engine::Animator>());
    d->m_CanvasGroup = engine::Ref<engine::CanvasGroup>(w.GetComponent<engine::CanvasGroup>());
    d->m_TitleText = RefAt<engine::Text>(w, "TitleBar/Text_Title");
    d->m_RetryText = ButtonText(w, "Button_Retry");
    d->m_LoadTextOn = ButtonText(w, "Button_Load_On");
    d->m_LoadTextOff = ButtonText(w, "Button_Load_Off");
    d->m_GameOverText = ButtonText(w, "Button_GameOver");
    Bind(w, "Button_Retry", d, &CGIndATSDialog::OnClick_RetryButton);
    Bind(w, "Button_Load_On", d, &CGIndATSDialog::OnClick_LoadButton);
    Bind(w, "Button_GameOver", d, &CGIndATSDialog::OnClick_ReturnMenuButton);
}

void BuildSlots(Object& canvas) {
    UiNode frame = WindowStyle::Frame("Window", 980, 1380, Palette::Navy);
    frame.Group().Animator(WindowStyle::WindowAnimator());
    // Slots are 320 units apart going down: slot 0 at y 300, slot 1 at -20. SlotButton has to name
    // its node Button_Slot_ plus the index, since the loop at the end of this function looks it up
    // that way.
    for (int i = 0; i < CSaveLoadCommon::SLOT_NUM; ++i)
        frame.Add(MenuPages::SlotButton(i, 300.0f - static_cast<float>(i) * 320.0f));
    frame.Add(WindowStyle::Button("Button_Return", "もどる", eButton::Refuse)
                  .Anchor(0.5f, 0)
                  .Pivot(0.5f, 0)
                  .Pos(0, 50));
    Object* root = UiNode("SaveLoadDialog")
                       .Stretch()
                       .With<CGIndSaveLoadDialog>()
                       .Children(WindowStyle::Dimmer(), std::move(frame))
                       .Build(&canvas);
    Object& w = *root->Find("Window");
    // The title is set once here; unlike in the ATS windows, no Ref to it goes to the component.
    if (auto* title = Find<engine::Text>(w, "TitleBar/Text_Title")) title->SetText("ロード");
    auto* d = root->GetComponent<CGIndSaveLoadDialog>();
    d->m_Animator = engine::Ref<engine::Animator>(w.GetComponent<engine::Animator>());
    d->m_CanvasGroup = engine::Ref<engine::CanvasGroup>(w.GetComponent<engine::CanvasGroup>());
    // Array index and slot number are the same. This function binds no click for the slots, only
    // for the return button.
    for (int i = 0; i < CSaveLoadCommon::SLOT_NUM; ++i)
        d->m_SlotButtonObjects[static_cast<std::size_t>(i)] =
            RefAt<engine::Button>(w, "Button_Slot_" + std::to_string(i));
    Bind(w, "Button_Return", d, &CGIndSaveLoadDialog::OnClick_ReturnButton);
}

}  // namespace

namespace ResultWindows {

void Build(Object& canvas, CGIndManager& manager) {
    BuildATS(canvas);
    BuildSlots(canvas);
    // The order fixes the index in m_GameClearDialogs: 0 for GameClear, 1 for GameAllClear.
    const std::array<const char*, 2> clearNames{"GameClear", "GameAllClear"};
    for (std::size_t i = 0; i < clearNames.size(); ++i) {
        CGIndResultDialog* screen = BuildResultScreen<CGIndResultDialog>(canvas, clearNames[i]);
        manager.m_GameClearDialogs[i] = engine::Ref<CGIndResultDialog>(screen);
    }
    // The returned pointer is dropped, so unlike the clear screens this one is not stored in the
    // manager here.
    BuildResultScreen<CGIndGameOverDialog>(canvas, "GameOver");
}

}  // namespace ResultWindows

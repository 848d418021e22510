// "indicator_ruxo": the screen layer that lives for the whole run. It holds the UI root, the
// shared message dialog with its eight panels, the loading screen, the fade and the tap bursts.
#include <array>
#include <string>
#include <vector>

#include "content/SceneRegistration.h"
#include "content/scenes/HudLayout.h"
#include "content/scenes/LayoutRefs.h"
#include "content/scenes/ResultWindows.h"
#include "content/scenes/ServiceWindowKit.h"
#include "content/scenes/TapEffect.h"
#include "content/scenes/WindowStyle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "foundation/input/SingleTouchInputModule.h"
#include "foundation/text/CStringParam.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndCommonDialogBase.h"
#include "screens/dialogs/CGIndManager.h"
#include "content/scenes/SlideMenuLayout.h"
#include "screens/overlays/CBootCover.h"
#include "screens/overlays/CFade.h"
#include "screens/overlays/CNowLoading.h"

namespace {

using engine::Color;
using engine::Object;
using engine::UiNode;
namespace Palette = WindowStyle::Palette;
using WindowStyle::eButton;
using eTYPE = CGIndCommonDialog::eTYPE;

// Panels are narrower than the 1080-wide reference, which leaves 160 units over at the sides.
// MissionPanel also derives its box picture's width from this value, so the two change together.
constexpr float PANEL_WIDTH = 920;

using LayoutRefs::Find;

// A window panel: frame, animator and touch gate. The standard widgets are wired by name.
UiNode Panel(std::string name, const float height, const Color barColor) {
    // The name given here is the key by which BuildDialog finds the panel again, so it has to
    // match a row of that function's title table.
    UiNode n = WindowStyle::Frame(std::move(name), PANEL_WIDTH, height, barColor);
    // All three must sit on the panel's own object and not on a child: WirePanel fetches the
    // group, the animator and the dialog base with GetComponent on the panel itself.
    n.Group().Animator(WindowStyle::WindowAnimator()).With<CGIndCommonDialogBase>();
    return n;
}

// The anchors stretch the text across the panel's top edge, so the width in Size is a difference
// and not a length: -120 on a 920 panel gives 800, a margin of 60 on each side. top counts
// downwards from the panel's upper edge, hence the negated position.
UiNode Body(const float top, const float height) {
    return WindowStyle::Body("Text_Info", "")
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -top)
        .Size(-120, height);
}

// Yes and No side by side and Ok in the middle, on the panel's bottom edge.
void AddAnswerButtons(UiNode& panel, const float bottom) {
    // An offset from the panel's middle, not the space between the buttons: Yes is centred at -210
    // and No at 210, so their centres are 420 apart.
    constexpr float GAP = 210;
    // WirePanel looks these names up to store the buttons and attach their handlers; a renamed
    // button would still be drawn but would do nothing when tapped.
    panel.Children(WindowStyle::Button("Button_Yes", "はい", eButton::Confirm)
                       .Anchor(0.5f, 0)
                       .Pivot(0.5f, 0)
                       .Pos(-GAP, bottom),
                   WindowStyle::Button("Button_No", "いいえ", eButton::Refuse)
                       .Anchor(0.5f, 0)
                       .Pivot(0.5f, 0)
                       .Pos(GAP, bottom),
                   WindowStyle::Button("Button_Ok", "OK", eButton::Confirm)
                       .Anchor(0.5f, 0)
                       .Pivot(0.5f, 0)
                       .Pos(0, bottom));
}

// Apart from the standard text and answer buttons, this panel has a price and a banner that the
// shared panel component has no fields for. BuildDialog therefore stores them on the dialog
// itself, through paths that start with "Buy/".
UiNode BuyPanel() {
    UiNode n = Panel("Buy", 900, Palette::Navy);
    n.Add(Body(190, 230));
    // The price is right-aligned and ends 144 units from the box's right edge, while the unit ends
    // 40 from it. That keeps 104 units for the unit, and a longer price grows to the left instead
    // of running into it.
    n.Add(UiNode("PriceBox")
              .Anchor(0.5f, 0.5f)
              .Pos(0, -20)
              .Size(640, 110)
              .Image(WindowStyle::RoundRect(640, 110, 24, Palette::Paper, 4, Palette::Navy))
              .NoRaycast()
              .Children(engine::Ui::Label("Text_PriceLabel", "費用", WindowStyle::BODY_SIZE, Palette::Ink,
                                          engine::Text::Anchor::MiddleLeft)
                            .Stretch(40, 0, 300, 0),
                        engine::Ui::Label("Text_Price", "0", 54, Palette::NavyDark,
                                          engine::Text::Anchor::MiddleRight)
                            .Stretch(200, 0, 144, 0),
                        engine::Ui::Label("Text_Unit", "万円", WindowStyle::BODY_SIZE, Palette::Ink,
                                          engine::Text::Anchor::MiddleRight)
                            .Stretch(0, 0, 40, 0)));
    // The banner is an object with its text below it because the dialog gets a reference to each:
    // one to the whole strip, one to the words. The corner radius of 42 is half the height of 84,
    // which makes the ends round.
    n.Add(UiNode("FreeMaterial")
              .Anchor(0.5f, 0.5f)
              .Pos(0, -150)
              .Size(700, 84)
              .Image(WindowStyle::RoundRect(700, 84, 42, Palette::Orange))
              .NoRaycast()
              .Add(engine::Ui::Label("Text_Free", "", WindowStyle::SMALL_SIZE, Palette::White)
                       .Stretch(24, 0, 24, 0)));
    AddAnswerButtons(n, 56);
    return n;
}

// The save's details, laid out with the child names of a save slot's data gauge so that the
// slot logic fills both the same way.
UiNode SaveLoadHeader() {
    // Built apart from the header because of the loop below, then moved into Bg_Line; the variable
    // must not be used after that move.
    UiNode stars("Icon_Star");
    stars.Anchors(0, 1, 0, 1).Pivot(0, 1).Pos(36, -84).Size(300, 56);
    // Stars start 58 units apart and are 52 wide, leaving gaps of 6. The last one starts at 4 * 58
    // = 232 and ends at 284, inside the row's 300. The index in the name, 0 to 4, is how a single
    // star can be found.
    for (int i = 0; i < 5; ++i) {
        stars.Add(UiNode("Icon_Star_" + std::to_string(i))
                      .Anchors(0, 0.5f, 0, 0.5f)
                      .Pivot(0, 0.5f)
                      .Pos(static_cast<float>(i) * 58.0f, 0)
                      .Size(52, 52)
                      .Image(Color::White())
                      .NoRaycast());
    }
    const auto label = [](const char* name, const char* text, const int size, const engine::Text::Anchor a) {
        return engine::Ui::Label(name, text, size, Palette::Ink, a);
    };
    // Bg_Line, Bg_Butoon, Gauge_Time and Gauge_Money are stretched nodes without a picture. They
    // add no offset, so their children are placed as if directly on the header, but they are part
    // of the lookup paths. Flattening them or correcting a spelling would break the match with the
    // save slot's names.
    return UiNode("SaveLoadHeader")
        .Anchor(0.5f, 0.5f)
        .Pos(0, -40)
        .Size(760, 240)
        .Image(WindowStyle::RoundRect(760, 240, 24, Palette::Paper, 4, Palette::Navy))
        .NoRaycast()
        .Children(
            label("Text_Date", "", WindowStyle::BODY_SIZE, engine::Text::Anchor::UpperLeft)
                .Anchors(0, 1, 1, 1)
                .Pivot(0.5f, 1)
                .Pos(0, -20)
                .Size(-72, 56),
            UiNode("Bg_Line").Stretch().Add(std::move(stars)),
            UiNode("Bg_Butoon")
                .Stretch()
                .Children(
                    UiNode("Gauge_Time")
                        .Stretch()
                        .Children(
                            label("Text_DayLabel", "日目", WindowStyle::SMALL_SIZE,
                                  engine::Text::Anchor::MiddleLeft)
                                .Anchors(1, 1, 1, 1)
                                .Pivot(1, 1)
                                .Pos(-36, -84)
                                .Size(90, 56),
                            label("Text_365", "", WindowStyle::BODY_SIZE, engine::Text::Anchor::MiddleRight)
                                .Anchors(1, 1, 1, 1)
                                .Pivot(1, 1)
                                .Pos(-130, -84)
                                .Size(160, 56),
                            label("Text_Time", "", WindowStyle::BODY_SIZE, engine::Text::Anchor::MiddleLeft)
                                .Anchors(0, 0, 0, 0)
                                .Pivot(0, 0)
                                .Pos(36, 24)
                                .Size(200, 60)),
                    UiNode("Gauge_Money")
                        .Stretch()
                        .Children(
                            label("Text_Money", "", WindowStyle::BODY_SIZE, engine::Text::Anchor::MiddleRight)
                                .Anchors(1, 0, 1, 0)
                                .Pivot(1, 0)
                                .Pos(-124, 24)
                                .Size(400, 60),
                            label("Text_MoneyUnit", "万円", WindowStyle::SMALL_SIZE,
                                  engine::Text::Anchor::MiddleRight)
                                .Anchors(1, 0, 1, 0)
                                .Pivot(1, 0)
                                .Pos(-36, 24)
                                .Size(94, 60))));
}

// The header is centred 40 below the middle of a panel 1000 high, so it covers 420 to 660 from the
// top. The text covers 170 to 370, which leaves 50 units between them.
UiNode SaveLoadPanel() {
    UiNode n = Panel("SaveLoad", 1000, Palette::Navy);
    n.Add(Body(170, 200)).Add(SaveLoadHeader());
    AddAnswerButtons(n, 56);
    return n;
}

// A menu of choices instead of a question, so it has no Yes, No or Ok and WirePanel leaves those
// references empty. The first three captions start empty and are reached later through the text
// references that BuildDialog stores; the store button's caption is fixed here.
UiNode ResultRecordPanel() {
    UiNode n = Panel("ResultRecord", 1060, Palette::Green);
    n.Add(Body(180, 200));
    // One shared x keeps the four buttons in a column. The three large ones are 150 apart, at 480,
    // 330 and 180 above the bottom edge.
    const float x = 0;
    n.Children(WindowStyle::Button("Button_Continue", "", eButton::Confirm, 600)
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(x, 480),
               WindowStyle::Button("Button_Retry", "", eButton::Confirm, 600)
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(x, 330),
               WindowStyle::Button("Button_Home", "", eButton::Refuse, 600)
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(x, 180),
               WindowStyle::Button("Button_Store", "ケルブリンのアプリ", eButton::Plain, 520, 96)
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(x, 50));
    return n;
}

// Choosing between the two records is a yes or no question under other names: WirePanel sends
// Button_Override to the Yes handler and Button_OldRecord to the No handler. Only Button_Return
// has a handler of its own. The upper buttons are 360 wide at -200 and 200, so 40 units stay free
// between them.
UiNode ResultPanel() {
    UiNode n = Panel("Result", 900, Palette::Green);
    n.Add(Body(180, 260));
    n.Children(WindowStyle::Button("Button_Override", "", eButton::Confirm, 360)
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(-200, 190),
               WindowStyle::Button("Button_OldRecord", "", eButton::Refuse, 360)
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(200, 190),
               WindowStyle::Button("Button_Return", "", eButton::Plain, 440, 104)
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(0, 50));
    return n;
}

// The text lies one level deeper here than in the other panels, inside MissionBox, and WirePanel
// has a second lookup for that path.
UiNode MissionPanel() {
    UiNode n = Panel("Mission", 1180, Palette::Green);
    // The box stretches to 920 - 90 = 830 units, and its picture is drawn at that same size so
    // that the corners and border are not distorted. Change Size and RoundRect together. Starting
    // 180 down and 760 high, the box leaves 240 of the panel's 1180 for the buttons.
    n.Add(UiNode("MissionBox")
              .Anchors(0, 1, 1, 1)
              .Pivot(0.5f, 1)
              .Pos(0, -180)
              .Size(-90, 760)
              .Image(WindowStyle::RoundRect(PANEL_WIDTH - 90, 760, 24, Palette::Paper, 4, Palette::Navy))
              .NoRaycast()
              .Add(WindowStyle::Body("Text_Info", "", WindowStyle::BODY_SIZE, engine::Text::Anchor::UpperLeft)
                       .Stretch(40, 30, 40, 36)));
    AddAnswerButtons(n, 56);
    // Hung on the upper right corner and added last, so it is drawn over the frame. WirePanel
    // finds its animator by the name "Kelbrin".
    n.Add(WindowStyle::Mascot("Kelbrin").Anchor(1, 1).Pos(-70, 10));
    return n;
}

// Three dialog types share this layout: Normal, Warning and PlayerScore. They differ in name, bar
// colour and mascot; without the mascot the panel's m_KelbrinAnimator stays empty, so code that
// uses it has to allow for that.
UiNode NormalPanel(std::string name, const Color barColor, const bool mascot) {
    UiNode n = Panel(std::move(name), 760, barColor);
    n.Add(Body(170, 380));
    AddAnswerButtons(n, 56);
    if (mascot) n.Add(WindowStyle::Mascot("Kelbrin").Anchor(1, 1).Pos(-70, 10));
    return n;
}

// Connects a built panel in both directions: the panel's component gets references to its widgets,
// and the buttons get listeners that call the dialog. Lookups go by path and yield null for a
// widget this panel lacks, so one function serves all the layouts. Call it once per panel, since a
// second call would add the listeners again and each tap would be handled twice.
void WirePanel(CGIndCommonDialog& dialog, const eTYPE type, Object& panelObject) {
    auto* panel = panelObject.GetComponent<CGIndCommonDialogBase>();
    // Leaving here keeps the panel's slot in m_DialogObjects empty, which the check at the end of
    // BuildDialog reports.
    if (panel == nullptr) return;
    panel->m_Title = engine::Ref<engine::Text>(Find<engine::Text>(panelObject, "TitleBar/Text_Title"));
    engine::Text* info = Find<engine::Text>(panelObject, "Text_Info");
    // Only the mission panel keeps its text inside a box, so the direct path is tried first.
    if (info == nullptr) info = Find<engine::Text>(panelObject, "MissionBox/Text_Info");
    panel->m_Text = engine::Ref<engine::Text>(info);
    panel->m_YesButton = engine::Ref<engine::Button>(Find<engine::Button>(panelObject, "Button_Yes"));
    panel->m_NoButton = engine::Ref<engine::Button>(Find<engine::Button>(panelObject, "Button_No"));
    panel->m_OkButton = engine::Ref<engine::Button>(Find<engine::Button>(panelObject, "Button_Ok"));
    panel->m_SaveLoadHeader = engine::Ref<Object>(panelObject.Find("SaveLoadHeader"));
    panel->m_Animator = engine::Ref<engine::Animator>(panelObject.GetComponent<engine::Animator>());
    panel->m_CanvasGroup = engine::Ref<engine::CanvasGroup>(panelObject.GetComponent<engine::CanvasGroup>());
    panel->m_KelbrinAnimator = engine::Ref<engine::Animator>(Find<engine::Animator>(panelObject, "Kelbrin"));
    // The type is the index of the slot, so the dialog can reach a panel directly from an eTYPE.
    dialog.m_DialogObjects[static_cast<std::size_t>(type)] = engine::Ref<CGIndCommonDialogBase>(panel);

    // The listeners stay on the buttons after this function has returned. They hold a Ref and test
    // it on each tap, so a tap is ignored once the dialog is no longer there.
    const engine::Ref<CGIndCommonDialog> ref(&dialog);
    // The handler is a plain function pointer, so the lambdas passed below cannot capture anything
    // and receive the dialog as their argument. panelObject is captured by reference only for the
    // lookup during this call; the listener itself copies just ref and handler.
    const auto bind = [&panelObject, ref](const char* path, void (*handler)(CGIndCommonDialog&)) {
        if (auto* button = Find<engine::Button>(panelObject, path)) {
            button->OnClick().AddListener([ref, handler] {
                if (CGIndCommonDialog* d = ref.Get()) handler(*d);
            });
        }
    };
    bind("Button_Yes", [](CGIndCommonDialog& d) { d.OnClick_Yes(); });
    bind("Button_No", [](CGIndCommonDialog& d) { d.OnClick_No(); });
    bind("Button_Ok", [](CGIndCommonDialog& d) { d.OnClick_Ok(); });
    bind("Button_Continue", [](CGIndCommonDialog& d) { d.OnClick_Continue(); });
    bind("Button_Retry", [](CGIndCommonDialog& d) { d.OnClick_Retry(); });
    // The handler's name differs from the button's: Button_Home ends in OnClick_Next.
    bind("Button_Home", [](CGIndCommonDialog& d) { d.OnClick_Next(); });
    bind("Button_Store", [](CGIndCommonDialog& d) { d.OnClick_Store(); });
    // This and the next line reuse the Yes and No answers. A change to OnClick_Yes or OnClick_No
    // therefore also affects the choice between records on the Result panel.
    bind("Button_Override", [](CGIndCommonDialog& d) { d.OnClick_Yes(); });
    bind("Button_OldRecord", [](CGIndCommonDialog& d) { d.OnClick_No(); });
    bind("Button_Return", [](CGIndCommonDialog& d) { d.OnClick_Return(); });
}

// Finds a button's caption without needing the name of the child that carries it. The argument
// true includes inactive objects in the search, so a hidden caption is found too. Returns null
// when the path leads nowhere.
engine::Text* Label(Object& root, const char* path) {
    Object* o = root.Find(path);
    return o != nullptr ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void BuildDialog(Object& canvas, CGIndManager& manager) {
    // Children are drawn in the order they are added, so the dimmer comes first and lies behind
    // all the panels.
    Object* dialogObject = UiNode("CommonDialog")
                               .Stretch()
                               .With<CGIndCommonDialog>()
                               .Children(WindowStyle::Dimmer(), NormalPanel("Normal", Palette::Navy, true),
                                         NormalPanel("Warning", Palette::Red, false), BuyPanel(),
                                         SaveLoadPanel(), ResultRecordPanel(), ResultPanel(),
                                         NormalPanel("PlayerScore", Palette::Green, false), MissionPanel())
                               .Build(&canvas);
    auto* dialog = dialogObject->GetComponent<CGIndCommonDialog>();
    using S = CStringParam::eSTRING;
    struct PanelTitle {
        const char* name;
        S title;  // NONE: the table has no fitting title, the layout's own is used
    };
    // Rows must follow the order of eTYPE, because the loop below casts the row number to the
    // type. With two rows swapped, a warning would open another panel. A new type needs a row here
    // as well: the array has TYPE_NUM elements, and a row left out would still compile, with a
    // null name.
    const std::array<PanelTitle, CGIndCommonDialog::TYPE_NUM> panels{{
        {"Normal", S::NONE},
        {"Warning", S::DIALOG_TITLE_WARNING},
        {"Buy", S::MATERIAL_BUY_DIALOG_TITLE},
        {"SaveLoad", S::SLIDE_MENU_TITLE_SAVELOAD},
        {"ResultRecord", S::RESULT_NOW_RECORD},
        {"Result", S::RESULT_BEST_RECORD},
        {"PlayerScore", S::PLAYER_RECORD_TITLE},
        {"Mission", S::SLIDE_MENU_TITLE_MISSION},
    }};
    for (int i = 0; i < CGIndCommonDialog::TYPE_NUM; ++i) {
        const PanelTitle& p = panels[static_cast<std::size_t>(i)];
        if (Object* panelObject = dialogObject->Find(p.name)) {
            WirePanel(*dialog, static_cast<eTYPE>(i), *panelObject);
            if (auto* panel = panelObject->GetComponent<CGIndCommonDialogBase>()) {
                // The title is stored as a number, and for NONE too. Only Normal has no entry in
                // the string table, so it alone also gets the literal title on the next line.
                panel->m_DefaultTitleId = static_cast<std::int32_t>(p.title);
                if (p.title == S::NONE) panel->m_DefaultTitle = "お知らせ";
            }
        }
    }
    // These widgets exist in one panel each, so they are kept on the dialog and not on the shared
    // panel component. The search starts at the dialog's root, which is why the paths begin with
    // the panel's name.
    dialog->m_MaterialPriceText =
        engine::Ref<engine::Text>(Find<engine::Text>(*dialogObject, "Buy/PriceBox/Text_Price"));
    dialog->m_FreeMaterialText =
        engine::Ref<engine::Text>(Find<engine::Text>(*dialogObject, "Buy/FreeMaterial/Text_Free"));
    dialog->m_FreeMaterialObject = engine::Ref<Object>(dialogObject->Find("Buy/FreeMaterial"));
    // The captions of the result buttons are empty in the layout. These references give the dialog
    // access to the texts, while the click handlers were already attached in WirePanel.
    dialog->m_ResultContinueText =
        engine::Ref<engine::Text>(Label(*dialogObject, "ResultRecord/Button_Continue"));
    dialog->m_ResultRetryText = engine::Ref<engine::Text>(Label(*dialogObject, "ResultRecord/Button_Retry"));
    dialog->m_ResultHomeText = engine::Ref<engine::Text>(Label(*dialogObject, "ResultRecord/Button_Home"));
    dialog->m_ResultOverrideText = engine::Ref<engine::Text>(Label(*dialogObject, "Result/Button_Override"));
    dialog->m_ResultOldRecordText =
        engine::Ref<engine::Text>(Label(*dialogObject, "Result/Button_OldRecord"));
    dialog->m_ResultReturnText = engine::Ref<engine::Text>(Label(*dialogObject, "Result/Button_Return"));

    // One check after the wiring catches both ways a slot can stay empty: no child with the name
    // from the table, or a child without the panel component. It only logs the type's number; the
    // scene is still built and the slot stays empty.
    for (int i = 0; i < CGIndCommonDialog::TYPE_NUM; ++i) {
        if (!dialog->m_DialogObjects[static_cast<std::size_t>(i)]) {
            engine::Log::Error("indicator_ruxo: the common dialog lacks panel " + std::to_string(i));
        }
    }
    manager.m_CommonDialog = engine::Ref<CGIndCommonDialog>(dialog);
}

// The loading picture both loading screens share: navy, the mascot and the caption.
UiNode LoadingBackdrop(std::string name) {
    // The node is returned before it is built, so each caller can add its own component and
    // children. The loading screen adds a gauge and a figure below the captions, while the boot
    // cover adds only its component.
    UiNode n(std::move(name));
    n.Stretch()
        .Image(Palette::Navy)
        .Children(
            WindowStyle::Mascot("Kelbrin", true).Anchor(0.5f, 0.5f).Pos(0, 250),
            engine::Ui::Label("Text_Title", "NOW LOADING", 64, Palette::White)
                .Anchor(0.5f, 0.5f)
                .Pos(0, 80)
                .Size(900, 90),
            engine::Ui::Label("Text_Sub", "線路を準備しています…", WindowStyle::SMALL_SIZE, Palette::Cream)
                .Anchor(0.5f, 0.5f)
                .Pos(0, 10)
                .Size(900, 60));
    return n;
}

void BuildLoading(Object& canvas) {
    // Both are filled through Get in the chain below and are read only after Build has returned.
    engine::Image* gauge = nullptr;
    engine::Text* percent = nullptr;
    // The gauge is inset by 10 on every side of its 820 x 64 frame, which gives exactly the 800 x
    // 44 its picture is drawn for. A new frame size or inset needs a new picture size.
    Object* loading =
        LoadingBackdrop("NowLoading")
            .With<CNowLoading>()
            .Children(
                UiNode("GaugeFrame")
                    .Anchor(0.5f, 0.5f)
                    .Pos(0, -90)
                    .Size(820, 64)
                    .Image(WindowStyle::RoundRect(820, 64, 32, Palette::NavyDark, 6, Palette::Cream))
                    .NoRaycast()
                    .Add(UiNode("Gauge")
                             .Stretch(10, 10, 10, 10)
                             .Image(WindowStyle::RoundRect(800, 44, 22, Palette::Orange))
                             .NoRaycast()
                             .Get(gauge)),
                // The figure ends just left of the middle and the sign starts just right of it, so
                // "100" and "%" never meet.
                engine::Ui::Label("Text", "0", 56, Palette::White, engine::Text::Anchor::MiddleRight)
                    .Anchor(0.5f, 0.5f)
                    .Pos(-106, -180)
                    .Size(200, 80)
                    .Get(percent),
                engine::Ui::Label("Text_Percent", "%", 44, Palette::White, engine::Text::Anchor::MiddleLeft)
                    .Anchor(0.5f, 0.5f)
                    .Pos(54, -184)
                    .Size(100, 80))
            .Build(&canvas);
    // A filled image shows only a share of its width, so progress is displayed without resizing
    // the bar: an amount of 0.25 would show 200 of the 800 units. It starts at 0 so that the bar
    // is empty at first.
    if (gauge != nullptr) {
        gauge->SetType(engine::Image::Type::Filled);
        gauge->SetFillMethod(engine::Image::FillMethod::Horizontal);
        gauge->SetFillAmount(0);
    }
    auto* now = loading->GetComponent<CNowLoading>();
    now->m_Gauge = engine::Ref<engine::Image>(gauge);
    now->m_Text = engine::Ref<engine::Text>(percent);
    // Over the game's loading screen, which shows until its first frame hides it.
    LoadingBackdrop("BootCover").With<CBootCover>().Build(&canvas);
}

void Build(engine::Scene&) {
    // The manager comes first because the later steps store their results in it: the slide menu,
    // the dialog, the scalers and the HUD.
    Object* root = Object::Create("IndicatorManager");
    auto* manager = root->AddComponent<CGIndManager>();
    // The position in this list is the meaning: the bright orange star is entry 0 and the greyish
    // one is entry 1.
    manager->m_IconStars = {
        WindowStyle::Star(64, Palette::Orange, Palette::NavyDark),
        WindowStyle::Star(64, Color{0.85f, 0.82f, 0.74f, 1}, Color{0.6f, 0.58f, 0.52f, 1})};

    // The game's own input module: one finger drives the controls, the mouse stands in for it.
    UiNode("EventSystem").With<engine::EventSystem>().With<SingleTouchInputModule>().Build();

    // Each canvas hands out its scaler through Get while it is built; the pointers are collected
    // in the manager's list further down.
    engine::CanvasScaler* serviceScaler = nullptr;
    engine::CanvasScaler* dialogScaler = nullptr;
    engine::CanvasScaler* loadingScaler = nullptr;
    engine::CanvasScaler* fadeScaler = nullptr;
    // The service windows lie under the message dialog, which can warn over them.
    Object* serviceCanvas =
        UiNode("ServiceCanvas").Canvas("UIOverlay", -1).Scaler(1080, 1920, 0.5f).Get(serviceScaler).Build();
    // The second Canvas argument sets the stacking order: services at -1, dialogs at 0, loading at
    // 10 and the fade at 20. So the loading screen hides open dialogs, and the fade can cover the
    // loading screen too. A new canvas has to pick its number with this order in mind.
    Object* dialogCanvas =
        UiNode("DialogCanvas").Canvas("UIOverlay", 0).Scaler(1080, 1920, 0.5f).Get(dialogScaler).Build();
    Object* loadingCanvas =
        UiNode("LoadingCanvas").Canvas("UIOverlay", 10).Scaler(1080, 1920, 0.5f).Get(loadingScaler).Build();
    UiNode("FadeCanvas")
        .Canvas("UIOverlay", 20)
        .Scaler(1080, 1920, 0.5f)
        .Get(fadeScaler)
        .Add(UiNode("Fade")
                 .Stretch()
                 .With<engine::RawImage>([](engine::RawImage& image) {
                     // Alpha 0 makes the full-screen image invisible at the start; otherwise the
                     // topmost canvas would hide everything below it.
                     image.SetColor(Color{0, 0, 0, 0});
                 })
                 .With<CFade>())
        .Build();

    // The order of the calls on dialogCanvas is also the drawing order: result windows lowest,
    // then the slide menu, its information windows and finally the common dialog. Moving a call
    // changes what covers what.
    ResultWindows::Build(*dialogCanvas, *manager);
    // The service windows bring scalers of their own. They are held here until the manager's list
    // has been set, because that assignment replaces the whole list.
    const std::vector<engine::CanvasScaler*> ownScalers = servicewindows::BuildAll(*serviceCanvas);
    // Under the shared dialog, so that the menu's own messages show over it.
    manager->m_SlideMenu =
        engine::Ref<CSlideMenu>(SlideMenuLayout::Build(*dialogCanvas, CSlideMenu::eTYPE::INGAME));
    SlideMenuLayout::BuildInfoWindows(*dialogCanvas);
    BuildDialog(*dialogCanvas, *manager);
    BuildLoading(*loadingCanvas);
    TapEffect::BuildLayer();
    // This assignment discards whatever the list held before. It therefore has to come before the
    // loop that appends the service windows' scalers and before BuildHud, which adds the HUD's
    // scaler to the same list.
    manager->m_CanvasScalers = {
        engine::Ref<engine::CanvasScaler>(serviceScaler), engine::Ref<engine::CanvasScaler>(dialogScaler),
        engine::Ref<engine::CanvasScaler>(loadingScaler), engine::Ref<engine::CanvasScaler>(fadeScaler)};
    for (engine::CanvasScaler* scaler : ownScalers)
        manager->m_CanvasScalers.emplace_back(scaler);
    // Both functions receive only the manager, since the HUD and the navigator's windows create
    // their own canvases instead of using one from above.
    HudLayout::BuildHud(*manager);
    HudLayout::BuildNaviWindows(*manager);
}

// The constructor of this global object runs during static initialisation and hands over the
// scene's name with its build function, so no other code has to mention Build. The string is the
// scene's key and has to match the name used to load it.
const content::SceneRegistration g_Indicator("indicator_ruxo", Build);

}  // namespace

// Layouts of the service windows for trains: the station window with its train list, the
// departure slot window, and the riding view's train choice over the same list.
#include <array>
#include <string>

#include "content/scenes/ServiceWindowKit.h"
#include "engine/ui/ScrollRect.h"
#include "screens/hud/CGIndViewModeTrainSelectDialog.h"
#include "screens/windows/CGIndStaitionTimetableDialog.h"
#include "screens/windows/CGIndSwitchDialog.h"
#include "screens/windows/CGIndTimeTableDialog.h"
#include "screens/windows/CGIndTrainSelectDialogBase.h"

namespace servicewindows {

namespace {

// Nine passenger trains and the special train.
constexpr int LIST_ROWS = 10;
// The distance between row tops. The row is 16 lower, 124, and TrainRow draws its sprites at that
// same height.
constexpr float ROW_H = 140;
// One slot per hour of the day.
constexpr int SLOT_NUM = 24;

// The sprites are made at the first call and then shared by all windows that show trains. Index 0
// is navy with orange and index 1 red with yellow; LineSprites and the arrays of the slot window
// keep the same order, so one index picks matching looks everywhere.
const std::array<std::shared_ptr<engine::Sprite>, 2>& TrainIcons() {
    static const std::array<std::shared_ptr<engine::Sprite>, 2> icons{
        WindowStyle::RoundRect(96, 64, 18, Palette::Navy, 6, Palette::Orange),
        WindowStyle::RoundRect(96, 64, 18, Palette::Red, 6, Color{0.96f, 0.82f, 0.30f, 1})};
    return icons;
}

const std::array<std::shared_ptr<engine::Sprite>, 2>& LineSprites() {
    static const std::array<std::shared_ptr<engine::Sprite>, 2> lines{
        WindowStyle::RoundRect(18, 100, 9, Palette::Orange),
        WindowStyle::RoundRect(18, 100, 9, Palette::Red)};
    return lines;
}

// The mark stands where the train number would be, so a row shows one or the other. It starts at
// 150 like Text_No in TrainRow; the slot window moves it to 220, where its centre, 255, is also
// that of the number there.
UiNode SpMark(std::string name) {
    return UiNode(std::move(name))
        .Anchors(0, 0.5f, 0, 0.5f)
        .Pivot(0, 0.5f)
        .Pos(150, 0)
        .Size(70, 70)
        .Image(WindowStyle::Star(70, Color{0.96f, 0.82f, 0.30f, 1}, Palette::NavyDark))
        .NoRaycast();
}

// One place of the train list: line colour, icon, number or special mark, name, stopped cover.
UiNode TrainRow(const int place) {
    // The button is a child of the placed node rather than the node itself, so the window can get
    // both: the outer one as a plain object in m_TrainButtonBases and the inner one in
    // m_TrainButtonArray. Line and icon are plain white until a sprite is set. The stop cover is
    // last, inactive, and lets presses through.
    UiNode button("Button");
    button.Stretch()
        .Image(
            WindowStyle::RoundRect(820, static_cast<int>(ROW_H) - 16, 24, Palette::Paper, 4, Palette::Navy))
        .ButtonControl()
        .Children(UiNode("Image_Line")
                      .Anchors(0, 0.5f, 0, 0.5f)
                      .Pivot(0, 0.5f)
                      .Pos(16, 0)
                      .Size(18, 92)
                      .NoRaycast()
                      .Image(Color::White()),
                  UiNode("Image_Icon")
                      .Anchors(0, 0.5f, 0, 0.5f)
                      .Pivot(0, 0.5f)
                      .Pos(50, 0)
                      .Size(96, 64)
                      .NoRaycast()
                      .Image(Color::White()),
                  Caption("Text_No", "", WindowStyle::BODY_SIZE, Palette::NavyDark)
                      .Anchors(0, 0.5f, 0, 0.5f)
                      .Pivot(0, 0.5f)
                      .Pos(150, 0)
                      .Size(80, 70),
                  SpMark("Mark_Sp"),
                  Caption("Text_Name", "", WindowStyle::BODY_SIZE, Palette::Ink, A::MiddleLeft)
                      .Stretch(250, 0, 30, 0),
                  UiNode("Bg_Stop")
                      .Stretch()
                      .Image(WindowStyle::RoundRect(820, static_cast<int>(ROW_H) - 16, 24,
                                                    Color{0.3f, 0.33f, 0.4f, 0.7f}))
                      .NoRaycast()
                      .Active(false)
                      .Add(Caption("Text_Stop", "", WindowStyle::BODY_SIZE, Palette::White, A::MiddleRight)
                               .Stretch(0, 0, 40, 0)));
    // Place 0 starts 8 below the top of the content, place 9 at 9 * 140 + 8 = 1268. The number in
    // the name is the one WireTrainList searches by.
    return UiNode("Train_" + std::to_string(place))
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -static_cast<float>(place) * ROW_H - 8)
        .Size(-20, ROW_H - 16)
        .Add(std::move(button));
}

// Label and unit keep to the sides, and the number ends 110 from the right edge so that it clears
// the unit. The label is empty here and reaches the window by its path.
UiNode Figure(std::string name, const float y) {
    return UiNode(std::move(name))
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Pos(0, y)
        .Size(-100, 96)
        .Image(WindowStyle::RoundRect(840, 96, 24, Palette::Paper, 3, Palette::Navy))
        .NoRaycast()
        .Children(Caption("Text_Label", "", WindowStyle::BODY_SIZE, Palette::Ink, A::MiddleLeft)
                      .Stretch(36, 0, 300, 0),
                  Caption("Text_Num", "0", 50, Palette::NavyDark, A::MiddleRight).Stretch(300, 0, 110, 0),
                  Caption("Text_Unit", "人", WindowStyle::SMALL_SIZE, Palette::Ink, A::MiddleRight)
                      .Stretch(0, 0, 40, 0));
}

// The lists are parallel: one pass adds one entry to each, so index a means the same place in all
// of them. Because it appends, it must run once per list component, and a new list belongs inside
// this loop. The content argument is the path of the node that holds the Train_ rows.
void WireTrainList(const Object& root, CGIndTrainSelectDialogBase& list, const std::string& content) {
    for (int a = 0; a < LIST_ROWS; ++a) {
        const std::string row = content + "/Train_" + std::to_string(a);
        list.m_TrainButtonBases.push_back(ObjectAt(root, row));
        list.m_TrainButtonArray.push_back(RefAt<engine::Button>(root, row + "/Button"));
        list.m_TrainNoTexts.push_back(RefAt<engine::Text>(root, row + "/Button/Text_No"));
        list.m_TrainSpNoTexts.push_back(ObjectAt(root, row + "/Button/Mark_Sp"));
        list.m_TrainNameTexts.push_back(RefAt<engine::Text>(root, row + "/Button/Text_Name"));
        list.m_TrainIconImages.push_back(RefAt<engine::Image>(root, row + "/Button/Image_Icon"));
        list.m_LineColorImages.push_back(RefAt<engine::Image>(root, row + "/Button/Image_Line"));
        list.m_StopObjects.push_back(ObjectAt(root, row + "/Button/Bg_Stop"));
    }
    list.m_TrainIconSprites = TrainIcons();
    list.m_LineSprites = LineSprites();
}

// The scrolled train list, every place of it.
UiNode TrainListView() {
    UiNode content("Content");
    // Ten rows need 140 * 10 + 16 = 1416, and the last one ends at 1268 + 124 = 1392. The view
    // gets no place here, since each window leaves it a different height: 950 in the station
    // window and 1230 in the riding view, so both scroll.
    content.Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Size(0, ROW_H * LIST_ROWS + 16);
    for (int a = 0; a < LIST_ROWS; ++a)
        content.Add(TrainRow(a));
    return engine::Ui::ScrollView("ScrollView", std::move(content));
}

// A window T whose panel holds the train list (TrainListView at "Panel/ScrollView"), with the
// list's component beside T, both wired.
template <class T>
Object* BuildListWindow(Object& canvas, std::string name, UiNode panel) {
    UiNode root = Window<T>(std::move(name), std::move(panel));
    // The list component has to be added before Build, which makes the object that is searched
    // right after. T and the list then sit on the same root, and the caller can fetch either from
    // the returned object to fill in the references that belong to T alone.
    root.With<CGIndTrainSelectDialogBase>();
    Object* built = root.Build(&canvas);
    auto& list = *built->GetComponent<CGIndTrainSelectDialogBase>();
    WireShell(*built, *built->GetComponent<T>());
    WireTrainList(*built, list, "Panel/ScrollView/Viewport/Content");
    list.m_ScrollRect = RefAt<engine::ScrollRect>(*built, "Panel/ScrollView");
    return built;
}

void BuildStaitionWindow(Object& canvas) {
    UiNode panel = Panel("Panel", 940, 1640, Palette::Navy);
    // The parts are stacked by hand from the top: the figures end at 266 and 376, the caption runs
    // from 400 to 470 and the list starts at 490. A change to one height means moving those below
    // it.
    panel.Children(Figure("PrevPassenger", -170), Figure("WaitPassenger", -280),
                   Caption("Text_Select", "", WindowStyle::BODY_SIZE, Palette::NavyDark)
                       .Anchors(0, 1, 1, 1)
                       .Pivot(0.5f, 1)
                       .Pos(0, -400)
                       .Size(-100, 70),
                   TrainListView().Anchors(0, 0, 1, 1).Stretch(40, 200, 40, 490),
                   FooterButton("Button_Return", "閉じる", eButton::Refuse, 0));
    Object* built =
        BuildListWindow<CGIndStaitionTimetableDialog>(canvas, "StaitionTimetableDialog", std::move(panel));
    auto& w = *built->GetComponent<CGIndStaitionTimetableDialog>();
    // The window reaches its rows through this reference; the row lists themselves live in the
    // list component.
    w.m_TrainSelectBase =
        engine::Ref<CGIndTrainSelectDialogBase>(built->GetComponent<CGIndTrainSelectDialogBase>());
    w.m_DialogObject = ObjectAt(*built, "Panel");
    // The title bar carries the station's name, so the window gets it as a reference instead of a
    // fixed text.
    w.m_StaitionNameText = RefAt<engine::Text>(*built, "Panel/TitleBar/Text_Title");
    w.m_PrevDayPassengerNumText = RefAt<engine::Text>(*built, "Panel/PrevPassenger/Text_Num");
    w.m_WaitPassengerNumText = RefAt<engine::Text>(*built, "Panel/WaitPassenger/Text_Num");
    w.m_PrevPassengerText = RefAt<engine::Text>(*built, "Panel/PrevPassenger/Text_Label");
    w.m_WaitPassengerText = RefAt<engine::Text>(*built, "Panel/WaitPassenger/Text_Label");
    w.m_TimetableSelectText = RefAt<engine::Text>(*built, "Panel/Text_Select");
    Bind(*built, "Panel/Button_Return", w, [](CGIndStaitionTimetableDialog& d) { d.OnClick_Return(); });
}

UiNode Slot(const int hour) {
    constexpr float W = 190;
    constexpr float H = 96;
    const float x = (static_cast<float>(hour % 4) - 1.5f) * (W + 14);
    const float y = -static_cast<float>(hour / 4) * (H + 14);
    const std::string label = std::to_string(hour) + "時";
    // A slot has two looks in one place. "Off" holds the button and starts active; "On" is only a
    // picture with the same label, starts inactive and takes no raycasts. The window gets the
    // button of the first and the object of the second.
    return UiNode("Slot_" + std::to_string(hour))
        .Anchors(0.5f, 1, 0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(x, y)
        .Size(W, H)
        .Children(
            UiNode("Off").Stretch().Add(WindowStyle::Button("Button", label, eButton::Plain, W, H).Stretch()),
            UiNode("On")
                .Stretch()
                .Image(WindowStyle::RoundRect(static_cast<int>(W), static_cast<int>(H), 40, Palette::Orange,
                                              5, Palette::OrangeDark))
                .NoRaycast()
                .Active(false)
                .Add(Caption("Text", label, WindowStyle::BUTTON_SIZE, Palette::White).Stretch()));
}

void BuildSlotWindow(Object& canvas) {
    UiNode slots("Slots");
    // The box holds the whole grid: the last line starts at 550 and ends at 646 of 700, and four
    // slots with their gaps take 802 of 840.
    slots.Anchors(0.5f, 1, 0.5f, 1).Pivot(0.5f, 1).Pos(0, -400).Size(840, 700);
    for (int h = 0; h < SLOT_NUM; ++h)
        slots.Add(Slot(h));
    UiNode train("Train");
    // The band and its two edge lines start white because their sprites depend on the train and
    // are set later. The icon is shown at 144 by 96, one and a half times the size it is drawn at,
    // which keeps its proportions.
    train.Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -170)
        .Size(-100, 190)
        .Image(Color::White())
        .Children(
            UiNode("Line0").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Size(0, 14).Image(Color::White()).NoRaycast(),
            UiNode("Line1").Anchors(0, 0, 1, 0).Pivot(0.5f, 0).Size(0, 14).Image(Color::White()).NoRaycast(),
            UiNode("Image_Icon")
                .Anchors(0, 0.5f, 0, 0.5f)
                .Pivot(0, 0.5f)
                .Pos(40, 0)
                .Size(144, 96)
                .Image(Color::White())
                .NoRaycast(),
            Caption("Text_No", "", 56, Palette::White)
                .Anchors(0, 0.5f, 0, 0.5f)
                .Pivot(0, 0.5f)
                .Pos(200, 0)
                .Size(110, 90),
            SpMark("Mark_Sp").Pos(220, 0),
            Caption("Text_Name", "", WindowStyle::TITLE_SIZE, Palette::White, A::MiddleLeft)
                .Stretch(330, 0, 30, 0));
    UiNode panel = Panel("Panel", 940, 1440, Palette::Navy);
    panel.Children(std::move(train), std::move(slots),
                   WindowStyle::Button("Button_Off", "停車時間なし", eButton::Plain, 520, 110)
                       .Anchor(0.5f, 0)
                       .Pivot(0.5f, 0)
                       .Pos(0, 190),
                   FooterButton("Button_Ok", "OK", eButton::Confirm, 190),
                   FooterButton("Button_Return", "戻る", eButton::Refuse, -190));
    Object* root = Window<CGIndTimeTableDialog>("TimeTableDialog", std::move(panel)).Build(&canvas);
    auto& w = *root->GetComponent<CGIndTimeTableDialog>();
    WireShell(*root, w);
    if (auto* title = RefAt<engine::Text>(*root, "Panel/TitleBar/Text_Title").Get())
        title->SetText("停車時間");
    // Both lists are filled in step, so their index is the hour, 0 to 23.
    for (int h = 0; h < SLOT_NUM; ++h) {
        const std::string slot = "Panel/Slots/Slot_" + std::to_string(h);
        w.m_TimeOffButtonArray.push_back(RefAt<engine::Button>(*root, slot + "/Off/Button"));
        w.m_TimeOnObjectArray.push_back(ObjectAt(*root, slot + "/On"));
    }
    w.m_TrainNumText = RefAt<engine::Text>(*root, "Panel/Train/Text_No");
    w.m_TrainNameText = RefAt<engine::Text>(*root, "Panel/Train/Text_Name");
    w.m_SpNoText = ObjectAt(*root, "Panel/Train/Mark_Sp");
    w.m_TrainIconImage = RefAt<engine::Image>(*root, "Panel/Train/Image_Icon");
    w.m_BgTrainImage = RefAt<engine::Image>(*root, "Panel/Train");
    w.m_Line0TrainImage = RefAt<engine::Image>(*root, "Panel/Train/Line0");
    w.m_Line1TrainImage = RefAt<engine::Image>(*root, "Panel/Train/Line1");
    w.m_TrainIconSprites = TrainIcons();
    // These pairs follow the order of TrainIcons: index 0 goes with the navy icon, index 1 with
    // the red one. The sprites are drawn at the band's real size, 940 - 100 = 840 by 190, so the
    // rounded corners are not stretched.
    w.m_BgTrainArray = {WindowStyle::RoundRect(840, 190, 24, Palette::NavyDark),
                        WindowStyle::RoundRect(840, 190, 24, Color{0.55f, 0.14f, 0.12f, 1})};
    w.m_Line0TrainArray = {WindowStyle::RoundRect(840, 14, 0, Palette::Orange),
                           WindowStyle::RoundRect(840, 14, 0, Color{0.96f, 0.82f, 0.30f, 1})};
    // The lower line uses the same looks as the upper, so this copy has to come after
    // m_Line0TrainArray is filled.
    w.m_Line1TrainArray = w.m_Line0TrainArray;
    using D = CGIndTimeTableDialog;
    Bind(*root, "Panel/Button_Off", w, [](D& d) { d.OnClick_OffButton(); });
    Bind(*root, "Panel/Button_Ok", w, [](D& d) { d.OnClick_Ok(); });
    Bind(*root, "Panel/Button_Return", w, [](D& d) { d.OnClick_Return(); });
}

}  // namespace

// Both windows hang on the same canvas, and neither builder needs anything from the other; they
// share just the sprites of TrainIcons.
void BuildTimetableDialogs(Object& canvas) {
    BuildStaitionWindow(canvas);
    BuildSlotWindow(canvas);
}

void BuildViewTrainSelect(Object& canvas) {
    UiNode panel = Panel("Panel", 940, 1700, Palette::Navy);
    // The same list as in the station window, but with one line of text above it: the text ends at
    // 160 + 90 = 250, so the list can start at 270. BuildListWindow does the list's wiring, and
    // what follows fills in this window's own references.
    panel.Children(WindowStyle::Body("Text_Info", "", WindowStyle::BODY_SIZE)
                       .Anchors(0, 1, 1, 1)
                       .Pivot(0.5f, 1)
                       .Pos(0, -160)
                       .Size(-100, 90),
                   TrainListView().Anchors(0, 0, 1, 1).Stretch(40, 200, 40, 270),
                   FooterButton("Button_Return", "もどる", eButton::Refuse, 0));
    Object* built = BuildListWindow<CGIndViewModeTrainSelectDialog>(canvas, "ViewModeTrainSelectDialog",
                                                                    std::move(panel));
    auto& w = *built->GetComponent<CGIndViewModeTrainSelectDialog>();
    w.m_TrainSelectDialogBase =
        engine::Ref<CGIndTrainSelectDialogBase>(built->GetComponent<CGIndTrainSelectDialogBase>());
    w.m_TitleText = RefAt<engine::Text>(*built, "Panel/TitleBar/Text_Title");
    w.m_InfoText = RefAt<engine::Text>(*built, "Panel/Text_Info");
    Bind(*built, "Panel/Button_Return", w, [](CGIndViewModeTrainSelectDialog& d) { d.OnClick_Return(); });
}

}  // namespace servicewindows

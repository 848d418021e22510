// Layout of the switch window: the first page with the special, cargo and passenger trains'
// branches, and the page of one branch per passenger train.
#include <string>

#include "content/scenes/ServiceWindowKit.h"
#include "engine/ui/ScrollRect.h"
#include "screens/windows/CGIndSwitchDialog.h"

namespace servicewindows {

namespace {

// Used both to build the rows and to wire them, so the two loops agree. The highest train id wired
// is PASSENGER_ID_TOP + 8, and it has to stay below CGIndSwitchDialog::TRAIN_NUM, which sizes the
// arrays it indexes.
constexpr int PASSENGER_ROWS = 9;
// The distance from one row's top to the next. The row itself is drawn 14 lower, 116, which makes
// the gap.
constexpr float ROW_H = 130;

// A branch's look: a pill showing the branch, whose "Button_Off" flips it to the other one.
UiNode Branch(std::string name, const bool curve) {
    // A straight and a curve look are put into the same row at the same place, 24 from its right
    // edge, and both start active. The window gets the two as separate objects, so it can show one
    // and hide the other.
    UiNode look(std::move(name));
    look.Anchors(1, 0.5f, 1, 0.5f).Pivot(1, 0.5f).Pos(-24, 0).Size(260, 100);
    look.Add(WindowStyle::Button("Button_Off", curve ? "分岐" : "直進",
                                 curve ? eButton::Confirm : eButton::Plain, 260, 100)
                 .Stretch());
    return look;
}

// The passenger row's mode switch: shown in one mode, its button goes to the other.
UiNode ModeBar(std::string name, std::string button, std::string label) {
    // The bar is named after the mode it is shown in, its button after the mode it leads to:
    // Mode_Collect holds Button_ChangeIndiv. Both bars take the same place in the passenger row.
    return UiNode(std::move(name))
        .Anchors(0, 0, 1, 0)
        .Pivot(0.5f, 0)
        .Pos(0, 24)
        .Size(0, 110)
        .Add(WindowStyle::Button(std::move(button), std::move(label), eButton::Plain, 440, 100)
                 .Anchor(0, 0.5f)
                 .Pivot(0, 0.5f)
                 .Pos(30, 0));
}

// A row of the first page: a caption on the left and the branch looks on the right.
UiNode Row(std::string name, const float y, std::string caption) {
    // The caption leaves room for the branch look. In a row 940 - 80 = 860 wide it is 860 - 356 =
    // 504 wide and, moved left by 142, runs from 36 to 540, while the look starts at 860 - 24 -
    // 260 = 576.
    return UiNode(std::move(name))
        .Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Pos(0, y)
        .Size(-80, 130)
        .Image(WindowStyle::RoundRect(860, 130, 24, Palette::Paper, 3, Palette::Navy))
        .Add(Caption("Text_Sab", std::move(caption), WindowStyle::BODY_SIZE, Palette::NavyDark, A::MiddleLeft)
                 .Anchors(0, 1, 1, 1)
                 .Pivot(0.5f, 1)
                 .Pos(-142, 0)
                 .Size(-356, 130));
}

UiNode CollectPage() {
    UiNode sp = Row("Row_Sp", -110, "");
    sp.Children(Branch("Straight", false), Branch("Curve", true));
    UiNode cargo = Row("Row_Cargo", -260, "");
    cargo.Children(Branch("Straight", false), Branch("Curve", true));
    UiNode passenger = Row("Row_Passenger", -410, "");
    // This row is 330 high instead of 130, so size and sprite are set again over what Row chose.
    // The branch looks are anchored anew to the top right, since Branch's own middle anchor would
    // put them at half of the greater height. The grey "Off" pill has the same place and size, so
    // it can stand in for them while branches are set per train.
    passenger.Size(-80, 330)
        .Image(WindowStyle::RoundRect(860, 330, 24, Palette::Paper, 3, Palette::Navy))
        .Children(Caption("Text_Num", "", WindowStyle::SMALL_SIZE, Palette::Ink, A::MiddleLeft)
                      .Anchors(0, 1, 1, 1)
                      .Pivot(0.5f, 1)
                      .Pos(0, -120)
                      .Size(-72, 50),
                  Branch("Straight", false).Anchors(1, 1, 1, 1).Pivot(1, 1).Pos(-24, -16),
                  Branch("Curve", true).Anchors(1, 1, 1, 1).Pivot(1, 1).Pos(-24, -16),
                  UiNode("Off")
                      .Anchors(1, 1, 1, 1)
                      .Pivot(1, 1)
                      .Pos(-24, -16)
                      .Size(260, 100)
                      .Image(WindowStyle::RoundRect(260, 100, 46, Palette::Grey))
                      .NoRaycast()
                      .Add(Caption("Text", "列車ごと", WindowStyle::BODY_SIZE, Palette::White).Stretch()),
                  ModeBar("Mode_Collect", "Button_ChangeIndiv", "列車ごとにする"),
                  ModeBar("Mode_Indiv", "Button_ChangeCollect", "まとめてにする"),
                  WindowStyle::Button("Button_Individual", "列車を選ぶ", eButton::Confirm, 330, 100)
                      .Anchors(1, 0, 1, 0)
                      .Pivot(1, 0)
                      .Pos(-24, 29));
    UiNode page("Page_Collect");
    page.Stretch().Children(
        WindowStyle::Body("Text_Info", "").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Pos(0, -150).Size(-100, 90),
        UiNode("Rows")
            .Anchors(0, 1, 1, 1)
            .Pivot(0.5f, 1)
            .Pos(0, -140)
            .Size(0, 900)
            .Children(std::move(sp), std::move(cargo), std::move(passenger)),
        FooterButton("Button_Ok", "OK", eButton::Confirm, 190),
        FooterButton("Button_Return", "戻る", eButton::Refuse, -190));
    return page;
}

UiNode IndividualPage() {
    UiNode content("Content");
    // Nine rows need 130 * 9 + 16 = 1186. The last row starts at 8 * 130 + 8 = 1048 and ends at
    // 1164, inside the content. The view is 1300 - 200 - 250 = 850 high, so the list scrolls by
    // 336.
    content.Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Size(0, ROW_H * PASSENGER_ROWS + 16);
    for (int i = 0; i < PASSENGER_ROWS; ++i) {
        content.Add(
            UiNode("Row_" + std::to_string(i))
                .Anchors(0, 1, 1, 1)
                .Pivot(0.5f, 1)
                .Pos(0, -static_cast<float>(i) * ROW_H - 8)
                .Size(-20, ROW_H - 14)
                .Image(WindowStyle::RoundRect(800, static_cast<int>(ROW_H) - 14, 24, Palette::Paper, 3,
                                              Palette::Navy))
                .Children(NumberBadge("Text", std::to_string(i + 1)),
                          Caption("Text_Name", "", WindowStyle::BODY_SIZE, Palette::NavyDark, A::MiddleLeft)
                              .Stretch(120, 0, 300, 0),
                          Branch("Straight", false), Branch("Curve", true)));
    }
    UiNode page("Page_Individual");
    page.Stretch().Children(
        WindowStyle::Body("Text_Info", "").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Pos(0, -150).Size(-100, 80),
        engine::Ui::ScrollView("ScrollView", std::move(content))
            .Anchors(0, 0, 1, 1)
            .Stretch(40, 200, 40, 250),
        FooterButton("Button_IndivOk", "OK", eButton::Confirm, 190),
        FooterButton("Button_IndivReturn", "戻る", eButton::Refuse, -190));
    return page;
}

}  // namespace

void BuildSwitchDialog(Object& canvas) {
    UiNode panel = Panel("Panel", 940, 1300, Palette::Navy);
    panel.Children(CollectPage(), IndividualPage());
    Object* root = Window<CGIndSwitchDialog>("SwitchDialog", std::move(panel)).Build(&canvas);
    auto& w = *root->GetComponent<CGIndSwitchDialog>();
    WireShell(*root, w);
    using T = engine::Text;
    const std::string c = "Panel/Page_Collect/";
    const std::string rows = c + "Rows/";
    w.m_TitleText = RefAt<T>(*root, "Panel/TitleBar/Text_Title");
    w.m_InfoText = RefAt<T>(*root, c + "Text_Info");
    // Index 0 is the collective page and index 1 the individual one. Both are built active over
    // the same area, so the window must hide one.
    w.m_DialogObjects = {ObjectAt(*root, "Panel/Page_Collect"), ObjectAt(*root, "Panel/Page_Individual")};
    // Sized before the indexed writes below, because operator[] does not grow a vector. An id that
    // no row is wired to keeps an empty reference.
    w.m_IndivStraightArray.assign(CGIndSwitchDialog::TRAIN_NUM, {});
    w.m_IndivCurveArray.assign(CGIndSwitchDialog::TRAIN_NUM, {});
    // In these two arrays the index is the train id: 0 for the special train, 1 for the cargo
    // train, and the passenger trains from PASSENGER_ID_TOP on.
    w.m_IndivStraightArray[0] = ObjectAt(*root, rows + "Row_Sp/Straight");
    w.m_IndivCurveArray[0] = ObjectAt(*root, rows + "Row_Sp/Curve");
    w.m_IndivStraightArray[1] = ObjectAt(*root, rows + "Row_Cargo/Straight");
    w.m_IndivCurveArray[1] = ObjectAt(*root, rows + "Row_Cargo/Curve");
    const std::string list = "Panel/Page_Individual/ScrollView/Viewport/Content/Row_";
    for (int i = 0; i < PASSENGER_ROWS; ++i) {
        const std::string row = list + std::to_string(i);
        // Two index schemes meet here. The row objects and names are appended and so are found by
        // row, from 0, while the branch looks are stored by train id, which is the row plus
        // PASSENGER_ID_TOP. Code that goes from one to the other has to add or subtract that
        // offset.
        const auto id = static_cast<std::size_t>(i + CGIndSwitchDialog::PASSENGER_ID_TOP);
        w.m_SwitchGameObjectArray.push_back(ObjectAt(*root, row));
        w.m_IndivPassengerTrainTextArray.push_back(RefAt<T>(*root, row + "/Text_Name"));
        w.m_IndivStraightArray[id] = ObjectAt(*root, row + "/Straight");
        w.m_IndivCurveArray[id] = ObjectAt(*root, row + "/Curve");
    }
    // This single pair stands for the passenger trains together, so it is kept apart from the
    // arrays by train id.
    w.m_CollectStraight = ObjectAt(*root, rows + "Row_Passenger/Straight");
    w.m_CollectCurve = ObjectAt(*root, rows + "Row_Passenger/Curve");
    w.m_PassengerNumText = RefAt<T>(*root, rows + "Row_Passenger/Text_Num");
    w.m_ScrollRect = RefAt<engine::ScrollRect>(*root, "Panel/Page_Individual/ScrollView");
    // The order matches m_DialogObjects: the collective one first, then the individual one.
    w.m_IndivButtonArray = {ObjectAt(*root, rows + "Row_Passenger/Mode_Collect"),
                            ObjectAt(*root, rows + "Row_Passenger/Mode_Indiv")};
    w.m_IndivButtonOff = ObjectAt(*root, rows + "Row_Passenger/Off");
    w.m_CollectPassengerSabText = RefAt<T>(*root, rows + "Row_Passenger/Text_Sab");
    w.m_CollectCargoSabText = RefAt<T>(*root, rows + "Row_Cargo/Text_Sab");
    w.m_CollectSpSabText = RefAt<T>(*root, rows + "Row_Sp/Text_Sab");
    w.m_InvidInfoText = RefAt<T>(*root, "Panel/Page_Individual/Text_Info");
    w.m_ButtonPointSp = ObjectAt(*root, rows + "Row_Sp");
    using D = CGIndSwitchDialog;
    Bind(*root, rows + "Row_Passenger/Mode_Collect/Button_ChangeIndiv", w,
         [](D& d) { d.OnClick_ChangeIndivButton(); });
    Bind(*root, rows + "Row_Passenger/Mode_Indiv/Button_ChangeCollect", w,
         [](D& d) { d.OnClick_ChangeCollectButton(); });
    Bind(*root, rows + "Row_Passenger/Button_Individual", w, [](D& d) { d.OnClick_Individual(); });
    Bind(*root, c + "Button_Ok", w, [](D& d) { d.OnClick_CollectOkButton(); });
    Bind(*root, c + "Button_Return", w, [](D& d) { d.OnClick_CollectReturnButton(); });
    Bind(*root, "Panel/Page_Individual/Button_IndivOk", w, [](D& d) { d.OnClick_IndivOk(); });
    Bind(*root, "Panel/Page_Individual/Button_IndivReturn", w, [](D& d) { d.OnClick_IndivReturnButton(); });
}

}  // namespace servicewindows

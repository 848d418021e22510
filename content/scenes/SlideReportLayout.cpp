/*
 * Lays out the report page with its two tabs, a short report and a detailed list of the day's
 * spending, and connects the result to CSlideMenu_Report. The work has two phases: Fill adds nodes
 * to a page that is still a description, and Wire runs on the finished object tree. The phases
 * share no pointers, only object names, so a name changed in one has to change in the other. The
 * row name tables serve both phases, and their order fixes the position on screen as well as the
 * place in the component's lists.
 */
#include "content/scenes/SlideReportLayout.h"

#include <string>

#include "content/scenes/LayoutRefs.h"
#include "content/scenes/MenuPages.h"
#include "content/scenes/WindowStyle.h"
#include "engine/ui/Text.h"
#include "screens/slidemenu/CSlideMenu_Report.h"

namespace SlideReportLayout {
namespace {

using engine::Color;
using engine::Object;
using engine::Text;
using engine::UiNode;
using LayoutRefs::Bind;
using LayoutRefs::RefAt;
namespace Palette = WindowStyle::Palette;
using Anchor = engine::Text::Anchor;

// The tabs end at -125 - 100 = -225, which leaves 25 above the first row at TOP.
constexpr float TAB_Y = -125;
constexpr float TAB_W = 440;
constexpr float TAB_H = 100;
constexpr float TOP = -250;  // first row, below the tabs
// A row divides into label, figure and unit: 940 - 380 - 110 leaves 450 for the figure.
constexpr float ROW_W = 940;
constexpr float UNIT_W = 110;
constexpr float LABEL_W = 380;

UiNode Label(std::string name, std::string text, const int size, const Color color, const Anchor a) {
    return engine::Ui::Label(std::move(name), std::move(text), size, color, a);
}

// A row of the page, hung from the page's top edge at y.
UiNode RowBox(std::string name, const float y, const float h) {
    UiNode n(std::move(name));
    n.Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, y).Size(ROW_W, h);
    return n;
}

// Built empty; Wire hands the text to the component. The indent moves only the label, so the
// figures of indented and plain rows stay in one column.
UiNode RowLabel(const int size, const float indent) {
    return Label("Text_Label", "", size, Palette::Ink, Anchor::MiddleLeft)
        .Anchors(0, 0, 0, 1)
        .Pivot(0, 0.5f)
        .Pos(indent, 0)
        .Size(LABEL_W, 0);
}

// Pinned to the row's right edge. UNIT_W is also the right inset of the figures, so a figure ends
// where its unit begins.
UiNode Unit(const std::string& unit, const int size) {
    return Label("Text_Unit", unit, size, Palette::GreyDark, Anchor::MiddleLeft)
        .Anchors(1, 0, 1, 1)
        .Pivot(1, 0.5f)
        .Size(UNIT_W, 0);
}

// A figure template: the row itself holds "Text_Money", so hiding the template hides the row.
UiNode FigureRow(std::string name, const float y, const float h, const int size, const float indent,
                 const std::string& unit, const bool bRule) {
    UiNode n = RowBox(std::move(name), y, h);
    if (bRule) n.Add(UiNode("Rule").Anchors(0, 0, 1, 0).Pivot(0.5f, 0).Size(0, 3).Image(Palette::Paper));
    n.Children(RowLabel(size, indent),
               MenuPages::FigureText(size, Palette::Ink).Stretch(LABEL_W, 0, UNIT_W, 0), Unit(unit, size));
    return n;
}

// A plain count, right-aligned before its unit.
UiNode CountRow(std::string name, const float y, const float h, const std::string& unit) {
    // "Text_Num" is a single text, unlike the "Text_Money" template of FigureRow with its nested
    // groups, so Wire looks up the two kinds of row by different paths.
    UiNode n = RowBox(std::move(name), y, h);
    n.Children(RowLabel(WindowStyle::BODY_SIZE, 0),
               Label("Text_Num", "0", WindowStyle::BODY_SIZE, Palette::Ink, Anchor::MiddleRight)
                   .Stretch(LABEL_W, 0, UNIT_W, 0),
               Unit(unit, WindowStyle::BODY_SIZE));
    return n;
}

UiNode TabButton(std::string name, const char* label, const float x) {
    return UiNode(std::move(name))
        .Anchor(0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(x, TAB_Y)
        .Size(TAB_W, TAB_H)
        .Image(WindowStyle::RoundRect(static_cast<int>(TAB_W), static_cast<int>(TAB_H), 50, Palette::Paper, 6,
                                      Palette::Navy))
        .ButtonControl()
        .Add(Label("Text", label, WindowStyle::BUTTON_SIZE, Palette::Navy, Anchor::MiddleCenter).Stretch());
}

// The chosen tab's mark lives in that tab's content, so showing the content marks its tab.
UiNode TabMark(const char* label, const float x) {
    // Same place and size as TabButton, so the mark covers the button exactly. NoRaycast keeps it
    // from taking the clicks meant for the button.
    return UiNode("Mark")
        .Anchor(0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(x, TAB_Y)
        .Size(TAB_W, TAB_H)
        .NoRaycast()
        .Image(WindowStyle::RoundRect(static_cast<int>(TAB_W), static_cast<int>(TAB_H), 50, Palette::Orange,
                                      6, Palette::NavyDark))
        .Add(Label("Text", label, WindowStyle::BUTTON_SIZE, Palette::White, Anchor::MiddleCenter).Stretch());
}

constexpr const char* kReportTab = "経営レポート";
constexpr const char* kSpendingTab = "収支レポート";
// Needs as many names as REPORT_ROW_NUM: ReportContent indexes the table up to that count, while
// Wire walks the table itself.
constexpr const char* kReportRows[] = {"Row_Money", "Row_Income", "Row_Revenue", "Row_Payment"};
// The positions carry meaning: SpendingContent picks indents, gaps and rules by index, and the
// label table in Wire follows the same order. The count has to match SPENDING_ROW_NUM, and the
// spellings are lookup keys.
constexpr const char* kSpendingRows[] = {"Row_Money",       "Row_Income",   "Row_Revenue",  "Row_Fare",
                                         "Row_Other",       "Row_Landmark", "Row_Payment",  "Row_Rail",
                                         "Row_Staition",    "Row_Material", "Row_Move",     "Row_Purchase",
                                         "Row_TrainChange", "Row_Tax",      "Row_TrainStop"};

UiNode ReportContent() {
    constexpr float h = 72;
    UiNode n("Report");
    n.Stretch().Add(TabMark(kReportTab, -TAB_W * 0.5f - 10));
    for (int i = 0; i < CSlideMenu_Report::REPORT_ROW_NUM; ++i)
        n.Add(FigureRow(kReportRows[i], TOP - h * static_cast<float>(i), h, WindowStyle::BODY_SIZE, 0, "万円",
                        i == 1));
    // The four rows end at -250 - 288 = -538, and a gap of 14 puts the heading at -552.
    const float y = TOP - h * 4.0f - 14.0f;
    n.Add(RowBox("Heading", y, h)
              .Children(UiNode("Band").Stretch().Image(Palette::Navy),
                        Label("Text_Label", "", WindowStyle::BODY_SIZE, Palette::White, Anchor::MiddleLeft)
                            .Stretch(24, 0, 0, 0)));
    // The first row sits 1.2 heights below the heading, a gap of about 14, and the rest follow one
    // height apart. Passengers and purchases use figure rows because their numbers are shown in
    // groups.
    n.Children(CountRow("Row_Rail", y - h * 1.2f, h, "本"), CountRow("Row_Point", y - h * 2.2f, h, "基"),
               CountRow("Row_Staition", y - h * 3.2f, h, "駅"),
               FigureRow("Row_Passenger", y - h * 4.2f, h, WindowStyle::BODY_SIZE, 0, "人", false),
               CountRow("Row_Material", y - h * 5.2f, h, "回"),
               FigureRow("Row_Purchase", y - h * 6.2f, h, WindowStyle::BODY_SIZE, 0, "件", false));
    return n;
}

UiNode SpendingContent() {
    constexpr float h = 56;
    UiNode n("Spending");
    n.Stretch().Add(TabMark(kSpendingTab, TAB_W * 0.5f + 10));
    // The day's revenue and payment lead their groups; the items under them are indented.
    const auto indent = [](const int i) { return (i >= 3 && i <= 5) || i >= 7 ? 40.0f : 0.0f; };
    // The gap is the total shift of a row, not a step added at each row. Row 2 lands at -250 - 112
    // - 12 = -374 and row 6 at -250 - 336 - 24 = -610, so each group opens with 12 of extra space.
    const auto gap = [](const int i) { return i >= 6 ? 24.0f : i >= 2 ? 12.0f : 0.0f; };
    for (int i = 0; i < CSlideMenu_Report::SPENDING_ROW_NUM; ++i)
        n.Add(FigureRow(kSpendingRows[i], TOP - h * static_cast<float>(i) - gap(i), h,
                        WindowStyle::SMALL_SIZE, indent(i), "万円", i == 2 || i == 6));
    return n;
}

// Three number groups need two labels between them, 万 (10^4) and 億 (10^8). Both arrays are
// appended to, and the labels are then set through font[0] and font[1], so font has to be empty on
// entry.
void WireCountGroups(Object& row, CSlideMenu_Report::TextArray& array, CSlideMenu_Report::TextArray& font) {
    for (const char* path : {"Text_Money/Money/Text_Title_money", "Text_Money/Money/Text_Title_money_02",
                             "Text_Money/Money/Text_Title_money_03"})
        array.push_back(RefAt<Text>(row, path));
    font.push_back(RefAt<Text>(row, "Text_Money/Text_01"));
    font.push_back(RefAt<Text>(row, "Text_Money/Text_02"));
    // Counts are plain units: the group labels never change.
    if (Text* t = font[0].Get()) t->SetText("万");
    if (Text* t = font[1].Get()) t->SetText("億");
}

}  // namespace

// The contents come after the buttons, so the mark of a shown content lies over its tab button.
void Fill(UiNode& page) {
    page.Children(TabButton("Button_Report", kReportTab, -TAB_W * 0.5f - 10),
                  TabButton("Button_Spending", kSpendingTab, TAB_W * 0.5f + 10), ReportContent(),
                  SpendingContent());
}

void Wire(Object& page) {
    auto* p = page.GetComponent<CSlideMenu_Report>();
    Object* report = page.Find("Report");
    Object* spending = page.Find("Spending");
    // Without the component or either content nothing is wired at all. The rows below are
    // dereferenced unchecked, which relies on Fill having built them.
    if (p == nullptr || report == nullptr || spending == nullptr) return;
    p->m_TitleText = RefAt<Text>(page, "Text_Title");
    if (Text* t = p->m_TitleText.Get()) t->SetText("レポート");
    p->m_ReportObject = engine::Ref<Object>(report);
    p->m_SpendingObject = engine::Ref<Object>(spending);
    // Each tab has two texts, the button's first and then the mark's, so a new caption has to go
    // to both.
    p->m_TabReprotTexts = {RefAt<Text>(page, "Button_Report/Text"), RefAt<Text>(*report, "Mark/Text")};
    p->m_TabSpendingTexts = {RefAt<Text>(page, "Button_Spending/Text"), RefAt<Text>(*spending, "Mark/Text")};
    // Each entry is made from the whole row object and appended in table order, so Wire is meant
    // to run once per page.
    for (const char* row : kReportRows)
        p->m_Report_Moneys.emplace_back(report->Find(row));
    for (const char* row : kSpendingRows)
        p->m_Spending_Moneys.emplace_back(spending->Find(row));
    p->m_RailNumText = RefAt<Text>(*report, "Row_Rail/Text_Num");
    p->m_PointNumText = RefAt<Text>(*report, "Row_Point/Text_Num");
    p->m_StationNumText = RefAt<Text>(*report, "Row_Staition/Text_Num");
    p->m_MaterialBuyNumText = RefAt<Text>(*report, "Row_Material/Text_Num");
    WireCountGroups(*report->Find("Row_Passenger"), p->m_PassengerNumText, p->m_PassengerNumTextFont);
    WireCountGroups(*report->Find("Row_Purchase"), p->m_ObjPurchaseNumText, p->m_ObjPurchaseNumTextFont);

    // Works for the heading as well as the rows, because each of them names its caption
    // "Text_Label".
    const auto label = [](Object& root, const std::string& row) {
        return RefAt<Text>(root, row + "/Text_Label");
    };
    p->m_Reprot_MoenyText = label(*report, "Row_Money");
    p->m_Report_TotalIncomText = label(*report, "Row_Income");
    p->m_Reprot_TotalRevenueText = label(*report, "Row_Revenue");
    p->m_Reprot_TotalPaymentText = label(*report, "Row_Payment");
    p->m_Reprot_BusinessSituationText = label(*report, "Heading");
    p->m_Report_RailNumText = label(*report, "Row_Rail");
    p->m_Report_SwitchPointNumText = label(*report, "Row_Point");
    p->m_Report_StaitionNumText = label(*report, "Row_Staition");
    p->m_Report_PassengerText = label(*report, "Row_Passenger");
    p->m_Report_MaterialBuyNumText = label(*report, "Row_Material");
    p->m_Report_PurchaseNumText = label(*report, "Row_Purchase");
    // Runs parallel to kSpendingRows: entry i receives the label of row i, for example entry 8
    // that of "Row_Staition". A row inserted in one table needs its partner at the same place in
    // the other.
    CSlideMenu_Report::TextRef* const spendingLabels[] = {
        &p->m_Spending_MoneyText,       &p->m_Spending_IncomeText, &p->m_Spending_RevenueText,
        &p->m_Spending_FareText,        &p->m_Spending_OtherText,  &p->m_Spending_LandmarkText,
        &p->m_Spending_PaymentText,     &p->m_Spending_RailText,   &p->m_Spending_StaitionText,
        &p->m_Spending_MaterialBuyText, &p->m_Spending_MoveText,   &p->m_Spending_PurcahseText,
        &p->m_Spending_TrainChangeText, &p->m_Spending_TaxText,    &p->m_Spending_TrainStopText};
    for (std::size_t i = 0; i < std::size(kSpendingRows); ++i)
        *spendingLabels[i] = label(*spending, kSpendingRows[i]);

    // Bound on the page, since the buttons are siblings of the two contents and stay usable when
    // either content is hidden.
    Bind(page, "Button_Report", *p, [](CSlideMenu_Report& r) { r.OnClick_ReportButton(); });
    Bind(page, "Button_Spending", *p, [](CSlideMenu_Report& r) { r.OnClick_SpendingButton(); });
}

}  // namespace SlideReportLayout

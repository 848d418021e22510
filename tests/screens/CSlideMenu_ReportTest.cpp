// The report page: grouped counts, the figures of a small game on both tabs, and the spending
// rows hidden at zero.
#include "screens/slidemenu/CSlideMenu_Report.h"

#include <string>
#include <vector>

#include "engine/ui/UiNode.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::Object;
using engine::UiNode;
using TextArray = CSlideMenu_Report::TextArray;
using eCOST = CSceneManager::eCOSTTYPE;
using ePAY = CPaymentParam::eTYPE;

// A figure template as the figure writer fills it.
UiNode Figure(std::string name) {
    // Node names here form the paths that Shown looks up, so a renamed node would silently drop
    // out of the string it returns. The three numbers sit under "Money", while the two unit labels
    // are its siblings.
    return UiNode(std::move(name))
        .Add(UiNode("Text_Money")
                 .Children(UiNode("Money").Children(UiNode("Text_Title_money").With<engine::Text>(),
                                                    UiNode("Text_Title_money_02").With<engine::Text>(),
                                                    UiNode("Text_Title_money_03").With<engine::Text>()),
                           UiNode("Text_01").With<engine::Text>(), UiNode("Text_02").With<engine::Text>()));
}

// What a figure template shows: its visible texts in reading order, highest group first.
std::string Shown(Object* figure) {
    std::string out;
    for (const char* path : {"Text_Money/Money/Text_Title_money_03", "Text_Money/Text_02",
                             "Text_Money/Money/Text_Title_money_02", "Text_Money/Text_01",
                             "Text_Money/Money/Text_Title_money"}) {
        Object* o = figure->Find(path);
        // A hidden text and a missing one are both skipped, so the string tells which groups are
        // visible but not why one is absent. The space goes in front of each text but the first.
        if (o != nullptr && o->ActiveSelf())
            out += (out.empty() ? "" : " ") + o->GetComponent<engine::Text>()->GetText();
    }
    return out;
}

// Adds text arrays that stand in for a page's number groups. Index 0 is the lowest group of four
// digits, and font[i] is the unit label between array[i] and array[i + 1].
class CSlideMenu_ReportTest : public GameFixture {
  protected:
    // A group array of three texts and two labels under a fresh object.
    void MakeGroups(TextArray& array, TextArray& font) {
        Object* root = Object::Create("Groups");
        array.clear();
        font.clear();
        for (int i = 0; i < 3; ++i)
            array.emplace_back(Object::Create("g" + std::to_string(i), root)->AddComponent<engine::Text>());
        for (int i = 0; i < 2; ++i)
            font.emplace_back(Object::Create("f" + std::to_string(i), root)->AddComponent<engine::Text>());
    }

    static std::string ShownGroups(const TextArray& array, const TextArray& font) {
        // Reading order: high, label 2, mid, label 1, low.
        const engine::Text* order[] = {array[2].Get(), font[1].Get(), array[1].Get(), font[0].Get(),
                                       array[0].Get()};
        // An empty entry means "print the text itself". For the two labels the unit is printed
        // from this table, so only their visibility is checked, not what they hold.
        const char* labels[] = {"", "億", "", "万", ""};
        std::string out;
        for (int i = 0; i < 5; ++i) {
            if (!order[i]->GetObject().ActiveSelf()) continue;
            out +=
                (out.empty() ? "" : " ") + (labels[i][0] != 0 ? std::string(labels[i]) : order[i]->GetText());
        }
        return out;
    }
};

TEST_F(CSlideMenu_ReportTest, CountsInGroups) {
    TextArray array;
    TextArray font;
    MakeGroups(array, font);
    // The number splits into groups of four digits from the right: 123456789 gives 6789, then
    // 2345, then 1. A group below a shown higher one is padded to four digits, so 10000 ends in
    // "0000", while a lone 0 stays "0".
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},
        {9999, "9999"},
        {10000, "1 万 0000"},
        {123456789, "1 億 2345 万 6789"},
        {100000000, "1 億 0000 0000"},  // the 万 label stays hidden at a zero middle group
    };
    for (const auto& [num, expected] : cases) {
        SCOPED_TRACE(num);
        CSlideMenu_Report::SetNumberTextMeshArray(num, array, font);
        EXPECT_EQ(ShownGroups(array, font), expected);
    }
    // Shorter arrays are written as far as they go.
    const TextArray one{array[0]};
    // Only the low group has a text here, so 12345 leaves 2345 and its leading 1 has nowhere to
    // go. The copied array refers to the same text component, which is why the result is read
    // through array[0].
    CSlideMenu_Report::SetNumberTextMeshArray(12345, one, {});
    EXPECT_EQ(array[0]->GetText(), "2345");
}

TEST_F(CSlideMenu_ReportTest, SmallGameOnBothTabs) {
    Build(false);
    scene->InitGame(3, 0, {});
    // The limit of 200 frames keeps a scene that does not reach service mode from hanging the
    // test.
    for (int i = 0; i < 200 && scene->Mode() != CSceneManager::eMODE::SERVICE; ++i)
        Frames(1);
    SetCost(ePAY::RAILSET, 100);
    SetCost(ePAY::TOUCH_TRAIN_STOP, 7);
    SetCost(ePAY::BUYBUILDMATERIAL, 2000000000);
    AddRail(0);
    AddRail(0);
    AddStation(CStaition::eTYPE::SML, true, 0);
    // Day costs are added as counts and priced through SetCost: 4 rail pieces at 100 make the 400
    // expected in row 7.
    scene->AddDayCost(eCOST::SETRAIL, 4);
    scene->AddDayCost(eCOST::BUYBUILDMATERIAL, 3);  // three buys at the top price: past int32
    scene->PaymentDayRevenue();
    // Set after the settlement, so the balance shown does not depend on what the day's costs took
    // from it.
    scene->SetMoney(123456789);
    CSceneManager::Mission()->Setup(0);  // the settlement fed the totals: start them afresh
    // Payments are kept as a negative total, so revenue and payment can simply be added for the
    // balance row.
    CSceneManager::Mission()->AddStatistics(CMissionParam::eTYPE::REVENUE_TOTAL, 50000);
    CSceneManager::Mission()->AddStatistics(CMissionParam::eTYPE::PAYMENT_TOTAL, -20000);
    CSceneManager::Mission()->AddStatistics(CMissionParam::eTYPE::MATERIAL_BUY_TOTAL, 3);

    Object* page = UiNode("Report").With<CSlideMenu_Report>().Build();
    auto* report = page->GetComponent<CSlideMenu_Report>();
    // The page is wired by hand in place of a layout. Both tabs, every row and the three count
    // texts are in place before Open, which fills them.
    report->m_ReportObject = engine::Ref<Object>(Object::Create("ReportTab", page));
    report->m_SpendingObject = engine::Ref<Object>(Object::Create("SpendingTab", page));
    for (int i = 0; i < CSlideMenu_Report::REPORT_ROW_NUM; ++i)
        report->m_Report_Moneys.emplace_back(Figure("r" + std::to_string(i)).Build(page));
    for (int i = 0; i < CSlideMenu_Report::SPENDING_ROW_NUM; ++i)
        report->m_Spending_Moneys.emplace_back(Figure("s" + std::to_string(i)).Build(page));
    report->m_RailNumText =
        engine::Ref<engine::Text>(Object::Create("Rails", page)->AddComponent<engine::Text>());
    report->m_StationNumText =
        engine::Ref<engine::Text>(Object::Create("St", page)->AddComponent<engine::Text>());
    report->m_MaterialBuyNumText =
        engine::Ref<engine::Text>(Object::Create("M", page)->AddComponent<engine::Text>());

    report->Open();
    // Amounts on this page count ten-thousands of the money figure's units.
    EXPECT_EQ(Shown(report->m_Report_Moneys[0].Get()), "1 兆 2345 億 6789");
    // 50000 + (-20000) = 30000, split as 3 and 0000. The negative total below carries its sign on
    // the leading group only.
    EXPECT_EQ(Shown(report->m_Report_Moneys[1].Get()), "3 億 0000");
    EXPECT_EQ(Shown(report->m_Report_Moneys[3].Get()), "-2 億 0000");
    EXPECT_EQ(report->m_RailNumText->GetText(), "2");
    EXPECT_EQ(report->m_StationNumText->GetText(), "1");
    EXPECT_EQ(report->m_MaterialBuyNumText->GetText(), "3");
    EXPECT_TRUE(report->m_ReportObject->ActiveSelf());
    EXPECT_FALSE(report->m_SpendingObject->ActiveSelf());

    // The spending rows are read while their tab is still hidden, so Open has to fill both tabs
    // and not just the visible one. The rows hang under the page itself, and ActiveSelf reports
    // their own state whatever the tab's is.
    const auto row = [&](int i) { return report->m_Spending_Moneys[static_cast<std::size_t>(i)].Get(); };
    EXPECT_TRUE(row(1)->ActiveSelf()) << "the balance shows even at zero";
    EXPECT_EQ(Shown(row(7)), "400");
    // 3 x 2000000000 = 6000000000, split as 60, 0000 and 0000. Wrapped to 32 bits it would be
    // 1705032704 and show 17, 0503 and 2704.
    EXPECT_EQ(Shown(row(9)), "60 兆 0000 億 0000") << "summed wide, not wrapped";
    EXPECT_FALSE(row(14)->ActiveSelf()) << "a zero row is hidden";
    EXPECT_FALSE(row(13)->ActiveSelf());

    report->OnClick_SpendingButton();
    EXPECT_FALSE(report->m_ReportObject->ActiveSelf());
    EXPECT_TRUE(report->m_SpendingObject->ActiveSelf());
}

}  // namespace

// The player record page: category scores from the lifetime counters, the level and gauge,
// the detail lines, folding, the double-confirmed reset and the guide's comment; and the
// guide table and the grouped figures it uses.
#include "screens/menus/CMenuPlayerScore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <span>

#include "foundation/uikit/GameLinks.h"
#include "screens/menus/CMenuNaviParam.h"
#include "screens/menus/MenuFigure.h"
#include "support/MenuFixture.h"
#include "world/map/ColorArray.h"

namespace {

using eMENUNO = CMenu::eMENUNO;
using ePS = CSystemData::ePLAYERSCORE;
using eUNIT = CMenuPlayScoreDetailObject::eUNIT;
using eSAVE = CSaveLoad::eSAVEDATATYPE;
using Row = CMenuPlayerScoreObject;

// Checks how lifetime counters become what the player record page shows: category scores, a level
// with its gauge, and detail lines with grouped figures. The arithmetic, guide table and figure
// tests call their functions without booting the menu, except for the category scores, which need
// the booted system record. The page tests seed counters in the boot callback, because the rows
// are built when the menu starts and later changes would not reach them. This accessor and
// SetScore work on that one shared record, so it must exist before they are used.
CSystemData& System() {
    return *CGameManager::SystemData();
}
// Writes the raw counter by its enum index, so a test can put it at any value, including its exact
// cap.
void SetScore(ePS type, std::int64_t value) {
    System().m_PlayerScore[static_cast<std::size_t>(type)] = value;
}
// Caps are read from the system data, so the expected values follow when a cap changes.
std::int64_t Max(ePS type) {
    return CSystemData::GetPlayerScoreMax(type);
}

class CMenuPlayerScoreTest : public menutest::MenuFixture {
  protected:
    // Slot 3 must hold the record page, as the cast is unchecked.
    CMenuPlayerScore* Page() const { return static_cast<CMenuPlayerScore*>(Menu()->m_MenuObjects[3].Get()); }
    void OpenRecord() {
        Menu()->m_MenuObjects[0]->OpenCommon(eMENUNO::PLAYERSCORE);
        ASSERT_TRUE(RunUntil([] { return Menu()->m_MenuCanvasGroup->BlocksRaycasts(); }, 200));
    }
    // Rebuilds the number as the player reads it by joining the texts from the highest group to
    // the lowest. Parts that are missing or inactive add nothing, so a small number gives just its
    // last group.
    static std::string Figure(engine::Object& line) {
        std::string s;
        for (const char* p : {"Money/Text_Title_money_03", "Text_02", "Money/Text_Title_money_02", "Text_01",
                              "Money/Text_Title_money"}) {
            engine::Object* o = line.Find(std::string("Text_Money/") + p);
            if (o != nullptr && o->ActiveSelf()) s += o->GetComponent<engine::Text>()->GetText();
        }
        return s;
    }
};

TEST_F(CMenuPlayerScoreTest, CategoryScoresFromTheCounters) {
    BootToTop();
    struct Case {
        const char* name;
        std::vector<std::pair<ePS, std::int64_t>> scores;
        int category;
        std::int64_t expected;
    };
    // A score is the filled share of the category's caps. With one station counter full and three
    // equal caps, the share would be 1/3 and the score about 33.3 million. The expected values
    // repeat the float division and scaling, since integer arithmetic could round differently. In
    // category 7 passengers count upwards and the three penalties downwards, so the score can be
    // negative. Category 8 lies past the last one and gives 0.
    const Case cases[] = {
        {"fresh record", {}, 0, 0},
        {"revenue at its cap", {{ePS::REVNUE, Max(ePS::REVNUE)}}, 0, Row::CATEGORY_SCORE_MAX},
        {"counters outside the score do not count", {{ePS::BOP, Max(ePS::BOP)}, {ePS::PAYMENT, 5}}, 0, 0},
        {"half of one of three stations",
         {{ePS::STAITION_SML, Max(ePS::STAITION_SML)}},
         2,
         static_cast<std::int64_t>(static_cast<float>(Max(ePS::STAITION_SML)) /
                                   static_cast<float>(Max(ePS::STAITION_SML) + Max(ePS::STAITION_CARGO) +
                                                      Max(ePS::STAITION_EX_BIG)) *
                                   1e8f)},
        {"every counter at its cap",
         {{ePS::DAY, Max(ePS::DAY)},
          {ePS::CLEAR, Max(ePS::CLEAR)},
          {ePS::PLAY, Max(ePS::PLAY)},
          {ePS::RANKA, Max(ePS::RANKA)},
          {ePS::RANKB, Max(ePS::RANKB)},
          {ePS::RANKC, Max(ePS::RANKC)}},
         5,
         Row::CATEGORY_SCORE_MAX},
        {"penalties with no passengers go below zero",
         {{ePS::ATS, Max(ePS::ATS)}},
         7,
         -static_cast<std::int64_t>(
             static_cast<float>(Max(ePS::ATS)) /
             static_cast<float>(Max(ePS::ATS) + Max(ePS::CONGESTION) + Max(ePS::FORCESTOP)) * 1e8f)},
        {"passengers at the cap without penalties",
         {{ePS::PASSENGER, Max(ePS::PASSENGER)}},
         7,
         Row::CATEGORY_SCORE_MAX},
        {"no such category", {{ePS::REVNUE, Max(ePS::REVNUE)}}, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by all cases, so counters left by the previous one would add to
        // this score.
        System().ClearPlayerScore();
        for (const auto& [type, value] : c.scores)
            SetScore(type, value);
        EXPECT_EQ(Row::GetCategoryScore(c.category), c.expected);
    }
}

// The second threshold is the width of the second band, not a total. With 100 and 200, level 1
// begins at 100 and level 2 at 300.
TEST(CMenuPlayerScoreLevel, LevelsAndGaugesAgainstTheThresholds) {
    struct Case {
        std::int64_t total;
        float t0, t1;
        int level;
        float gauge;
    };
    // A total of 200 is 100 into a band of 200, hence level 1 with the gauge at 0.5. Negative
    // totals give an empty gauge, even when the first threshold is 0. A band of width 0 is passed
    // at once, so three zeros give level 2 and a full gauge. The last total does not fit in 32
    // bits.
    const Case cases[] = {
        {0, 100, 200, 0, 0.0f},
        {-50, 100, 200, 0, 0.0f},
        {50, 100, 200, 0, 0.5f},
        {100, 100, 200, 1, 0.0f},
        {200, 100, 200, 1, 0.5f},
        {300, 100, 200, 2, 1.0f},
        {900, 100, 200, 2, 1.0f},
        {-1, 0, 200, 0, 0.0f},
        {0, 0, 0, 2, 1.0f},
        {5, 0, 10, 1, 0.5f},
        {8'000'000'000, 5e8f, 1.5e9f, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.t0 << " " << c.t1);
        // No case expects -1, so a gauge that was never written is noticed.
        float gauge = -1;
        EXPECT_EQ(CMenuPlayerScore::CalcLevel(c.total, c.t0, c.t1, gauge), c.level);
        EXPECT_FLOAT_EQ(gauge, c.gauge);
    }
}

// Three counters are seeded to cover a time line, a line at its cap and a figure long enough for
// three groups.
TEST_F(CMenuPlayerScoreTest, RowsShowTheirLinesInUnitsAndFold) {
    BootToTop([] {
        SetScore(ePS::FORCESTOP, 4 * 3 + 3);  // quarter hours: shown as 3 whole hours
        SetScore(ePS::REVNUE, Max(ePS::REVNUE));
        SetScore(ePS::PAYMENT, 123456789);
    });
    // The rows were built when the menu started, from these counters.
    ASSERT_EQ(Page()->m_CategoryList.size(), 8u);
    // Detail lines per row, in row order; an added or removed line has to be entered here too.
    const std::size_t lines[] = {3, 3, 5, 1, 2, 8, 4, 4};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(Page()->m_CategoryList[i]->m_DetailList.size(), lines[i]) << i;
    Row* money = Page()->m_CategoryList[0].Get();
    CMenuPlayScoreDetailObject* revenue = money->m_DetailList[1].Get();
    EXPECT_EQ(revenue->m_Text->GetText(), uikit::GetString(171));
    EXPECT_TRUE(revenue->m_ScoreIcon->ActiveSelf());
    EXPECT_FALSE(money->m_DetailList[0]->m_ScoreIcon->ActiveSelf()) << "the balance does not count";
    EXPECT_TRUE(revenue->m_MoneyIcon->GetObject().ActiveSelf());
    // At the cap the icon changes to the second sprite and the number takes colour 3 of the
    // palette, so both are checked.
    EXPECT_EQ(revenue->m_MoneyIcon->GetSprite(), revenue->m_UnitMoneys[1]) << "at its cap";
    const engine::Color capped = ColorArray::UINumberColorParam().Item(3);
    EXPECT_EQ(revenue->GetObject()
                  .Find("Text_Money/Money/Text_Title_money")
                  ->GetComponent<engine::Text>()
                  ->GetColor(),
              capped);
    // The counter is in units of ten thousand: 123456789 of them are 1兆2345億6789万, so the group
    // names move up one step compared with a plain number.
    EXPECT_EQ(Figure(money->m_DetailList[2]->GetObject()), "1兆2345億6789");
    CMenuPlayScoreDetailObject* stop = Page()->m_CategoryList[7]->m_DetailList[3].Get();
    EXPECT_EQ(Figure(stop->GetObject()), "3");
    // A time line shows the time icon in place of the unit icon, never both.
    EXPECT_TRUE(stop->m_TimeIcon->GetObject().ActiveSelf());
    EXPECT_FALSE(stop->m_UnitIcon->GetObject().ActiveSelf());
    EXPECT_NE(stop->m_TimeIcon->GetColor(), capped);
    // Rows start unfolded; a tap folds and unfolds, with the row's height following.
    EXPECT_TRUE(money->m_bOpen);
    // Row 0 has three detail lines, so its open height is the folded height plus three line
    // heights.
    EXPECT_FLOAT_EQ(money->m_RectTransform->SizeDelta().y, Row::FOLDED_HEIGHT + 3 * Row::DETAIL_HEIGHT);
    // The list is emptied first because the check below compares it whole: one tap must play
    // exactly one sound.
    uikit::PlayedSE().clear();
    money->OnClick_Button();
    EXPECT_FALSE(money->m_bOpen);
    EXPECT_FLOAT_EQ(money->m_RectTransform->SizeDelta().y, Row::FOLDED_HEIGHT);
    EXPECT_EQ(money->m_ArrowIcon->GetSprite(), money->m_ArrowIconArray[0]);
    EXPECT_EQ(uikit::PlayedSE(), std::vector<std::int32_t>{uikit::SE_PAGE});
    money->OnClick_Button();
    EXPECT_EQ(money->m_ArrowIcon->GetSprite(), money->m_ArrowIconArray[1]);
}

TEST_F(CMenuPlayerScoreTest, FreshRecordIsLevelZeroWithAnEmptyGauge) {
    BootToTop();
    // The page can be read without being opened, since its contents are already filled in at menu
    // start.
    EXPECT_EQ(Page()->m_Lv, 0);
    EXPECT_FLOAT_EQ(Page()->m_Gauge->FillAmount(), 0.0f);
    EXPECT_FALSE(Page()->m_MaxObject->ActiveSelf());
    EXPECT_EQ(Page()->m_NameText->GetText(), uikit::GetString(212));
}

// A no to either question keeps the counters, the rows and the absence of a file. A first no
// followed by a yes is not listed, because the second question then never appears.
TEST_F(CMenuPlayerScoreTest, ResetNeedsTwoYes) {
    struct Case {
        bool first, second;
        bool cleared;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        TearDown();
        SetUp();
        BootToTop([] { SetScore(ePS::RAILSET, 50); });
        OpenRecord();
        // Kept for comparing addresses only. After a reset the rows are replaced, so this pointer
        // must not be dereferenced.
        const Row* before = Page()->m_CategoryList[1].Get();
        Page()->OnClick_ResetButton();
        Answer(c.first);
        // The second dialog exists only after a first yes; answering without it would have no
        // dialog to act on.
        if (c.first) Answer(c.second);
        Frame(2);
        EXPECT_EQ(System().GetPlayerScore(ePS::RAILSET), c.cleared ? 0 : 50);
        // The file must appear only with a completed reset, which also shows that opening the page
        // writes nothing.
        EXPECT_EQ(std::filesystem::exists(FileOf(eSAVE::SYSTEM)), c.cleared);
        EXPECT_EQ(Page()->m_CategoryList.size(), 8u);
        EXPECT_EQ(Page()->m_CategoryList[1].Get() == before, !c.cleared)
            << "the rows are rebuilt after a reset";
        EXPECT_FALSE(Dialog()->IsRuning());
    }
}

TEST_F(CMenuPlayerScoreTest, LeavingShowsTheGuidesCommentUntilATap) {
    BootToTop();
    OpenRecord();
    Page()->OnClick_ReturnButton();
    EXPECT_FALSE(Menu()->m_MenuCanvasGroup->BlocksRaycasts());
    // Gives the comment time to appear; the checks below then show that time alone does not close
    // the page.
    Frame(30);
    // The expected text is looked up by the page's current level, so the test does not depend on
    // the wording of the table.
    const CMenuNaviParamData line = CMenuNaviParam::Get().GetPlayerScoreData(Page()->m_Lv);
    EXPECT_EQ(Menu()->m_NaviMessageText->GetText(), line.m_KMessage);
    EXPECT_TRUE(Menu()->m_NaviBgBlackAnimator->GetObject().ActiveSelf());
    EXPECT_TRUE(Page()->IsRuning()) << "waits for the player";
    Tap();
    // Waits for the page number as well as for input, so that a page still closing is not taken
    // for the top page.
    ASSERT_TRUE(RunUntil(
        [] { return Menu()->m_MenuNo == eMENUNO::TOP && Menu()->m_MenuCanvasGroup->BlocksRaycasts(); }, 120));
    EXPECT_FALSE(Page()->IsRuning());
    EXPECT_FALSE(Menu()->m_NaviBgBlackAnimator->GetObject().ActiveSelf());
}

TEST(CMenuNaviParamTest, LinesByPageAndOccasionAndThePlayerRecordRows) {
    using D = CMenuNaviParamData::eDISPMENU;
    using T = CMenuNaviParamData::eTYPE;
    CMenuNaviParam table;
    // Starts at a value other than 0, so that a lookup without a match can be seen to leave it
    // alone.
    std::int32_t face = 3;
    EXPECT_EQ(table.GetMessage(D::MENU_TOP, T::NORMAL, face), "");
    EXPECT_EQ(face, 3) << "no row leaves the face";
    EXPECT_EQ(table.GetPlayerScoreData(0).m_KMessage, "") << "an empty table gives an empty row";
    // The record rows stand at indices 1 and 3 with a map row between them, so levels must count
    // matching rows and not table positions.
    table.m_Param = {{D::MENU_TOP, T::NORMAL, 1, "", "top"},
                     {D::MENU_PLAYERSCORE, T::NORMAL, 0, "", "lv0"},
                     {D::MENU_MAP, T::NORMAL, 2, "", "map"},
                     {D::MENU_PLAYERSCORE, T::NORMAL, 2, "", "lv1"}};
    EXPECT_EQ(table.GetMessage(D::MENU_MAP, T::NORMAL, face), "map");
    EXPECT_EQ(face, 2);
    // Both page and occasion have to match; the NORMAL row of the same page is no substitute.
    EXPECT_EQ(table.GetMessage(D::MENU_MAP, T::RANDOM, face), "");
    // Level 0 takes the first record row and level 1 the second. Levels outside the two rows, here
    // 2 and -1, take the last one.
    for (const auto& [level, line] :
         std::vector<std::pair<int, const char*>>{{0, "lv0"}, {1, "lv1"}, {2, "lv1"}, {-1, "lv1"}})
        EXPECT_EQ(table.GetPlayerScoreData(level).m_KMessage, line) << level;
    table.m_Param.resize(1);
    EXPECT_EQ(table.GetPlayerScoreData(0).m_KMessage, "top") << "without record rows, row 0";
}

TEST(CMenuNaviParamTest, ShippedTableHasLinesForEveryPageAndTheThreeLevels) {
    std::string error;
    // Stops the test on failure, because everything after it reads the global table filled by this
    // call.
    ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
    const CMenuNaviParam& navi = CMenuNaviParam::Get();
    using D = CMenuNaviParamData::eDISPMENU;
    using T = CMenuNaviParamData::eTYPE;
    std::int32_t face = 0;
    for (const auto& [page, type] : std::vector<std::pair<D, T>>{{D::MENU_TOP, T::INITIAL_PLAY},
                                                                 {D::MENU_TOP, T::NORMAL},
                                                                 {D::MENU_TOP, T::GAMECLEAR},
                                                                 {D::MENU_TOP, T::GAMEOVER},
                                                                 {D::MENU_TOP, T::RETURNMENU},
                                                                 {D::MENU_TOP, T::CONSTANT_TIME},
                                                                 {D::MENU_MAP, T::RANDOM},
                                                                 {D::MENU_LOAD, T::RANDOM}})
        EXPECT_NE(navi.GetMessage(page, type, face), "")
            << static_cast<int>(page) << "/" << static_cast<int>(type);
    // Levels without a row of their own fall back to the last record row, so a table with a single
    // row would give equal texts here.
    EXPECT_NE(navi.GetPlayerScoreData(0).m_KMessage, navi.GetPlayerScoreData(2).m_KMessage);
    // A face outside the pictures is a content fault.
    const std::string bad =
        R"({"m_Param": [{"m_DispMenu": "MENU_TOP", "m_Type": "NORMAL", "m_NaviFacialNo": 9, "m_VMessage": "", "m_KMessage": "x"}]})";
    CMenuNaviParam out;
    EXPECT_FALSE(CMenuNaviParam::Parse(
        std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()), "t.json", out, error));
    // The message has to name the field, which shows that the row was refused for its face and not
    // for some other reason.
    EXPECT_NE(error.find("m_NaviFacialNo"), std::string::npos) << error;
}

// Digits are cut into a low, a middle and a high group, and the high group takes whatever is left.
TEST(MenuFigureTest, GroupsOfFourDigitsWithTheMyriadUnits) {
    struct Case {
        std::int64_t money;
        bool none, myriad;
        const char* low;
        const char* mid;
        const char* unit1;
        const char* high;
        const char* unit2;
    };
    // 12345 splits into 1万 and 2345, and 100000000 into 1億, 0000 and 0000, so lower groups keep
    // their leading zeros. The sign goes to the highest group in use. With the myriad flag the
    // same digits take the next larger units, and with the none flag the result is a dash. The
    // last case is the smallest 64-bit value, whose positive counterpart does not fit in the
    // signed type, so a plain negation cannot be used to get its digits.
    const Case cases[] = {
        {7, false, false, "7", "", "", "", ""},
        {-7, false, false, "-7", "", "", "", ""},
        {12345, false, false, "2345", "1", "万", "", ""},
        {-12345, false, false, "2345", "-1", "万", "", ""},
        {100000000, false, false, "0000", "0000", "万", "1", "億"},
        {-123456789, false, false, "6789", "2345", "万", "-1", "億"},
        {123456789, false, true, "6789", "2345", "億", "1", "兆"},
        {0, true, false, "-", "", "", "", ""},
        {std::numeric_limits<std::int64_t>::min(), false, false, "5808", "5477", "万", "-92233720368", "億"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        const MenuFigure::sGroups g = MenuFigure::Split(c.money, c.none, c.myriad);
        EXPECT_EQ(g.low, c.low);
        EXPECT_EQ(g.mid, c.mid);
        EXPECT_EQ(g.unit1, c.unit1);
        EXPECT_EQ(g.high, c.high);
        EXPECT_EQ(g.unit2, c.unit2);
    }
}

}  // namespace

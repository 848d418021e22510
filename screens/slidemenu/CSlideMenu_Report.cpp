/*
 * Builds two money tables, one from the running totals in the mission statistics and one from the
 * previous day's bookings in the scene manager. Open fills both at once, and the two buttons only
 * switch which is visible, so figures do not change until the page is opened again. Rows are
 * matched to figures by position alone, so the order of the arrays in Open must follow the order
 * of the rows in the layout. Missing managers give zeros, and missing texts are skipped.
 */
#include "screens/slidemenu/CSlideMenu_Report.h"

#include <array>
#include <cmath>
#include <limits>
#include <sstream>

#include "foundation/audio/CSoundManager.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CMission.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "screens/menus/MenuFigure.h"
#include "world/map/CMapObjectManager.h"

namespace {

using eCOST = CSceneManager::eCOSTTYPE;
using ePAY = CPaymentParam::eTYPE;
using eSTAT = CMissionParam::eTYPE;

// Gives 0 when no game is running, so the page can still be filled.
float Stat(const eSTAT type) {
    const CMission* mission = CSceneManager::Mission();
    return mission != nullptr ? mission->GetStatistics(type) : 0.0f;
}

// Switches the object that holds the text, so whatever else sits on that object goes with it.
void Show(const CSlideMenu_Report::TextRef& ref, const bool shown) {
    if (engine::Text* t = ref.Get()) t->GetObject().SetActive(shown);
}

void Write(const CSlideMenu_Report::TextRef& ref, const std::string& text) {
    if (engine::Text* t = ref.Get()) t->SetText(text);
}

// Pads a group that stands behind a higher one: 45 becomes "0045". Four or more digits are left as
// they are.
std::string Digits4(const std::int32_t v) {
    const std::string s = std::to_string(v);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

}  // namespace

void CSlideMenu_Report::SetupMoney(engine::Object* obj, const std::int64_t money, const engine::Color col,
                                   const bool bColor, const bool bNone, const bool bMyriadMoney) {
    MenuFigure::SetupMoney(obj, money, col, bColor, bNone, bMyriadMoney);
}

// Gives null when the parent, the named child or its text component is missing, so the caller must
// test the result.
engine::Text* CSlideMenu_Report::GetText(engine::Object* obj, const std::string& name) {
    engine::Object* o = obj != nullptr ? obj->Find(name) : nullptr;
    return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

// A row with no money is hidden instead of showing 0. The row is switched on again for any other
// amount, since an earlier opening may have hidden it.
void CSlideMenu_Report::SetupMoneyEnable(engine::Object* obj, const std::int64_t money,
                                         const engine::Color col, const bool bColor) {
    if (obj == nullptr) return;
    obj->SetActive(money != 0);
    if (money != 0) SetupMoney(obj, money, col, bColor, false, true);
}

// Splits num into groups of four digits, lowest first, one text per group, with the font texts as
// the signs between them. 123456789 gives high 1, mid 2345 and low 6789; 30045 gives mid 3 and low
// 45, written "3" and "0045". The split expects num not to be negative. A layout with fewer texts
// simply loses the higher groups.
void CSlideMenu_Report::SetNumberTextMeshArray(const std::int32_t num, const TextArray& array,
                                               const TextArray& font) {
    const std::int32_t high = num / 100000000;
    const std::int32_t mid = (num % 100000000) / 10000;
    const std::int32_t low = num % 10000;
    // Zeros are added only when a higher group stands in front, so 45 alone stays "45".
    if (!array.empty()) Write(array[0], num < 10000 ? std::to_string(low) : Digits4(low));
    if (array.size() >= 2) {
        Show(array[1], mid > 0 || high > 0);
        // The middle group follows the same rule: it is padded only when the high group is shown
        // before it.
        Write(array[1], high >= 1 ? Digits4(mid) : std::to_string(mid));
    }
    if (!font.empty()) Show(font[0], mid > 0);
    if (array.size() >= 3) {
        Show(array[2], high > 0);
        // Never padded, as no group stands before it; an int32 reaches at most 21 here.
        Write(array[2], std::to_string(high));
    }
    if (font.size() >= 2) Show(font[1], high > 0);
}

// Exactly one of the two tables is switched on, and neither is refilled.
void CSlideMenu_Report::SetMode(const eMODE mode) {
    if (engine::Object* o = m_ReportObject.Get()) o->SetActive(mode == eMODE::REPORT);
    if (engine::Object* o = m_SpendingObject.Get()) o->SetActive(mode == eMODE::SPENDING);
}

void CSlideMenu_Report::Open() {
    CSlideMenu_Base::Open();
    const CSceneManager* scene = CSceneManager::Instance();
    const std::int64_t money = scene != nullptr ? scene->Money() : 0;
    const engine::Color white = engine::Color::White();
    // Gives null for a row the layout does not have, so a short list is never read past its end.
    const auto row = [](const std::vector<engine::Ref<engine::Object>>& rows, const std::size_t i) {
        return i < rows.size() ? rows[i].Get() : nullptr;
    };
    const float revenue = Stat(eSTAT::REVENUE_TOTAL);
    const float payment = Stat(eSTAT::PAYMENT_TOTAL);
    // Payment is added, not subtracted, so its sign comes from the stored figure. The sum is made
    // before truncation and can therefore differ by one from the sum of the two rows below it.
    const std::array<std::int64_t, REPORT_ROW_NUM> report{money, CMission::Truncate(revenue + payment),
                                                          CMission::Truncate(revenue),
                                                          CMission::Truncate(payment)};
    for (std::size_t i = 0; i < report.size(); ++i)
        SetupMoney(row(m_Report_Moneys, i), report[i], white, false, false, true);

    const CRailManager* rail = CRailManager::Instance();
    // The size of the node list is what is shown as the rail count, and 0 stands in when there is
    // no rail manager.
    Write(m_RailNumText, std::to_string(rail != nullptr ? rail->m_RailNodeList.size() : 0));
    Write(m_PointNumText, std::to_string(rail != nullptr ? rail->SwitchPointNum() : 0));
    const CMapObjectManager* map = CMapObjectManager::Instance();
    Write(m_StationNumText, std::to_string(map != nullptr ? map->GetStaitionList().size() : 0));
    SetNumberTextMeshArray(CMission::Truncate(Stat(eSTAT::PASSENGER_TOTAL)), m_PassengerNumText,
                           m_PassengerNumTextFont);
    // A stream drops trailing zeros, so 12.5 reads "12.5" and 12 reads "12", where std::to_string
    // would write six decimals.
    std::ostringstream material;
    material << Stat(eSTAT::MATERIAL_BUY_TOTAL);
    Write(m_MaterialBuyNumText, material.str());
    SetNumberTextMeshArray(CMission::Truncate(Stat(eSTAT::PURCHASE_TOTAL)), m_ObjPurchaseNumText,
                           m_ObjPurchaseNumTextFont);

    // Counts times prices can pass the int32 range on a long game: summed in 64 bits.
    const auto book = [scene](const eCOST t) -> std::int64_t {
        return scene != nullptr ? scene->GetPrevDayCost(t) : 0;
    };
    const CPaymentParam& pay = GameTables::Get().m_PaymentParam;
    // For entries booked as a count, such as rails laid: 3 pieces at a price of 200 give 600.
    // Entries already booked as money go through book alone, and using priced on them would
    // multiply an amount by a price.
    const auto priced = [&](const eCOST t, const ePAY p) -> std::int64_t { return book(t) * pay.GetCost(p); };
    // One entry per row, in row order, with several bookings added into one row where they belong
    // together. An entry too many does not compile, but one too few leaves a silent 0 in the last
    // row, so change SPENDING_ROW_NUM together with the list.
    const std::array<std::int64_t, SPENDING_ROW_NUM> spending{
        money,
        book(eCOST::REVENUE) + book(eCOST::PAYMENT),
        book(eCOST::REVENUE),
        book(eCOST::FARE),
        book(eCOST::OTHER),
        book(eCOST::LANDMARK),
        book(eCOST::PAYMENT),
        priced(eCOST::SETRAIL, ePAY::RAILSET) + priced(eCOST::SETRAIL_TUNNEL, ePAY::RAILSET_TUNNEL) +
            priced(eCOST::DELRAIL, ePAY::RAILERASE) + priced(eCOST::DELRAIL_TUNNEL, ePAY::RAILERASE_TUNNEL),
        priced(eCOST::SETSTAITION, ePAY::STAITIONSET) + priced(eCOST::DELSTAITION, ePAY::STAITIONERASE) +
            priced(eCOST::STAITION_EXTENSION_BIG, ePAY::STAITION_EXTENSION_BIG) +
            priced(eCOST::STAITION_EXTENSION_SML, ePAY::STAITION_EXTENSION_SML),
        priced(eCOST::BUYBUILDMATERIAL, ePAY::BUYBUILDMATERIAL),
        priced(eCOST::VELMO_MOVE, ePAY::VELMO_MOVE) + priced(eCOST::PASSENGER_MOVE, ePAY::PASSENGER_MOVE) +
            priced(eCOST::CARGO_MOVE, ePAY::CARGO_MOVE) + priced(eCOST::SPTRAIN_MOVE, ePAY::SPTRAIN_MOVE),
        book(eCOST::PURCHASE),
        priced(eCOST::TRAIN_1_TO_3, ePAY::TRAIN_1_TO_3) + priced(eCOST::TRAIN_3_TO_1, ePAY::TRAIN_3_TO_1),
        book(eCOST::TAX),
        priced(eCOST::TOUCH_TRAIN_STOP, ePAY::TOUCH_TRAIN_STOP),
    };
    for (std::size_t i = 0; i < spending.size(); ++i) {
        // The first two rows, the money held and the day's balance, stay visible even at 0; the
        // later ones disappear when nothing was booked.
        if (i < 2)
            SetupMoney(row(m_Spending_Moneys, i), spending[i], white, false, false, true);
        else
            SetupMoneyEnable(row(m_Spending_Moneys, i), spending[i], white, false);
    }
    // Each opening starts on the report table, even if the spending table was showing when the
    // page was left.
    SetMode(eMODE::REPORT);
}

void CSlideMenu_Report::InitLocalize(engine::Ref<engine::CanvasGroup> /*canvasGroup*/) {
    using S = CStringParam::eSTRING;
    using Field = TextRef CSlideMenu_Report::*;
    // Pairs a text member with its string, so a new label needs only a new line in the table. The
    // member pointer names a field of the class, not of one object.
    struct Label {
        Field field;
        S id;
    };
    // Built once and shared by all instances, which works because it holds no object's data. Both
    // money labels use the same string.
    static const Label kLabels[] = {
        {&CSlideMenu_Report::m_Reprot_MoenyText, S::SLIDEMENU_REPROT_MONEY},
        {&CSlideMenu_Report::m_Spending_MoneyText, S::SLIDEMENU_REPROT_MONEY},
        {&CSlideMenu_Report::m_Report_TotalIncomText, S::SLIDEMENU_REPROT_TOTAL_INCOME},
        {&CSlideMenu_Report::m_Reprot_TotalRevenueText, S::SLIDEMENU_REPROT_TOTAL_REVENUE},
        {&CSlideMenu_Report::m_Reprot_TotalPaymentText, S::SLIDEMENU_REPROT_TOTAL_PAYMENT},
        {&CSlideMenu_Report::m_Reprot_BusinessSituationText, S::SLIDEMENU_REPROT_BUSINESS_SITUATION},
        {&CSlideMenu_Report::m_Report_RailNumText, S::SLIDEMENU_REPROT_RAIL_NUM},
        {&CSlideMenu_Report::m_Report_SwitchPointNumText, S::SLIDEMENU_REPROT_SWITCHPOINT_NUM},
        {&CSlideMenu_Report::m_Report_StaitionNumText, S::SLIDEMENU_REPROT_STAITION_NUM},
        {&CSlideMenu_Report::m_Report_PassengerText, S::SLIDEMENU_REPROT_PASSENGER},
        {&CSlideMenu_Report::m_Report_MaterialBuyNumText, S::SLIDEMENU_REPROT_MATERIAL_BUY_NUM},
        {&CSlideMenu_Report::m_Report_PurchaseNumText, S::SLIDEMENU_REPROT_PURCHASE_NUM},
        {&CSlideMenu_Report::m_Spending_IncomeText, S::SLIDEMENU_SPENDING_INCOME},
        {&CSlideMenu_Report::m_Spending_RevenueText, S::SLIDEMENU_SPENDING_REVENUE},
        {&CSlideMenu_Report::m_Spending_FareText, S::SLIDEMENU_SPENDING_FARE},
        {&CSlideMenu_Report::m_Spending_OtherText, S::SLIDEMENU_SPENDING_OTHER},
        {&CSlideMenu_Report::m_Spending_LandmarkText, S::SLIDEMENU_SPENDING_LANDMARK},
        {&CSlideMenu_Report::m_Spending_PaymentText, S::SLIDEMENU_SPENDING_PAYMENT},
        {&CSlideMenu_Report::m_Spending_RailText, S::SLIDEMENU_SPENDING_RAIL},
        {&CSlideMenu_Report::m_Spending_StaitionText, S::SLIDEMENU_SPENDING_STAITION},
        {&CSlideMenu_Report::m_Spending_MaterialBuyText, S::SLIDEMENU_SPENDING_MATERIAL_BUY},
        {&CSlideMenu_Report::m_Spending_MoveText, S::SLIDEMENU_SPENDING_MOVE},
        {&CSlideMenu_Report::m_Spending_PurcahseText, S::SLIDEMENU_SPENDING_PURCAHSE},
        {&CSlideMenu_Report::m_Spending_TrainChangeText, S::SLIDEMENU_SPENDING_TRAIN_CHANGE},
        {&CSlideMenu_Report::m_Spending_TaxText, S::SLIDEMENU_SPENDING_TAX},
        {&CSlideMenu_Report::m_Spending_TrainStopText, S::SLIDEMENU_SPENDING_TRAIN_STOP},
    };
    const CStringParam& strings = GameTables::Get().m_StringParam;
    // The member pointer is applied to this page here, and Write skips a label the layout left
    // empty.
    for (const Label& l : kLabels)
        Write(this->*l.field, strings.GetString(l.id));
}

// Only swaps the visible table; the figures are those read by the last Open.
void CSlideMenu_Report::OnClick_ReportButton() {
    SetMode(eMODE::REPORT);
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
}

void CSlideMenu_Report::OnClick_SpendingButton() {
    SetMode(eMODE::SPENDING);
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
}

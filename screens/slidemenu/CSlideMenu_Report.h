#pragma once
// The report page of the in-game slide menu: the business report (money, balance, totals,
// counts) and the spending report of the previous day's cost book. It also gives every screen
// the grouped figure writers for large amounts and counts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/slidemenu/CSlideMenu_Base.h"

class CSlideMenu_Report : public CSlideMenu_Base {
  public:
    enum class eMODE : std::int32_t { REPORT = 0, SPENDING = 1 };
    static constexpr int REPORT_ROW_NUM = 4;
    static constexpr int SPENDING_ROW_NUM = 15;
    using TextRef = engine::Ref<engine::Text>;
    using TextArray = std::vector<TextRef>;

    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Object> m_ReportObject;
    engine::Ref<engine::Object> m_SpendingObject;
    TextRef m_TitleText;
    std::vector<engine::Ref<engine::Object>> m_Report_Moneys;
    TextRef m_RailNumText;
    TextRef m_PointNumText;
    TextRef m_StationNumText;
    TextArray m_PassengerNumText;
    TextArray m_PassengerNumTextFont;
    TextRef m_MaterialBuyNumText;
    TextArray m_ObjPurchaseNumText;
    TextArray m_ObjPurchaseNumTextFont;
    std::vector<engine::Ref<engine::Object>> m_Spending_Moneys;
    TextArray m_TabReprotTexts;
    TextArray m_TabSpendingTexts;
    TextRef m_Reprot_MoenyText, m_Report_TotalIncomText, m_Reprot_TotalRevenueText, m_Reprot_TotalPaymentText,
        m_Reprot_BusinessSituationText, m_Report_RailNumText, m_Report_SwitchPointNumText,
        m_Report_StaitionNumText, m_Report_PassengerText, m_Report_MaterialBuyNumText,
        m_Report_PurchaseNumText;
    TextRef m_Spending_MoneyText, m_Spending_IncomeText, m_Spending_RevenueText, m_Spending_FareText,
        m_Spending_OtherText, m_Spending_LandmarkText, m_Spending_PaymentText, m_Spending_RailText,
        m_Spending_StaitionText, m_Spending_MaterialBuyText, m_Spending_MoveText, m_Spending_PurcahseText,
        m_Spending_TrainChangeText, m_Spending_TaxText, m_Spending_TrainStopText;

    // Writes an amount into a figure template in groups of four digits with their units.
    static void SetupMoney(engine::Object* obj, std::int64_t money, engine::Color col, bool bColor,
                           bool bNone, bool bMyriadMoney);
    // The text at a path below obj, or null.
    static engine::Text* GetText(engine::Object* obj, const std::string& name);
    // Shows obj only for a non-zero amount (counted in units of 10^4).
    static void SetupMoneyEnable(engine::Object* obj, std::int64_t money, engine::Color col, bool bColor);
    // Writes a count into up to three group texts and up to two unit labels.
    static void SetNumberTextMeshArray(std::int32_t num, const TextArray& array, const TextArray& font);

    void SetMode(eMODE mode);
    // Fills both tabs from the running game and shows the report.
    void Open() override;
    void InitLocalize(engine::Ref<engine::CanvasGroup> canvasGroup) override;

    void OnClick_ReportButton();
    void OnClick_SpendingButton();
};

/*
 * Builds the lifetime record page and runs its reset and its return to the top menu. InitCategory
 * makes one row per category, adds up the scores that the rows' Setup returns and hands the total
 * to SetupLevel, which sets the gauge, the level name and m_Lv. LateUpdate restacks the rows, so
 * folding one moves those below it. ResetTask clears the counters and rebuilds the rows, while
 * ReturnTask picks the guide's line by m_Lv and therefore needs SetupLevel to have run.
 */
#include "screens/menus/CMenuPlayerScore.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/input/CInputManager.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CCalcParam.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/menus/CMenuNaviParam.h"

namespace {

using eSTRING = CStringParam::eSTRING;
namespace anim = EngineUtil::animator;

const int kIn02 = engine::Animator::StringToHash("in_02");

// Returns false when there is no common dialog, so that callers wait for an answer only if a
// question was put.
bool OpenResetQuestion(const eSTRING text) {
    CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    if (dialog == nullptr) return false;
    dialog->Open(CGIndCommonDialog::eTYPE::PLAYERSCORE, CGIndCommonDialog::eFLAG::YESNO, "",
                 uikit::GetString(static_cast<int>(text)), true, false);
    return true;
}

// A fill of part out of whole, 0 for a threshold that is not above 0.
float Fill(const float part, const float whole) {
    // Written as a negation so that NaN ends here along with 0 and negative thresholds. The clamp
    // below keeps the gauge empty for a negative total.
    if (!(whole > 0.0f)) return 0.0f;
    return std::clamp(part / whole, 0.0f, 1.0f);
}

}  // namespace

void CMenuPlayerScore::Init() {
    if (engine::Text* t = m_TitleText.Get())
        t->SetText(uikit::GetString(static_cast<int>(eSTRING::PLAYER_RECORD_TITLE)));
    InitCategory();
}

void CMenuPlayerScore::InitCategory() {
    m_CategoryList.clear();
    std::int64_t total = 0;
    for (int no = 0; no < CMenuPlayerScoreObject::CATEGORY_NUM; ++no) {
        engine::Object* row =
            engine::Templates::Instantiate(m_ScoreCategory, {}, engine::Quat::Identity(), m_Content.Get());
        auto* category = row != nullptr ? row->GetComponent<CMenuPlayerScoreObject>() : nullptr;
        // A row without its component is left out of the list and adds nothing to the total.
        if (category == nullptr) continue;
        m_CategoryList.emplace_back(category);
        total += category->Setup(no, m_ScoreDetail);
    }
    SetupLevel(total);
}

void CMenuPlayerScore::DestroyCategory() {
    for (auto it = m_CategoryList.rbegin(); it != m_CategoryList.rend(); ++it)
        if (CMenuPlayerScoreObject* row = it->Get()) engine::Object::Destroy(&row->GetObject());
    m_CategoryList.clear();
}

// row1 is the span above row0, not a total of its own. With thresholds 100 and 200, a total of 50
// gives level 0 and gauge 0.5, 150 gives level 1 and gauge 50 / 200 = 0.25, and 300 gives
// LEVEL_MAX with a full gauge. Meeting a threshold exactly already counts as the next level.
std::int32_t CMenuPlayerScore::CalcLevel(const std::int64_t total, const float row0, const float row1,
                                         float& gauge) {
    const auto t0 = static_cast<std::int64_t>(row0);
    const auto t1 = static_cast<std::int64_t>(row1);
    if (total < t0) {
        gauge = Fill(static_cast<float>(total), row0);
        return 0;
    }
    const std::int64_t rest = total - t0;
    if (rest < t1) {
        gauge = Fill(static_cast<float>(rest), row1);
        return 1;
    }
    gauge = 1.0f;
    return LEVEL_MAX;
}

void CMenuPlayerScore::SetupLevel(const std::int64_t score) {
    const CCalcParam& table = CGameManager::RankPlayerScoreParam();
    float gauge = 0.0f;
    const std::int32_t level = CalcLevel(score, table.GetFloat(0), table.GetFloat(1), gauge);
    if (engine::Image* g = m_Gauge.Get()) g->SetFillAmount(gauge);
    if (engine::Object* max = m_MaxObject.Get()) max->SetActive(level == LEVEL_MAX);
    // The level is added to the text id, so the class names have to be consecutive texts in level
    // order.
    if (engine::Text* name = m_NameText.Get())
        name->SetText(uikit::GetString(static_cast<int>(eSTRING::PLYAERSCORE_CLASS_RUXO_0) + level));
    m_Lv = level;
}

void CMenuPlayerScore::Open(const eMENUNO menu, const bool bFix) {
    CMenuBase::Open(menu, bFix);
    if (engine::ScrollRect* scroll = m_ScrollRect.Get()) scroll->SetNormalizedPosition({1, 1});
}

// The rows stand one under the other, each as tall as its folding makes it.
void CMenuPlayerScore::LateUpdate() {
    float y = 0.0f;
    for (const auto& ref : m_CategoryList) {
        const CMenuPlayerScoreObject* row = ref.Get();
        engine::RectTransform* rect = row != nullptr ? row->m_RectTransform.Get() : nullptr;
        if (rect == nullptr) continue;
        rect->SetAnchoredPosition({0, -y});
        y += rect->SizeDelta().y;
    }
    // The content takes the summed height of the rows and keeps its width, so the scroll range
    // follows the folding.
    if (engine::Object* content = m_Content.Get())
        if (auto* rect = content->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, y});
}

void CMenuPlayerScore::OnClick_ResetButton() {
    if (!OpenResetQuestion(eSTRING::PLYAERSCORE_RESET_DIALOG_0)) return;
    uikit::PlaySE(uikit::SE_OK);
    StartTask(ResetTask());
}

engine::Task CMenuPlayerScore::ResetTask() {
    while (CGIndManager::CommonDialogRunning())
        co_await engine::NextFrame{};
    // The second question opens only after a Yes to the first, because || stops at its first true
    // operand. A No or a missing dialog leaves the record as it is.
    if (!CGIndManager::CommonDialogYes() || !OpenResetQuestion(eSTRING::PLYAERSCORE_RESET_DIALOG_1))
        co_return;
    while (CGIndManager::CommonDialogRunning())
        co_await engine::NextFrame{};
    if (!CGIndManager::CommonDialogYes()) co_return;
    // Clearing comes before the rebuild because each row reads the counters anew in its Setup,
    // which also brings the level and gauge down to the cleared record.
    if (CSystemData* system = CGameManager::SystemData()) system->ClearPlayerScore();
    DestroyCategory();
    InitCategory();
    CSaveLoad::SaveReq(CSaveLoad::eSAVEDATATYPE::SYSTEM, false);
}

void CMenuPlayerScore::OnClick_ReturnButton() {
    SetMenuTouch(false);
    uikit::PlaySE(uikit::SE_OK);
    StartTask(ReturnTask());
}

engine::Task CMenuPlayerScore::ReturnTask() {
    CMenu* menu = Menu();
    if (menu != nullptr) {
        const CMenuNaviParamData row = CGameManager::MenuNaviParam().GetPlayerScoreData(m_Lv);
        menu->SetNaviSprite(row.m_KMessage, row.m_NaviFacialNo);
        if (engine::Animator* navi = menu->m_NaviAnimator.Get()) navi->SetTrigger(kIn02);
        if (engine::Animator* black = menu->m_NaviBgBlackAnimator.Get()) black->GetObject().SetActive(true);
        co_await anim::WaitAnimEnd(menu->m_NaviAnimator, "in_02", 0);
    }
    while (!CInputManager::IsPadTrigger(ePAD::TOUCH))
        co_await engine::NextFrame{};
    uikit::PlaySE(uikit::SE_OK);
    // Menu() is asked again because frames have passed since the first call.
    if (CMenu* m = Menu())
        if (engine::Animator* black = m->m_NaviBgBlackAnimator.Get()) black->SetTrigger(anim::Out);
    OpenCommon(eMENUNO::TOP);
}

/*
 * Grades a finished game, shows it and books it. Setup draws both tabs: for the player's own score
 * it first collects live figures through Record, runs Grade and keeps rank, animation and clear
 * state in members; for a tab switch it only paints the figures it is given. A screen calls
 * OpenCommon, then WaitOpen, and on leaving UpdateRecord, OverrideRecrodDialog if a question is
 * needed, and last DataReflect. m_bOverride carries the decision to replace the best score into
 * DataReflect, which also relies on the m_Rank and m_ResultData left by Setup.
 */
#include "screens/results/CGIndResultCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/audio/CSoundManager.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CMission.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/slidemenu/CSlideMenu_Report.h"

namespace {

using eRANK = CRankParam::eRANK;
using sResultParam = CSystemData::sResultParam;
using eSTAT = CMissionParam::eTYPE;
using S = CStringParam::eSTRING;

// Rank numbers come from files too: anything outside A..E reads as E before a sprite is taken.
std::size_t RankIndex(const std::int32_t rank) {
    return rank >= 0 && rank < CRankParam::RANK_NUM ? static_cast<std::size_t>(rank)
                                                    : CRankParam::RANK_NUM - 1;
}

void SetFigure(const CGIndResultCommon::TextRef& ref, const std::string& text, const engine::Color col) {
    if (engine::Text* t = ref.Get()) {
        t->SetText(text);
        t->SetColor(col);
    }
}

// Shows either the rank picture or its no-record marker. The marker reference may be empty, as
// Setup passes it for the before-rank image.
void Badge(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Object>& none,
           const bool bNoRecord, const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Object* o = none.Get()) o->SetActive(bNoRecord);
    if (engine::Image* i = image.Get()) {
        i->SetEnabled(!bNoRecord);
        i->SetSprite(bNoRecord ? nullptr : sprite);
    }
}

void SetLabel(const CGIndResultCommon::TextRef& ref, const S id) {
    if (engine::Text* t = ref.Get()) t->SetText(GameTables::Get().m_StringParam.GetString(id));
}

std::int32_t ScenarioNo() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr ? scene->ScenarioMapNo() : -1;
}

// Picks the rank bounds for grading, while ScenarioNo picks the stored record; the two numbers are
// not interchangeable. Without a scene, map 0 is used.
std::int32_t MapNo() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr ? scene->MapNo() : 0;
}

}  // namespace

// Each group is only as good as its weakest figure, and the total is the average of the three
// groups, rounded down: 4, 3 and 3 make 10, and 10 / 3 = 3 points. Setup repeats these rank calls
// for the colours, so a change of bounds or of GetRankSml and GetRankBig here must be made there
// too.
CGIndResultCommon::sGrade CGIndResultCommon::Grade(const sResultParam& p, const std::int32_t mapNo,
                                                   const bool bClear) {
    sGrade g;
    g.manage = std::min({CSceneManager::DayRankParam().GetRankSml(mapNo, p.day),
                         CSceneManager::MoneyRankParam().GetRankBig(mapNo, p.bop),
                         CSceneManager::MissionRankParam().GetRankBig(mapNo, p.mission_clearNum)});
    g.customer = std::min({CSceneManager::PassengerRankParam().GetRankBig(mapNo, p.passengerTotal),
                           CSceneManager::CongestionRankParam().GetRankSml(mapNo, p.congestion),
                           CSceneManager::ATSRankParam().GetRankSml(mapNo, p.atsNum)});
    g.contribution = std::min(CSceneManager::BuildRankParam().GetRankBig(mapNo, p.cityBuild),
                              CSceneManager::EvolutionRankParam().GetRankBig(mapNo, p.cityLvup));
    const int sum = g.manage + g.customer + g.contribution;
    g.before = CRankParam::PointToRank(sum / 3);
    // A game over ends at E whatever the points. before keeps the computed rank, so a good run
    // that failed plays RankChange.
    if (!bClear) {
        g.rank = eRANK::E;
    } else if (p.day <= 364 && !p.minus_money) {
        // Within the day limit and without minus_money the computed rank stands, but a single
        // point lifts E to D: groups 1, 1 and 0 make 2, 2 / 3 = 0 reads as E, and the result is D.
        // Days count from 0, so 364 is shown as 365 and still passes.
        g.rank = g.before == eRANK::E && sum >= 1 ? eRANK::D : g.before;
    } else {
        // A late clear, or one with minus_money, is worth D at most. A computed E stays E here,
        // even with a sum of 1 or 2.
        g.rank = g.before == eRANK::E ? eRANK::E : eRANK::D;
    }
    if (g.rank != g.before)
        g.anim = eANIMNAME::RankChange;
    else
        g.anim = g.rank == eRANK::A ? eANIMNAME::RankA : eANIMNAME::Other;
    return g;
}

void CGIndResultCommon::InitLocalize() {
    for (const TextRef& t : m_Text_NowRecords)
        SetLabel(t, S::RESULT_NOW_RECORD);
    for (const TextRef& t : m_Text_BestRecords)
        SetLabel(t, S::RESULT_BEST_RECORD);
    SetLabel(m_Text_Management, S::RESULT_MANAGEMENT);
    SetLabel(m_Text_Days, S::RESULT_DAYS);
    SetLabel(m_Text_Bop, S::RESULT_BOP);
    SetLabel(m_Text_MissionClearNum, S::RESULT_MISSION_CLEAR_NUM);
    SetLabel(m_Text_Customer, S::RESULT_CUSTOMER);
    SetLabel(m_Text_Passenger, S::RESULT_PASSENGER);
    SetLabel(m_Text_Congestion, S::RESULT_CONGESTION);
    SetLabel(m_Text_Ats_Num, S::RESULT_ATS_NUM);
    SetLabel(m_Text_Contribution, S::RESULT_CONTRIBUTION);
    SetLabel(m_Text_CityBuild, S::RESULT_CITY_BUILD);
    SetLabel(m_Text_CityLevelUp, S::RESULT_CITY_LEVELUP);
    SetLabel(m_Text_NextButton, S::RESULT_NEXT_BUTTON);
}

void CGIndResultCommon::SetTouch(const bool bOn) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(bOn);
}

void CGIndResultCommon::OpenCommon() {
    for (const auto* none :
         {&m_ManageRankNone, &m_CustomerRankNone, &m_ContributionRankNone, &m_TotalRankNone})
        if (engine::Object* o = none->Get()) o->SetActive(false);
    SetTab(false);
    SetButtonEnable(false);
    SetTouch(false);
}

// Touch and the next button stay off until the ranking animation is over, so the player cannot
// switch tabs or leave before Init has filled m_Rank and m_ResultData.
engine::Task CGIndResultCommon::WaitOpen(const bool bClear) {
    namespace anim = EngineUtil::animator;
    co_await anim::WaitAnimEnd(m_Animator, "in", 0);
    // Must come before the wait on m_AnimName below, because Setup chooses that animation and
    // fires its trigger.
    Init(bClear);
    CSoundManager::PlayOneShotSE(CSoundManager::eID::MOENY);
    co_await engine::WaitRealSeconds{1.185f};
    CSoundManager::PlayOneShotSE(CSoundManager::eID::MONEY_DAYCLOSE);
    co_await anim::WaitAnimEnd(m_Animator, GetAnimName(m_AnimName), 0);
    SetTouch(true);
    SetButtonEnable(true);
}

sResultParam CGIndResultCommon::Record() {
    sResultParam r;
    const CSceneManager* scene = CSceneManager::Instance();
    const CMission* mission = CSceneManager::Mission();
    const auto stat = [mission](const eSTAT t) {
        return mission != nullptr ? mission->GetStatistics(t) : 0.0f;
    };
    r.day = scene != nullptr ? scene->Day() : 0;
    r.bop = CMission::Truncate(stat(eSTAT::REVENUE_TOTAL) + stat(eSTAT::PAYMENT_TOTAL));
    if (mission != nullptr)
        for (std::int32_t i = 0; i < CMission::MISSION_NUM; ++i)
            r.mission_clearNum += mission->IsAchievement(i) ? 1 : 0;
    r.passengerTotal = CMission::Truncate(stat(eSTAT::PASSENGER_TOTAL));
    r.congestion = CMission::Truncate(stat(eSTAT::CONGESTION));
    r.cityBuild = CMission::Truncate(stat(eSTAT::CITYBUILD));
    r.cityLvup = CMission::Truncate(stat(eSTAT::CITYlEVELUP));
    r.atsNum = scene != nullptr ? scene->ATSNum() : 0;
    r.minus_money = scene != nullptr && scene->isMoenyMinus();
    r.rank = static_cast<std::int32_t>(eRANK::A);
    return r;
}

// Draws the whole panel from one result. With bPlayerScore the given param is replaced by a fresh
// Record, and the outcome is kept for the closing steps; without it no member holding the result
// changes, so switching tabs cannot alter what DataReflect books. bCheckFirst belongs to the best
// tab and shows no-record marks when the scenario has no best score yet.
void CGIndResultCommon::Setup(sResultParam param, const bool bPlayerScore, const bool bClear,
                              const bool bCheckFirst) {
    if (bPlayerScore) {
        param = Record();
        m_ResultData = param;
    }
    const CSystemData* system = CGameManager::SystemData();
    const std::int32_t scenario = ScenarioNo();
    const bool bNone = bCheckFirst && (system == nullptr || !system->IsFirstBestScoreFlag(scenario));
    // On a tab switch only the three group points of this grade are used and the total comes from
    // param.rank, so the tab handlers can pass bClear as false even after a clear.
    const sGrade g = Grade(param, MapNo(), bClear);

    const auto sub = [this](const int points) {
        return m_RankSpriteArray[RankIndex(static_cast<std::int32_t>(CRankParam::PointToRank(points)))];
    };
    Badge(m_ManageRankImage, m_ManageRankNone, bNone, sub(g.manage));
    Badge(m_CustomerRankImage, m_CustomerRankNone, bNone, sub(g.customer));
    Badge(m_ContributionRankImage, m_ContributionRankNone, bNone, sub(g.contribution));

    // Each figure's own points, for its colour.
    const int pDay = CSceneManager::DayRankParam().GetRankSml(MapNo(), param.day);
    const int pBop = CSceneManager::MoneyRankParam().GetRankBig(MapNo(), param.bop);
    const int pMis = CSceneManager::MissionRankParam().GetRankBig(MapNo(), param.mission_clearNum);
    const int pPas = CSceneManager::PassengerRankParam().GetRankBig(MapNo(), param.passengerTotal);
    const int pCon = CSceneManager::CongestionRankParam().GetRankSml(MapNo(), param.congestion);
    const int pAts = CSceneManager::ATSRankParam().GetRankSml(MapNo(), param.atsNum);
    const int pBld = CSceneManager::BuildRankParam().GetRankBig(MapNo(), param.cityBuild);
    const int pLv = CSceneManager::EvolutionRankParam().GetRankBig(MapNo(), param.cityLvup);
    const auto fig = [bNone](const std::int64_t v) { return bNone ? std::string("-") : std::to_string(v); };
    SetFigure(m_DayText, fig(static_cast<std::int64_t>(param.day) + 1), GetColor3(pDay, pBop, pMis, bNone));
    CSlideMenu_Report::SetupMoney(m_TotalBOP.Get(), bNone ? 0 : param.bop / 10000,
                                  GetColor3(pBop, pDay, pMis, bNone), true, bNone, true);
    SetFigure(m_ClearMissionNumText, fig(param.mission_clearNum), GetColor3(pMis, pDay, pBop, bNone));
    CSlideMenu_Report::SetupMoney(m_TotalPassenger.Get(), bNone ? 0 : param.passengerTotal,
                                  GetColor3(pPas, pCon, pAts, bNone), true, bNone, false);
    SetFigure(m_Congestion, fig(param.congestion), GetColor3(pCon, pPas, pAts, bNone));
    SetFigure(m_ATSNumText, fig(param.atsNum), GetColor3(pAts, pPas, pCon, bNone));
    SetFigure(m_CityBuildNum, fig(param.cityBuild), GetColor2(pBld, pLv, bNone));
    SetFigure(m_CityLevelupNum, fig(param.cityLvup), GetColor2(pLv, pBld, bNone));

    eRANK before = eRANK::A;
    eRANK rank = static_cast<eRANK>(RankIndex(param.rank));
    if (bPlayerScore) {
        before = g.before;
        rank = g.rank;
        // m_ResultData still holds the A that Record put in. The final rank has to replace it,
        // since OverrideRecrod stores this struct and a later UpdateRecord compares against its
        // rank.
        m_ResultData.rank = static_cast<std::int32_t>(rank);
        m_AnimName = g.anim;
        if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(GetAnimName(g.anim));
    }
    Badge(m_TotalRankBeforeImage, engine::Ref<engine::Object>(), bNone,
          m_TotalRankSpriteArray[RankIndex(static_cast<std::int32_t>(before))]);
    Badge(m_TotalRankImage, m_TotalRankNone, bNone,
          m_TotalRankSpriteArray[RankIndex(static_cast<std::int32_t>(rank))]);
    if (bPlayerScore) {
        // The message ids for A to E must be consecutive, because the rank is added to the first
        // one: C is 2 and takes RESULT_NAVI_RUXO_A + 2. A clear graded E has its own text, which
        // leaves the fifth id to a game over.
        const S navi = bClear && rank == eRANK::E
                           ? S::RESULT_NAVI_RUXO_E_CLEAR
                           : static_cast<S>(static_cast<std::int32_t>(S::RESULT_NAVI_RUXO_A) +
                                            static_cast<std::int32_t>(rank));
        SetLabel(m_NaviText, navi);
        m_Rank = rank;
        m_bClear = bClear;
    }
}

void CGIndResultCommon::SetTab(const bool bBest) {
    if (engine::Object* o = m_RecordButtonObject.Get()) o->SetActive(!bBest);
    if (engine::Object* o = m_BestButtonObject.Get()) o->SetActive(bBest);
}

void CGIndResultCommon::SetButtonEnable(const bool flag) {
    if (engine::Button* b = m_NextButton.Get()) b->GetObject().SetActive(flag);
}

// Marks the figure that holds its group down: red when no other figure in the group has fewer
// points. Points 2, 3 and 2 give red, white and red, and 3, 3 and 3 are all red. A full set of 4s
// or a missing record stays white.
engine::Color CGIndResultCommon::GetColor3(const int mysel, const int point0, const int point1,
                                           const bool bFirst) {
    if (bFirst || (mysel == 4 && point0 == 4 && point1 == 4)) return white;
    return mysel <= point0 && mysel <= point1 ? red : white;
}

engine::Color CGIndResultCommon::GetColor2(const int mysel, const int point0, const bool bFirst) {
    if (bFirst || (mysel == 4 && point0 == 4)) return white;
    return mysel <= point0 ? red : white;
}

const char* CGIndResultCommon::GetAnimName(const eANIMNAME name) {
    switch (name) {
        case eANIMNAME::RankChange:
            return "RankChange";
        case eANIMNAME::RankA:
            return "RankA";
        case eANIMNAME::Other:
            return "Other";
    }
    return nullptr;
}

// Compares ranks only, not the figures behind them. A is 0, so smaller is better: B against a
// stored C replaces it without asking, C against C asks, and D against C keeps the old record.
// Every path sets m_bOverride, so pressing next again after a cancelled question starts from a
// fresh decision.
bool CGIndResultCommon::UpdateRecord() {
    CSystemData* system = CGameManager::SystemData();
    const std::int32_t s = ScenarioNo();
    if (system == nullptr || !system->IsFirstBestScoreFlag(s)) {
        // The flag goes with the record itself, in DataReflect: a game left before booking
        // must not leave a "stored" flag over an empty record.
        m_bOverride = true;
        return false;
    }
    const std::int32_t best = system->GetResultBestScore(s).rank;
    const auto mine = static_cast<std::int32_t>(m_Rank);
    if (mine < best) {
        m_bOverride = true;
        return false;
    }
    m_bOverride = false;
    return mine == best;
}

// Reached after a tie, when m_bOverride is already false, so an answer other than YES keeps the
// stored best. The answer stays in the shared dialog, where ReplaceQuestion looks for RETURN.
engine::Task CGIndResultCommon::OverrideRecrodDialog() {
    CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    if (dialog == nullptr) co_return;
    const engine::Ref<CGIndCommonDialog> ref(dialog);
    dialog->Open(CGIndCommonDialog::eTYPE::RESULT, CGIndCommonDialog::eFLAG::NONE, "", "", false, false);
    while (ref.Get() != nullptr && ref.Get()->IsRuning())
        co_await engine::NextFrame{};
    if (ref.Get() != nullptr && ref.Get()->GetResult() == CGIndCommonDialog::eRESULT::YES) m_bOverride = true;
}

// Score and flag belong together: the flag is what makes UpdateRecord and the best tab use the
// stored score.
void CGIndResultCommon::OverrideRecrod() {
    if (CSystemData* system = CGameManager::SystemData()) {
        system->SetResultBestScore(ScenarioNo(), m_ResultData);
        system->SetFirstBestScoreFlag(ScenarioNo(), true);
    }
}

// The rank counter and the map progress are skipped for a game id already marked as cleared. The
// best score and the map opening lie outside that check, so a game finished again can still
// improve the record.
void CGIndResultCommon::DataReflect() {
    CSystemData* system = CGameManager::SystemData();
    if (system == nullptr) return;
    const CSceneManager* scene = CSceneManager::Instance();
    const std::uint32_t g = scene != nullptr ? scene->GameUniqueId() : 0;
    const std::int32_t s = ScenarioNo();
    if (!system->IsClearGameUniqueId(g)) {
        const CGameManager* game = CGameManager::Instance();
        if (game != nullptr && game->IsLoadGameUniqueIds(g)) system->SetClearGameUniqueId(g);
        const auto score = static_cast<std::int32_t>(CSystemData::ePLAYERSCORE::RANKA) +
                           static_cast<std::int32_t>(RankIndex(static_cast<std::int32_t>(m_Rank)));
        system->AddPlayerScore(static_cast<CSystemData::ePLAYERSCORE>(score), 1);
        if (m_bClear && s != -1) {
            // Marked before IsMapAllClear is asked, so that the map just cleared already counts
            // towards the full set.
            system->ScenarioMapClear(s, true);
            if (system->IsMapAllClear() && !system->GetFlag(CGameManagerDefs::eFLAG::CLEARBOUNSGET))
                system->SetFlag(CGameManagerDefs::eFLAG::CLEARBOUNSGET, true);
        }
    }
    if (m_bOverride) OverrideRecrod();
    CheckMapOpen(m_Rank);
}

// Ranks A to D open the next map. A game over opens none, because Grade gives it E, and neither do
// scenarios other than 0 and 1.
void CGIndResultCommon::CheckMapOpen(const eRANK rank) {
    CSystemData* system = CGameManager::SystemData();
    if (system == nullptr || rank == eRANK::E) return;
    const std::int32_t s = ScenarioNo();
    CGameManagerDefs::eFLAG flag;
    if (s == 0)
        flag = CGameManagerDefs::eFLAG::MAP_OPEN_ACH_2;
    else if (s == 1)
        flag = CGameManagerDefs::eFLAG::MAP_OPEN_ACH_3;
    else
        return;
    if (!system->GetFlag(flag)) system->SetFlag(flag, true);
}

void CGIndResultCommon::OnClick_RecordScore() {
    Setup(m_ResultData, false, false, false);
    SetTab(false);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndResultCommon::OnClick_BestScore() {
    const CSystemData* system = CGameManager::SystemData();
    const sResultParam best = system != nullptr ? system->GetResultBestScore(ScenarioNo()) : sResultParam{};
    Setup(best, false, false, true);
    SetTab(true);
    uikit::PlaySE(uikit::SE_OK);
}

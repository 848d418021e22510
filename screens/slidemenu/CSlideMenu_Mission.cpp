/*
 * Fills the missions page from the running game's CMission each time the page opens, so progress
 * is as fresh as the last opening and is not updated while the page stays up. One pass writes the
 * slots and counts the cleared missions, and that count then drives the medals and the all-clear
 * mark.
 */
#include "screens/slidemenu/CSlideMenu_Mission.h"

#include "screens/slidemenu/PageText.h"
#include <string>

#include "engine/core/Log.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CMission.h"
#include "game/CSceneManager.h"

namespace {

using slidemenu::SetString;
using slidemenu::SetText;
using slidemenu::Show;

}  // namespace

void CSlideMenu_Mission::InitLocalize(engine::Ref<engine::CanvasGroup> /*canvasGroup*/) {
    SetText(m_TitleText,
            uikit::GetString(static_cast<std::int32_t>(CStringParam::eSTRING::SLIDE_MENU_TITLE_MISSION)));
}

void CSlideMenu_Mission::Open() {
    GetObject().SetActive(true);
    const CMission* mission = CSceneManager::Mission();
    // The page is already active here, so without a game it stays up with the texts and marks it
    // had before.
    if (mission == nullptr) {
        engine::Log::Info("CSlideMenu_Mission: no game is running, so there are no missions to show");
        return;
    }
    const std::string bonusLabel =
        uikit::GetString(static_cast<std::int32_t>(CStringParam::eSTRING::MISSION_BOUNS));
    std::size_t achieved = 0;
    // Bounded by both the slots of the layout and the missions of the game, so neither side is
    // read past its end.
    for (std::size_t k = 0; k < SLOT_NUM && k < static_cast<std::size_t>(CMission::MISSION_NUM); ++k) {
        const auto no = static_cast<std::int32_t>(k);
        SetText(m_MissionNames[k], mission->GetMissionName(no));
        SetText(m_BounsNames[k], bonusLabel + mission->GetMissionBonus(no));
        if (engine::Image* gauge = m_MissionProgressGauges[k].Get())
            gauge->SetFillAmount(mission->GetPercent(no));
        std::int32_t now = 0;
        std::int32_t max = 0;
        mission->GetParam(no, now, max);
        SetText(m_MissionProgressTexts[k], std::to_string(now) + " / " + std::to_string(max));
        const bool bClear = mission->IsAchievement(no);
        Show(m_ClearObjects[k], bClear);
        if (bClear) ++achieved;
    }
    // Medals light from the first one by count, not by mission: if only the third mission is
    // cleared, achieved is 1, so medal 0 is on and medals 1 and 2 are off.
    for (std::size_t j = 0; j < m_MedalOnObjects.size(); ++j)
        Show(m_MedalOnObjects[j], j < achieved);
    for (std::size_t j = 0; j < m_MedalOffObjects.size(); ++j)
        Show(m_MedalOffObjects[j], j >= achieved);
    // Compared with the slot count, so the mark needs every slot to hold a cleared mission.
    Show(m_CompGameObject, achieved == SLOT_NUM);
}

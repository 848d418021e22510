/*
 * Edits the two volumes and the quality level directly in CSystemData, so a change is live before
 * anything is written. Open sets the sliders from the stored values and takes a snapshot, the
 * handlers store new values and set m_bDrty, and Save asks for the system file to be written only
 * if the values differ from the snapshot. m_bInit keeps the sliders' own setup from counting as a
 * change.
 */
#include "screens/slidemenu/CSlideMenu_Option.h"

#include "screens/slidemenu/PageText.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"

namespace {

using slidemenu::SetString;
using slidemenu::SetText;
using slidemenu::Show;

using eSTRING = CStringParam::eSTRING;

// Indexed by slider step. The values must stay distinct, or Volume2SliderValue would find the
// wrong step.
constexpr std::array<int, 5> kStepVolumes{0, 2, 5, 7, 10};

}  // namespace

int CSlideMenu_Option::SliderValue2Volume(const int value) {
    // A step outside the table gives full volume, the same as step 4.
    if (value < 0 || value >= static_cast<int>(kStepVolumes.size())) return 10;
    return kStepVolumes[static_cast<std::size_t>(value)];
}

// The last step is also the answer for a volume that is not in the table: 5 gives step 2, while 10
// and 6 both give step 4.
int CSlideMenu_Option::Volume2SliderValue(const int volume) {
    for (std::size_t i = 0; i + 1 < kStepVolumes.size(); ++i)
        if (kStepVolumes[i] == volume) return static_cast<int>(i);
    return 4;
}

void CSlideMenu_Option::InitLocalize(engine::Ref<engine::CanvasGroup> /*canvasGroup*/) {
    SetString(m_TitleText, eSTRING::SLIDE_MENU_TITLE_OPTION);
    SetString(m_SeTitleText, eSTRING::SLIDE_MENU_OPTION_SE);
    SetString(m_BgmTitleText, eSTRING::SLIDE_MENU_OPTION_BGM);
    SetString(m_QualityText, eSTRING::SLIDE_MENU_OPTION_QUALITY_MODE);
    for (const auto& t : m_QualityLowText)
        SetString(t, eSTRING::SLIDE_MENU_OPTION_QUALITY_LOW);
    for (const auto& t : m_QualityMiddleText)
        SetString(t, eSTRING::SLIDE_MENU_OPTION_QUALITY_MIDDLE);
    for (const auto& t : m_QualityHighText)
        SetString(t, eSTRING::SLIDE_MENU_OPTION_QUALITY_HIGH);
}

// Without system data this gives three zeros, which is also what the snapshot then holds, so Save
// finds no difference.
std::array<std::int32_t, 3> CSlideMenu_Option::Current() const {
    const CSystemData* system = CGameManager::SystemData();
    if (system == nullptr) return {};
    return {system->GetSeVol(), system->GetBgmVol(), system->GetQualityLevel()};
}

void CSlideMenu_Option::Open() {
    GetObject().SetActive(true);
    // Setting a slider may call its change handler. Without this flag, opening the page could play
    // the click sound and overwrite a stored volume of 6 with 10, the volume of the step it is
    // shown at.
    m_bInit = true;
    if (const CSystemData* system = CGameManager::SystemData()) {
        if (engine::Slider* s = m_SliderSE.Get())
            s->SetValue(static_cast<float>(Volume2SliderValue(system->GetSeVol())));
        if (engine::Slider* s = m_SliderBGM.Get())
            s->SetValue(static_cast<float>(Volume2SliderValue(system->GetBgmVol())));
    }
    m_bInit = false;
    m_bDrty = false;
    // Taken from the stored values, not from the sliders, so a volume between two steps is
    // compared as it really is.
    m_Opened = Current();
    SetQualityLevelButton();
}

void CSlideMenu_Option::SetQualityLevelButton() {
    const CSystemData* system = CGameManager::SystemData();
    // With no system data the level is -1, which matches no button, so every mark is off.
    const int level = system != nullptr ? system->GetQualityLevel() : -1;
    for (std::size_t i = 0; i < m_QualityButtonObject.size(); ++i)
        if (engine::Object* o = m_QualityButtonObject[i].Get()) o->SetActive(static_cast<int>(i) == level);
}

void CSlideMenu_Option::OnClick_ChangeValueSliderSE(const float n) {
    if (m_bInit) return;
    if (CSystemData* system = CGameManager::SystemData())
        system->SetSeVol(SliderValue2Volume(static_cast<int>(n)));
    uikit::PlaySE(uikit::SE_SELECT);
    m_bDrty = true;
}

void CSlideMenu_Option::OnClick_ChangeValueSliderBGM(const float n) {
    if (m_bInit) return;
    if (CSystemData* system = CGameManager::SystemData())
        system->SetBgmVol(SliderValue2Volume(static_cast<int>(n)));
    CSoundManager::SetBGMVolume(CSoundManager::eBGMCHANNEL::BGM_0, 1);
    uikit::PlaySE(uikit::SE_SELECT);
    m_bDrty = true;
}

void CSlideMenu_Option::OnClick_QualityLevelButton(const int n) {
    if (CSystemData* system = CGameManager::SystemData()) system->SetQualityLevel(n);
    // The marks are read back from the system data rather than from n, so they show the level
    // really stored.
    SetQualityLevelButton();
    uikit::PlaySE(uikit::SE_OK);
    m_bDrty = true;
}

void CSlideMenu_Option::Save() {
    // A change undone before closing leaves the file as it is.
    if (!m_bDrty || Current() == m_Opened) return;
    CSaveLoad::SaveReq(CSaveLoad::eSAVEDATATYPE::SYSTEM, false);
    m_bDrty = false;
    // The saved values become the new snapshot, so a later Save without further changes writes
    // nothing.
    m_Opened = Current();
}

/*
 * Fills the map buttons from the map settings and the system record, plays pending unlocks when
 * the page opens, and starts the chosen map. Two flags per later map drive the unlocks: one says
 * it was earned, the other that its unlocking was already shown. A click only puts the page into
 * GAMESTART; Update then opens the confirm dialog, waits for its answer and either starts the
 * StartGame task or gives the touches back.
 */
#include "screens/menus/CMenuMap.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/overlays/CFade.h"
#include "world/map/CMapSettingParam.h"

namespace {

using eFLAG = CGameManager::eFLAG;
using eSTRING = CStringParam::eSTRING;
namespace anim = EngineUtil::animator;

constexpr std::int32_t STAR_NUM = 5;
// Flags of map 1, the first lockable one; map no uses base + no - 1, so map 3 reads the flag two
// past this. Both flag groups must therefore stay consecutive and in map order.
constexpr std::int32_t MAP_OPEN_ACH = static_cast<std::int32_t>(eFLAG::MAP_OPEN_ACH_2);
constexpr std::int32_t MAP_OPENED = static_cast<std::int32_t>(eFLAG::MAP_OPENED_2);

// Null when either the child or its component is missing, so callers can skip parts a button's
// layout doesn't have.
template <class T>
T* Part(engine::Object& root, const std::string& path) {
    engine::Object* o = root.Find(path);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

// Without system data every flag reads as unset, which keeps the later maps locked.
bool Flag(const std::int32_t no) {
    const CSystemData* system = CGameManager::SystemData();
    return system != nullptr && system->GetFlag(no);
}

std::string Str(const eSTRING id) {
    return uikit::GetString(static_cast<std::int32_t>(id));
}

}  // namespace

void CMenuMap::Init() {
    if (engine::Text* t = m_TitleText.Get()) t->SetText(Str(eSTRING::MENU_MAIN_MAP));
    if (engine::Text* t = m_ReturnHomeText.Get()) t->SetText(Str(eSTRING::MENU_MAIN_RETURN_HOME));
    for (std::size_t no = 0; no < m_MapButtons.size(); ++no) {
        if (engine::Button* button = m_MapButtons[no].Get()) {
            const engine::Ref<CMenuMap> self(this);
            const int n = static_cast<int>(no);
            button->OnClick().AddListener([self, n] {
                if (CMenuMap* page = self.Get()) page->OnClick_MapSelectButton(n);
            });
        }
    }
    InitButton();
}

void CMenuMap::Start() {
    if (engine::Text* t = m_MapUnlock_1.Get()) t->SetText(Str(eSTRING::MAP_UNLOCK_1_RUXO));
    if (engine::Text* t = m_MapUnlock_2.Get()) t->SetText(Str(eSTRING::MAP_UNLOCK_2_RUXO));
}

void CMenuMap::OnDestroy() {
    StopAllTasks();
}

void CMenuMap::InitButton() {
    for (std::size_t no = 0; no < m_MapButtons.size(); ++no)
        SetupButton(static_cast<std::int32_t>(no));
}

// Can be called again at any time to refresh a button; OpenAnim does so after an unlock.
void CMenuMap::SetupButton(const std::int32_t no) {
    engine::Button* button = m_MapButtons[static_cast<std::size_t>(no)].Get();
    if (button == nullptr) return;
    engine::Object& root = button->GetObject();
    const CMapSettingParam& maps = CMapSettingParam::Get();
    const CMapSettingParamData row = maps.GetScenarioMapParam(no, 0);
    // The row is fetched even for a scenario without a map, so the index is what tells whether one
    // exists.
    const bool exists = maps.GetScenarioMapParamIdx(no, 0) >= 0;
    const CSystemData* system = CGameManager::SystemData();

    if (engine::Text* t = Part<engine::Text>(root, "Text_Button/Text_Title")) t->SetText(row.m_Name);
    const CGIndManager* ind = CGIndManager::Instance();
    for (std::int32_t i = 0; i < STAR_NUM; ++i) {
        engine::Image* star = Part<engine::Image>(root, "Icon_Star/Icon_Star_" + std::to_string(i));
        // Icon 0 up to the difficulty, icon 1 after it: with difficulty 3, stars 0 to 2 get icon 0
        // and stars 3 and 4 get icon 1.
        if (star != nullptr && ind != nullptr) star->SetSprite(ind->GetIconStar(i < row.m_Diffcult ? 0 : 1));
    }
    if (engine::Object* clear = root.Find("Icon_Clear"))
        clear->SetActive(system != nullptr && system->IsScenarioMapClear(no));
    if (engine::Text* t = Part<engine::Text>(root, "Text_Button/Text_Challenge level"))
        t->SetText(Str(eSTRING::MENU_MAIN_MAP_BUTTON));
    if (engine::Object* badge = root.Find("Rank/Icon_Rank")) {
        // The stored rank comes from the system file: one without a badge shows none.
        bool shown = system != nullptr && system->IsFirstBestScoreFlag(no);
        if (shown) {
            const std::int32_t rank = system->GetResultBestScore(no).rank;
            shown = rank >= 0 && rank < static_cast<std::int32_t>(m_RankIconSpriteArray.size());
            if (shown)
                if (auto* image = badge->GetComponent<engine::Image>())
                    image->SetSprite(m_RankIconSpriteArray[static_cast<std::size_t>(rank)]);
        }
        badge->SetActive(shown);
    }
    bool opened = true;
    // Map 0 has no flags and no cover and is open from the start.
    if (no >= 1) {
        opened = Flag(MAP_OPENED + no - 1);
        const auto lock = static_cast<std::size_t>(no);
        if (lock < m_LockObjects.size())
            if (engine::Object* cover = m_LockObjects[lock].Get()) cover->SetActive(!opened);
    }
    // A button without a map of its own never starts a game.
    button->SetInteractable(opened && exists);
}

// True between earning a map and showing its unlock, so the animation plays once. Needs no >= 1,
// as map 0 would read the flag before the group.
bool CMenuMap::UnlockAchieved(const std::int32_t no) const {
    return Flag(MAP_OPEN_ACH + no - 1) && !Flag(MAP_OPENED + no - 1);
}

// Replaces the base opening without calling it, so it has to give the touches back itself. They
// stay locked until the last unlock has played; two newly earned maps play one after the other.
engine::Task CMenuMap::OpenAnim(eMENUNO /*menu*/) {
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger(anim::In);
        co_await anim::WaitAnimEnd(m_Animator, "in", 0);
    }
    bool bSave = false;
    for (std::size_t i = 1; i < m_MapButtons.size(); ++i) {
        const auto no = static_cast<std::int32_t>(i);
        if (!UnlockAchieved(no)) continue;
        engine::Object* cover = i < m_LockObjects.size() ? m_LockObjects[i].Get() : nullptr;
        if (cover != nullptr) {
            engine::Ref<engine::Animator> coverAnim(cover->GetComponent<engine::Animator>());
            if (engine::Animator* a = coverAnim.Get()) a->SetTrigger(anim::In);
            CSoundManager::PlaySE(CSoundManager::eID::MENUOPEN, engine::Vec3{}, 1.0f, false, false, false);
            co_await anim::WaitAnimEnd(coverAnim, "in", 0);
        }
        // Must come before SetupButton, which reads this flag to enable the button and hide the
        // cover. A map without a cover skips the animation but is still unlocked.
        if (CSystemData* system = CGameManager::SystemData()) system->SetFlag(MAP_OPENED + no - 1, true);
        SetupButton(no);
        // The cover is looked up again because the pointer from before the wait may be stale by
        // now.
        if (engine::Object* c = i < m_LockObjects.size() ? m_LockObjects[i].Get() : nullptr)
            c->SetActive(false);
        bSave = true;
        co_await engine::NextFrame{};
    }
    // One save request covers all maps unlocked in this pass.
    if (bSave) CSaveLoad::SaveReq(CSaveLoad::eSAVEDATATYPE::SYSTEM, false);
    SetMenuTouch(true);
}

void CMenuMap::OnClick_MapSelectButton(const int no) {
    // SetMode also rewinds the step to INIT, so each click asks anew.
    SetMode(eMODE::GAMESTART);
    m_StageNo = no;
    SetMenuTouch(false);
    uikit::PlaySE(uikit::SE_OK);
}

void CMenuMap::SetMode(const eMODE mode) {
    m_Mode = mode;
    m_Step = eSTEP::INIT;
}

void CMenuMap::Update() {
    if (m_Mode != eMODE::GAMESTART) return;
    CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    if (m_Step == eSTEP::INIT) {
        if (dialog != nullptr)
            dialog->Open(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::YESNO, "",
                         Str(eSTRING::MENU_MAIN_MAP_PLAY_DIALOG), true, false);
        m_Step = eSTEP::MAIN;
        // The answer is read on a later frame at the earliest, once the dialog has stopped
        // running.
        return;
    }
    if (m_Step != eSTEP::MAIN || (dialog != nullptr && dialog->IsRuning())) return;
    // With no dialog the answer counts as no, and the touches come back below.
    const bool yes = dialog != nullptr && dialog->GetResult() == CGIndCommonDialog::eRESULT::YES;
    const std::int32_t mapNo = CMapSettingParam::Get().GetScenarioMapParamIdx(m_StageNo, 0);
    CGameManager* game = CGameManager::Instance();
    if (yes && mapNo >= 0 && game != nullptr) {
        CSoundManager::PlayOneShotSE(CSoundManager::eADDID::BELL_02);
        game->SetRndSeed(engine::Random::Range(-INT_MAX, INT_MAX));
        game->SetMapNo(mapNo);
        // An empty buffer replaces any load data set earlier, since this is a new game.
        game->SetLoadDataBuff({});
        SetMenuTouch(false);
        StartTask(StartGame());
    } else {
        if (yes)
            engine::Log::Info("CMenuMap: scenario " + std::to_string(m_StageNo) + " has no map to start");
        SetMenuTouch(true);
    }
    // Leaving GAMESTART keeps the next frame from handling the same answer again; StartGame goes
    // on by itself as a task.
    m_Mode = eMODE::NONE;
    m_Step = eSTEP::INIT;
}

// Changes the game status only once the fade to opaque black has ended, so the switch isn't seen.
// The touches are already locked by then.
engine::Task CMenuMap::StartGame() {
    CFade::SetFade(CFade::eTYPE::NORMAL, engine::Color{0, 0, 0, 0}, engine::Color{0, 0, 0, 1}, 90.0f, false);
    while (CFade::IsFade())
        co_await engine::NextFrame{};
    if (CGameManager* game = CGameManager::Instance())
        game->SetGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
}

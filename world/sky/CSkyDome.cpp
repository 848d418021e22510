/*
 * Runs the sky by setting the position of its "Default" clip each frame. Open picks the mode:
 * SCENE follows the game's time of day, while TITLE follows the device clock for two frames and
 * then hands over to the "Title" clip. LateUpdate passes the fog and ambient colours on to the
 * renderer and refreshes the moon's texture when needed.
 */
#include "world/sky/CSkyDome.h"

#include <cmath>
#include <ctime>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/CSceneManager.h"

namespace {
constexpr float kOneDay = static_cast<float>(CSceneManager::ONE_DAY);
constexpr float kOneHour = static_cast<float>(CSceneManager::ONE_HOUR);
constexpr float kNoon = 12.0f * kOneHour;

void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

void CSkyDome::Awake() {
    SetupSingleton();
    m_Animation = GetObject().GetComponent<engine::ClipPlayer>();
}

void CSkyDome::Open(eMODE mode) {
    GetObject().SetActive(true);
    m_Mode = mode;
    // Makes the next moon update set the texture at once instead of waiting for noon.
    m_bMoonDayUpdate = true;
    if (engine::ClipPlayer* player = m_Animation.Get()) {
        player->Play("Default");
        m_State = player->GetState("Default");
    }
    SetModel(0);
    if (mode == eMODE::TITLE) {
        // Starts the two-frame handover in LateUpdate. Both suns are hidden, while the first moon
        // stays as SetModel left it.
        m_bChangeTile = true;
        m_PlayFrame = 0;
        Show(m_Suns[0], false);
        Show(m_Suns[1], false);
    }
}

void CSkyDome::Close() {
    GetObject().SetActive(false);
}

void CSkyDome::SetModel(int no) {
    Show(m_Suns[0], no == 0);
    Show(m_Moons[0], no == 0);
    Show(m_Suns[1], no == 1);
    Show(m_Moons[1], no == 1);
}

float CSkyDome::SceneClipTime(float length, float dayTime) {
    // With a 60-second clip, half a day gives 30 + 5 = 35, and 95% of a day gives 57 + 5 = 62,
    // which wraps to 2.
    float t = length / kOneDay * dayTime + CLIP_OFFSET;
    if (t >= length) t -= length;
    return t;
}

float CSkyDome::HourClipTime(float length, int hour) {
    return length / kOneDay * (static_cast<float>(hour) * kOneHour) + CLIP_OFFSET;
}

int CSkyDome::MoonPhase(std::int32_t day) {
    // A 30-day cycle of 8 phases, 3.75 days each; days are never negative, but
    // keep it in range.
    const std::int32_t d = ((day % 30) + 30) % 30;
    // Day 14 gives 14 / 3.75 = 3.73, so phase 3; day 29 gives 7.73, so phase 7.
    return static_cast<int>(static_cast<float>(d) / 3.75f);
}

engine::Vec2 CSkyDome::MoonOffset(std::int32_t day) {
    // Each phase moves the texture by an eighth: phase 0 gives 1, phase 3 gives 0.625 and phase 7
    // gives 0.125.
    return {0.0f, 1.0f - 0.125f * static_cast<float>(MoonPhase(day))};
}

void CSkyDome::SetNowTime() {
    if (m_State == nullptr) return;
    const std::time_t now = engine::Time::Now();
    std::tm local{};
    localtime_r(&now, &local);
    m_State->SetTime(HourClipTime(m_State->Length(), local.tm_hour));
}

void CSkyDome::Update() {
    if (m_Mode == eMODE::SCENE) {
        const CSceneManager* scene = CSceneManager::Instance();
        if (m_State != nullptr && scene != nullptr)
            m_State->SetTime(SceneClipTime(m_State->Length(), scene->DayTime()));
    } else if (m_bChangeTile) {
        SetNowTime();
    }
}

void CSkyDome::UpdateMoon() {
    const CSceneManager* scene = CSceneManager::Instance();
    // Leaving here keeps m_bMoonDayUpdate set, so the request waits until a scene exists.
    if (scene == nullptr) return;
    const bool noon = CSceneManager::IsTimeOver(kNoon, scene->DayTime(), scene->OldDayTime());
    if (!m_bMoonDayUpdate && !noon) return;
    if (m_MoonMaterial) m_MoonMaterial->SetTextureOffset("_MainTex", MoonOffset(scene->Day()));
    m_bMoonDayUpdate = false;
}

void CSkyDome::LateUpdate() {
    engine::RenderSettings::SetFogColor(m_FogColor);
    engine::RenderSettings::SetAmbientColor(m_AmbientColor);
    if (m_Mode == eMODE::SCENE || m_bChangeTile) UpdateMoon();
    if (m_bChangeTile) {
        ++m_PlayFrame;
        // The second LateUpdate after Open switches clips. Clearing the flag also stops Update
        // from setting the clock position.
        if (m_PlayFrame >= 2) {
            if (engine::ClipPlayer* player = m_Animation.Get()) player->Play("Title");
            m_bChangeTile = false;
        }
    }
}

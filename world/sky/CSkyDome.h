#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Material;
}

// The sky around the map: one authored clip ("Default") whose position follows the
// game's time of day, the scene's fog and ambient colours, and the moon's phase.
class CSkyDome : public lib::Singleton<CSkyDome> {
  public:
    enum class eMODE : std::int32_t { TITLE = 0, SCENE = 1 };

    // Seconds of clip time added to every computed position.
    static constexpr float CLIP_OFFSET = 5.0f;

    void Open(eMODE mode);
    void Close();
    // 0: the normal sun and moon, 1: the train view's; anything else hides all four.
    void SetModel(int no);
    // Puts clip "Default" at the device clock's hour.
    void SetNowTime();

    // Clip position for a time of day in quarter hours, wrapped past the clip's end.
    static float SceneClipTime(float length, float dayTime);
    // Clip position for a clock hour, unwrapped.
    static float HourClipTime(float length, int hour);
    // Moon phase 0 to 7 of a game day, and the texture offset that shows it.
    static int MoonPhase(std::int32_t day);
    static engine::Vec2 MoonOffset(std::int32_t day);

    eMODE Mode() const { return m_Mode; }

    engine::Ref<engine::ClipPlayer> m_Animation;
    engine::ClipPlayer::ClipState* m_State = nullptr;
    engine::Color m_FogColor{0.7f, 0.8f, 0.9f, 1.0f};
    engine::Color m_AmbientColor{0.327f, 0.351f, 0.4f, 1.0f};
    std::shared_ptr<engine::Material> m_MoonMaterial;
    std::array<engine::Ref<engine::Object>, 2> m_Suns;
    std::array<engine::Ref<engine::Object>, 2> m_Moons;

  protected:
    void Awake() override;
    void Start() override { Close(); }
    void Update() override;
    void LateUpdate() override;

  private:
    void UpdateMoon();

    eMODE m_Mode = eMODE::TITLE;
    bool m_bChangeTile = false;
    int m_PlayFrame = 0;
    bool m_bMoonDayUpdate = false;
};

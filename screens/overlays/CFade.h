#pragma once
// A full-screen colour that blends from a start to an end colour over a number of frame units.
// Scene changes and event sequences fade through it and poll IsFade.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "foundation/lib/Singleton.h"

class CFade : public lib::Singleton<CFade> {
  public:
    enum class eTYPE : std::int32_t {
        NONE = 0,
        NORMAL = 1,     // plain colour
        NORMAL_FB = 2,  // the colour tints m_BackupTexture
    };

    eTYPE m_Type = eTYPE::NONE;
    engine::Color m_Color{1, 1, 1, 1};
    engine::Color m_SColor{1, 1, 1, 1};
    engine::Color m_EColor{1, 1, 1, 1};
    float m_Time = 0.0f;
    float m_MaxTime = 0.0f;
    std::shared_ptr<engine::Texture> m_BackupTexture;
    std::shared_ptr<engine::Texture> m_BlackTexture;
    engine::Ref<engine::RawImage> m_FadeIamage;
    bool m_bBackupFlag = false;
    bool m_bNotPause = false;

    // Starts a fade of time frame units; bNotPause lets it run while the game is paused.
    // A length of 0 or less ends at once on the end colour.
    static void SetFade(eTYPE type, engine::Color start, engine::Color end, float time, bool bNotPause);
    // A fade is under way.
    static bool IsFade();
    // The screen is fully covered.
    static bool IsFadeOut();
    static engine::Color GetColor();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ApplyColor();
};

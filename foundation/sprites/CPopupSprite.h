#pragma once
// A popup standing over a train car, a station or a landmark: an icon, optionally a number
// (build material), a stop-time label and a crowd animation, with an optional tap collider.
// Every frame it decides whether it is seen (camera distance, state and mode) and how it
// faces the camera (turned toward the view in RUN, lying flat in EDIT).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Object;
class SpriteRenderer;
class WorldText;
}  // namespace engine

class CPopupSprite : public engine::Component {
  public:
    enum class eTYPE : std::int32_t { NONE = 0, BUILDMATERIAL = 1 };
    enum class eNOTDISPTYPE : std::int32_t { VIEW_VELMO = 0, VIEW = 1 };
    enum class eANIMTYPE : std::int32_t { NONE = 0, CROWDED01 = 1, CROWDED02 = 2 };

    // Farther than this from the game camera the popup hides.
    static constexpr float DISP_DISTANCE = 50.0f;

    eTYPE m_Type = eTYPE::NONE;
    eNOTDISPTYPE m_NotDispType = eNOTDISPTYPE::VIEW_VELMO;
    bool m_bEnable = true;
    bool m_bMaterialEnable = true;
    bool m_bCollider = false;
    bool m_bTimeActive = false;
    std::int32_t m_ObjIdx = 0;
    float m_LocalRunOffsetY = 0.0f;
    float m_LocalEditOffsetY = 0.0f;
    engine::Vec3 m_NumberLocalDefaultPos{};
    engine::Vec3 m_NumberLocalPos{};
    eANIMTYPE m_AnimType = eANIMTYPE::NONE;
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Ref<engine::Object> m_ColliderObject;
    engine::Ref<engine::WorldText> m_TimeText;
    engine::Ref<engine::WorldText> m_NumberText;
    engine::Ref<engine::Animator> m_Animator;

    std::int32_t ObjIdx() const { return m_ObjIdx; }

    void Setup(eTYPE type, eNOTDISPTYPE notDispType, std::int32_t objIdx, bool bCollider,
               float localRunOffsetY, float localEditOffsetY, float matOffsetY);
    // Whether the camera's state and mode let the popup be seen.
    bool IsDisp() const;
    // Fires the crowd trigger when the animation can run; the kind is kept for later either way.
    void SetAnim(eANIMTYPE type);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetBuildMaterialNum(std::int32_t num);
    // The stop time, in quarter hours of game time; under one tick hides the label.
    void SetTime(float time);
    // Puts the collider where the bent world draws the popup.
    void UpdateColliderPosition();

  protected:
    void Update() override;

  private:
    void ShowIcon(bool bShow);
};

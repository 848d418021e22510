#pragma once
// Navigator window A: the modal speech window. Queued messages show one after another, each
// until the player taps anywhere, with the navigator's face, a window plate, an optional
// mission banner, picture and an arrow at a part of the HUD. A run of messages may hold the
// game clock; it releases only the hold it took.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Animator;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

class CGIndNaviTypeA : public lib::Singleton<CGIndNaviTypeA> {
  public:
    // One queued message; window B queues the same record.
    class CMessageDesc {
      public:
        std::string m_Message;
        std::int32_t m_FaicalNo = 0;
        std::int32_t m_Effect = 0;
        std::int32_t m_PlateNo = 0;
        std::int32_t m_ImageNo = -1;
        std::int32_t m_ArrowNo = -1;
        std::int32_t m_MissionIdx = -1;
        bool m_bAchievement = false;
        bool m_bNotPause = false;
        std::int32_t m_NaviIdx = -1;
    };

    enum class eSTEP : std::int32_t {
        INIT = 0,
        MISSION_INIT = 100,
        MISSION_WAIT = 101,
        NAVI_INIT = 200,
        NAVI_IN = 201,
        NAVI_MAIN = 300,
        NAVI_EXIT = 400
    };
    enum class eARROWTYPE : std::int32_t {
        NONE = -1,
        TIMER = 0,
        MATERIAL = 1,
        MONEY = 2,
        SPEED = 3,
        PLAY = 4,
        VELMOMODE = 5,
        SLIDEMENU = 6,
        MAX = 7
    };

    std::vector<CMessageDesc> m_MessageDescs;
    eSTEP m_Step = eSTEP::INIT;
    std::int32_t m_CurrentEft = -1;
    bool m_bNotPause = false;
    bool m_bDialogOn = false;
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Animator> m_WindowAnimator;
    engine::Ref<engine::Animator> m_MissionAnimator;
    engine::Ref<engine::Animator> m_DialogAnimator;
    engine::Ref<engine::RectTransform> m_ArrowTransfrom;
    engine::Ref<engine::Object> m_NaviGameObject;
    engine::Ref<engine::Object> m_MissionGameObject;
    engine::Ref<engine::Object> m_ClickMask;
    engine::Ref<engine::Text> m_Message;
    engine::Ref<engine::Text> m_MissionText;
    engine::Ref<engine::Image> m_NaviImage;
    engine::Ref<engine::Image> m_WindowImage;
    engine::Ref<engine::Image> m_Forcus;
    engine::Ref<engine::Image> m_DialogImage;
    std::vector<std::shared_ptr<engine::Sprite>> m_NaviSprites;
    std::vector<std::shared_ptr<engine::Sprite>> m_WindowSprites;
    std::vector<std::shared_ptr<engine::Sprite>> m_ForcusSprites;
    std::vector<std::shared_ptr<engine::Sprite>> m_DialogImageSprites;

    // Queues a message; it shows after those already queued.
    void AddMessage(const std::string& message, std::int32_t facialNo, std::int32_t effect,
                    std::int32_t plateNo, std::int32_t imageNo, std::int32_t missionIdx, bool bNotPause,
                    std::int32_t naviIdx, std::int32_t arrowNo);
    // The window is up (game sequences wait on it).
    bool IsRunning() const;
    // Ready for a game: window, mask and picture hidden, queue kept.
    void Setup();
    // Ends the running effect, empties the queue and hides the window and mask.
    void Clear();
    void ClearEffect();
    // Clear, then off until the next game.
    void Exit();
    // Places the arrow and its highlight for an arrow type; NONE or out of range hides both.
    void SetArrowPos(std::int32_t arrowNo);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ShowMessage();
    void ShowPicture(std::int32_t imageNo);
    bool StepInit();
    void StepMain();
    void StepExit();
    bool IsBannerShown() const;
    // The pause this run took; released when the run ends, whatever its last message says.
    bool m_bPauseTaken = false;
};

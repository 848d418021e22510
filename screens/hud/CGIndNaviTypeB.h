#pragma once
// Navigator window B: a small toast that shows each queued message for two seconds without
// stopping anything. A newer message replaces the shown one at once unless that one is an
// achievement, which keeps its full time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/lib/Singleton.h"
#include "screens/hud/CGIndNaviTypeA.h"

namespace engine {
class Animator;
class Image;
class Object;
class Text;
}  // namespace engine

class CGIndNaviTypeB : public lib::Singleton<CGIndNaviTypeB> {
  public:
    using CMessageDesc = CGIndNaviTypeA::CMessageDesc;
    enum class eSTEP : std::int32_t { INIT = 0, IN = 1, MAIN = 100, EXIT = 200 };

    // How long a toast stays, in seconds of scaled time.
    static constexpr float DISP_TIME = 2.0f;

    std::vector<CMessageDesc> m_MessageDescs;
    eSTEP m_Step = eSTEP::INIT;
    float m_Time = 0.0f;
    bool m_bAchievement = false;
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Object> m_NaviGameObject;
    engine::Ref<engine::Text> m_Message;
    engine::Ref<engine::Image> m_NaviImage;
    std::vector<std::shared_ptr<engine::Sprite>> m_NaviSprites;

    // Queues a toast.
    void AddMessage(const std::string& message, std::int32_t facialNo, std::int32_t effect, bool bAchievement,
                    std::int32_t naviIdx);
    bool IsRunning() const;
    // Ready for a game: window hidden.
    void Setup();
    // Empties the queue and hides the window.
    void Clear();
    // Clear, then off until the next game.
    void Exit();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ShowMessage();
};

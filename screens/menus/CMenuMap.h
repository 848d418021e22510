#pragma once
// The map-select page: one button per scenario map with its name, difficulty stars, clear
// mark and best rank; later maps stay locked until earned and are unlocked with an animation
// the next time the page opens. A chosen map is confirmed, gets a new seed and starts.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/menus/CMenuBase.h"

class CMenuMap : public CMenuBase {
  public:
    enum class eMODE : std::int32_t { NONE = -1, GAMESTART = 0 };
    enum class eSTEP : std::int32_t { NONE = -1, INIT = 0, MAIN = 100, EXIT = 200 };

    static constexpr std::int32_t DUVE_SCENARIO_STARTIDX_OFS = 3;

    // Set by the layout: index = scenario number; lock cover 0 is never read.
    std::vector<engine::Ref<engine::Button>> m_MapButtons;
    std::vector<engine::Ref<engine::Object>> m_LockObjects;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_ReturnHomeText;
    std::vector<std::shared_ptr<engine::Sprite>> m_RankIconSpriteArray;  // by CRankParam::eRANK
    engine::Ref<engine::Text> m_MapUnlock_1;
    engine::Ref<engine::Text> m_MapUnlock_2;
    engine::Ref<engine::Text> m_MapUnlock_3;
    engine::Ref<engine::Text> m_MapUnlock_4;

    eMODE m_Mode = eMODE::NONE;
    eSTEP m_Step = eSTEP::NONE;
    std::int32_t m_StageNo = 0;

    void Init() override;
    engine::Task OpenAnim(eMENUNO menu) override;
    // Fills every button from its map's settings and the system record.
    void InitButton();
    void OnClick_MapSelectButton(int no);
    engine::Task StartGame();
    void SetMode(eMODE mode);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetupButton(std::int32_t no);
    bool UnlockAchieved(std::int32_t no) const;
};

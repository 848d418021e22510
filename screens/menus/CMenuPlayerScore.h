#pragma once
// The player record page: the lifetime record as eight category rows with a score each, a
// total level 0 to 2 with its gauge, and a reset behind two questions. Leaving the page lets
// the guide comment on the level reached.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/menus/CMenuBase.h"
#include "screens/menus/CMenuPlayerScoreObject.h"

class CMenuPlayerScore : public CMenuBase {
  public:
    static constexpr std::int32_t LEVEL_MAX = 2;

    // Set by the layout; the two templates are registered template names.
    engine::Ref<engine::Text> m_TitleText;
    std::string m_ScoreDetail;
    std::string m_ScoreCategory;
    engine::Ref<engine::Object> m_Content;
    engine::Ref<engine::Image> m_Gauge;
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Object> m_MaxObject;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    std::vector<engine::Ref<CMenuPlayerScoreObject>> m_CategoryList;
    std::int32_t m_Lv = 0;

    void Init() override;
    void Open(eMENUNO menu, bool bFix) override;
    void OnClick_ReturnButton() override;
    void InitCategory();
    void DestroyCategory();
    // Level and gauge of a total score.
    void SetupLevel(std::int64_t score);
    // Level 0 to 2 and gauge fill of a total against the two thresholds of the score table.
    static std::int32_t CalcLevel(std::int64_t total, float row0, float row1, float& gauge);
    void OnClick_ResetButton();

  protected:
    void LateUpdate() override;

  private:
    engine::Task ResetTask();
    engine::Task ReturnTask();
};

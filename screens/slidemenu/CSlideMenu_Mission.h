#pragma once
// The missions page: the three missions of this game with their bonus, progress and clear
// marks, a medal per cleared mission and the all-clear mark.
#include <array>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/slidemenu/CSlideMenu_Base.h"

class CSlideMenu_Mission : public CSlideMenu_Base {
  public:
    static constexpr std::size_t SLOT_NUM = 3;

    // Set by the layout builder.
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Object> m_CompGameObject;
    std::array<engine::Ref<engine::Text>, SLOT_NUM> m_MissionNames{};
    std::array<engine::Ref<engine::Text>, SLOT_NUM> m_BounsNames{};
    std::array<engine::Ref<engine::Text>, SLOT_NUM> m_MissionProgressTexts{};
    std::array<engine::Ref<engine::Image>, SLOT_NUM> m_MissionProgressGauges{};
    std::array<engine::Ref<engine::Object>, SLOT_NUM> m_ClearObjects{};
    std::vector<engine::Ref<engine::Object>> m_MedalOnObjects;
    std::vector<engine::Ref<engine::Object>> m_MedalOffObjects;

    void Open() override;
    void InitLocalize(engine::Ref<engine::CanvasGroup> canvasGroup) override;
};

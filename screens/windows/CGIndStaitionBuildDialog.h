#pragma once
// The station window of planning: build a passenger or cargo station on a free site, or remove,
// enlarge or shrink a station. A choice builds nothing at once: it stands a placeholder station
// for the plan and appends a station step that the Velmo train carries out later.
#include <array>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"
#include "railway/stations/CStaition.h"

class CGIndStaitionBuildDialog : public lib::Singleton<CGIndStaitionBuildDialog> {
  public:
    enum class eBUTTON : std::int32_t { STAITION = 0, CARGO = 1, REMOVE = 2, UPGRADE = 3, DOWNGRADE = 4 };
    static constexpr std::size_t BUTTON_NUM = 5;
    // More station steps than this in one plan ask the navigator to warn.
    static constexpr std::int32_t STAITION_STEP_WARN = 9;

    std::int32_t m_Rx = 0;
    std::int32_t m_Ry = 0;
    std::int32_t m_Sx = 0;
    std::int32_t m_Sy = 0;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Info;
    std::array<engine::Ref<engine::Button>, BUTTON_NUM> m_Buttons{};
    std::array<engine::Ref<engine::Text>, BUTTON_NUM> m_MoneyTexts{};
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Object> m_UpgradeOffObject;
    engine::Ref<engine::Object> m_RemoveOffObject;
    engine::Ref<engine::Text> m_SmlStaitionSabText;
    engine::Ref<engine::Text> m_CargoStaitionSabText;
    engine::Ref<engine::Text> m_RemoveSabText;
    engine::Ref<engine::Text> m_DowngradeSabText;
    engine::Ref<engine::Text> m_UpgradeSabText;
    engine::Ref<engine::Text> m_PassengerStaitionButtonText;
    engine::Ref<engine::Text> m_CargoStaitionButtonText;
    engine::Ref<CStaition> m_Staition;

    // Opens for a free site (staition null) or for a station.
    void Open(CStaition* staition, std::int32_t rx, std::int32_t ry, std::int32_t sx, std::int32_t sy);
    bool IsRuning() const { return GetObject().ActiveSelf(); }

    void OnClick_SmlStaition();
    void OnClick_CargoStaition();
    void OnClick_Extension();
    void OnClick_Erase();
    void OnClick_ReturnButton();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;

  private:
    void BuildNew(CStaition::eTYPE type);
    void OnClick_Common();
    engine::Button* ButtonAt(eBUTTON b) const { return m_Buttons[static_cast<std::size_t>(b)].Get(); }
};

#pragma once
// The in-game heads-up display. Placeholder: the click mask and the speed shown are kept,
// the gauges, footer and flows are filled in with the HUD.
#include <cstdint>

#include "foundation/lib/Singleton.h"

class CGIndMainIndicator : public lib::Singleton<CGIndMainIndicator> {
  public:
    void Open();
    void Exit();
    // Shows the speed number on the speed button.
    void UpdateSpeed(std::int32_t speedNo);
    // The mask takes every touch on the HUD while an event sequence runs.
    void EnableClickMask(bool bEnable);
    bool IsClickMask() const { return m_bClickMask; }
    void CloseATSPenaltyObject();
    void CheckATSpenaltyObject();
    // Leaves the riding view, if it is on.
    void ReturnViewMode();

    std::int32_t m_SpeedNo = 0;

  protected:
    void Awake() override { SetupSingleton(); }

  private:
    bool m_bClickMask = false;
};

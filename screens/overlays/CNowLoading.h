#pragma once
// The loading screen shown while a game is set up: a gauge and a percentage.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

class CNowLoading : public lib::Singleton<CNowLoading> {
  public:
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Image> m_Gauge;
    engine::Ref<engine::Text> m_Text;
    std::int32_t m_Max = 1;

    std::int32_t Max() const { return m_Max; }

    // Shows the screen at 0 %.
    void Open();
    // The count that means 100 %; 0 counts as 1.
    void SetMax(std::int32_t max);
    // Fill and percentage for now of Max, clamped to 0..100 %.
    void SetProgres(std::int32_t now);
    // Hides the screen behind an opaque black fade, for the fade-in that follows.
    void Close();

  protected:
    void Awake() override;
    void Start() override;
};

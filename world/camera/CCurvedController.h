#pragma once

#include <cstdint>

#include "foundation/lib/CPoint3F.h"
#include "foundation/lib/Singleton.h"

// Owns the two world-bend amounts and tweens them between the bent RUN view and
// the flat EDIT view.
class CCurvedController : public lib::Singleton<CCurvedController> {
  public:
    enum class eMODE : std::int32_t { NONE = -1, NORMAL = 0, CURVE = 1 };

    // Bend amounts along x and z in CURVE mode.
    static inline float XBLEND_SIZE = -4.0f;
    static inline float ZBLEND_SIZE = -4.0f;
    // Frame units a mode change takes.
    static constexpr float CHANGE_TIME = 16.0f;

    // Tweens (or, without bAnim, sets at once) the amounts for the mode.
    void SetMode(eMODE mode, bool bAnim);
    // Forgets the mode; the amounts stay where they are.
    void Reset() { m_Mode = eMODE::NONE; }
    // Writes the CURVE amounts at once, leaving the tween and the mode alone.
    static void SetDefaultParam();
    bool IsAnim() const { return !m_CurvePoint.IsNone(); }
    eMODE Mode() const { return m_Mode; }

  protected:
    void Awake() override { SetupSingleton(); }
    void Update() override;

  private:
    void WriteAmounts() const;

    CPoint3F m_CurvePoint;
    eMODE m_Mode = eMODE::NONE;
};

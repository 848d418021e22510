#pragma once

#include <cstdint>

#include "engine/core/Math.h"

// Moves a 3-vector from a start to an end over a number of frame units along
// one of three curves. Its owner steps it once per frame with Update.
class CPoint3F {
  public:
    enum class eTYPE : std::int32_t { NONE = -1, NOR = 0, ACC = 1, BRK = 2 };
    enum class eDELTATYPE : std::int32_t { SCALE = 0, UNSCALE = 1 };

    CPoint3F();

    // Idle at the origin; the clock is kept.
    void Reset();
    void SetDeltaType(eDELTATYPE deltaType) { m_DeltaType = deltaType; }
    // Starts a tween of length time frame units, nowTime of them already gone.
    void SetMove(eTYPE type, const engine::Vec3& start, const engine::Vec3& end, float time, float nowTime);
    // Moves the target of a running tween.
    void SetEnd(const engine::Vec3& end) { m_End = end; }
    void SetType(eTYPE type) { m_Type = type; }
    void SetPoint(const engine::Vec3& point) { m_Point = point; }
    bool IsNone() const { return m_Type == eTYPE::NONE; }
    const engine::Vec3& GetPoint() const { return m_Point; }
    const engine::Vec3& GetStart() const { return m_Start; }
    const engine::Vec3& GetEnd() const { return m_End; }
    // Elapsed share of the tween; 0 for a zero length.
    float GetRate() const;
    // Advances one frame; true while running, including the step that ends it.
    bool Update();

    eTYPE m_Type = eTYPE::NONE;
    eDELTATYPE m_DeltaType = eDELTATYPE::SCALE;
    engine::Vec3 m_Point{};
    engine::Vec3 m_Start{};
    engine::Vec3 m_End{};
    float m_Time = 0.0f;
    float m_TimeMax = 0.0f;
};

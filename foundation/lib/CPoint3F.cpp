/*
 * Steps a point from m_Start to m_End while m_Time climbs to m_TimeMax. SetMove loads the tween
 * and each Update advances it; the type NONE means idle, so Update returns false from the call
 * after the finishing step.
 */
#include "foundation/lib/CPoint3F.h"

#include "foundation/lib/libdef.h"

CPoint3F::CPoint3F() {
    m_DeltaType = eDELTATYPE::SCALE;
    Reset();
}

void CPoint3F::Reset() {
    m_Type = eTYPE::NONE;
    m_Point = {0.0f, 0.0f, 0.0f};
    m_Start = {0.0f, 0.0f, 0.0f};
    m_End = {0.0f, 0.0f, 0.0f};
    m_Time = 0.0f;
    m_TimeMax = 0.0f;
}

void CPoint3F::SetMove(const eTYPE type, const engine::Vec3& start, const engine::Vec3& end, const float time,
                       const float nowTime) {
    m_Type = type;
    // The point shows the start until the first Update, even when nowTime is above zero.
    m_Point = start;
    m_Start = start;
    m_End = end;
    m_Time = nowTime;
    m_TimeMax = time;
}

float CPoint3F::GetRate() const {
    if (m_TimeMax == 0.0f) {
        return 0.0f;
    }
    return m_Time / m_TimeMax;
}

bool CPoint3F::Update() {
    if (m_Type == eTYPE::NONE) {
        return false;
    }
    m_Time += (m_DeltaType == eDELTATYPE::UNSCALE) ? lib::libdef::GetUnscaledTimeCount()
                                                   : lib::libdef::GetDeltaTimeCount();
    // Checked before interpolating, so the tween lands exactly on its end: 9.5 plus 1 of 10 clamps
    // to 10. A zero length started at time 0 also ends here, before the division.
    if (m_Time >= m_TimeMax) {
        m_Time = m_TimeMax;
        m_Point = m_End;
        m_Type = eTYPE::NONE;
        return true;
    }
    switch (m_Type) {
        case eTYPE::NOR: {
            // At 3 of 12 units the rate is 0.25, so 2 to 6 gives 3.
            const float rate = m_Time / m_TimeMax;
            m_Point = {m_Start.x + (m_End.x - m_Start.x) * rate, m_Start.y + (m_End.y - m_Start.y) * rate,
                       m_Start.z + (m_End.z - m_Start.z) * rate};
            break;
        }
        case eTYPE::ACC:
            m_Point = lib::libdef::InterAcc(m_Start, m_End, m_Time, m_TimeMax);
            break;
        case eTYPE::BRK:
            m_Point = lib::libdef::InterBrk(m_Start, m_End, m_Time, m_TimeMax);
            break;
        case eTYPE::NONE:
            break;
    }
    return true;
}

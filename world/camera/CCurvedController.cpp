/*
 * Turns a view mode into bend amounts and writes them to the global WorldBend. SetMode aims one
 * tween point at the target, its x and z holding the two amounts, and Update writes out each step
 * while the tween runs.
 */
#include "world/camera/CCurvedController.h"

#include "engine/render/WorldBend.h"

void CCurvedController::SetMode(eMODE mode, bool bAnim) {
    if (mode == m_Mode) return;
    // Every mode but CURVE ends flat.
    const engine::Vec3 end =
        mode == eMODE::CURVE ? engine::Vec3{XBLEND_SIZE, 0.0f, ZBLEND_SIZE} : engine::Vec3{0.0f, 0.0f, 0.0f};
    // Starts from the current point, so a change made halfway turns round without a jump.
    m_CurvePoint.SetMove(CPoint3F::eTYPE::BRK, m_CurvePoint.GetPoint(), end, CHANGE_TIME,
                         bAnim ? 0.0f : CHANGE_TIME);
    if (!bAnim) {
        m_CurvePoint.Update();
        WriteAmounts();
    }
    m_Mode = mode;
}

void CCurvedController::SetDefaultParam() {
    engine::WorldBend::SetAmounts(XBLEND_SIZE, ZBLEND_SIZE);
}

void CCurvedController::Update() {
    // Runs during pause too: the tween simply does not advance then.
    if (m_CurvePoint.Update()) WriteAmounts();
}

void CCurvedController::WriteAmounts() const {
    const engine::Vec3& p = m_CurvePoint.GetPoint();
    engine::WorldBend::SetAmounts(p.x, p.z);
}

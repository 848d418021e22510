#include "screens/hud/CGIndMainIndicator.h"

// Placeholders until the HUD is built.
void CGIndMainIndicator::Open() {}
void CGIndMainIndicator::Exit() {}
void CGIndMainIndicator::UpdateSpeed(std::int32_t speedNo) {
    m_SpeedNo = speedNo;
}
void CGIndMainIndicator::EnableClickMask(bool bEnable) {
    m_bClickMask = bEnable;
}
void CGIndMainIndicator::CloseATSPenaltyObject() {}
void CGIndMainIndicator::CheckATSpenaltyObject() {}
void CGIndMainIndicator::ReturnViewMode() {}

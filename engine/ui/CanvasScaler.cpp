/*
 * Computes a canvas scale from the screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
    if (m_ScaleMode == ScaleMode::ConstantPixelSize || m_ReferenceResolution.x <= 0 ||
        m_ReferenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return m_ScaleFactor > 0 ? m_ScaleFactor : 1.0f;
    }
    // For a 1080x1920 reference on 2160x1920, lw is 1 and lh is 0; match 0.5 gives 2^0.5, about
    // 1.41.
    const float lw = std::log2(screenWidth / m_ReferenceResolution.x);
    const float lh = std::log2(screenHeight / m_ReferenceResolution.y);
    return std::exp2(lw + (lh - lw) * m_Match);
}

}  // namespace engine

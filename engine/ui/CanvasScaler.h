#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// Scales a root canvas so that a layout authored at a reference resolution fits any screen. With
// ScaleWithScreenSize the scale blends (in log space) between fitting the width (match 0) and fitting
// the height (match 1).
class CanvasScaler final : public Component {
  public:
    enum class ScaleMode : std::int32_t { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode GetScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(ScaleMode m) { m_ScaleMode = m; }
    Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_ReferenceResolution = r; }
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float m) { m_Match = Clamp01(m); }
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float s) { m_ScaleFactor = s; }

    float ComputeScale(float screenWidth, float screenHeight) const;

  private:
    ScaleMode m_ScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_ReferenceResolution{1080, 1920};
    float m_Match = 0.0f;
    float m_ScaleFactor = 1.0f;
};

}  // namespace engine

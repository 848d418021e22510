#pragma once

#include "engine/core/Component.h"

namespace engine {

// Full-screen blur for the camera on the same object: the sharp frame is drawn, then its
// blurred copy over it with Alpha (0 sharp, 1 fully blurred).
class BlurEffect final : public Component {
  public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    int Downsample() const { return m_Downsample; }  // the blur works at 1 / 2^n size
    void SetDownsample(int n) { m_Downsample = n < 0 ? 0 : (n > 4 ? 4 : n); }
    int Iterations() const { return m_Iterations; }
    void SetIterations(int n) { m_Iterations = n < 1 ? 1 : (n > 8 ? 8 : n); }
    float BlurSize() const { return m_BlurSize; }  // tap spacing in blur-target pixels
    void SetBlurSize(float s) { m_BlurSize = s < 0 ? 0 : s; }

  private:
    float m_Alpha = 1.0f;
    int m_Downsample = 1;
    int m_Iterations = 2;
    float m_BlurSize = 1.5f;
};

}  // namespace engine

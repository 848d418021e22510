#pragma once
// The headless back end: culls and sorts like the GL one and keeps the counts.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
  public:
    void Render(int width, int height) override;
    bool SaveScreenshot(const std::string&) override { return false; }
    bool IsNull() const override { return true; }
    const RenderStats& Stats() const override { return m_Stats; }

  private:
    RenderStats m_Stats;
};

}  // namespace engine

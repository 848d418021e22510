#pragma once
// Draws the loaded scenes' cameras and the frame's UI draw list.
#include <memory>
#include <string>

#include "engine/render/RenderStats.h"

namespace engine {

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws every active camera in depth order, then the UI draw list (which it then clears),
    // and serves a pending screen capture.
    virtual void Render(int width, int height) = 0;
    // Writes the last rendered frame as PNG; false when the back end has no pixels.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual bool IsNull() const = 0;
    // What the last frame drew.
    virtual const RenderStats& Stats() const = 0;

    // Keeps the same scene and accounts what would be drawn, without pixels.
    static std::unique_ptr<Renderer> CreateNull();
    // Needs a current OpenGL 3.3 core context.
    static std::unique_ptr<Renderer> CreateGL();
};

}  // namespace engine

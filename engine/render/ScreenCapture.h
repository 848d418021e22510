#pragma once
// Screen capture requested by the game: the renderer writes the next frame it draws to the
// file (a PNG). Headless there are no pixels and the request is dropped.
#include <optional>
#include <string>

namespace engine {

class ScreenCapture {
  public:
    static void CaptureScreenshot(const std::string& path);
    // The pending request, taken by the renderer at the end of a frame.
    static std::optional<std::string> TakePending();
};

}  // namespace engine

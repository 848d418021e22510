#pragma once
// The window back end the frame loop draws into: an SDL window with a GL 3.3 core context,
// or a null window that keeps a fixed size and never hears from anyone (headless runs).
// Both push the player's mouse as touches into the input queue.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;

// What one poll of the window saw besides touches.
struct WindowEvents {
    bool quit = false;             // the window was closed
    std::vector<bool> background;  // each change in order; true: minimised or hidden
    // Where the pointer is: the caller fills in where it last was, the poll moves it with the mouse.
    float pointerX = 0;
    float pointerY = 0;
};

class Window {
  public:
    virtual ~Window() = default;

    // An SDL window of w x h pixels that cannot shrink below minW x minH, with a
    // single-sampled surface of 8-bit colour and alpha and 24-bit depth.
    // Null with a one-line reason when no window can be opened.
    static std::unique_ptr<Window> CreateSdl(const char* title, int w, int h, int minW, int minH,
                                             std::string& error);
    // A window of w x h pixels with no surface.
    static std::unique_ptr<Window> CreateNull(int w, int h);

    // Takes what the desktop queued since the last call.
    virtual void PollEvents(WindowEvents& out) = 0;
    // The size of the drawing surface in pixels.
    virtual void DrawableSize(int& w, int& h) const = 0;
    virtual void SetVSync(bool on) = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Runs one frame's drawing (or the renderer's release); the driver's own allocations made
    // meanwhile are not ours to account for.
    virtual void Draw(const std::function<void()>& draw) = 0;
    // The renderer that draws into this window.
    virtual std::unique_ptr<Renderer> CreateRenderer() = 0;
    // Samples per pixel of the surface (0 without multisampling or without a surface).
    virtual int Samples() const = 0;
};

}  // namespace engine

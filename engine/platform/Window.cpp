/*
 * Gives the frame loop a real SDL window or a null one behind the same interface. Open brings up
 * the video subsystem, the GL attributes, the window and the context in that order, and the
 * destructor takes them down in reverse. In a frame, PollEvents sends pointer input to InputQueue
 * and puts the rest in WindowEvents; drawing goes through Draw, and Present swaps the buffers. A
 * LeakGuard spans the steps in which the driver may allocate for itself.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/LeakGuard.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Draw still runs its callback, so a headless run executes the same frame code, against the null
// renderer.
class NullWindow final : public Window {
  public:
    NullWindow(int w, int h) : m_Width(w), m_Height(h) {}
    void PollEvents(WindowEvents&) override {}
    void DrawableSize(int& w, int& h) const override {
        w = m_Width;
        h = m_Height;
    }
    void SetVSync(bool) override {}
    void Present() override {}
    void Draw(const std::function<void()>& draw) override { draw(); }
    std::unique_ptr<Renderer> CreateRenderer() override { return Renderer::CreateNull(); }
    int Samples() const override { return 0; }

  private:
    int m_Width;
    int m_Height;
};

// Must run before SDL_CreateWindow, which chooses the surface format from these values; the
// version and profile take effect when the context is created.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // One sample a pixel: the renderer draws the frame into these buffers as they are, and a
    // multisampled surface would only multiply the cost of every pixel under software GL.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Owns the window, its context and one start of the SDL video subsystem. Copying is deleted
// because two owners would release them twice.
class SdlWindow final : public Window {
  public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() override {
        // Declared first, so it covers the whole teardown. The context and window must go before
        // the video subsystem they depend on.
        LeakGuard driverAllocations;
        Close();
        if (m_VideoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const char* title, int w, int h, int minW, int minH, std::string& error) {
        LeakGuard driverAllocations;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        // Set as soon as SDL video is up, so the destructor balances the start even when a later
        // step fails.
        m_VideoUp = true;
        SetContextAttributes();
        if (!OpenWith(title, w, h, minW, minH)) {
            // The message is read before Close, whose SDL calls could replace it.
            error = std::string("cannot open a window: ") + SDL_GetError();
            Close();
            return false;
        }
        int buffers = 0, got = 0;
        // The driver may grant something other than what was asked, so the real sample count is
        // read back. This needs a current context, which SDL_GL_CreateContext has just provided.
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
        m_Samples = buffers > 0 ? got : 0;
        SDL_GL_SetSwapInterval(0);
        return true;
    }

    void PollEvents(WindowEvents& out) override;
    // With SDL_WINDOW_ALLOW_HIGHDPI the surface may have more pixels than the window's own size.
    void DrawableSize(int& w, int& h) const override { SDL_GL_GetDrawableSize(m_Window, &w, &h); }
    // The interval belongs to the current GL context, so this works only after a successful Open.
    void SetVSync(bool on) override { SDL_GL_SetSwapInterval(on ? 1 : 0); }
    void Present() override {
        LeakGuard driverAllocations;
        SDL_GL_SwapWindow(m_Window);
    }
    void Draw(const std::function<void()>& draw) override {
        LeakGuard driverAllocations;
        draw();
    }
    std::unique_ptr<Renderer> CreateRenderer() override {
        LeakGuard driverAllocations;
        return Renderer::CreateGL();
    }
    int Samples() const override { return m_Samples; }

  private:
    // Can fail with a window but no context; Open then calls Close to release what exists.
    bool OpenWith(const char* title, int w, int h, int minW, int minH) {
        m_Window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_Window) return false;
        SDL_SetWindowMinimumSize(m_Window, minW, minH);
        m_Gl = SDL_GL_CreateContext(m_Window);
        return m_Gl != nullptr;
    }
    // The null checks and resets let this run after a partial open and again from the destructor.
    // The context goes first, while its window still exists.
    void Close() {
        if (m_Gl) SDL_GL_DeleteContext(m_Gl);
        if (m_Window) SDL_DestroyWindow(m_Window);
        m_Gl = nullptr;
        m_Window = nullptr;
    }

    SDL_Window* m_Window = nullptr;
    SDL_GLContext m_Gl = nullptr;
    bool m_VideoUp = false;
    int m_Samples = 0;
};

void Pointer(WindowEvents& out, int x, int y) {
    out.pointerX = static_cast<float>(x);
    out.pointerY = static_cast<float>(y);
}

// Drains the whole SDL queue, so several presses between two frames arrive in order. It adds to
// out without clearing it: the caller supplies a fresh quit flag and background list.
void SdlWindow::PollEvents(WindowEvents& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                // A minimise and a restore between two polls give {true, false}, so the caller can
                // act on both.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    out.background.push_back(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_SHOWN)
                    out.background.push_back(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.background.push_back(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.background.push_back(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button counts as a touch. Presses that SDL derives from a touch
                // screen carry SDL_TOUCH_MOUSEID and are left out.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Pointer(out, e.button.x, e.button.y);
                    InputQueue::Push(
                        {e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up,
                         out.pointerX, out.pointerY, 0});
                }
                break;
            case SDL_MOUSEMOTION:
                // The position follows the mouse with no button held too, but a Move is pushed
                // only during a left-button drag.
                Pointer(out, e.motion.x, e.motion.y);
                if (e.motion.state & SDL_BUTTON_LMASK)
                    InputQueue::Push({InputEvent::Kind::Move, out.pointerX, out.pointerY, 0});
                break;
            case SDL_MOUSEWHEEL:
                // The wheel event is placed at the last known pointer position, which is why the
                // caller fills it in before polling.
                InputQueue::Push(
                    {InputEvent::Kind::Wheel, out.pointerX, out.pointerY, static_cast<float>(e.wheel.y)});
                break;
            default:
                break;
        }
    }
}

}  // namespace

std::unique_ptr<Window> Window::CreateSdl(const char* title, int w, int h, int minW, int minH,
                                          std::string& error) {
    auto window = std::make_unique<SdlWindow>();
    // On failure the half-open window is destroyed on return, and its destructor releases what
    // Open had started.
    if (!window->Open(title, w, h, minW, minH, error)) return nullptr;
    return window;
}

std::unique_ptr<Window> Window::CreateNull(int w, int h) {
    return std::make_unique<NullWindow>(w, h);
}

}  // namespace engine

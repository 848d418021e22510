#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "app/InputScript.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/LeakGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTree.h"
#include "game/ContentLoader.h"

namespace app {
namespace {
constexpr float kFixedStep = 1.0f / 30.0f;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { Close(); }
    void Close() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        gl = nullptr;
        window = nullptr;
    }
};

class Loop {
  public:
    explicit Loop(const Options& o) : m_Options(o) {}

    int Run();

  private:
    bool OpenWindow();
    void PollWindowEvents();
    void PlayScript(std::int64_t frame);
    void SetBackground(bool background);
    void Quit();

    const Options& m_Options;
    InputScript m_Script;
    Window m_Window;
    std::unique_ptr<engine::Renderer> m_Renderer;
    bool m_Quit = false;
    bool m_Background = false;
    bool m_VSync = false;
    float m_MouseX = 0;
    float m_MouseY = 0;
};

bool Loop::OpenWindow() {
    engine::LeakGuard driverAllocations;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int w = m_Options.width > 0 ? m_Options.width : kWindowWidth;
    const int h = m_Options.height > 0 ? m_Options.height : kWindowHeight;
    m_Window.window = SDL_CreateWindow("Kelbrin Rail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window.window) return false;
    SDL_SetWindowMinimumSize(m_Window.window, 270, 480);
    m_Window.gl = SDL_GL_CreateContext(m_Window.window);
    if (!m_Window.gl) return false;
    SDL_GL_SetSwapInterval(0);
    return true;
}

void Loop::SetBackground(bool background) {
    if (background == m_Background) return;
    m_Background = background;
    engine::Engine::SendApplicationPause(background);
}

void Loop::Quit() {
    if (m_Quit) return;
    m_Quit = true;
    // Closing counts as going to the background, so the game writes its resume save.
    if (!m_Background) engine::Engine::SendApplicationPause(true);
    m_Background = true;
}

void Loop::PollWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    SetBackground(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_SHOWN)
                    SetBackground(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetBackground(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    m_MouseX = static_cast<float>(e.button.x);
                    m_MouseY = static_cast<float>(e.button.y);
                    engine::InputQueue::Push({e.type == SDL_MOUSEBUTTONDOWN ? engine::InputEvent::Kind::Down
                                                                            : engine::InputEvent::Kind::Up,
                                              m_MouseX, m_MouseY, 0});
                }
                break;
            case SDL_MOUSEMOTION:
                m_MouseX = static_cast<float>(e.motion.x);
                m_MouseY = static_cast<float>(e.motion.y);
                if (e.motion.state & SDL_BUTTON_LMASK)
                    engine::InputQueue::Push({engine::InputEvent::Kind::Move, m_MouseX, m_MouseY, 0});
                break;
            case SDL_MOUSEWHEEL:
                engine::InputQueue::Push(
                    {engine::InputEvent::Kind::Wheel, m_MouseX, m_MouseY, static_cast<float>(e.wheel.y)});
                break;
            default:
                break;
        }
    }
}

void Loop::PlayScript(std::int64_t frame) {
    for (const ScriptEvent& e : m_Script.EventsAt(frame)) {
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                engine::InputQueue::Push({engine::InputEvent::Kind::Down, e.x, e.y, 0});
                break;
            case ScriptEvent::Kind::Move:
                engine::InputQueue::Push({engine::InputEvent::Kind::Move, e.x, e.y, 0});
                break;
            case ScriptEvent::Kind::Up:
                engine::InputQueue::Push({engine::InputEvent::Kind::Up, e.x, e.y, 0});
                break;
            case ScriptEvent::Kind::Wheel:
                engine::InputQueue::Push({engine::InputEvent::Kind::Wheel, m_MouseX, m_MouseY, e.delta});
                break;
            case ScriptEvent::Kind::Background:
                SetBackground(true);
                break;
            case ScriptEvent::Kind::Foreground:
                SetBackground(false);
                break;
            case ScriptEvent::Kind::Quit:
                Quit();
                break;
        }
        if (e.kind == ScriptEvent::Kind::Down || e.kind == ScriptEvent::Kind::Move) {
            m_MouseX = e.x;
            m_MouseY = e.y;
        }
    }
}

int Loop::Run() {
    if (!m_Options.inputFile.empty()) {
        std::ifstream in(m_Options.inputFile, std::ios::binary);
        if (!in) {
            std::cerr << "kelbrin-rail: cannot read input file '" << m_Options.inputFile << "'\n";
            return 2;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!m_Script.Parse(text, error)) {
            std::cerr << "kelbrin-rail: " << m_Options.inputFile << ": " << error << "\n";
            return 2;
        }
    }
    // Content is checked before anything runs, so a fault names its file and never plays.
    if (std::string error; !ContentLoader::LoadAllTables(error)) {
        std::cerr << "kelbrin-rail: " << error << "\n";
        return 1;
    }
    if (!m_Options.dataDir.empty()) engine::Paths::SetRoot(m_Options.dataDir);
    if (m_Options.seed) engine::Random::Seed(*m_Options.seed);

    const bool headless = m_Options.headless;
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) != 0) {
        std::cerr << "kelbrin-rail: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    // Headless runs play into the null device, which keeps time without a sound card.
    engine::Audio::Init(headless ? engine::Audio::eBackend::Null : engine::Audio::eBackend::Sdl);
    int width = m_Options.width > 0 ? m_Options.width : 1080;
    int height = m_Options.height > 0 ? m_Options.height : 1920;
    if (!headless) {
        if (!OpenWindow()) {
            std::cerr << "kelbrin-rail: cannot open a window: " << SDL_GetError() << "\n";
            SDL_Quit();
            return 1;
        }
        SDL_GL_GetDrawableSize(m_Window.window, &width, &height);
        engine::LeakGuard driverAllocations;
        m_Renderer = engine::Renderer::CreateGL();
    } else {
        m_Renderer = engine::Renderer::CreateNull();
    }
    engine::Screen::SetSize(width, height);
    engine::Scenes::LoadAsync(m_Options.scene);

    const bool fixed = m_Options.FixedStep();
    auto last = std::chrono::steady_clock::now();
    int code = 0;
    for (std::int64_t frame = 0; !m_Quit; ++frame) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!headless) PollWindowEvents();
        PlayScript(frame);
        if (m_Quit) break;

        float dt = kFixedStep;
        if (!fixed) {
            dt = std::chrono::duration<float>(frameStart - last).count();
            dt = std::min(std::max(dt, 0.0f), 0.1f);
        }
        last = frameStart;
        if (!headless) {
            SDL_GL_GetDrawableSize(m_Window.window, &width, &height);
            engine::Screen::SetSize(width, height);
            if (m_VSync != engine::Quality::VSync()) {
                m_VSync = engine::Quality::VSync();
                SDL_GL_SetSwapInterval(m_VSync ? 1 : 0);
            }
        }
        engine::Engine::Frame(dt);
        std::optional<engine::LeakGuard> driverAllocations;
        if (!headless) driverAllocations.emplace();
        m_Renderer->Render(engine::Screen::Width(), engine::Screen::Height());
        for (const auto& [f, path] : m_Options.screenshots) {
            if (f != frame) continue;
            if (!m_Renderer->SaveScreenshot(path)) {
                std::cerr << "kelbrin-rail: cannot write screenshot '" << path << "'"
                          << (m_Renderer->IsNull() ? " (no pixels when headless)" : "") << "\n";
                code = 1;
            }
        }
        for (std::int64_t f : m_Options.uiTrees)
            if (f == frame) {
                // Flushed at once, so log lines on stderr never land inside the tree.
                engine::UiTree::Write(std::cout);
                std::cout.flush();
            }
        if (!headless) SDL_GL_SwapWindow(m_Window.window);
        driverAllocations.reset();

        if (m_Options.frames && frame + 1 >= *m_Options.frames) Quit();
        // A window paces itself to the target frame rate; headless runs flat out.
        if (!headless && !m_VSync) {
            const int fps = engine::Quality::TargetFrameRate();
            if (fps > 0) {
                const auto target = frameStart + std::chrono::microseconds(1000000 / fps);
                std::this_thread::sleep_until(target);
            }
        }
    }
    engine::Engine::Reset();
    engine::Audio::Shutdown();
    std::cout.flush();
    engine::LeakGuard driverAllocations;
    m_Renderer.reset();
    m_Window.Close();
    SDL_Quit();
    return code;
}
}  // namespace

int Run(const Options& options) {
    Loop loop(options);
    return loop.Run();
}

}  // namespace app

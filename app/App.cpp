/*
 * Turns parsed options into a running game and an exit code. Loop::Run checks the scene, input
 * script and content first, then starts SDL, audio and the back ends, and repeats one cycle per
 * frame: poll the window, play the script, choose a time step, advance the engine, draw, present.
 * The window and the script share the same pause, quit and pointer state, so a scripted run takes
 * the same paths as a played one. Shutdown after the loop undoes the start in a set order.
 */
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <thread>

#include "app/InputScript.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTree.h"
#include "game/ContentLoader.h"

namespace app {
namespace {
constexpr float kFixedStep = 1.0f / 30.0f;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;

class Loop {
  public:
    explicit Loop(const Options& o) : m_Options(o) {}

    int Run();

  private:
    bool OpenBackEnds();
    void PollWindow();
    void PlayScript(std::int64_t frame);
    void SetBackground(bool background);
    void Quit();
    void TakeRequestedOutput(std::int64_t frame, int& code);

    // A reference, so the options must outlive the loop; the free Run below keeps both in one
    // call.
    const Options& m_Options;
    InputScript m_Script;
    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::Renderer> m_Renderer;
    bool m_Quit = false;
    // The last pause state sent to the engine, which is how repeats are dropped.
    bool m_Background = false;
    // Holds the quality setting last seen, not what the window was told: fixed-step runs pass
    // false to the window even when this is true.
    bool m_VSync = false;
    // The last known pointer position, from the window or the script; scripted wheel events carry
    // no position and borrow this one.
    float m_MouseX = 0;
    float m_MouseY = 0;
};

// Headless runs get the null window and renderer; everything after this is the same loop.
bool Loop::OpenBackEnds() {
    if (m_Options.headless) {
        m_Window = engine::Window::CreateNull(m_Options.width > 0 ? m_Options.width : kHeadlessWidth,
                                              m_Options.height > 0 ? m_Options.height : kHeadlessHeight);
    } else {
        std::string error;
        m_Window = engine::Window::CreateSdl(
            "Kelbrin Rail", m_Options.width > 0 ? m_Options.width : kWindowWidth,
            m_Options.height > 0 ? m_Options.height : kWindowHeight, kMinWidth, kMinHeight, error);
        if (!m_Window) {
            std::cerr << "kelbrin-rail: " << error << "\n";
            return false;
        }
    }
    m_Renderer = m_Window->CreateRenderer();
    return true;
}

// Only a change reaches the engine, so two background events in a row send a single pause.
void Loop::SetBackground(bool background) {
    if (background == m_Background) return;
    m_Background = background;
    engine::Engine::SendApplicationPause(background);
}

// Safe to call again: the first call sets the flag and later ones return. The loop ends at its
// next check of m_Quit, not here.
void Loop::Quit() {
    if (m_Quit) return;
    m_Quit = true;
    // Closing counts as going to the background, so the game writes its resume save.
    if (!m_Background) engine::Engine::SendApplicationPause(true);
    m_Background = true;
}

void Loop::PollWindow() {
    engine::WindowEvents seen;
    // Seeded with the last position, so a poll that leaves the pointer fields alone keeps it.
    seen.pointerX = m_MouseX;
    seen.pointerY = m_MouseY;
    m_Window->PollEvents(seen);
    m_MouseX = seen.pointerX;
    m_MouseY = seen.pointerY;
    // Changes are replayed in order, so leaving and returning within one poll still sends both.
    // Quit comes last because it looks at the resulting background state.
    for (const bool background : seen.background)
        SetBackground(background);
    if (seen.quit) Quit();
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
        // An up does not move the stored position; a later wheel event lands where the last down
        // or move was.
        if (e.kind == ScriptEvent::Kind::Down || e.kind == ScriptEvent::Kind::Move) {
            m_MouseX = e.x;
            m_MouseY = e.y;
        }
    }
}

// Returns 2 for an unknown scene or a bad input file, 1 for content, SDL, window or screenshot
// failures, and otherwise 0. The checks before SDL_Init can return directly, as there is nothing
// to shut down yet.
int Loop::Run() {
    if (!engine::Scenes::IsRegistered(m_Options.scene)) {
        std::cerr << "kelbrin-rail: --scene '" << m_Options.scene << "' is not a scene of this game\n";
        return 2;
    }
    if (!m_Options.inputFile.empty()) {
        std::ifstream in(m_Options.inputFile, std::ios::binary);
        if (!in) {
            std::cerr << "kelbrin-rail: cannot read input file '" << m_Options.inputFile << "'\n";
            return 2;
        }
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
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
    // SDL reads the driver hints when a subsystem starts, so they must be set before that.
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::cerr << "kelbrin-rail: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    // Headless runs play into the null device, which keeps time without a sound card.
    engine::Audio::Init(headless ? engine::Audio::eBackend::Null : engine::Audio::eBackend::Sdl);
    if (!OpenBackEnds()) {
        engine::Audio::Shutdown();
        SDL_Quit();
        return 1;
    }
    int width = 0;
    int height = 0;
    // The screen size is set before the scene is requested, so loading code already sees real
    // dimensions.
    m_Window->DrawableSize(width, height);
    engine::Screen::SetSize(width, height);
    engine::Scenes::LoadAsync(m_Options.scene);

    // Runs that must repeat step a fixed 1/30 s as fast as the machine allows, on every back end.
    const bool fixed = m_Options.FixedStep();
    auto last = std::chrono::steady_clock::now();
    int code = 0;
    for (std::int64_t frame = 0; !m_Quit; ++frame) {
        const auto frameStart = std::chrono::steady_clock::now();
        PollWindow();
        PlayScript(frame);
        // Skips the draw once quit is seen: a script quit at frame 10 leaves frames 0 to 9 as the
        // ones drawn.
        if (m_Quit) break;

        float dt = kFixedStep;
        if (!fixed) {
            dt = std::chrono::duration<float>(frameStart - last).count();
            // A stall of 2 s counts as 0.1 s, so the game slows down instead of jumping ahead.
            dt = std::min(std::max(dt, 0.0f), 0.1f);
        }
        last = frameStart;
        m_Window->DrawableSize(width, height);
        engine::Screen::SetSize(width, height);
        // Compared every frame, so a changed setting takes effect on the next one. Fixed-step runs
        // never wait for the display.
        if (m_VSync != engine::Quality::VSync()) {
            m_VSync = engine::Quality::VSync();
            m_Window->SetVSync(m_VSync && !fixed);
        }
        engine::Engine::Frame(dt);
        // Requested output is taken inside the draw callback, after rendering and before Present,
        // while this frame is the current one.
        m_Window->Draw([&] {
            m_Renderer->Render(engine::Screen::Width(), engine::Screen::Height());
            TakeRequestedOutput(frame, code);
        });
        m_Window->Present();

        // Frames count from 0: with a limit of 3, the run quits after drawing frame 2.
        if (m_Options.frames && frame + 1 >= *m_Options.frames) Quit();
        // A played window paces itself to the target frame rate.
        if (!fixed && !m_VSync) {
            const int fps = engine::Quality::TargetFrameRate();
            if (fps > 0) {
                // Measured from the frame's start, so work counts against the budget: at 60 fps
                // the budget is 16666 microseconds, and a frame that took 10000 sleeps about 6666.
                // A late frame does not sleep.
                const auto target = frameStart + std::chrono::microseconds(1000000 / fps);
                std::this_thread::sleep_until(target);
            }
        }
    }
    engine::Engine::Reset();
    engine::Audio::Shutdown();
    std::cout.flush();
    // The renderer is released inside Draw, where it is also used, and before the window that made
    // it; SDL goes last.
    m_Window->Draw([&] { m_Renderer.reset(); });
    m_Window.reset();
    SDL_Quit();
    return code;
}

// Both lists are scanned whole each frame, so they need no order and one frame may be named
// several times. A failed screenshot sets the exit code but lets the run go on.
void Loop::TakeRequestedOutput(std::int64_t frame, int& code) {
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
}
}  // namespace

int Run(const Options& options) {
    Loop loop(options);
    return loop.Run();
}

}  // namespace app

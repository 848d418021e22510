// Frame time of a 64 x 128 map of buildings combined per 8 x 8 block, seen by the bent run
// camera: the null back end (culling, sorting, accounting) and, where a GL context can be
// made offscreen, the GL back end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/LeakGuard.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBoundsCorrector.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBend.h"

using namespace engine;

namespace {

// Both must be multiples of 8, since the map is built in whole blocks: 8 by 16, or 128 blocks.
constexpr int kMapW = 64, kMapH = 128;

// Resets the engine and the bend first, so each benchmark starts from the same scene whatever ran
// before.
void BuildMap() {
    Engine::Reset();
    WorldBend::Reset();
    Screen::SetSize(540, 960);
    Object* cam = Object::Create("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // Rows run toward negative z, from -0.5 to -127.5, so the camera sits at mid-width, x 32,
    // above the map.
    cam->GetTransform().SetPosition({32, 16, -78});
    cam->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
    WorldBend::SetAmounts(-4, -4);
    WorldBend::SetPivotObject(cam);
    Object::Create("sun")->AddComponent<Light>();
    // Two house shapes per cell, as the map's buildings and trees.
    auto house = MeshBuilder::MakeBox({0, 0.3f, 0}, {0.7f, 0.6f, 0.7f}, {0.9f, 0.85f, 0.8f, 1});
    auto roof = MeshBuilder::MakeBox({0, 0.7f, 0}, {0.5f, 0.2f, 0.5f}, {0.8f, 0.4f, 0.3f, 1});
    auto material = Material::Create("Standard");
    for (int by = 0; by < kMapH / 8; ++by)
        for (int bx = 0; bx < kMapW / 8; ++bx) {
            // One combiner per block: 64 cells with two boxes each become shared meshes. Every
            // mesh that comes out gets its own object.
            MeshCombiner combiner;
            for (int y = by * 8; y < by * 8 + 8; ++y)
                for (int x = bx * 8; x < bx * 8 + 8; ++x) {
                    // Places shapes at the cell's centre: cell (3, 5) goes to (3.5, 0, -5.5).
                    const Mat4 at = Mat4::Translate({x + 0.5f, 0, -(y + 0.5f)});
                    combiner.Add(house, at);
                    combiner.Add(roof, at);
                }
            for (auto& mesh : combiner.Finish()) {
                Object* o = Object::Create("block");
                o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
                o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
                o->AddComponent<MeshBoundsCorrector>()->SetBoundsScale(1.5f);
            }
        }
    // One frame is run here, so its work stays out of the timed loops.
    Engine::Frame(1 / 30.0f);
}

void BM_DrawMapNull(benchmark::State& state) {
    BuildMap();
    auto r = Renderer::CreateNull();
    for (auto _ : state)
        r->Render(540, 960);
    // Read after the loop, so the counters describe the last render and not a sum.
    state.counters["drawCalls"] = r->Stats().DrawCalls();
    state.counters["triangles"] = static_cast<double>(r->Stats().cameras.at(0).triangles);
    Engine::Reset();
}
BENCHMARK(BM_DrawMapNull)->Unit(benchmark::kMillisecond);

void BM_DrawMapGL(benchmark::State& state) {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    {
        LeakGuard guard;
        // The driver hint must come before SDL_Init, and the GL attributes before the window is
        // created, or they have no effect on it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (window) context = SDL_GL_CreateContext(window);
        }
    }
    // A failure in any step above leaves the context null, so this one check covers them all.
    if (!context) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    BuildMap();
    std::unique_ptr<Renderer> r;
    {
        LeakGuard guard;
        r = Renderer::CreateGL();
    }
    for (auto _ : state) {
        LeakGuard guard;
        r->Render(540, 960);
        // Wait for the GPU, so the time is the whole frame's.
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        // The cast is valid only because the renderer came from CreateGL. Reading pixels back is
        // part of the measured time.
        static_cast<GlRenderer*>(r.get())->ReadPixels(px, w, h);
    }
    state.counters["drawCalls"] = r->Stats().DrawCalls();
    // Order matters: engine objects go first, then the renderer while its context still exists,
    // then context, window and SDL.
    Engine::Reset();
    LeakGuard guard;
    r.reset();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
// The count is fixed at 20 instead of being chosen by the library from the elapsed time.
BENCHMARK(BM_DrawMapGL)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// Draws through the real GL back end offscreen and reads the pixels back.
#include "engine/render/GlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LeakGuard.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"
#include "support/TempPath.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldBend.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 240;

class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LeakGuard guard;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->Ready());
        Engine::Reset();
        WorldBend::Reset();
        Screen::SetSize(kW, kH);
        Object* o = Object::Create("cam");
        cam = o->AddComponent<Camera>();
        cam->SetBackgroundColor({0, 0, 0, 1});
        o->GetTransform().SetPosition({0, 16, -14});
        o->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
    }
    void TearDown() override {
        LeakGuard guard;
        Engine::Reset();
        WorldBend::Reset();
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    std::uint32_t PixelAt(float x, float y) {
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(px, w, h));
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (ix < 0 || iy < 0 || ix >= w || iy >= h) return 0;
        const size_t o = (static_cast<size_t>(iy) * w + ix) * 4;
        return px[o] | (px[o + 1] << 8) | (px[o + 2] << 16);
    }
    void Render() {
        LeakGuard guard;
        renderer->Render(kW, kH);
    }
    Object* Marker(Vec3 pos, Color c) {
        Object* o = Object::Create("marker");
        auto mesh = std::make_shared<Mesh>();
        MeshBuilder(*mesh).GroundQuad(-0.4f, -0.4f, 0.4f, 0.4f, 0, c).Done();
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit"));
        o->GetTransform().SetPosition(pos);
        return o;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    Camera* cam = nullptr;
};

TEST_F(GlRendererTest, TheShaderBendsAPointWhereTheCpuSaysItIs) {
    WorldBend::SetAmounts(-4, -4);
    WorldBend::SetPivotObject(&cam->GetObject());
    for (const Vec3 p : {Vec3{0, 0, 10}, Vec3{-3, 0, 16}, Vec3{2, 0, 4}}) {
        Object* m = Marker(p, {1, 0, 0, 1});
        Render();
        const Vec3 bent = cam->WorldToScreenPoint(WorldBend::BendPoint(p));
        const Vec3 flat = cam->WorldToScreenPoint(p);
        EXPECT_GT(bent.y - flat.y, 2.0f) << "the bend should move the marker on screen";
        EXPECT_EQ(PixelAt(bent.x, bent.y), 0x0000ffu) << "at " << p.x << "," << p.z;
        EXPECT_EQ(PixelAt(flat.x, flat.y), 0u) << "the flat place stays empty";
        Object::Destroy(m);
        Engine::Frame(0);
    }
}

TEST_F(GlRendererTest, UiDrawsOverTheWorldWithItsClipAndScreenshotsArePng) {
    Marker({0, 0, 2}, {0, 1, 0, 1});
    const Vec2 corners[4] = {{0, 0}, {kW, 0}, {kW, 20}, {0, 20}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    UiDrawList::Frame().AddQuad(nullptr, corners, uvs, Color(0, 0, 1, 1).ToRGBA8(), Rect{0, 0, 40, 20});
    Render();
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 2});
    EXPECT_EQ(PixelAt(s.x, s.y), 0x00ff00u);
    EXPECT_EQ(PixelAt(10, 10), 0xff0000u);   // inside the clip
    EXPECT_EQ(PixelAt(100, 10), 0x000000u);  // clipped away
    const std::string path = testsupport::TempPath("gl_shot.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(PngCodec::Decode(bytes, w, h, rgba));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_EQ(rgba[(10 * kW + 10) * 4 + 2], 255);  // the UI bar, top row first
    std::remove(path.c_str());
}

// Once the driver holds a painted picture our copy is dropped; it is painted again only when a
// renderer must upload it anew, and it draws the same either way.
TEST_F(GlRendererTest, UploadedPicturesDropTheirPixelsAndComeBackForANewRenderer) {
    int painted = 0;
    const auto texture = Texture::Painted(2, 2, [&painted](std::vector<std::uint8_t>& rgba) {
        ++painted;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i + 1] = 255;  // green
            rgba[i + 3] = 255;
        }
    });
    texture->SetFilter(Texture::Filter::Point);
    const Vec2 corners[4] = {{0, 0}, {kW, 0}, {kW, 20}, {0, 20}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto drawBar = [&] {
        UiDrawList::Frame().AddQuad(texture, corners, uvs, Color::White().ToRGBA8(), Rect{0, 0, kW, 20});
        Render();
        return PixelAt(10, 10);
    };
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(drawBar(), 0x00ff00u) << frame;
        EXPECT_FALSE(texture->IsPainted()) << frame;
    }
    EXPECT_EQ(painted, 1);
    {
        LeakGuard guard;
        renderer = std::make_unique<GlRenderer>();
    }
    ASSERT_TRUE(renderer->Ready());
    EXPECT_EQ(drawBar(), 0x00ff00u);
    EXPECT_EQ(painted, 2);
}

// A picture that is gone leaves the GPU within the renderer's clean-up interval, without waiting
// for the time a picture merely out of sight is kept; one still drawn stays.
TEST_F(GlRendererTest, DestroyedPicturesLeaveTheGpuSoon) {
    const Vec2 corners[4] = {{0, 0}, {kW, 0}, {kW, 20}, {0, 20}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto kept = Texture::FromPixels(1, 1, {255, 0, 0, 255});
    auto gone = Texture::FromPixels(1, 1, {0, 0, 255, 255});
    UiDrawList::Frame().AddQuad(gone, corners, uvs, Color::White().ToRGBA8(), Rect{0, 0, kW, 20});
    UiDrawList::Frame().AddQuad(kept, corners, uvs, Color::White().ToRGBA8(), Rect{0, 0, kW, 20});
    Render();
    const std::size_t both = renderer->UploadedTextures();
    gone.reset();
    for (int frame = 0; frame < 60; ++frame) {
        UiDrawList::Frame().AddQuad(kept, corners, uvs, Color::White().ToRGBA8(), Rect{0, 0, kW, 20});
        Render();
    }
    EXPECT_EQ(renderer->UploadedTextures(), both - 1);
    EXPECT_EQ(PixelAt(10, 10), 0x0000ffu);
}

}  // namespace

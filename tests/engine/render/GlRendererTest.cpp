// Draws through the real GL back end offscreen and reads the pixels back.
#include "engine/render/GlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LeakGuard.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "support/TempPath.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldBend.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 240;

// Every case runs on a window whose buffers take the frame as they are (as the game's do) and
// on a multisampled one, which the renderer serves through its offscreen copy.
class GlRendererTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        LeakGuard guard;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, GetParam() ? 0 : 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, GetParam() ? 0 : 4);
        window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->Ready());
        ASSERT_EQ(renderer->DrawsIntoWindow(), GetParam());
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
    Object* Marker(Vec3 pos, Color c, std::shared_ptr<Material> material = Material::Create("Unlit"),
                   int layer = 0) {
        Object* o = Object::Create("marker");
        o->SetLayer(layer);
        auto mesh = std::make_shared<Mesh>();
        MeshBuilder(*mesh).GroundQuad(-0.4f, -0.4f, 0.4f, 0.4f, 0, c).Done();
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        o->GetTransform().SetPosition(pos);
        return o;
    }
    // A camera where the fixture's stands, seeing only layer.
    Camera* CameraOn(int layer, float depth, Camera::ClearFlags clear) {
        Object* o = Object::Create("cam" + std::to_string(layer));
        o->GetTransform().SetPosition(cam->GetTransform().Position());
        o->GetTransform().SetRotation(cam->GetTransform().Rotation());
        Camera* c = o->AddComponent<Camera>();
        c->SetCullingMask(1u << layer);
        c->SetDepth(depth);
        c->SetClearFlags(clear);
        c->SetBackgroundColor({0, 0, 0, 1});
        return c;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    Camera* cam = nullptr;
};

TEST_P(GlRendererTest, TheShaderBendsAPointWhereTheCpuSaysItIs) {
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

TEST_P(GlRendererTest, UiDrawsOverTheWorldWithItsClipAndScreenshotsArePng) {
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
TEST_P(GlRendererTest, UploadedPicturesDropTheirPixelsAndComeBackForANewRenderer) {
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
TEST_P(GlRendererTest, DestroyedPicturesLeaveTheGpuSoon) {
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

// UI commands that cover what is under them skip the blend and a white texture's sampling;
// any translucent vertex or texel keeps both.
TEST_P(GlRendererTest, UiQuadsBlendUnlessEveryVertexAndTexelIsOpaque) {
    cam->SetBackgroundColor({0, 1, 0, 1});
    const auto pixel = [](std::vector<std::uint8_t> rgba) {
        return Texture::FromPixels(1, 1, std::move(rgba));
    };
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        Color vertex;
        std::uint32_t expected;  // over the green background
    };
    const Case cases[] = {
        {"opaque, white", nullptr, {0, 0, 1, 1}, 0xff0000u},
        {"half a vertex alpha, white", nullptr, {0, 0, 1, 128 / 255.0f}, 0x807f00u},
        {"a clear texel under an opaque vertex", pixel({255, 255, 255, 0}), {0, 0, 1, 1}, 0x00ff00u},
        {"an opaque texture",
         Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255)),
         {1, 0, 0, 1},
         0x0000ffu},
        {"a red texel", pixel({255, 0, 0, 255}), {1, 1, 1, 1}, 0x0000ffu},
    };
    const Vec2 corners[4] = {{0, 0}, {kW, 0}, {kW, 20}, {0, 20}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        UiDrawList::Frame().AddQuad(c.texture, corners, uvs, c.vertex.ToRGBA8());
        Render();
        const std::uint32_t got = PixelAt(kW / 2.0f, 10);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 255u),
                        static_cast<int>((c.expected >> shift) & 255u), 1)
                << c.what << ", channel " << shift / 8;
        EXPECT_EQ(PixelAt(kW / 2.0f, 100), 0x00ff00u) << c.what << ": below the bar";
    }
}

// Clears are put off and skipped where they would change nothing; each camera must still see
// the target it asked for. A far quad straight behind a near one on screen shows whether the
// depth the near one wrote was cleared before the far one drew.
TEST_P(GlRendererTest, EveryCameraSeesTheClearsItAskedFor) {
    using CF = Camera::ClearFlags;
    const Vec3 farPos{0, 0, 2}, nearPos{0, 8, -6};  // on one ray from the camera
    cam->SetCullingMask(1u << 1);
    cam->SetClearFlags(CF::Color);
    Marker(nearPos, {1, 0, 0, 1}, Material::Create("Unlit"), 1);
    Marker(farPos, {0, 1, 0, 1}, Material::Create("Unlit"), 3);
    struct Case {
        const char* what;
        CF middle;         // a camera between, seeing nothing
        CF last;           // the camera drawing the far quad
        std::uint32_t at;  // the pixel on the ray
    };
    const Case cases[] = {
        {"a depth clear by a camera that draws nothing still holds", CF::Depth, CF::Nothing, 0x00ff00u},
        {"the far quad's own depth clear", CF::Nothing, CF::Depth, 0x00ff00u},
        {"no clear: the near quad's depth hides the far one", CF::Nothing, CF::Nothing, 0x0000ffu},
        {"a colour clear between wipes the near quad", CF::Color, CF::Nothing, 0x00ff00u},
    };
    Camera* middle = CameraOn(2, 1, CF::Nothing);
    Camera* last = CameraOn(3, 2, CF::Nothing);
    const Vec3 s = cam->WorldToScreenPoint(farPos);
    for (const Case& c : cases) {
        middle->SetClearFlags(c.middle);
        last->SetClearFlags(c.last);
        Render();
        EXPECT_EQ(PixelAt(s.x, s.y), c.at) << c.what;
    }
}

TEST_P(GlRendererTest, WhatNoCameraDrawsIsBlackFrameAfterFrame) {
    cam->SetBackgroundColor({1, 1, 1, 1});
    Render();
    ASSERT_EQ(PixelAt(kW * 0.75f, kH / 2.0f), 0xffffffu);
    // Half the target: the other half is the frame's black, not the last frame's white.
    cam->SetViewport({0, 0, 0.5f, 1});
    Render();
    EXPECT_EQ(PixelAt(kW * 0.25f, kH / 2.0f), 0xffffffu);
    EXPECT_EQ(PixelAt(kW * 0.75f, kH / 2.0f), 0u);
    // A camera that clears nothing over nothing drawn.
    cam->SetViewport({0, 0, 1, 1});
    cam->SetClearFlags(Camera::ClearFlags::Nothing);
    Render();
    EXPECT_EQ(PixelAt(kW * 0.25f, kH / 2.0f), 0u);
}

TEST_P(GlRendererTest, TransparentDrawsStillTestTheDepthOpaqueOnesWrote) {
    const Vec3 farPos{0, 0, 2}, nearPos{0, 8, -6};
    Marker(nearPos, {1, 0, 0, 1});
    Marker(farPos, {0, 1, 0, 1}, Material::Create("Unlit/Transparent"));
    Render();
    const Vec3 s = cam->WorldToScreenPoint(farPos);
    EXPECT_EQ(PixelAt(s.x, s.y), 0x0000ffu);
}

// A backdrop camera (the sky) under a camera that keeps its depth is drawn after that camera's
// opaque draws, pushed to the far plane so that it fills only what they left. The picture must
// be the one the cameras give in their own order: the camera over it clearing nothing keeps
// that order, and draws the same, as the backdrop has cleared the depth and wrote none.
TEST_P(GlRendererTest, ABackdropUnderAnotherCameraShowsExactlyWhereItWouldInOrder) {
    using CF = Camera::ClearFlags;
    const auto shape = [](int layer, const char* shader, const std::function<void(MeshBuilder&)>& build) {
        Object* o = Object::Create("shape");
        o->SetLayer(layer);
        auto mesh = std::make_shared<Mesh>();
        MeshBuilder b(*mesh);
        build(b);
        b.Done();
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(shader));
        return o;
    };
    // Looking out nearly level, so that the far plane cuts the ground below the horizon. The
    // backdrop: its clear colour, a far wall and a half-clear panel on it.
    cam->GetTransform().SetRotation(Quat::Euler(10, 0, 0));
    cam->SetCullingMask(1u << 1);
    cam->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    shape(1, "Sprite", [](MeshBuilder& b) {
        b.Quad({-300, -300, 150}, {300, -300, 150}, {300, 60, 150}, {-300, 60, 150}, {0, 0, 1, 1});
    });
    shape(1, "Sprite", [](MeshBuilder& b) {
        b.Quad({-40, 0, 140}, {40, 0, 140}, {40, 80, 140}, {-40, 80, 140}, {1, 1, 0, 0.5f});
    });
    // Over it: ground running past the far plane, a near box, and see-through quads over both the
    // ground and the backdrop. The tiny near plane makes many rows of ground short of the far
    // plane store the far plane's depth, where a backdrop drawn after them would show through.
    Camera* over = CameraOn(2, 1, CF::Depth);
    over->SetClipPlanes(1e-5f, 200.0f);
    shape(2, "Unlit", [](MeshBuilder& b) { b.GroundQuad(-100, -20, 100, 400, 0, {1, 0, 0, 1}); });
    shape(2, "Unlit", [](MeshBuilder& b) { b.Box({2, 1, 0}, {2, 2, 2}, {0, 1, 0, 1}); });
    shape(2, "Unlit/Transparent", [](MeshBuilder& b) { b.GroundQuad(-3, -3, 3, 3, 0.5f, {1, 1, 1, 0.5f}); });
    shape(2, "Unlit/Transparent", [](MeshBuilder& b) {
        b.Quad({-6, 12, 30}, {6, 12, 30}, {6, 30, 30}, {-6, 30, 30}, {0, 1, 1, 0.5f});
    });
    const auto frame = [&] {
        Render();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(px, w, h));
        return px;
    };
    const std::vector<std::uint8_t> folded = frame();
    over->SetClearFlags(CF::Nothing);
    const std::vector<std::uint8_t> inOrder = frame();
    ASSERT_EQ(folded.size(), inOrder.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < folded.size(); ++i)
        differing += folded[i] != inOrder[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // The scene shows every layer: ground, backdrop and both see-through quads.
    const auto shows = [&](std::uint32_t rgb) {
        for (std::size_t i = 0; i + 3 < folded.size(); i += 4)
            if (static_cast<std::uint32_t>(folded[i] | (folded[i + 1] << 8) | (folded[i + 2] << 16)) == rgb)
                return true;
        return false;
    };
    EXPECT_TRUE(shows(0x0000ffu)) << "ground";
    EXPECT_TRUE(shows(0xff0000u)) << "far wall";
}

// Each mix of lighting, fog and texture draws the colour the shading formula gives.
TEST_P(GlRendererTest, EachMaterialMixShadesAsItsFormulaSays) {
    const Vec3 pos{0, 0, 2};
    const Color base{0.5f, 0.25f, 0.75f, 1};
    Object* lightObject = Object::Create("light");
    Light* light = lightObject->AddComponent<Light>();
    light->SetColor({0.5f, 0.5f, 0.5f, 1});
    lightObject->GetTransform().SetRotation(Quat::Euler(60, 0, 0));
    RenderSettings::SetAmbientColor({0.25f, 0.25f, 0.25f, 1});
    RenderSettings::SetFogColor({0, 0, 1, 1});
    RenderSettings::SetFogMode(RenderSettings::FogMode::Linear);
    RenderSettings::SetFogRange(0, 40);
    const Vec3 camPos = cam->GetTransform().Position(), camFwd = cam->GetTransform().Forward();
    const float fog = std::clamp((40 - Dot(pos - camPos, camFwd)) / 40.0f, 0.0f, 1.0f);
    const float lit =
        0.25f + 0.5f * std::max(0.0f, Dot({0, 1, 0}, -Normalize(light->GetTransform().Forward())));
    auto pixel = [](std::vector<std::uint8_t> rgba) { return Texture::FromPixels(1, 1, std::move(rgba)); };
    const auto green = pixel({0, 255, 0, 255});
    struct Case {
        const char* what;
        const char* shader;
        bool fogOn;
        std::shared_ptr<Texture> texture;
        Color expected;
    };
    const Case cases[] = {
        {"unlit, white", "Unlit", false, nullptr, base},
        {"unlit, one green pixel is a texture", "Unlit", false, green, {0, 0.25f, 0, 1}},
        {"lit", "Standard", false, nullptr, {base.r * lit, base.g * lit, base.b * lit, 1}},
        {"fogged", "Unlit", true, nullptr, {base.r * fog, base.g * fog, base.b * fog + (1 - fog), 1}},
        {"sprites are neither lit nor fogged", "Sprite", true, nullptr, base},
    };
    for (const Case& c : cases) {
        RenderSettings::SetFogEnabled(c.fogOn);
        auto material = Material::Create(c.shader);
        if (c.texture) material->SetMainTexture(c.texture);
        Object* m = Marker(pos, base, material);
        Render();
        const Vec3 s = cam->WorldToScreenPoint(pos);
        const std::uint32_t got = PixelAt(s.x, s.y);
        const std::uint32_t want = c.expected.ToRGBA8() & 0xffffffu;
        for (int shift : {0, 8, 16}) {
            const int g = static_cast<int>((got >> shift) & 255u),
                      w = static_cast<int>((want >> shift) & 255u);
            EXPECT_NEAR(g, w, 2) << c.what << ", channel " << shift / 8;
        }
        Object::Destroy(m);
        Engine::Frame(0);
    }
    // A white pixel painted over after its first draw is a texture from then on.
    const auto white = pixel({255, 255, 255, 255});
    auto material = Material::Create("Unlit");
    material->SetMainTexture(white);
    RenderSettings::SetFogEnabled(false);
    Marker(pos, {1, 1, 1, 1}, material);
    Render();
    const Vec3 s = cam->WorldToScreenPoint(pos);
    EXPECT_EQ(PixelAt(s.x, s.y), 0xffffffu);
    white->SetPixel(0, 0, Color(1, 0, 0, 1).ToRGBA8());
    Render();
    EXPECT_EQ(PixelAt(s.x, s.y), 0x0000ffu);
    RenderSettings::Reset();
}

// Faces with one normal are lit once per corner; a triangle whose corners' normals differ must
// still be lit pixel by pixel, its light turning across it.
TEST_P(GlRendererTest, ATriangleWhoseNormalsDifferIsLitAcrossIt) {
    Object* lightObject = Object::Create("light");
    lightObject->AddComponent<Light>()->SetColor({1, 1, 1, 1});
    lightObject->GetTransform().SetRotation(Quat::Euler(0, 90, 0));  // shining towards +x
    RenderSettings::SetAmbientColor({0, 0, 0, 1});
    const Vec3 pos{0, 0, 2};
    Object* o = Marker(pos, {1, 1, 1, 1}, Material::Create("Standard"));
    Mesh& mesh = *o->GetComponent<MeshFilter>()->SharedMesh();
    mesh.indices = {0, 1, 2};
    // Points inside the one triangle left: the half of the quad towards +z.
    const auto litAt = [&](float dx) {
        Render();
        const Vec3 s = cam->WorldToScreenPoint(pos + Vec3{dx, 0, 0.3f});
        return PixelAt(s.x, s.y) & 255u;
    };
    for (Vec3& n : mesh.normals)
        n = {-1, 0, 0};  // all facing the light
    mesh.MarkChanged();
    const std::uint32_t flat = litAt(-0.2f);
    EXPECT_GT(flat, 200u);
    // The corners on the -x side face the light and the one on +x faces away.
    for (std::size_t i = 0; i < 3; ++i)
        mesh.normals[i] = mesh.positions[i].x < 0 ? Vec3{-1, 0, 0} : Vec3{1, 0, 0};
    mesh.MarkChanged();
    const std::uint32_t left = litAt(-0.2f), right = litAt(0.2f);
    EXPECT_GT(left, right + 40) << "left " << left << ", right " << right;
    RenderSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Targets, GlRendererTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "IntoTheWindow" : "ThroughTheOffscreenCopy";
                         });

}  // namespace

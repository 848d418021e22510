#pragma once
// The OpenGL 3.3 core back end. Frames are drawn straight into the window's back buffer,
// read back from there for screenshots (before the window shows them) and blurred per camera.
// A window whose buffers differ from an RGBA8, 24-bit-depth, single-sampled frame gets an
// offscreen target of that shape instead, copied to the window each frame, so that every
// window draws the same pixels.
// Clears are put off until something draws over them and skipped where the target already
// holds what they would write: under software GL a clear of a large frame costs as much as
// drawing a picture over it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Texture;
class Mesh;
class UiDrawList;

class GlRenderer final : public Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(int width, int height) override;
    bool SaveScreenshot(const std::string& path) override;
    bool IsNull() const override { return false; }
    const RenderStats& Stats() const override { return m_Stats; }

    // Whether the context gave every function and the shaders compiled.
    bool Ready() const { return m_Ready; }
    // Pictures held on the GPU (for tests of what is dropped when).
    std::size_t UploadedTextures() const { return m_Textures.size(); }
    // Whether frames go straight into the window's buffers rather than through a copy.
    bool DrawsIntoWindow() const { return m_Direct; }
    // Reads back the last frame before the window shows it, rows top to bottom (tests).
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

  private:
    struct Program {
        GLuint id = 0;
        GLint locations[static_cast<int>(GlShaders::Uniform::Count)] = {};
        std::uint64_t cameraStamp = 0;  // the camera pass whose uniforms it holds
        GLint U(GlShaders::Uniform u) const { return locations[static_cast<int>(u)]; }
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        GLsizei indexCount = 0;
        bool flatNormals = false;  // each triangle (or line) has one normal at all its corners
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        // Expires with the picture: a destroyed scene's pictures leave the GPU at the next
        // clean-up instead of waiting out the time an unused one is kept.
        std::weak_ptr<const Texture> owner;
        bool owned = false;
        bool plainWhite = false;  // one white pixel: sampling it multiplies by one
        bool opaque = false;      // every texel's alpha is full
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    bool Init();
    bool WindowFitsTheFrame();
    void WaitForLastFrame();
    bool BuildProgram(Program& p, const char* vs, const char* fs);
    void EnsureTarget(Target& t, int width, int height, bool withDepth);
    void FreeTarget(Target& t);
    GpuMesh* Upload(const Mesh& mesh);
    const GpuTexture& Bind(const Texture* texture);
    // The world program for the variant, built on first use; id 0 when it did not build.
    Program& WorldProgram(const GlShaders::WorldVariant& variant);
    void SetCameraUniforms(const Camera& camera);
    void ApplyCameraUniforms(Program& p);
    // The pixels a camera draws into.
    struct PixelRect {
        int x = 0, y = 0, w = 1, h = 1;
        bool operator==(const PixelRect&) const = default;
    };
    PixelRect CameraRect(const Camera& camera, int width, int height) const;
    void ClearCamera(const Camera& camera, const PixelRect& r);
    // Writes the clears put off so far; the depth one only when withDepth (or with the colour).
    void FlushClears(bool withDepth);
    // Draws the cameras of one pass (under or over the UI) in order, each backdrop camera
    // folded into the camera over it where that gives the same picture (see DrawUnder).
    void DrawCameras(std::vector<CameraView>& views, bool overUi, int width, int height);
    void DrawCamera(CameraView& view, int width, int height);
    // How many of the view's first draws may go before the backdrop under it: opaque draws
    // that test and write depth, and stay clear of the far plane the backdrop is pushed to.
    std::size_t OpaqueLead(const CameraView& view) const;
    // Whether under is a backdrop that over's opaque lead can go before (see DrawUnder).
    bool IsBackdropOf(const CameraView& under, const CameraView& over, int width, int height) const;
    // Draws over's opaque lead first, then the backdrop at the far plane, where the depth test
    // keeps it off every pixel the lead covered, then the rest of over.
    void DrawUnder(CameraView& under, CameraView& over, std::size_t lead, int width, int height);
    // Draws items [first, last); atFar puts them on the far plane behind whatever depth is held.
    void DrawItems(const std::vector<DrawItem>& items, std::size_t first, std::size_t last, bool atFar);
    void DrawBlur(const CameraView& view, const PixelRect& r);
    void DrawUi(const UiDrawList& ui, int width, int height);
    void DrawFullscreen();
    void Evict();

    GlApi m_Gl;
    bool m_Ready = false;
    Program m_Ui, m_UiFlat, m_BlurProgram, m_Copy;  // m_UiFlat: the UI without its texture
    std::unordered_map<std::uint32_t, Program> m_WorldPrograms;
    // The camera being drawn: its uniforms, given to each world program it uses.
    struct CameraUniforms {
        Mat4 viewProj;
        Vec3 camPos, camFwd, lightDir, lightColor, ambient, fogColor, fogParams;
        float bend[4] = {};
        int fogMode = 0;
    } m_CameraUniforms;
    std::uint64_t m_CameraStamp = 0;
    // The frame's clears: black still owed to the whole target; the depth buffer holds its
    // cleared value everywhere (m_DepthClean), and GL has been told so (m_DepthStored).
    bool m_ColorPending = false, m_DepthClean = false, m_DepthStored = false;
    std::unordered_map<std::uint64_t, GpuMesh> m_Meshes;
    std::unordered_map<std::uint64_t, GpuTexture> m_Textures;
    Target m_Scene, m_BlurA, m_BlurB;
    bool m_Direct = false;         // the window's back buffer is the frame's target
    GLuint m_Target = 0;           // the frame's framebuffer: the window's (0) or m_Scene's
    GLsync m_FrameDone = nullptr;  // signalled when the driver has drawn the last frame
    GLuint m_UiVao = 0, m_UiVbo = 0, m_UiIbo = 0, m_QuadVao = 0, m_QuadVbo = 0;
    int m_Width = 0, m_Height = 0;
    std::uint64_t m_Frame = 0;
    RenderStats m_Stats;
};

}  // namespace engine

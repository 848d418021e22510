#pragma once
// The OpenGL 3.3 core back end. Every frame is drawn into an offscreen target (so that it
// can be read back for screenshots and blurred per camera) and then copied to the window.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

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
    // Reads back the last frame, rows top to bottom (tests).
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

  private:
    struct Program {
        GLuint id = 0;
        std::unordered_map<std::string, GLint> uniforms;
        GLint U(const char* name);
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        // Expires with the picture: a destroyed scene's pictures leave the GPU at the next
        // clean-up instead of waiting out the time an unused one is kept.
        std::weak_ptr<const Texture> owner;
        bool owned = false;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    bool Init();
    bool BuildProgram(Program& p, const char* vs, const char* fs);
    void EnsureTarget(Target& t, int width, int height, bool withDepth);
    void FreeTarget(Target& t);
    GpuMesh* Upload(const Mesh& mesh);
    GLuint Bind(const Texture* texture);
    void DrawCamera(CameraView& view, int width, int height);
    void DrawBlur(const CameraView& view, int x, int y, int w, int h);
    void DrawUi(const UiDrawList& ui, int width, int height);
    void DrawFullscreen();
    void Evict();

    GlApi m_Gl;
    bool m_Ready = false;
    Program m_World, m_Ui, m_BlurProgram, m_Copy;
    std::unordered_map<std::uint64_t, GpuMesh> m_Meshes;
    std::unordered_map<std::uint64_t, GpuTexture> m_Textures;
    Target m_Scene, m_BlurA, m_BlurB;
    GLuint m_UiVao = 0, m_UiVbo = 0, m_UiIbo = 0, m_QuadVao = 0, m_QuadVbo = 0;
    int m_Width = 0, m_Height = 0;
    std::uint64_t m_Frame = 0;
    RenderStats m_Stats;
};

}  // namespace engine

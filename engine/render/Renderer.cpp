#include "engine/render/Renderer.h"

#include <GL/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <vector>

#include "engine/render/UiDrawList.h"

namespace engine {
namespace {

class NullRenderer final : public Renderer {
  public:
    void Render(int, int) override { UiDrawList::Frame().Clear(); }
    bool SaveScreenshot(const std::string&) override { return false; }
    bool IsNull() const override { return true; }
};

// Clears the window until the full back end draws scenes.
class ClearRenderer final : public Renderer {
  public:
    void Render(int width, int height) override {
        m_Width = width;
        m_Height = height;
        glViewport(0, 0, width, height);
        glClearColor(0.10f, 0.14f, 0.20f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        UiDrawList::Frame().Clear();
    }
    bool SaveScreenshot(const std::string& path) override {
        if (m_Width <= 0 || m_Height <= 0) return false;
        std::vector<unsigned char> px(static_cast<size_t>(m_Width) * m_Height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        stbi_flip_vertically_on_write(1);
        return stbi_write_png(path.c_str(), m_Width, m_Height, 4, px.data(), m_Width * 4) != 0;
    }
    bool IsNull() const override { return false; }

  private:
    int m_Width = 0;
    int m_Height = 0;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateNull() {
    return std::make_unique<NullRenderer>();
}
std::unique_ptr<Renderer> Renderer::CreateGL() {
    return std::make_unique<ClearRenderer>();
}

}  // namespace engine

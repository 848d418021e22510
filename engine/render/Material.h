#pragma once

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader with named properties ("_MainTex", "_Color", "_TintColor", floats) and a render queue.
// The world shaders read "_MainTex" (with its offset and scale), "_Color" and "_TintColor"
// (both multiply the vertex colour; missing colours are white).
class Material {
  public:
    explicit Material(std::shared_ptr<const Shader> shader);
    // A material of a built-in shader by name ("Standard" when the name is unknown).
    static std::shared_ptr<Material> Create(std::string_view shaderName = "Standard");
    // An independent copy (a renderer's own instance).
    std::shared_ptr<Material> Clone() const;

    const Shader& GetShader() const { return *m_Shader; }
    const std::shared_ptr<const Shader>& ShaderPtr() const { return m_Shader; }
    // Changing the shader resets the queue to the shader's own.
    void SetShader(std::shared_ptr<const Shader> shader);

    int RenderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }

    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(const std::string& name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(const std::string& name, Vec2 scale);
    Vec2 GetTextureScale(std::string_view name) const;

    void SetColor(const std::string& name, Color color);
    Color GetColor(std::string_view name) const;  // white when unset
    bool HasColor(std::string_view name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;

    // "_MainTex", "_Color" and "_TintColor" shortcuts.
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Color GetTint() const;  // "_Color" x "_TintColor"

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

  private:
    struct TexSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    std::shared_ptr<const Shader> m_Shader;
    int m_RenderQueue;
    std::string m_Name;
    std::map<std::string, TexSlot, std::less<>> m_Textures;
    std::map<std::string, Color, std::less<>> m_Colors;
    std::map<std::string, float, std::less<>> m_Floats;
};

}  // namespace engine

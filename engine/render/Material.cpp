/*
 * Keeps a shader together with textures, colours and floats stored by property name, plus a render
 * queue. Setters create or overwrite an entry; getters look one up and return a default without
 * adding it. The maps compare with std::less<>, so a string_view is looked up without building a
 * string.
 */
#include "engine/render/Material.h"

namespace engine {

// The queue is read from m_Shader, not from the parameter, which may already be moved from. This
// relies on m_Shader being declared before m_RenderQueue.
Material::Material(std::shared_ptr<const Shader> shader)
    : m_Shader(shader ? std::move(shader) : Shader::Find("Standard")), m_RenderQueue(m_Shader->renderQueue) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

// The maps, queue and name are copied, but the shader and textures stay shared through their
// pointers.
std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
    if (!shader) return;
    m_Shader = std::move(shader);
    m_RenderQueue = m_Shader->renderQueue;
}

// A new slot starts with offset 0,0 and scale 1,1; replacing a texture leaves its offset and scale
// alone.
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    m_Textures[name].texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto it = m_Textures.find(name);
    return it == m_Textures.end() ? nullptr : it->second.texture;
}

void Material::SetTextureOffset(const std::string& name, Vec2 offset) {
    m_Textures[name].offset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const auto it = m_Textures.find(name);
    return it == m_Textures.end() ? Vec2{0, 0} : it->second.offset;
}

void Material::SetTextureScale(const std::string& name, Vec2 scale) {
    m_Textures[name].scale = scale;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    const auto it = m_Textures.find(name);
    return it == m_Textures.end() ? Vec2{1, 1} : it->second.scale;
}

void Material::SetColor(const std::string& name, Color color) {
    m_Colors[name] = color;
}

Color Material::GetColor(std::string_view name) const {
    const auto it = m_Colors.find(name);
    return it == m_Colors.end() ? Color{1, 1, 1, 1} : it->second;
}

bool Material::HasColor(std::string_view name) const {
    return m_Colors.find(name) != m_Colors.end();
}

void Material::SetFloat(const std::string& name, float value) {
    m_Floats[name] = value;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto it = m_Floats.find(name);
    return it == m_Floats.end() ? fallback : it->second;
}

// Multiplies per channel, so an unset colour (white) changes nothing; alphas 0.5 and 0.5 give
// 0.25.
Color Material::GetTint() const {
    const Color a = GetColor("_Color"), b = GetColor("_TintColor");
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine

/*
 * Turns a sprite into a four-vertex quad, built only when needed. The setters just mark the quad
 * dirty, and the next WorldBounds or CollectDraws rebuilds it, so several changes cost one
 * rebuild. Edits made inside the Sprite object do not set the mark; they show after the next
 * rebuild. Draw items point at this component's own mesh, so it must outlive their use.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(DefaultMaterial());
}

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() {
    // One material serves all renderers that keep the default, so changing it changes them
    // together.
    static const std::shared_ptr<Material> s_Material = Material::Create("Sprite");
    return s_Material;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_Sprite = std::move(sprite);
    m_Dirty = true;
}

void SpriteRenderer::SetColor(Color c) {
    m_Color = c;
    m_Dirty = true;
}

void SpriteRenderer::SetFlip(bool x, bool y) {
    m_FlipX = x;
    m_FlipY = y;
    m_Dirty = true;
}

void SpriteRenderer::Rebuild() {
    m_Dirty = false;
    m_Quad.positions.clear();
    m_Quad.uvs.clear();
    m_Quad.colors.clear();
    m_Quad.normals.clear();
    m_Quad.indices.clear();
    // Without a picture the quad stays empty, which gives empty bounds and no draw item.
    if (!m_Sprite || !m_Sprite->texture) {
        m_Quad.MarkChanged();
        return;
    }
    const Sprite& s = *m_Sprite;
    const Vec2 size = s.WorldSize();
    // Places the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) spans x -1..1 and
    // y -0.5..0.5.
    const float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
    float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.w) / tw;
    // The rect counts rows from the top while v counts from the bottom: in a texture 64 high, a
    // rect with y 0 and h 16 gets vTop 1 and vBottom 0.75.
    float vTop = 1 - s.rect.y / th, vBottom = 1 - (s.rect.y + s.rect.h) / th;
    // Flipping swaps texture coordinates, not corners, so the winding, the bounds and the pivot
    // stay as they are.
    if (m_FlipX) std::swap(u0, u1);
    if (m_FlipY) std::swap(vTop, vBottom);
    m_Quad.positions = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    m_Quad.uvs = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    m_Quad.colors.assign(4, m_Color);
    m_Quad.normals.assign(4, Vec3{0, 0, -1});
    m_Quad.indices = {0, 1, 2, 0, 2, 3};
    m_Quad.MarkChanged();
}

Bounds SpriteRenderer::WorldBounds() const {
    if (m_Dirty) const_cast<SpriteRenderer*>(this)->Rebuild();
    if (m_Quad.VertexCount() == 0) return {};
    return m_Quad.GetBounds().Transformed(const_cast<SpriteRenderer*>(this)->GetTransform().LocalToWorld());
}

void SpriteRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (m_Dirty) Rebuild();
    // Indices exist only if the last rebuild found a sprite, which the dereference of m_Sprite
    // below relies on.
    if (m_Quad.indices.empty() || !SharedMaterial()) return;
    out.push_back(
        {&m_Quad, GetTransform().LocalToWorld(), SharedMaterial().get(), this, m_Sprite->texture.get()});
}

}  // namespace engine

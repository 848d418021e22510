#pragma once

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in its object's local x-y plane, tinted by a colour.
// Without a material of its own it uses the shared "Sprite" material.
class SpriteRenderer : public Renderable {
  public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    bool FlipX() const { return m_FlipX; }
    bool FlipY() const { return m_FlipY; }
    void SetFlip(bool x, bool y);

    Bounds WorldBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

    static const std::shared_ptr<Material>& DefaultMaterial();

  private:
    void Rebuild();

    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color{1, 1, 1, 1};
    bool m_FlipX = false;
    bool m_FlipY = false;
    bool m_Dirty = true;
    Mesh m_Quad;
};

}  // namespace engine

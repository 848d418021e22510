#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Texture;

// A texture drawn over the rect with a uv rect of its own; without a texture, a flat colour.
class RawImage : public Graphic {
  public:
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> t) { SetDrawn(m_Texture, std::move(t)); }
    engine::Rect UvRect() const { return m_UvRect; }
    void SetUvRect(engine::Rect r) { SetDrawn(m_UvRect, r); }

    void Populate(UiBatcher& batcher, const Affine2& toScreen, const engine::Rect& localRect,
                  Color colorScale, engine::Rect clip) override;

  private:
    std::shared_ptr<Texture> m_Texture;
    engine::Rect m_UvRect{0, 0, 1, 1};
};

}  // namespace engine

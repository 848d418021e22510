#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>

namespace engine {

struct Sprite;

// A sprite (or, without one, a flat colour) stretched over the rect. Filled images show a part of the
// sprite: the fill amount 0..1 from the fill origin (left or bottom; origin 1 is right or top).
class Image : public Graphic {
  public:
    enum class Type : std::int32_t { Simple, Filled };
    enum class FillMethod : std::int32_t { Horizontal, Vertical };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { SetDrawn(m_Sprite, std::move(s)); }
    Type GetType() const { return m_Type; }
    void SetType(Type t) { SetDrawn(m_Type, t); }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { SetDrawn(m_FillMethod, m); }
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o) { SetDrawn(m_FillOrigin, o); }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float f) { SetDrawn(m_FillAmount, Clamp01(f)); }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool v) { SetDrawn(m_PreserveAspect, v); }

    void Populate(UiBatcher& batcher, const Affine2& toScreen, const engine::Rect& localRect,
                  Color colorScale, engine::Rect clip) override;

  private:
    engine::Rect SpriteUv() const;

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_PreserveAspect = false;
};

}  // namespace engine

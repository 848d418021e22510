#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>

namespace engine {

// A scroll view: its content moves inside the viewport by dragging, with coasting after release, and
// is kept within bounds (clamped, or pulled back elastically). The normalized position is 0 at the
// left or bottom end and 1 at the right or top end. Runs on real time, so it scrolls while paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType : std::int32_t { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* c) { m_Content = Ref<RectTransform>(c); }
    // Null means the scroll rect's own rect.
    RectTransform* Viewport() const { return m_Viewport.Get(); }
    void SetViewport(RectTransform* v) { m_Viewport = Ref<RectTransform>(v); }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool v) { m_Horizontal = v; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool v) { m_Vertical = v; }
    MovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(MovementType m) { m_MovementType = m; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool v) { m_Inertia = v; }
    Vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 v) { m_Velocity = v; }
    bool IsDragging() const { return m_Dragging; }

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { m_Velocity = {0, 0}; }
    UiEvent<Vec2>& OnValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  protected:
    void LateUpdate() override;

  private:
    RectTransform* ViewRect();
    // Content and view bounds in viewport local units (x, y bottom-left).
    void Bounds(engine::Rect& content, engine::Rect& view);
    // How far the content must move to be back within bounds.
    Vec2 CalculateOffset(Vec2 delta);
    void MoveContent(Vec2 delta);

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    Vec2 m_Velocity{};
    bool m_Dragging = false;
    Vec2 m_PointerStartLocal{};
    Vec2 m_ContentStartPosition{};
    Vec2 m_PrevPosition{};
    UiEvent<Vec2> m_OnValueChanged;
};

}  // namespace engine

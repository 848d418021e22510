#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>

namespace engine {

// A value between a minimum and a maximum, set by pressing or dragging along the slider. With whole
// numbers the value snaps to integers. The fill rect grows with the value and the handle follows it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction : std::int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return m_Value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d, UpdateVisuals(); }
    RectTransform* FillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* r) { m_FillRect = Ref<RectTransform>(r), UpdateVisuals(); }
    RectTransform* HandleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* r) { m_HandleRect = Ref<RectTransform>(r), UpdateVisuals(); }
    UiEvent<float>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

  private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& e);
    bool Horizontal() const {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    }
    bool Reversed() const {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }

    float m_Min = 0;
    float m_Max = 1;
    float m_Value = 0;
    bool m_WholeNumbers = false;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    float m_HandleOffset = 0;  // where on the handle the press landed, so it does not jump
    UiEvent<float> m_OnValueChanged;
};

}  // namespace engine

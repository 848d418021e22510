#pragma once
// Keeps its rect inside the screen's safe area: the anchors are clamped once, when created.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class SafeAreaBounds : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> target;

    // Anchors clamped into the safe area (pixels, bottom-left origin) of a width x height screen.
    static void ClampAnchors(engine::Vec2& anchorMin, engine::Vec2& anchorMax, engine::Rect safeArea,
                             float width, float height);

  protected:
    void Awake() override;
};

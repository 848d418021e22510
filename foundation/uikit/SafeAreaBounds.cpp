/*
 * Turns the safe area from pixels into fractions of the screen and clamps the rect's anchors to
 * them. Awake reads the rect and the screen, and ClampAnchors does the arithmetic on plain values.
 */
#include "foundation/uikit/SafeAreaBounds.h"

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"

void SafeAreaBounds::ClampAnchors(engine::Vec2& anchorMin, engine::Vec2& anchorMax,
                                  const engine::Rect safeArea, const float width, const float height) {
    // Without a screen size there is nothing to divide by, so the anchors stay as they are.
    if (width <= 0.0f || height <= 0.0f) return;
    // With width 1000, x 50 and w 900, the range is 0.05 to 0.95: anchors 0 and 1 move to those
    // ends, while 0.5 stays.
    const float minX = safeArea.x / width;
    const float maxX = (safeArea.x + safeArea.w) / width;
    const float minY = safeArea.y / height;
    const float maxY = (safeArea.y + safeArea.h) / height;
    anchorMin.x = engine::Clamp(anchorMin.x, minX, maxX);
    anchorMax.x = engine::Clamp(anchorMax.x, minX, maxX);
    anchorMin.y = engine::Clamp(anchorMin.y, minY, maxY);
    anchorMax.y = engine::Clamp(anchorMax.y, minY, maxY);
}

void SafeAreaBounds::Awake() {
    target = engine::Ref<engine::RectTransform>(GetObject().GetComponent<engine::RectTransform>());
    engine::RectTransform* rect = target.Get();
    if (rect == nullptr) return;
    engine::Vec2 anchorMin = rect->AnchorMin();
    engine::Vec2 anchorMax = rect->AnchorMax();
    ClampAnchors(anchorMin, anchorMax, engine::Screen::SafeArea(),
                 static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    rect->SetAnchors(anchorMin, anchorMax);
}

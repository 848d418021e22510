/*
 * Converts a screen point through the singleton canvas's own rectangle; with no instance or no
 * RectTransform the result is (0, 0), the same value as a touch at the centre.
 */
#include "screens/hud/CGIndMouseClickCanvas.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

engine::RectTransform* CGIndMouseClickCanvas::GetRectTransform() const {
    return GetObject().GetComponent<engine::RectTransform>();
}

engine::Vec2 CGIndMouseClickCanvas::ToCanvas(const engine::Vec2 screen) {
    engine::Vec2 local{};
    const CGIndMouseClickCanvas* canvas = Instance();
    // GetRectTransform looks the component up on each call; nothing is cached.
    const engine::RectTransform* rect = canvas != nullptr ? canvas->GetRectTransform() : nullptr;
    if (rect != nullptr)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, local);
    return local;
}

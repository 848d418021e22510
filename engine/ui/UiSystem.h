#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/EventData.h"

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Object;
class RectTransform;
class UiDrawList;

// Walks the active canvases in drawing order: it fills the frame's draw list, answers raycasts (the
// same order reversed, so what draws on top takes the tap) and lists the tree for the test driver.
class UiSystem {
  public:
    struct Element {
        Object* object = nullptr;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;  // enabled graphic on the object, if any
        Canvas* canvas = nullptr;    // the batch (sorting root) it draws in
        Affine2 toScreen;
        engine::Rect localRect;
        engine::Rect clip;  // screen pixels
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
        int depth = 0;  // index in drawing order
    };

    // Visits every active object that has a rect transform under an active canvas, in drawing order.
    static void Walk(const std::function<void(const Element&)>& visit);
    // Clears the list and fills it with this frame's quads.
    static void BuildDrawList(UiDrawList& list);
    // The raycast targets under a screen point (pixels, top-left origin), top-most first.
    static void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    // Whether a tap at the screen point would land on any UI raycast target.
    static bool IsPointerOverUi(Vec2 screen);
};

}  // namespace engine

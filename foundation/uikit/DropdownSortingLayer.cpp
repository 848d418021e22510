/*
 * Sets the sorting layer once, at start; an object without a canvas is left alone.
 */
#include "foundation/uikit/DropdownSortingLayer.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

void DropdownSortingLayer::Start() {
    if (engine::Canvas* canvas = GetObject().GetComponent<engine::Canvas>()) {
        canvas->SetSortingLayerName(sortingLayerName);
    }
}

#pragma once
// The ATS, load-slot, clear and game-over windows of the screen layer, built under a canvas
// beneath the shared message dialog, which asks its questions over them.
#include "engine/core/Object.h"
#include "screens/dialogs/CGIndManager.h"

namespace ResultWindows {

void Build(engine::Object& canvas, CGIndManager& manager);

}  // namespace ResultWindows

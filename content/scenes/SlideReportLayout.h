#pragma once
// The slide menu's report page: its two tab buttons and the content of each tab, with the
// figure templates and count groups the page fills.
#include "engine/core/Object.h"
#include "engine/ui/UiNode.h"

namespace SlideReportLayout {

// Adds the tabs and both contents to the page node (which carries the page component).
void Fill(engine::UiNode& page);
// Hands the built parts to the page component and wires the tab buttons.
void Wire(engine::Object& page);

}  // namespace SlideReportLayout

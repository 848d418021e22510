#pragma once
// The executable's frame loop: window or headless back end, lifecycle, the test driver.
#include <functional>
#include <iosfwd>

#include "app/Options.h"

namespace app {

// Runs the program with parsed options; returns the exit code.
int Run(const Options& options);

// Writes the active UI tree as JSON lines (set by the UI layer).
void SetUiTreeWriter(std::function<void(std::ostream&)> writer);

}  // namespace app

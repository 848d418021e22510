#pragma once
// The executable's frame loop: window or headless back end, lifecycle, the test driver.
#include "app/Options.h"

namespace app {

// Runs the program with parsed options; returns the exit code.
int Run(const Options& options);

}  // namespace app

#pragma once

#include <string_view>

namespace lib::Logger {

// A developer line in the engine log (normal level, never an error).
void Debug(std::string_view logMsg);

}  // namespace lib::Logger

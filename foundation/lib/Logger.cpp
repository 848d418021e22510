/*
 * Passes debug lines to the engine log at info level.
 */
#include "foundation/lib/Logger.h"

#include "engine/core/Log.h"

namespace lib::Logger {

void Debug(const std::string_view logMsg) {
    engine::Log::Info(logMsg);
}

}  // namespace lib::Logger

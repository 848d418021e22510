/*
 * Sends each log line to stderr and to every live capture. Captures enter a shared list on
 * construction and leave it on destruction, which is why they cannot be copied.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures())
        c->m_Lines.push_back({level, std::string(text)});
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    // Removal is by address, so captures may end in any order.
    std::erase(Captures(), this);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

}  // namespace engine

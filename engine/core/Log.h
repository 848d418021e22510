#pragma once
// The engine log: plain developer lines on stderr, and error lines. Tests capture them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

  private:
    static void Write(LogLevel level, std::string_view text);
};

// Collects every line logged while it lives (nested captures each see every line).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& Lines() const { return m_Lines; }
    bool Contains(std::string_view text) const;

  private:
    friend class Log;
    std::vector<LogLine> m_Lines;
};

}  // namespace engine

#pragma once
// Scripted input for the test driver: one event a line, "FRAME kind args", screen
// pixels from the top left, '#' starts a comment.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Wheel, Background, Foreground, Quit };
    std::int64_t frame = 0;
    Kind kind = Kind::Down;
    float x = 0;
    float y = 0;
    float delta = 0;
};

class InputScript {
  public:
    // The last frame a line may name: far past any run, and far enough from the top of
    // int64 that a tap's up two frames later is still a frame.
    static constexpr std::int64_t kMaxFrame = 1'000'000'000'000;

    // Parses the whole text; a bad line gives false and an error naming its line number.
    // A tap becomes a down at its frame and an up two frames later.
    bool Parse(std::string_view text, std::string& error);
    // Events of one frame, in script order (taps' ups included).
    std::vector<ScriptEvent> EventsAt(std::int64_t frame) const;
    const std::vector<ScriptEvent>& Events() const { return m_Events; }

  private:
    std::vector<ScriptEvent> m_Events;  // sorted by frame, stable
};

}  // namespace app

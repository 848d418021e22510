/*
 * Turns script text into a list of events and hands them out by frame. Parse works line by line,
 * strips the comment, splits words and checks them, then sorts the whole list by frame. EventsAt
 * relies on that order for its binary search, so nothing may add to the list without sorting
 * again.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/text/StringFormat.h"

namespace app {
namespace {
// The words are views into the line, valid only while the script text lives. A carriage return
// counts as a space, so files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be a number, so "12px" fails. from_chars accepts "inf" and "nan", hence the
// finite check.
bool ToFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

bool InputScript::Parse(std::string_view text, std::string& error) {
    m_Events.clear();
    int lineNo = 0;
    size_t pos = 0;
    // Runs once more after the last newline, so a final line without one is still read.
    for (bool last = false; !last;) {
        ++lineNo;
        const size_t nl = text.find('\n', pos);
        last = nl == std::string_view::npos;
        std::string_view line = text.substr(pos, last ? std::string_view::npos : nl - pos);
        pos = last ? text.size() : nl + 1;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        // Clearing here means a failed parse leaves no half-read script behind.
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNo) + ": " + why;
            m_Events.clear();
            return false;
        };
        ScriptEvent e;
        auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
        if (ec != std::errc() || p != w[0].data() + w[0].size() || e.frame < 0)
            return fail("a frame number comes first");
        if (e.frame > kMaxFrame)
            return fail("frame " + std::string(w[0]) + " is past the last frame, " +
                        std::to_string(kMaxFrame));
        if (w.size() < 2) return fail("an event kind must follow the frame");
        const std::string_view kind = w[1];
        const bool pointer = kind == "down" || kind == "move" || kind == "up" || kind == "tap";
        if (pointer) {
            if (w.size() != 4 || !ToFloat(w[2], e.x) || !ToFloat(w[3], e.y))
                return fail(text::Format("'{0}' needs X and Y", {kind}));
            e.kind = kind == "down"   ? ScriptEvent::Kind::Down
                     : kind == "move" ? ScriptEvent::Kind::Move
                     : kind == "up"   ? ScriptEvent::Kind::Up
                                      : ScriptEvent::Kind::Down;
            m_Events.push_back(e);
            if (kind == "tap") {
                ScriptEvent up = e;
                up.kind = ScriptEvent::Kind::Up;
                // A tap at frame 10 goes down at 10 and up at 12. The up may belong after events
                // from later lines, which the sort below settles.
                up.frame = e.frame + 2;
                m_Events.push_back(up);
            }
        } else if (kind == "wheel") {
            if (w.size() != 3 || !ToFloat(w[2], e.delta)) return fail("'wheel' needs DELTA");
            e.kind = ScriptEvent::Kind::Wheel;
            m_Events.push_back(e);
        } else if (kind == "background" || kind == "foreground" || kind == "quit") {
            if (w.size() != 2) return fail("'" + std::string(kind) + "' takes no values");
            e.kind = kind == "background"   ? ScriptEvent::Kind::Background
                     : kind == "foreground" ? ScriptEvent::Kind::Foreground
                                            : ScriptEvent::Kind::Quit;
            m_Events.push_back(e);
        } else {
            return fail("unknown event '" + std::string(kind) + "'");
        }
    }
    // Stable, so events of one frame keep the order of their lines: with "10 tap 5 5" followed by
    // "12 down 8 8", the tap's up comes before the new down.
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

// Finds the first event not before the frame, then copies until the frame changes; a frame without
// events gives an empty list.
std::vector<ScriptEvent> InputScript::EventsAt(std::int64_t frame) const {
    auto lo = std::lower_bound(m_Events.begin(), m_Events.end(), frame,
                               [](const ScriptEvent& e, std::int64_t f) { return e.frame < f; });
    std::vector<ScriptEvent> out;
    for (auto it = lo; it != m_Events.end() && it->frame == frame; ++it)
        out.push_back(*it);
    return out;
}

}  // namespace app

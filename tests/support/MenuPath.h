#pragma once
// Plays the out-game menu as a player does, for tests that need a game running: taps through
// the logo splashes and the title, opens map select, picks a map and answers Yes. Positions
// are read from the program's own UI listing, one run per screen.
#include <functional>
#include <string>
#include <utility>

#include "support/RunGame.h"
#include "support/UiTree.h"

namespace testsupport {

// Taps on the header strip, where the menu has nothing to tap, every few frames up to frame
// 200: they skip the logos and pass the title. scale is the screen's width over 1080.
inline std::string PassTitleTaps(const float scale = 1.0f) {
    std::string script;
    for (int f = 4; f < 200; f += 6)
        script += std::to_string(f) + " tap " + std::to_string(540 * scale) + " " +
                  std::to_string(80 * scale) + "\n";
    return script;
}
// The top page takes taps by this frame of a run with PassTitleTaps.
inline constexpr int MENU_READY_FRAME = 230;

struct MenuPath {
    std::string script;  // empty when a screen was not found (see error)
    int lastTap = 0;     // frame of the last tap (the Yes that starts the game)
    std::string error;
};

// play(frames, script, extra options) runs the program from a fresh data folder.
using PlayFn = std::function<RunResult(int frames, const std::string& script, const std::string& extra)>;

inline std::string TapAt(const int frame, const UiItem& item) {
    return std::to_string(frame) + " tap " + std::to_string(item.CenterX()) + " " +
           std::to_string(item.CenterY()) + "\n";
}

// Taps the item at path once the script so far has run up to frame; false when it is not shown.
inline bool AddTap(const PlayFn& play, MenuPath& path, const int frame, const char* itemPath,
                   const std::string& extra) {
    const RunResult r = play(frame + 1, path.script, extra + " --ui-tree " + std::to_string(frame));
    const auto tree = ParseUiTree(r.out);
    const UiItem* item = FindByPath(tree, itemPath);
    if (item == nullptr) {
        path.error = std::string(itemPath) + " not shown at frame " + std::to_string(frame) + ":\n" + r.out;
        return false;
    }
    path.script += TapAt(frame + 1, *item);
    path.lastTap = frame + 1;
    return true;
}

// From a fresh boot to a new game on the scenario map of button mapButton; extra options
// (a --size) go to every run, scale is that screen's width over 1080.
inline MenuPath NewGamePath(const PlayFn& play, const int mapButton = 0, const std::string& extra = {},
                            const float scale = 1.0f) {
    MenuPath path;
    path.script = PassTitleTaps(scale);
    const std::string button = "MenuMap/Button_Map_" + std::to_string(mapButton);
    if (!AddTap(play, path, MENU_READY_FRAME, "MenuTop/Button_Map", extra) ||
        !AddTap(play, path, path.lastTap + 40, button.c_str(), extra) ||
        !AddTap(play, path, path.lastTap + 40, "Normal/Button_Yes", extra))
        path.script.clear();
    return path;
}

// The first game of a player begins with the navigator's tutorial: a tap anywhere reads a
// line. Taps on the header strip every few frames after a new game's Yes read them all.
inline constexpr int TUTORIAL_READ_FRAMES = 300;
inline std::string ReadTutorialTaps(const int yes) {
    std::string script;
    for (int f = yes + 110; f < yes + TUTORIAL_READ_FRAMES - 20; f += 8)
        script += std::to_string(f) + " tap 540 80\n";
    return script;
}

// Goes on from a new game's Yes past the tutorial and the missions shown before play starts;
// lastTap becomes the frame of their OK, which lets the clock run.
inline MenuPath PastTheMissions(const PlayFn& play, MenuPath path, const std::string& extra = {}) {
    if (path.script.empty()) return path;
    path.script += ReadTutorialTaps(path.lastTap);
    if (!AddTap(play, path, path.lastTap + TUTORIAL_READ_FRAMES, "Mission/Button_Ok", extra))
        path.script.clear();
    return path;
}

// As PastTheMissions, then sends the game to the background bgAfter frames after the Yes; lastTap becomes
// the frame of the background.
inline MenuPath PlayThenBackground(const PlayFn& play, MenuPath path, const int bgAfter = 240) {
    if (path.script.empty()) return path;
    const int yes = path.lastTap;
    path = PastTheMissions(play, std::move(path));
    if (path.script.empty()) return path;
    // bgAfter counts from the Yes as if the missions came at once; the tutorial's time is added.
    const int background = yes + bgAfter + TUTORIAL_READ_FRAMES - 164;
    path.script += std::to_string(background) + " background\n";
    path.lastTap = background;
    return path;
}

}  // namespace testsupport

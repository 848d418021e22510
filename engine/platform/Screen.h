#pragma once
// The screen as the game sees it (pixel size, safe area, orientation) and the quality
// settings that the frame loop honours.
#include "engine/core/Math.h"

namespace engine {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
  public:
    static int Width();
    static int Height();
    // Safe area in pixels, origin at the bottom left (the whole screen on a desktop).
    static Rect SafeArea();
    static Orientation GetOrientation();
    // Recorded; the desktop window stays portrait.
    static void SetOrientation(Orientation o);
    // Platform only.
    static void SetSize(int width, int height);
};

class Quality {
  public:
    static int Level();
    static void SetLevel(int level);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);  // 0 or less: as fast as possible
    static bool VSync();
    static void SetVSync(bool on);
};

}  // namespace engine

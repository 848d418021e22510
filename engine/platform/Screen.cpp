/*
 * Keeps the screen and quality settings as process-wide values. The setters only record: no window
 * or driver is called from here, so the code that owns the window has to read a value and apply
 * it.
 */
#include "engine/platform/Screen.h"

namespace engine {
namespace {
int g_Width = 1080;
int g_Height = 1920;
Orientation g_Orientation = Orientation::Portrait;
int g_Level = 2;
int g_TargetFps = 30;
bool g_VSync = false;
}  // namespace

int Screen::Width() {
    return g_Width;
}
int Screen::Height() {
    return g_Height;
}
Rect Screen::SafeArea() {
    return {0, 0, static_cast<float>(g_Width), static_cast<float>(g_Height)};
}
Orientation Screen::GetOrientation() {
    return g_Orientation;
}
void Screen::SetOrientation(Orientation o) {
    g_Orientation = o;
}
void Screen::SetSize(int width, int height) {
    // Each side is checked alone, so SetSize(0, 800) keeps the width and neither side can reach
    // zero.
    if (width > 0) g_Width = width;
    if (height > 0) g_Height = height;
}

int Quality::Level() {
    return g_Level;
}
void Quality::SetLevel(int level) {
    g_Level = level;
}
int Quality::TargetFrameRate() {
    return g_TargetFps;
}
void Quality::SetTargetFrameRate(int fps) {
    g_TargetFps = fps;
}
bool Quality::VSync() {
    return g_VSync;
}
void Quality::SetVSync(bool on) {
    g_VSync = on;
}

}  // namespace engine

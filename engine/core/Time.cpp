/*
 * Keeps one frame clock in a file-wide struct. Advance moves it once per call and the getters read
 * it, while SetTimeScale alters only the deltas of later Advance calls.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    float delta = 0;
    float unscaled = 0;
    float scale = 1;
    double scaledTime = 0;
    double realTime = 0;
    std::int64_t frames = 0;
} g_Clock;
}  // namespace

float Time::DeltaTime() {
    return g_Clock.delta;
}
float Time::UnscaledDeltaTime() {
    return g_Clock.unscaled;
}
float Time::TimeScale() {
    return g_Clock.scale;
}
void Time::SetTimeScale(float scale) {
    g_Clock.scale = std::max(0.0f, scale);
}
double Time::ScaledTime() {
    return g_Clock.scaledTime;
}
double Time::RealtimeSinceStartup() {
    return g_Clock.realTime;
}
std::int64_t Time::FrameCount() {
    return g_Clock.frames;
}
std::time_t Time::Now() {
    return std::time(nullptr);
}

// Order matters: the scaled delta needs the clamped one. A delta of 0.02 at scale 0.5 adds 0.01 to
// scaledTime and 0.02 to realTime; a negative delta adds nothing but still counts a frame.
void Time::Advance(float unscaledDelta) {
    g_Clock.unscaled = std::max(0.0f, unscaledDelta);
    g_Clock.delta = g_Clock.unscaled * g_Clock.scale;
    g_Clock.scaledTime += g_Clock.delta;
    g_Clock.realTime += g_Clock.unscaled;
    ++g_Clock.frames;
}

void Time::Reset() {
    g_Clock = Clock{};
}

}  // namespace engine

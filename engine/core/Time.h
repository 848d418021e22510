#pragma once
// Frame time as the game sees it: scaled and unscaled deltas, the time scale,
// real time since start and the frame count. Advanced only by Engine::Frame.
#include <cstdint>
#include <ctime>

namespace engine {

class Time {
  public:
    static float DeltaTime();          // scaled seconds of this frame
    static float UnscaledDeltaTime();  // real seconds of this frame
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative scales are taken as 0
    static double ScaledTime();             // sum of scaled deltas
    static double RealtimeSinceStartup();   // sum of unscaled deltas
    static std::int64_t FrameCount();
    static std::time_t Now();  // the device clock

    // For Engine only.
    static void Advance(float unscaledDelta);
    static void Reset();
};

}  // namespace engine

#pragma once
// The audio system: which device plays, and the once-a-frame step that lets the device's
// time pass (headless) and tells every source what finished.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSource;

class Audio {
  public:
    enum class eBackend : std::int32_t { Null, Sdl };

    // Opens the device; SDL falls back to the null device (with a log line) when none opens.
    // Returns whether the asked back end is the one in use.
    static bool Init(eBackend backend);
    static void Shutdown();
    // The device in use; the null device when nothing was opened.
    static AudioDevice& Device();
    static bool IsNull();
    // Once a frame with the frame's real time: the headless device mixes that long, then
    // every source learns its position and which of its sounds ended.
    static void Update(float unscaledSeconds);
    // Live sources, in creation order (tests ask them what plays).
    static const std::vector<AudioSource*>& Sources();

  private:
    friend class AudioSource;
    static std::uint32_t NextId();
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

}  // namespace engine

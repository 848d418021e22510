#pragma once
// What the main thread asks of the mixer. Commands are queued in order and applied by the
// thread that mixes, so the mixer's state is only ever touched there.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioCommand {
    enum class eKind : std::int32_t { Play, Stop, Pause, Resume, SetGain, SetLoop, Seek, ReleaseSource };

    eKind kind = eKind::Stop;
    std::uint32_t voice = 0;   // the playback this command is about
    std::uint32_t source = 0;  // the source whose output history the voice feeds
    std::shared_ptr<const AudioSamples> samples;
    int channels = 1;
    float gain = 1.0f;
    bool loop = false;
    std::int64_t frame = 0;  // start or seek position
};

}  // namespace engine

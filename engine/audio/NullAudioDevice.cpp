#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::CreateNull() {
    return std::make_unique<NullAudioDevice>();
}

void NullAudioDevice::Advance(float seconds) {
    if (!(seconds > 0.0f)) {
        // Still take the queued commands, so a play is seen even on a frame of no time.
        MixInto({});
        return;
    }
    // A long stall (a debugger, a slow test machine) need not be mixed sample by sample.
    const double clamped = std::min(static_cast<double>(seconds), 1.0);
    const double exact = clamped * kAudioSampleRate + m_Carry;
    const auto frames = static_cast<std::size_t>(std::floor(exact));
    m_Carry = exact - static_cast<double>(frames);
    AdvanceUnheard(static_cast<std::int64_t>(frames));
}

}  // namespace engine

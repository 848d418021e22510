/*
 * Passes commands to the mixer and answers questions about it, with one lock around both the queue
 * and the mixer. Submit only queues; MixInto and AdvanceUnheard apply what is queued before they
 * move time on.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioDevice::Submit(const AudioCommand& command) {
    std::lock_guard lock(m_Lock);
    m_Pending.push_back(command);
}

// The caller must hold m_Lock, since this touches both the queue and the mixer.
void AudioDevice::ApplyPending() {
    // Swap so the queue keeps its capacity and nothing is allocated while mixing.
    m_Applying.swap(m_Pending);
    for (const AudioCommand& c : m_Applying)
        m_Mixer.Apply(c);
    // Clearing also releases the sample pointers the commands carried.
    m_Applying.clear();
}

void AudioDevice::MixInto(std::span<float> out) {
    std::lock_guard lock(m_Lock);
    ApplyPending();
    m_Mixer.Mix(out);
}

void AudioDevice::AdvanceUnheard(std::int64_t frames) {
    std::lock_guard lock(m_Lock);
    ApplyPending();
    m_Mixer.Advance(frames);
}

// Reports the mixer as of the last mix or advance; a command still queued does not show yet.
AudioMixer::VoiceState AudioDevice::Voice(std::uint32_t voice) {
    std::lock_guard lock(m_Lock);
    return m_Mixer.Voice(voice);
}

void AudioDevice::CopyHistory(std::uint32_t source, int channel, std::span<float> out) {
    std::lock_guard lock(m_Lock);
    m_Mixer.CopyHistory(source, channel, out);
}

int AudioDevice::ActiveVoiceCount() {
    std::lock_guard lock(m_Lock);
    return m_Mixer.ActiveVoiceCount();
}

std::int64_t AudioDevice::FramesMixed() {
    std::lock_guard lock(m_Lock);
    return m_Mixer.FramesMixed();
}

float AudioDevice::LastBlockPeak() {
    std::lock_guard lock(m_Lock);
    return m_Mixer.LastBlockPeak();
}

}  // namespace engine

#pragma once
// Where the mix goes. The main thread queues commands; whoever mixes (the device's callback
// thread, or the main thread itself for the null device) applies them first, so the mixer
// is only touched under the lock. Queries read the mixer's state under the same lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Headless: mixes on the main thread as frames pass, into nothing.
    static std::unique_ptr<AudioDevice> CreateNull();
    // The SDL output device, or null when none can be opened.
    static std::unique_ptr<AudioDevice> CreateSdl();

    virtual bool IsNull() const = 0;
    virtual const char* DriverName() const = 0;
    // Called once a frame on the main thread with the frame's real time.
    virtual void Advance(float seconds) = 0;

    void Submit(const AudioCommand& command);
    AudioMixer::VoiceState Voice(std::uint32_t voice);
    void CopyHistory(std::uint32_t source, int channel, std::span<float> out);
    int ActiveVoiceCount();
    std::int64_t FramesMixed();
    float LastBlockPeak();

  protected:
    // Applies what was queued, then mixes out; the caller holds no lock.
    void MixInto(std::span<float> out);
    // Applies what was queued, then lets frames pass unmixed (see AudioMixer::Advance).
    void AdvanceUnheard(std::int64_t frames);

    // Takes the queued commands into the mixer; the caller holds the lock.
    void ApplyPending();

    std::mutex m_Lock;
    AudioMixer m_Mixer;
    std::vector<AudioCommand> m_Pending;
    std::vector<AudioCommand> m_Applying;
};

}  // namespace engine

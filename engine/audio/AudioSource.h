#pragma once
// A sound player on a scene object: one clip played, paused and stopped at a volume, plus
// any number of one-shots on top whose loudness follows the source's volume. The state
// here is the main thread's; the device reports positions and endings once a frame.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/FrequencyBands.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    // A new clip stops what the source was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);

    // Placement settings; every sound of this game is heard flat, so they are only kept.
    float MinDistance() const { return m_MinDistance; }
    void SetMinDistance(float d) { m_MinDistance = d; }
    float SpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float b) { m_SpatialBlend = b; }
    bool BypassReverbZones() const { return m_BypassReverbZones; }
    void SetBypassReverbZones(bool b) { m_BypassReverbZones = b; }

    // Plays the clip from its start, or goes on from where a pause left it.
    void Play();
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsPaused() const { return m_Playing && m_Paused; }

    // Play position of the clip, in seconds and in frames.
    float Time() const;
    std::int64_t TimeSamples() const { return m_Position; }
    void SetTime(float seconds);

    // Plays clip once over whatever plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    int OneShotCount() const { return static_cast<int>(m_OneShots.size()); }

    // The magnitude spectrum of this source's recent output on one channel (0 left, 1 right);
    // bands.size() a power of two from 64 to 2048, else all zero.
    void GetSpectrumData(std::span<float> bands, int channel, FFTWindow window) const;
    // The most recent output samples of one channel.
    void GetOutputData(std::span<float> samples, int channel) const;

  protected:
    void OnDisable() override;

  private:
    friend class Audio;
    struct OneShot {
        std::uint32_t voice;
        float scale;
    };
    void Sync();
    void StopVoice(std::uint32_t voice);

    std::uint32_t m_SourceId;
    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    float m_MinDistance = 1.0f;
    float m_SpatialBlend = 0.0f;
    bool m_BypassReverbZones = false;

    std::uint32_t m_Voice = 0;
    bool m_Playing = false;
    bool m_Paused = false;
    std::int64_t m_Position = 0;
    std::vector<OneShot> m_OneShots;
};

}  // namespace engine

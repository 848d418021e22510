#pragma once
// A sound: interleaved float PCM at the device rate, mono or stereo. A clip made from a
// generator makes its samples when it is first played (or its length is asked), so sounds
// nobody plays cost neither launch time nor memory; one that is not preloaded can also drop
// them and make them again when it is next played.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

using AudioSamples = std::vector<float>;

class AudioClip {
  public:
    using Generator = std::function<AudioSamples()>;

    // A clip that holds the given samples for its whole life (interleaved by channel).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, AudioSamples samples);
    // A clip whose samples the generator makes on first use; with preload they are kept from
    // then on (short effects), without it the players drop them after use (music).
    static std::shared_ptr<AudioClip> FromGenerator(std::string name, int channels, Generator generator,
                                                    bool preload);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int Frequency() const { return kAudioSampleRate; }
    // Length in frames (one sample per channel); made known by the first load.
    std::int64_t Samples();
    float Length();

    bool PreloadAudioData() const { return m_Preload; }
    bool IsLoaded() const { return m_Data != nullptr; }
    bool CanUnload() const { return static_cast<bool>(m_Generator); }
    // Makes the samples if they are not there; false when there is nothing to play.
    bool LoadAudioData();
    // Drops the samples of a generated clip; a clip made from fixed samples keeps them.
    void UnloadAudioData();
    // The samples, loading them first; voices that play them keep them alive.
    std::shared_ptr<const AudioSamples> Data();

  private:
    AudioClip(std::string name, int channels) : m_Name(std::move(name)), m_Channels(channels) {}

    std::string m_Name;
    int m_Channels = 1;
    bool m_Preload = true;
    std::int64_t m_Frames = -1;
    Generator m_Generator;
    std::shared_ptr<const AudioSamples> m_Data;
};

}  // namespace engine

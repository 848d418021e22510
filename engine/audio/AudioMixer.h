#pragma once
// Sums the playing voices into stereo float output and keeps a short history of what each
// source put out, for spectrum and level queries. Not thread-safe: the device decides
// which thread owns it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioCommand.h"

namespace engine {

class AudioMixer {
  public:
    static constexpr int kHistoryFrames = 4096;  // enough for an 8192-band spectrum's half
    static constexpr int kMaxBlockFrames = 1024;

    struct VoiceState {
        bool known = false;  // the mixer has seen this voice and not released it
        bool ended = false;  // a voice that does not loop ran off its end
        std::int64_t position = 0;
    };

    void Apply(const AudioCommand& command);
    // Overwrites out (interleaved stereo, out.size() / 2 frames) with the mix.
    void Mix(std::span<float> out);
    // Lets frames pass as Mix would, with the same positions and endings, but mixes nothing:
    // what each voice played is noted, and the recent output and peak are made only when
    // asked for (headless runs, where nobody hears the mix).
    void Advance(std::int64_t frames);

    VoiceState Voice(std::uint32_t voice) const;
    int ActiveVoiceCount() const;
    // The last out.size() frames of one channel of a source's output; silence where it had none.
    void CopyHistory(std::uint32_t source, int channel, std::span<float> out) const;
    std::int64_t FramesMixed() const { return m_FramesMixed; }
    // The largest absolute sample of the last Mix (or Advance), for tests of what is heard.
    float LastBlockPeak() const;

  private:
    struct VoiceData {
        std::uint32_t source = 0;
        std::shared_ptr<const AudioSamples> samples;
        int channels = 1;
        std::int64_t frames = 0;
        std::int64_t position = 0;
        float gain = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };
    struct History {
        std::array<float, 2 * kHistoryFrames> ring{};
        std::int64_t end = 0;  // frames before this are recorded (as far back as the ring goes)
    };

    // A stretch of one voice's clip played by Advance, from mixer frame start on.
    struct Played {
        std::int64_t start = 0;
        std::shared_ptr<const AudioSamples> samples;
        int channels = 1;
        std::int64_t from = 0;  // clip frame at start
        std::int64_t count = 0;
        float gain = 1.0f;
    };

    void MixBlock(float* out, int frames);
    History& Touch(std::uint32_t source, std::int64_t from, int frames);
    // Adds what the noted stretches put out into left and right over mixer frames
    // [first, first + size); a null source takes every source.
    void SumPlayed(const std::uint32_t* source, std::int64_t first, std::span<float> left,
                   std::span<float> right) const;

    std::vector<std::pair<std::uint32_t, VoiceData>> m_Voices;
    std::unordered_map<std::uint32_t, History> m_Histories;
    std::unordered_map<std::uint32_t, std::vector<Played>> m_Played;
    bool m_Silent = false;  // time passes by Advance
    std::int64_t m_LastAdvance = 0;
    std::int64_t m_FramesMixed = 0;
    float m_LastPeak = 0.0f;
};

}  // namespace engine

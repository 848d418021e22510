#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Apply(const AudioCommand& command) {
    auto it = std::find_if(m_Voices.begin(), m_Voices.end(),
                           [&](const auto& v) { return v.first == command.voice; });
    using K = AudioCommand::eKind;
    switch (command.kind) {
        case K::Play: {
            VoiceData v;
            v.source = command.source;
            v.samples = command.samples;
            v.channels = std::clamp(command.channels, 1, 2);
            v.frames = v.samples ? static_cast<std::int64_t>(v.samples->size()) / v.channels : 0;
            v.position = std::clamp<std::int64_t>(command.frame, 0, v.frames);
            v.gain = command.gain;
            v.loop = command.loop;
            v.ended = v.frames == 0;
            if (it != m_Voices.end())
                it->second = std::move(v);
            else
                m_Voices.emplace_back(command.voice, std::move(v));
            m_Histories.try_emplace(command.source);
            break;
        }
        case K::Stop:
            if (it != m_Voices.end()) m_Voices.erase(it);
            break;
        case K::Pause:
            if (it != m_Voices.end()) it->second.paused = true;
            break;
        case K::Resume:
            if (it != m_Voices.end()) it->second.paused = false;
            break;
        case K::SetGain:
            if (it != m_Voices.end()) it->second.gain = command.gain;
            break;
        case K::SetLoop:
            if (it != m_Voices.end()) it->second.loop = command.loop;
            break;
        case K::Seek:
            if (it != m_Voices.end()) {
                it->second.position = std::clamp<std::int64_t>(command.frame, 0, it->second.frames);
                it->second.ended = it->second.frames == 0;
            }
            break;
        case K::ReleaseSource:
            std::erase_if(m_Voices, [&](const auto& v) { return v.second.source == command.source; });
            m_Histories.erase(command.source);
            break;
    }
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    m_LastPeak = 0.0f;
    const int total = static_cast<int>(out.size() / 2);
    for (int done = 0; done < total;) {
        const int n = std::min(kMaxBlockFrames, total - done);
        MixBlock(out.data() + 2 * done, n);
        done += n;
    }
}

AudioMixer::History& AudioMixer::Touch(std::uint32_t source, std::int64_t from, int frames) {
    History& h = m_Histories[source];
    const std::int64_t to = from + frames;
    if (h.end < to) {
        // Frames the source did not play since its last output are silence.
        for (std::int64_t f = std::max(h.end, to - kHistoryFrames); f < to; ++f) {
            const auto i = static_cast<size_t>(f % kHistoryFrames) * 2;
            h.ring[i] = h.ring[i + 1] = 0.0f;
        }
        h.end = to;
    }
    return h;
}

void AudioMixer::MixBlock(float* out, int frames) {
    const std::int64_t start = m_FramesMixed;
    for (auto& [id, v] : m_Voices) {
        if (v.paused || v.ended || !v.samples) continue;
        History& h = Touch(v.source, start, frames);
        const float* data = v.samples->data();
        for (int i = 0; i < frames; ++i) {
            if (v.position >= v.frames) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                v.position = 0;
            }
            const auto s = static_cast<size_t>(v.position) * static_cast<size_t>(v.channels);
            const float l = data[s] * v.gain;
            const float r = (v.channels == 2 ? data[s + 1] : data[s]) * v.gain;
            out[2 * i] += l;
            out[2 * i + 1] += r;
            const auto hi = static_cast<size_t>((start + i) % kHistoryFrames) * 2;
            h.ring[hi] += l;
            h.ring[hi + 1] += r;
            ++v.position;
        }
        // A voice that ended exactly at the block's end is over as well.
        if (!v.loop && v.position >= v.frames) v.ended = true;
    }
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
        m_LastPeak = std::max(m_LastPeak, std::fabs(out[i]));
    }
    m_FramesMixed += frames;
}

AudioMixer::VoiceState AudioMixer::Voice(std::uint32_t voice) const {
    for (const auto& [id, v] : m_Voices)
        if (id == voice) return {true, v.ended, v.position};
    return {};
}

int AudioMixer::ActiveVoiceCount() const {
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const auto& v) {
        return !v.second.paused && !v.second.ended && v.second.samples;
    }));
}

void AudioMixer::CopyHistory(std::uint32_t source, int channel, std::span<float> out) const {
    std::fill(out.begin(), out.end(), 0.0f);
    const auto it = m_Histories.find(source);
    if (it == m_Histories.end() || channel < 0 || channel > 1) return;
    const History& h = it->second;
    const auto n = static_cast<std::int64_t>(std::min<size_t>(out.size(), kHistoryFrames));
    const std::int64_t first = m_FramesMixed - n;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t f = first + k;
        if (f < 0 || f >= h.end || f < h.end - kHistoryFrames) continue;
        out[static_cast<size_t>(out.size()) - static_cast<size_t>(n) + static_cast<size_t>(k)] =
            h.ring[static_cast<size_t>(f % kHistoryFrames) * 2 + static_cast<size_t>(channel)];
    }
}

}  // namespace engine

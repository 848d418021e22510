/*
 * Turns the queued voices into interleaved stereo and remembers each source's recent output. Apply
 * changes the voice list; after that either Mix renders block by block, adding every voice to the
 * output and to its source's ring, or Advance moves the same positions and only notes which
 * stretches were played. SumPlayed renders those stretches later, when a peak or history is asked
 * for. m_FramesMixed is the clock they share: ring slots, stretch starts and history queries are
 * all counted in it. Once Advance has passed time, m_Silent stays set and queries read the
 * stretches, not the rings.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Apply(const AudioCommand& command) {
    // May be end(): apart from Play and ReleaseSource, a command for an unknown voice does
    // nothing.
    auto it = std::find_if(m_Voices.begin(), m_Voices.end(),
                           [&](const auto& v) { return v.first == command.voice; });
    using K = AudioCommand::eKind;
    switch (command.kind) {
        case K::Play: {
            VoiceData v;
            v.source = command.source;
            v.samples = command.samples;
            v.channels = std::clamp(command.channels, 1, 2);
            // size() counts single samples, so 10 stereo samples are 5 frames; no samples at all
            // gives 0.
            v.frames = v.samples ? static_cast<std::int64_t>(v.samples->size()) / v.channels : 0;
            v.position = std::clamp<std::int64_t>(command.frame, 0, v.frames);
            v.gain = command.gain;
            v.loop = command.loop;
            // An empty clip must start out ended. If it looped, Advance would take 0 frames per
            // pass forever, and MixBlock would read past the data.
            v.ended = v.frames == 0;
            if (it != m_Voices.end())
                it->second = std::move(v);
            else
                m_Voices.emplace_back(command.voice, std::move(v));
            // try_emplace leaves an existing ring alone, so replaying a source keeps its recent
            // output.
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
                // Seeking revives a voice that ran off its end, unless its clip is empty.
                it->second.ended = it->second.frames == 0;
            }
            break;
        case K::ReleaseSource:
            // The voices have to go along with the history: one left playing would make Touch
            // create the ring again.
            std::erase_if(m_Voices, [&](const auto& v) { return v.second.source == command.source; });
            m_Histories.erase(command.source);
            m_Played.erase(command.source);
            break;
    }
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    m_LastPeak = 0.0f;
    const int total = static_cast<int>(out.size() / 2);
    // Blocks stay shorter than the ring, so no two frames of one block share a slot. 2500 frames
    // go as 1024, 1024 and 452.
    for (int done = 0; done < total;) {
        const int n = std::min(kMaxBlockFrames, total - done);
        MixBlock(out.data() + 2 * done, n);
        done += n;
    }
}

void AudioMixer::Advance(const std::int64_t frames) {
    if (frames <= 0) return;
    m_Silent = true;
    const std::int64_t start = m_FramesMixed;
    for (auto& [id, v] : m_Voices) {
        if (v.paused || v.ended || !v.samples) continue;
        // Sample for sample what MixBlock does to the voice, a stretch at a time.
        for (std::int64_t done = 0; done < frames;) {
            if (v.position >= v.frames) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                v.position = 0;
            }
            // Up to the clip's end or the advance's, whichever is nearer. A looping clip of 100
            // frames at position 90, advanced by 250, is noted as 10, 100, 100 and 40 and stops at
            // position 40.
            const std::int64_t take = std::min(frames - done, v.frames - v.position);
            // The stretch holds its own gain and a share of the samples, so later gain changes or
            // a stopped voice do not alter what was already played.
            m_Played[v.source].push_back({start + done, v.samples, v.channels, v.position, take, v.gain});
            v.position += take;
            done += take;
        }
        if (!v.loop && v.position >= v.frames) v.ended = true;
    }
    m_FramesMixed += frames;
    m_LastAdvance = frames;
    // Only the history's reach and the last advance (for its peak) are ever asked for.
    const std::int64_t keep = m_FramesMixed - std::max<std::int64_t>(kHistoryFrames, frames);
    for (auto it = m_Played.begin(); it != m_Played.end();) {
        // Ends are exclusive, so a stretch ending exactly at keep goes. At clock 10000 after
        // advancing 735, keep is 5904; a stretch that crosses it stays whole.
        std::erase_if(it->second, [&](const Played& p) { return p.start + p.count <= keep; });
        it = it->second.empty() ? m_Played.erase(it) : std::next(it);
    }
}

void AudioMixer::SumPlayed(const std::uint32_t* source, const std::int64_t first, std::span<float> left,
                           std::span<float> right) const {
    const auto end = first + static_cast<std::int64_t>(left.size());
    for (const auto& [id, list] : m_Played) {
        if (source && id != *source) continue;
        for (const Played& p : list) {
            // The overlap of stretch and window, empty when from >= to. A window from 1000 of size
            // 500 and a stretch from 900 of count 300 share 1000 to 1200, read from 100 frames
            // into the stretch.
            const std::int64_t from = std::max(first, p.start);
            const std::int64_t to = std::min(end, p.start + p.count);
            const float* data = p.samples->data();
            for (std::int64_t f = from; f < to; ++f) {
                const auto s =
                    static_cast<std::size_t>(p.from + (f - p.start)) * static_cast<std::size_t>(p.channels);
                const auto i = static_cast<std::size_t>(f - first);
                left[i] += data[s] * p.gain;
                right[i] += (p.channels == 2 ? data[s + 1] : data[s]) * p.gain;
            }
        }
    }
}

float AudioMixer::LastBlockPeak() const {
    if (!m_Silent) return m_LastPeak;
    // Renders the whole last advance again on each call, so the cost grows with its length.
    // Samples are limited to 1 after summing, as MixBlock does.
    std::vector<float> left(static_cast<std::size_t>(m_LastAdvance)), right(left.size());
    SumPlayed(nullptr, m_FramesMixed - m_LastAdvance, left, right);
    float peak = 0.0f;
    for (std::size_t i = 0; i < left.size(); ++i)
        peak = std::max({peak, std::min(std::fabs(left[i]), 1.0f), std::min(std::fabs(right[i]), 1.0f)});
    return peak;
}

AudioMixer::History& AudioMixer::Touch(std::uint32_t source, std::int64_t from, int frames) {
    History& h = m_Histories[source];
    const std::int64_t to = from + frames;
    // Only a source's first voice in a block clears the slots; the next finds end already at to
    // and adds on top. Clearing covers one turn of the ring at most: with end 1000 and a block
    // from 9000 to 10024 it starts at 5928.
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
        // Must come before any adding, as it zeroes this block's slots.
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
            // The ring takes the source's sum before the clamp below, so history can exceed 1.
            h.ring[hi] += l;
            h.ring[hi + 1] += r;
            ++v.position;
        }
        // A voice that ended exactly at the block's end is over as well.
        if (!v.loop && v.position >= v.frames) v.ended = true;
    }
    // Clamped once all voices are in: 0.8 + 0.7 - 0.6 gives 0.9, where clamping after each voice
    // would give 0.4.
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
        m_LastPeak = std::max(m_LastPeak, std::fabs(out[i]));
    }
    m_FramesMixed += frames;
}

AudioMixer::VoiceState AudioMixer::Voice(std::uint32_t voice) const {
    // An ended voice stays listed until it is stopped, replaced or its source released, so its
    // ending can still be seen; an unlisted one reads as not known.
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
    if (m_Silent) {
        if (channel < 0 || channel > 1 || !m_Histories.contains(source)) return;
        const auto n = std::min<std::size_t>(out.size(), kHistoryFrames);
        std::vector<float> other(n);
        // Results line up with the end of out: of 5000 frames asked for, the first 904 stay zero.
        const std::span<float> tail = out.subspan(out.size() - n);
        SumPlayed(&source, m_FramesMixed - static_cast<std::int64_t>(n),
                  channel == 0 ? tail : std::span<float>(other),
                  channel == 0 ? std::span<float>(other) : tail);
        return;
    }
    const auto it = m_Histories.find(source);
    if (it == m_Histories.end() || channel < 0 || channel > 1) return;
    const History& h = it->second;
    const auto n = static_cast<std::int64_t>(std::min<size_t>(out.size(), kHistoryFrames));
    const std::int64_t first = m_FramesMixed - n;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t f = first + k;
        // Skips frames before the clock began, after the source's last output, or already
        // overwritten in the ring. At clock 10000 with end 9500, the newest 500 frames stay
        // silent.
        if (f < 0 || f >= h.end || f < h.end - kHistoryFrames) continue;
        out[static_cast<size_t>(out.size()) - static_cast<size_t>(n) + static_cast<size_t>(k)] =
            h.ring[static_cast<size_t>(f % kHistoryFrames) * 2 + static_cast<size_t>(channel)];
    }
}

}  // namespace engine

/*
 * Keeps the main thread's picture of one source and turns each change into commands for the
 * device. The clip plays on at most one current voice, m_Voice, where 0 means none; one-shots have
 * voices of their own under the same source id, so history queries hear them together. Submitting
 * does not wait for the mixer, so the fields are updated at once and Sync later brings in the real
 * position and endings. Sync also stops ended voices, which the mixer would otherwise keep.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <array>

#include "engine/audio/Audio.h"

namespace engine {

namespace {
AudioDevice& Dev() {
    return Audio::Device();
}
}  // namespace

AudioSource::AudioSource() : m_SourceId(Audio::NextId()) {
    Audio::Register(this);
}

AudioSource::~AudioSource() {
    Audio::Unregister(this);
    AudioCommand c;
    c.kind = AudioCommand::eKind::ReleaseSource;
    c.source = m_SourceId;
    Dev().Submit(c);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    // Only the clip's voice is stopped; one-shots play on.
    if (m_Voice != 0) {
        StopVoice(m_Voice);
        m_Voice = 0;
        m_Playing = m_Paused = false;
    }
    m_Position = 0;
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_Volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as silence
    AudioCommand c;
    c.kind = AudioCommand::eKind::SetGain;
    if (m_Voice != 0) {
        c.voice = m_Voice;
        c.gain = m_Volume;
        Dev().Submit(c);
    }
    for (const OneShot& o : m_OneShots) {
        c.voice = o.voice;
        // The scale is kept apart from the volume so the gain can be worked out afresh: volume 0.5
        // and scale 0.8 give 0.4.
        c.gain = m_Volume * o.scale;
        Dev().Submit(c);
    }
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (m_Voice == 0) return;
    AudioCommand c;
    c.kind = AudioCommand::eKind::SetLoop;
    c.voice = m_Voice;
    c.loop = loop;
    Dev().Submit(c);
}

void AudioSource::Play() {
    if (IsPaused()) {
        UnPause();
        return;
    }
    if (!m_Clip) return;
    auto data = m_Clip->Data();
    if (!data) return;
    // Without a voice, play starts at m_Position, so a SetTime made beforehand counts; with one,
    // the clip restarts from 0.
    const std::int64_t start = m_Voice == 0 ? m_Position : 0;
    if (m_Voice != 0) StopVoice(m_Voice);
    // A fresh id per play keeps the old voice's state from being read as the new one's.
    m_Voice = Audio::NextId();
    AudioCommand c;
    c.kind = AudioCommand::eKind::Play;
    c.voice = m_Voice;
    c.source = m_SourceId;
    c.samples = std::move(data);
    c.channels = m_Clip->Channels();
    c.gain = m_Volume;
    c.loop = m_Loop;
    c.frame = std::clamp<std::int64_t>(start, 0, m_Clip->Samples());
    Dev().Submit(c);
    m_Position = c.frame;
    m_Playing = true;
    m_Paused = false;
}

void AudioSource::Stop() {
    // StopVoice only sends the command; the caller has to clear the ids and flags itself.
    if (m_Voice != 0) StopVoice(m_Voice);
    for (const OneShot& o : m_OneShots)
        StopVoice(o.voice);
    m_OneShots.clear();
    m_Voice = 0;
    m_Playing = m_Paused = false;
    m_Position = 0;
}

void AudioSource::Pause() {
    if (!m_Playing || m_Paused) return;
    AudioCommand c;
    c.kind = AudioCommand::eKind::Pause;
    c.voice = m_Voice;
    Dev().Submit(c);
    for (const OneShot& o : m_OneShots) {
        c.voice = o.voice;
        Dev().Submit(c);
    }
    m_Paused = true;
}

void AudioSource::UnPause() {
    if (!m_Paused) return;
    AudioCommand c;
    c.kind = AudioCommand::eKind::Resume;
    c.voice = m_Voice;
    Dev().Submit(c);
    for (const OneShot& o : m_OneShots) {
        c.voice = o.voice;
        Dev().Submit(c);
    }
    m_Paused = false;
}

float AudioSource::Time() const {
    return static_cast<float>(m_Position) / static_cast<float>(kAudioSampleRate);
}

void AudioSource::SetTime(float seconds) {
    const std::int64_t length = m_Clip ? m_Clip->Samples() : 0;
    // Part frames are cut off and the result is held within the clip; with no clip it is 0. The
    // position is kept even without a voice, for the next Play.
    m_Position = std::clamp<std::int64_t>(static_cast<std::int64_t>(seconds * kAudioSampleRate), 0, length);
    if (m_Voice == 0) return;
    AudioCommand c;
    c.kind = AudioCommand::eKind::Seek;
    c.voice = m_Voice;
    c.frame = m_Position;
    Dev().Submit(c);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    auto data = clip->Data();
    if (!data) return;
    OneShot o{Audio::NextId(), volumeScale};
    AudioCommand c;
    c.kind = AudioCommand::eKind::Play;
    c.voice = o.voice;
    c.source = m_SourceId;
    c.samples = std::move(data);
    c.channels = clip->Channels();
    c.gain = m_Volume * volumeScale;
    Dev().Submit(c);
    m_OneShots.push_back(o);
}

void AudioSource::GetSpectrumData(std::span<float> bands, int channel, FFTWindow window) const {
    std::fill(bands.begin(), bands.end(), 0.0f);
    // This check must come before the span below: the largest valid count, 2048, needs exactly the
    // 4096 floats of the buffer.
    if (!Spectrum::IsValidBandCount(bands.size())) return;
    std::array<float, 2 * 2048> buffer{};
    const std::span<float> recent(buffer.data(), bands.size() * 2);
    Dev().CopyHistory(m_SourceId, channel, recent);
    Spectrum::Compute(recent, window, bands);
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) const {
    Dev().CopyHistory(m_SourceId, channel, samples);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::StopVoice(std::uint32_t voice) {
    AudioCommand c;
    c.kind = AudioCommand::eKind::Stop;
    c.voice = voice;
    Dev().Submit(c);
}

void AudioSource::Sync() {
    AudioDevice& dev = Dev();
    if (m_Voice != 0) {
        const AudioMixer::VoiceState st = dev.Voice(m_Voice);
        // Unknown means the mixer has not applied the Play yet, so the position set here stands
        // until it does.
        if (st.known) {
            m_Position = st.position;
            if (st.ended) {
                StopVoice(m_Voice);
                m_Voice = 0;
                m_Playing = m_Paused = false;
                m_Position = 0;
            }
        }
    }
    std::erase_if(m_OneShots, [&](const OneShot& o) {
        const AudioMixer::VoiceState st = dev.Voice(o.voice);
        // A one-shot whose Play is still queued is unknown, not over, and must stay in the list.
        if (!st.known || !st.ended) return false;
        StopVoice(o.voice);
        return true;
    });
}

}  // namespace engine

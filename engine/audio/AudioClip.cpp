/*
 * Holds a sound's samples, either given up front or made by a generator on demand. Data, Samples
 * and LoadAudioData all lead to the same load step, and the result is shared through a pointer, so
 * unloading here leaves other holders' samples intact. The frame count outlives an unload.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

namespace {
int ValidChannels(int channels) {
    return std::clamp(channels, 1, 2);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, AudioSamples samples) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), ValidChannels(channels)));
    // A trailing half frame would make the voice read past the end.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(clip->m_Channels));
    clip->m_Frames = static_cast<std::int64_t>(samples.size()) / clip->m_Channels;
    clip->m_Data = std::make_shared<const AudioSamples>(std::move(samples));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromGenerator(std::string name, int channels, Generator generator,
                                                    bool preload) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), ValidChannels(channels)));
    clip->m_Generator = std::move(generator);
    clip->m_Preload = preload;
    return clip;
}

bool AudioClip::LoadAudioData() {
    if (m_Data) return true;
    if (!m_Generator) return false;
    AudioSamples samples = m_Generator();
    // Keeps whole frames only: 5 stereo samples become 4, which is 2 frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(m_Channels));
    m_Frames = static_cast<std::int64_t>(samples.size()) / m_Channels;
    m_Data = std::make_shared<const AudioSamples>(std::move(samples));
    return true;
}

void AudioClip::UnloadAudioData() {
    // Without a generator the samples could not be made again, so they stay.
    if (m_Generator) m_Data.reset();
}

// Null when the clip has neither samples nor a generator.
std::shared_ptr<const AudioSamples> AudioClip::Data() {
    LoadAudioData();
    return m_Data;
}

std::int64_t AudioClip::Samples() {
    // A negative count means never loaded, so asking the length may run the generator once. If
    // nothing can be loaded, the result is 0.
    if (m_Frames < 0) LoadAudioData();
    return std::max<std::int64_t>(m_Frames, 0);
}

float AudioClip::Length() {
    return static_cast<float>(Samples()) / static_cast<float>(kAudioSampleRate);
}

}  // namespace engine

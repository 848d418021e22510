#include "content/sounds/SoundCache.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/platform/ContentCache.h"

namespace sounds {

// Made at build time from the sound sources (cmake/HashSources.cmake).
extern const char* const kSoundSourceHash;

namespace {
constexpr const char* kSet = "sounds";
}  // namespace

engine::AudioClip::Generator Cached(std::string name, engine::AudioClip::Generator make) {
    return [name = std::move(name), make = std::move(make)]() {
        std::vector<std::uint8_t> bytes;
        if (engine::ContentCache::Load(kSet, kSoundSourceHash, name, bytes) &&
            bytes.size() % sizeof(float) == 0) {
            engine::AudioSamples samples(bytes.size() / sizeof(float));
            std::memcpy(samples.data(), bytes.data(), bytes.size());
            return samples;
        }
        engine::AudioSamples samples = make();
        bytes.resize(samples.size() * sizeof(float));
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        engine::ContentCache::Store(kSet, kSoundSourceHash, name, bytes);
        return samples;
    };
}

}  // namespace sounds

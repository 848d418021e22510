#include "content/sounds/SoundCache.h"

#include <cstddef>
#include <cstdint>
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
        engine::AudioSamples samples;
        // Read straight into the samples: a tune is megabytes, and a copy on the way would
        // double it while it loads.
        const auto place = [&samples](std::size_t size) -> std::uint8_t* {
            if (size % sizeof(float) != 0) return nullptr;
            samples.resize(size / sizeof(float));
            return reinterpret_cast<std::uint8_t*>(samples.data());
        };
        if (engine::ContentCache::Load(kSet, kSoundSourceHash, name, place)) return samples;
        samples = make();
        engine::ContentCache::Store(
            kSet, kSoundSourceHash, name,
            {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)});
        return samples;
    };
}

}  // namespace sounds

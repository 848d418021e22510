#pragma once
// The synthesised clips are made once per build: the first launch keeps their samples in the
// cache folder, under the hash of the sound code, and later launches read them back.
#include <string>

#include "engine/audio/AudioClip.h"

namespace sounds {

// make, reading its samples from the cache when this build already made them there.
engine::AudioClip::Generator Cached(std::string name, engine::AudioClip::Generator make);

}  // namespace sounds

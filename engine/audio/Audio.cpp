#include "engine/audio/Audio.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources;
    std::uint32_t nextId = 1;
};

// Never destroyed: sources owned by static scene state may go after every other static.
AudioState& State() {
    static AudioState* state = [] {
        // The device's time passes at the start of each frame, before anything plays.
        Engine::AddFrameStartHook([] { Audio::Update(Time::UnscaledDeltaTime()); });
        return new AudioState();
    }();
    return *state;
}

}  // namespace

bool Audio::Init(eBackend backend) {
    AudioState& s = State();
    s.device.reset();
    if (backend == eBackend::Sdl) {
        s.device = AudioDevice::CreateSdl();
        if (s.device) {
            Log::Info(std::string("audio: playing through ") + s.device->DriverName());
            return true;
        }
        Log::Info("audio: no sound device, playing silently");
    }
    s.device = AudioDevice::CreateNull();
    return backend == eBackend::Null;
}

void Audio::Shutdown() {
    State().device.reset();
}

AudioDevice& Audio::Device() {
    AudioState& s = State();
    if (!s.device) s.device = AudioDevice::CreateNull();
    return *s.device;
}

bool Audio::IsNull() {
    return Device().IsNull();
}

void Audio::Update(float unscaledSeconds) {
    Device().Advance(unscaledSeconds);
    // Sync may not create or destroy sources, so the list is stable while it runs.
    for (AudioSource* source : State().sources)
        source->Sync();
}

const std::vector<AudioSource*>& Audio::Sources() {
    return State().sources;
}

std::uint32_t Audio::NextId() {
    std::uint32_t& id = State().nextId;
    if (id == 0) id = 1;  // 0 means "none" everywhere
    return id++;
}

void Audio::Register(AudioSource* source) {
    State().sources.push_back(source);
}

void Audio::Unregister(AudioSource* source) {
    std::erase(State().sources, source);
}

}  // namespace engine

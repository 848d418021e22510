#include "engine/audio/SdlAudioDevice.h"

#include <string>

#include "engine/core/LeakGuard.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::CreateSdl() {
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open()) return nullptr;
    return device;
}

bool SdlAudioDevice::Open() {
    // Sound servers' client libraries keep allocations for the life of the process.
    LeakGuard driverAllocations;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    m_OwnsSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_Device == 0) {
        Log::Info(std::string("audio: cannot open a device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_OwnsSubsystem = false;
        return false;
    }
    SDL_PauseAudioDevice(m_Device, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    LeakGuard driverAllocations;
    // Closing waits for the callback to return, so the mixer outlives every callback.
    if (m_Device != 0) SDL_CloseAudioDevice(m_Device);
    if (m_OwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlAudioDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "sdl";
}

void SdlAudioDevice::Advance(float /*seconds*/) {
    // The device's own clock drives the mix.
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int len) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const auto count = static_cast<std::size_t>(len) / sizeof(float);
    device->MixInto(std::span<float>(reinterpret_cast<float*>(stream), count));
}

}  // namespace engine

#pragma once
// The speaker: SDL's audio device at 44.1 kHz, stereo float. Its callback thread applies
// the queued commands and mixes; it never calls into the game.
#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the default device; false (and nothing held) when SDL has none.
    bool Open();
    ~SdlAudioDevice() override;

    bool IsNull() const override { return false; }
    const char* DriverName() const override;
    void Advance(float seconds) override;

  private:
    static void Callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID m_Device = 0;
    bool m_OwnsSubsystem = false;
};

}  // namespace engine

#pragma once
// The headless device: the same mixer, run on the main thread for the frame's real time,
// so clip positions, endings and output levels match what a speaker would have played.
// Nobody hears it, so the mixer only lets the time pass and makes levels when asked.
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
  public:
    bool IsNull() const override { return true; }
    const char* DriverName() const override { return "null"; }
    void Advance(float seconds) override;

  private:
    double m_Carry = 0.0;  // part of a frame left over from the last advance
};

}  // namespace engine

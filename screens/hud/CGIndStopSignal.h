#pragma once
// The stop marker shown where the player touched a train to stop it.
#include "foundation/lib/Singleton.h"

class CGIndStopSignal : public lib::Singleton<CGIndStopSignal> {
  public:
    // Canvas units above the finger, so the finger does not cover it.
    static constexpr float OFFSET_Y = 180.0f;

    // At the current touch point, raised by OFFSET_Y, and shown.
    void Open();
    void Close();
    bool IsRunning() const;

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;
};

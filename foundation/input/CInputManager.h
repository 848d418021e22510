#pragma once
// Turns the first touch into a one-button pad once a frame, for the map, the camera and
// the screens to poll.
#include "engine/core/Math.h"
#include "foundation/input/ePAD.h"
#include "foundation/input/sPAD.h"
#include "foundation/lib/Singleton.h"

class CInputManager : public lib::Singleton<CInputManager> {
  public:
    // A hold counts as a long press after this many frame units of real time.
    static constexpr float PRESS_TIME = 10.0f;

    sPAD m_Pad;

    static bool IsPadTrigger(ePAD pad);
    static bool IsPadEndTrigger(ePAD pad);
    static bool IsPadNormal(ePAD pad);
    static bool IsPadPress(ePAD pad);
    static bool IsPadPressOld(ePAD pad);

    // Reads the device and advances the pad by one frame.
    void UpdatePad();
    // TOUCH while the first touch is down (its position goes to touchPos), else NONE.
    ePAD MakeRowPad(engine::Vec3& touchPos);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

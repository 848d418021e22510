#pragma once
// The game camera. Placeholder: modes and states are recorded, the tweens and the view are
// filled in with the camera.
#include <cstdint>

#include "foundation/lib/Singleton.h"

class CCamera : public lib::Singleton<CCamera> {
  public:
    enum class eMODE : std::int32_t { NONE = -1, RUN = 0, EDIT = 1 };
    enum class eCAMERASTATE : std::int32_t { NONE = -1, FIX = 0, DRAG = 1, VIEW = 2 };
    static constexpr float CELLSIZE = 1.0f;

    // Back to mode and state NONE.
    void Reset();
    void SetMode(eMODE mode, bool bAnim);
    void SetState(eCAMERASTATE state);
    // Ground bounds for a map of width x height cells.
    void SetClampSize(std::int32_t width, std::int32_t height);
    // The position tween is running (a mode change is under way).
    bool IsPosAnim() const { return false; }

    eMODE Mode() const { return m_CamMode; }
    eCAMERASTATE State() const { return m_State; }

  protected:
    void Awake() override { SetupSingleton(); }

  private:
    eMODE m_CamMode = eMODE::NONE;
    eCAMERASTATE m_State = eCAMERASTATE::NONE;
};

#pragma once
// The pad state of one frame, with the previous frame's kept for edge detection.
#include "engine/core/Math.h"
#include "foundation/input/ePAD.h"

struct sPAD {
    ePAD low = ePAD::NONE;       // raw state read this frame
    ePAD normal = ePAD::NONE;    // held this frame
    ePAD old = ePAD::NONE;       // held last frame
    ePAD trigger = ePAD::NONE;   // went down this frame
    ePAD endt = ePAD::NONE;      // went up this frame
    ePAD allt = ePAD::NONE;      // changed this frame
    ePAD pressOld = ePAD::NONE;  // long-held last frame
    ePAD press = ePAD::NONE;     // held for the long-press time
    float pressCnt = 0.0f;       // frame units of the current hold, 0..10
    engine::Vec3 m_TouchPos{};   // screen pixels; the last position seen while touching
};

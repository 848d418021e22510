#pragma once
// Full-screen fade. Placeholder until the window layer lands: nothing is drawn and a fade
// ends at once.
#include <cstdint>

#include "engine/core/Math.h"

class CFade {
  public:
    enum class eTYPE : std::int32_t { NONE = 0, NORMAL = 1, NORMAL_FB = 2 };

    static void SetFade(eTYPE type, engine::Color start, engine::Color end, float time, bool bNotPause);
    // A fade is running.
    static bool IsFade();
};

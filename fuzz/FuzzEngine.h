#pragma once
// A fresh engine once per fuzz process, before the first input.
#include "engine/core/Engine.h"

namespace fuzz {

inline void ResetEngineOnce() {
    static const bool once = [] {
        engine::Engine::Reset();
        return true;
    }();
    (void)once;
}

}  // namespace fuzz

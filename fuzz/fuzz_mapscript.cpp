// A map script's words: the reader, then the interpreter stepped for a bounded number of frames.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzEngine.h"
#include "game/CEventScripte.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetEngineOnce();
    CEventScripte script;
    if (!script.LoadBytes(data, size)) return 0;
    script.Start();
    for (int i = 0; i < 256 && script.IsActive(); ++i)
        script.Update();
    return 0;
}

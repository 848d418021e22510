// The system file's payload, as the title reads it at start.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/FuzzEngine.h"
#include "game/CSystemData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetEngineOnce();
    CSystemData system;
    system.LoadData(std::span(data, size));
    return 0;
}

// A slot's 28-byte header, as the slot list reads it for every slot shown.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/CSceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)CSceneManager::ReadHeader(std::span(data, size));
    return 0;
}

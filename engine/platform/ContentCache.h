#pragma once
// Bytes that content code makes at run time (synthesised sounds and the like), kept in the
// cache folder so that the next launch reads them instead of making them again. Each set
// lives in a folder named for the hash of the code that makes it: a changed build finds
// none of the old files and clears them. The files are outside input: one that is short,
// too long or fails its checksum is ignored and made again.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class ContentCache {
  public:
    // The bytes kept under set/hash/name; false when there are none or they are damaged.
    static bool Load(std::string_view set, std::string_view hash, std::string_view name,
                     std::vector<std::uint8_t>& out);
    // Keeps the bytes under set/hash/name; false when the cache folder cannot be written
    // (the game goes on, it only makes them again next time).
    static bool Store(std::string_view set, std::string_view hash, std::string_view name,
                      std::span<const std::uint8_t> bytes);
};

}  // namespace engine

#pragma once
// Bytes that content code makes at run time (synthesised sounds and the like), kept in the
// cache folder so that the next launch reads them instead of making them again. Each set
// lives in a folder named for the hash of the code that makes it: a changed build finds
// none of the old files and clears them. The files are outside input: one that is short,
// too long or fails its checksum is ignored and made again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class ContentCache {
  public:
    // Gives the buffer that a payload of this many bytes is read into; null refuses the size.
    using Place = std::function<std::uint8_t*(std::size_t size)>;

    // The bytes kept under set/hash/name; false (out emptied) when there are none or they are damaged.
    static bool Load(std::string_view set, std::string_view hash, std::string_view name,
                     std::vector<std::uint8_t>& out);
    // The same, read straight into the caller's own buffer (megabytes of samples are not
    // copied on their way); on false the buffer holds nothing of use.
    static bool Load(std::string_view set, std::string_view hash, std::string_view name, const Place& place);
    // Keeps the bytes under set/hash/name; false when the cache folder cannot be written
    // (the game goes on, it only makes them again next time).
    static bool Store(std::string_view set, std::string_view hash, std::string_view name,
                      std::span<const std::uint8_t> bytes);
};

}  // namespace engine

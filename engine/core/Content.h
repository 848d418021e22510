#pragma once
// Files of content/ compiled into the program, found by their path below content/.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EmbeddedFile {
    const char* path;
    const std::uint8_t* data;
    std::size_t size;
};

class Content {
  public:
    static std::optional<std::span<const std::uint8_t>> Find(std::string_view path);
    static std::optional<std::string_view> FindText(std::string_view path);
    // Paths that begin with prefix, sorted.
    static std::vector<std::string> List(std::string_view prefix);
    // Called by the generated content table at start-up.
    static void RegisterTable(const EmbeddedFile* files, std::size_t count);
};

}  // namespace engine

#pragma once
// Where the game keeps its files: data (saves), cache and config (preferences).
// XDG folders by default; all three under one folder when a root is set (--data-dir).
#include <filesystem>

namespace engine {

class Paths {
  public:
    static std::filesystem::path DataDir();
    static std::filesystem::path CacheDir();
    static std::filesystem::path ConfigDir();
    // DIR/data, DIR/cache, DIR/config from now on; an empty path goes back to XDG.
    static void SetRoot(const std::filesystem::path& dir);
};

}  // namespace engine

#pragma once
// The preferences store: integer values by key, kept in one file under the config folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Sets and saves at once, so a crash loses nothing; false when the save failed.
    static bool SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool Save();
    // False once a save failed: the file may then hold older values than the store.
    static bool IsSaved();
    // The file's bytes as they would be with key set to value; the store is left as it is.
    // For a write of the file off the main thread (BackgroundWriter).
    static std::vector<std::uint8_t> ContentsWith(std::string_view key, int value);
    // Sets a value that such a write has already put in the file.
    static void Remember(std::string_view key, int value);
    static std::filesystem::path FilePath();
    // Forgets what was read, so the next access reads the file again (folder changes, tests).
    static void Reload();
};

}  // namespace engine

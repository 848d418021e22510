#pragma once
// The preferences store: integer values by key, kept in one file under the config folder.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Sets and saves at once, so a crash loses nothing; false when the save failed.
    static bool SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool Save();
    // Forgets what was read, so the next access reads the file again (folder changes, tests).
    static void Reload();
};

}  // namespace engine

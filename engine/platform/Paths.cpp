/*
 * Composes the folder paths afresh on each call, from the root if one is set and otherwise from
 * the environment. Folders are not created here.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

namespace engine {
namespace {
constexpr const char* kAppName = "kelbrin-rail";
std::filesystem::path g_Root;

std::filesystem::path Xdg(const char* var, const char* fallbackBelowHome) {
    const char* v = std::getenv(var);
    // An unset, empty or relative value falls through to HOME; XDG_CACHE_HOME=/var/c gives
    // /var/c/kelbrin-rail.
    if (v && *v && std::filesystem::path(v).is_absolute()) return std::filesystem::path(v) / kAppName;
    const char* home = std::getenv("HOME");
    // With no HOME either, the same layout goes below the temporary folder.
    std::filesystem::path base =
        (home && *home) ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackBelowHome / kAppName;
}
}  // namespace

std::filesystem::path Paths::DataDir() {
    return g_Root.empty() ? Xdg("XDG_DATA_HOME", ".local/share") : g_Root / "data";
}
std::filesystem::path Paths::CacheDir() {
    return g_Root.empty() ? Xdg("XDG_CACHE_HOME", ".cache") : g_Root / "cache";
}
std::filesystem::path Paths::ConfigDir() {
    return g_Root.empty() ? Xdg("XDG_CONFIG_HOME", ".config") : g_Root / "config";
}
void Paths::SetRoot(const std::filesystem::path& dir) {
    g_Root = dir;
}

}  // namespace engine

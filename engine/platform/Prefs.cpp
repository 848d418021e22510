/*
 * Serves integer preferences from an in-memory map that is filled from the file on first access
 * and written back whole on each save. EnsureLoaded comes before every use of the map, so callers
 * need no start-up call. For a write off the main thread, ContentsWith makes the bytes and
 * Remember brings the map in line afterwards.
 */
#include "engine/platform/Prefs.h"

#include <charconv>
#include <map>
#include <vector>

#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
struct Store {
    bool loaded = false;
    bool saved = true;
    std::map<std::string, int, std::less<>> values;
} g_Store;

// The map is sorted by key, so equal values give equal bytes.
std::string Text(const std::map<std::string, int, std::less<>>& values) {
    std::string text;
    for (const auto& [k, v] : values)
        text += k + "=" + std::to_string(v) + "\n";
    return text;
}

// A key is a plain word; anything else could not be read back from the file.
bool ValidKey(std::string_view key) {
    if (key.empty() || key.size() > 128) return false;
    for (char c : key)
        if (c <= ' ' || c == '=' || c == 127) return false;
    return true;
}

void EnsureLoaded() {
    if (g_Store.loaded) return;
    // Set before the read, so a missing or unreadable file counts as loaded and empty and is not
    // tried again until Reload.
    g_Store.loaded = true;
    g_Store.values.clear();
    std::vector<std::uint8_t> bytes;
    if (!Files::Read(Prefs::FilePath(), bytes)) return;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without a newline is still taken whole; the emptied text then ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = line.substr(0, eq);
        std::string_view val = line.substr(eq + 1);
        int v = 0;
        auto [p, ec] = std::from_chars(val.data(), val.data() + val.size(), v);
        // The whole value must be a number that fits an int: "a=12" is kept, while "a=12x" and
        // "a=" are skipped. A repeated key keeps its last valid value.
        if (ec == std::errc() && p == val.data() + val.size() && ValidKey(key))
            g_Store.values[std::string(key)] = v;
    }
}
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    EnsureLoaded();
    auto it = g_Store.values.find(key);
    return it == g_Store.values.end() ? defaultValue : it->second;
}

bool Prefs::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) return false;
    EnsureLoaded();
    // The value stays in the map even if the save fails, so a later Save writes it.
    g_Store.values[std::string(key)] = value;
    return Save();
}

bool Prefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return g_Store.values.find(key) != g_Store.values.end();
}

bool Prefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = g_Store.values.find(key);
    // An absent key counts as deleted, without a write.
    if (it == g_Store.values.end()) return true;
    g_Store.values.erase(it);
    return Save();
}

bool Prefs::Save() {
    EnsureLoaded();
    // A write of the file queued off the main thread goes first, so this one is the last.
    BackgroundWriter::WaitIdle();
    const std::string text = Text(g_Store.values);
    g_Store.saved =
        Files::WriteAtomic(FilePath(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return g_Store.saved;
}

bool Prefs::IsSaved() {
    return g_Store.saved;
}

std::vector<std::uint8_t> Prefs::ContentsWith(std::string_view key, int value) {
    EnsureLoaded();
    std::map<std::string, int, std::less<>> values = g_Store.values;
    if (ValidKey(key)) values[std::string(key)] = value;
    const std::string text = Text(values);
    return {text.begin(), text.end()};
}

void Prefs::Remember(std::string_view key, int value) {
    if (!ValidKey(key)) return;
    EnsureLoaded();
    g_Store.values[std::string(key)] = value;
}

std::filesystem::path Prefs::FilePath() {
    return Paths::ConfigDir() / "prefs.txt";
}

void Prefs::Reload() {
    // Unsaved values are lost at the next access, since EnsureLoaded clears the map first.
    g_Store.loaded = false;
    g_Store.saved = true;
}

}  // namespace engine

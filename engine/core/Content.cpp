/*
 * Keeps a process-wide sorted map from path to embedded bytes. The map copies each path but only
 * views the bytes, so registered data must outlive every lookup.
 */
#include "engine/core/Content.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
std::map<std::string, std::span<const std::uint8_t>, std::less<>>& Table() {
    // Built on first use, so registering during another source file's static initialisation still
    // finds a constructed map.
    static std::map<std::string, std::span<const std::uint8_t>, std::less<>> table;
    return table;
}
}  // namespace

void Content::RegisterTable(const EmbeddedFile* files, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        Table()[files[i].path] = {files[i].data, files[i].size};
}

std::optional<std::span<const std::uint8_t>> Content::Find(std::string_view path) {
    auto it = Table().find(path);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

std::optional<std::string_view> Content::FindText(std::string_view path) {
    auto f = Find(path);
    if (!f) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(f->data()), f->size());
}

std::vector<std::string> Content::List(std::string_view prefix) {
    std::vector<std::string> out;
    // Sorted keys put paths with a common prefix side by side, so the walk ends at the first
    // mismatch.
    for (auto it = Table().lower_bound(prefix); it != Table().end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace engine

#pragma once
// Reads the --ui-tree listing of the real program, so a test finds what to tap as a player
// would: by a window's path or by the text it shows.
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct UiItem {
    std::string path;
    std::string text;
    float x = 0, y = 0, w = 0, h = 0;
    bool taps = false;
    float CenterX() const { return x + w / 2; }
    float CenterY() const { return y + h / 2; }
};

// Every JSON line of the output; other lines (the log) are skipped.
inline std::vector<UiItem> ParseUiTree(const std::string& output) {
    std::vector<UiItem> items;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() != '{') continue;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("path") || !j.contains("rect")) continue;
        UiItem item;
        item.path = j["path"].get<std::string>();
        if (j.contains("text")) item.text = j["text"].get<std::string>();
        const auto& r = j["rect"];
        item.x = r[0].get<float>();
        item.y = r[1].get<float>();
        item.w = r[2].get<float>();
        item.h = r[3].get<float>();
        item.taps = j.value("taps", false);
        items.push_back(item);
    }
    return items;
}

// The first item whose path ends with suffix, or null.
inline const UiItem* FindByPath(const std::vector<UiItem>& items, std::string_view suffix) {
    for (const UiItem& i : items)
        if (i.path.size() >= suffix.size() &&
            i.path.compare(i.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &i;
    return nullptr;
}

// The first item that shows exactly this text, or null.
inline const UiItem* FindByText(const std::vector<UiItem>& items, std::string_view text) {
    for (const UiItem& i : items)
        if (i.text == text) return &i;
    return nullptr;
}

}  // namespace testsupport

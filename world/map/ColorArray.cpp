/*
 * Turns a JSON colour table into a ColorArray and keeps one shared list of number colours.
 * RegisterTable gives the content loader the file name, the accessor of that shared list and
 * Parse. Readers reach the same object through the const accessor, so until a load succeeds they
 * see an empty list and Item answers white.
 */
#include "world/map/ColorArray.h"

#include <nlohmann/json.hpp>

#include "game/ContentLoader.h"

namespace {
constexpr const char* kNumberColorFile = "tables/UINumberColorParam.json";
}

engine::Color ColorArray::Item(const std::int32_t i) const {
    if (i < 0 || i >= Count()) return {1, 1, 1, 1};
    return colors[static_cast<std::size_t>(i)];
}

bool ColorArray::Parse(std::span<const std::uint8_t> bytes, std::string_view file, ColorArray& out,
                       std::string& error) {
    const auto fail = [&](const std::string& where, const std::string& what) {
        error = std::string(file) + ": " + where + ": " + what;
        return false;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) return fail("document", "not valid JSON");
    if (!doc.is_object() || !doc.contains("colors") || !doc["colors"].is_array())
        return fail("document", "expected an object with a \"colors\" array");
    std::vector<engine::Color> colors;
    const nlohmann::json& list = doc["colors"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& c = list[i];
        const std::string where = "colors[" + std::to_string(i) + "]";
        if (!c.is_array() || c.size() < 3 || c.size() > 4)
            return fail(where, "expected [r, g, b] or [r, g, b, a]");
        // Alpha starts at 1, so a three-component entry is opaque.
        float v[4] = {0, 0, 0, 1};
        for (std::size_t k = 0; k < c.size(); ++k) {
            if (!c[k].is_number()) return fail(where, "component " + std::to_string(k) + " is not a number");
            const double d = c[k].get<double>();
            // Written as a negated range test so that a NaN would be refused too.
            if (!(d >= 0.0 && d <= 1.0))
                return fail(where, "component " + std::to_string(k) + " outside 0..1");
            v[k] = static_cast<float>(d);
        }
        colors.emplace_back(v[0], v[1], v[2], v[3]);
    }
    // The list is replaced only after every entry has passed, so a failed parse leaves out as it
    // was.
    out.colors = std::move(colors);
    return true;
}

ColorArray& ColorArray::MutableUINumberColorParam() {
    static ColorArray s_Colors;
    return s_Colors;
}

const ColorArray& ColorArray::UINumberColorParam() {
    return MutableUINumberColorParam();
}

void ColorArray::RegisterTable() {
    ContentLoader::RegisterTable<ColorArray>(kNumberColorFile, MutableUINumberColorParam, Parse);
}

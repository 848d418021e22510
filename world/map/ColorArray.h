#pragma once
// A list of colours set as content; the number displays pick theirs by index from the game's
// number colours (0 gain, 1 loss, 2 the day counter, 3 a value at its maximum, 4 below it).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class ColorArray {
  public:
    // Colour i; an index outside the list gives white so that a short table shows plain text.
    engine::Color Item(std::int32_t i) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(colors.size()); }

    std::vector<engine::Color> colors;

    // Reads {"colors": [[r, g, b, a], ...]} with components 0..1 (alpha may be left out).
    static bool Parse(std::span<const std::uint8_t> bytes, std::string_view file, ColorArray& out,
                      std::string& error);

    // The number colours loaded at start-up from tables/UINumberColorParam.json.
    static const ColorArray& UINumberColorParam();
    static ColorArray& MutableUINumberColorParam();
    // Adds that file to the start-up load.
    static void RegisterTable();
};

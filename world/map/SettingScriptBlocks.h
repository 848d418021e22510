#pragma once
// Which 8 x 8 blocks a setting script builds in, read from its assembled words without running
// it, so the start-up check can keep the random layout's terrain pieces off the script's towns.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "world/map/CRndMapParam.h"

namespace SettingScriptBlocks {

using Block = std::pair<std::int32_t, std::int32_t>;

struct Blocks {
    std::set<Block> objects;  // blocks with cells written by "data"
    std::set<Block> terrain;  // blocks where a "terrain" piece is placed
};

// Walks the script's commands in order, following "ofs"; stops at a branch or a command it
// does not know, since past it the order of the words is not the order they run in.
Blocks Read(std::span<const std::uint8_t> script);

// A layout code that puts a terrain piece (a hill or a landmark) on its block.
bool IsTerrainCode(std::int32_t code);

// Refuses a layout row that may draw a terrain piece on a block where the script places
// objects, and a script that places a terrain piece over its own objects.
bool Check(const CRndMapParam& layout, const Blocks& blocks, std::string_view layoutFile,
           std::string_view scriptName, std::string& error);

}  // namespace SettingScriptBlocks

/*
 * Finds the blocks a setting script builds in and checks them against a random layout. Read walks
 * the script's words as commands, keeps the current offset, and sorts the blocks it meets into
 * objects and terrain. Check then takes that result with the layout rows and reports the first
 * conflict through error.
 */
#include "world/map/SettingScriptBlocks.h"

#include <algorithm>
#include <climits>
#include <map>

#include "game/ParamFields.h"

namespace SettingScriptBlocks {

namespace {

constexpr std::int32_t CMD_TERRAIN = 19;
constexpr std::int32_t CMD_OFS = 21;
constexpr std::int32_t CMD_DATA = 22;

// Operand words of the commands a map script may hold; "if" and "while" are left out, a walk
// stops there.
const std::map<std::int32_t, std::int32_t>& Operands() {
    static const std::map<std::int32_t, std::int32_t> table = {
        {4, 1},  {5, 1},  {6, 1},  {7, 0},  {8, 1},  {15, 4}, {16, 5},  {17, 8}, {18, 6}, {19, 4},
        {20, 2}, {21, 2}, {22, 3}, {23, 2}, {24, 3}, {25, 6}, {26, 11}, {27, 5}, {28, 2},
    };
    return table;
}

// Joins four bytes, lowest first, so 13 00 00 00 in hex gives 19. The caller must make sure that
// at + 3 is inside the span.
std::int32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint32_t u =
        static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
        (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return static_cast<std::int32_t>(u);
}

// Cells never go below 0 on a map, so a floor division is not needed; a negative cell is off
// the map and lands in no block.
bool BlockOf(std::int64_t x, std::int64_t y, Block& out) {
    // The cell arrives as a 64-bit sum, so offset plus operand cannot overflow before this range
    // test. Cell (17, 8) lands in block (2, 1).
    if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX) return false;
    out = {static_cast<std::int32_t>(x / 8), static_cast<std::int32_t>(y / 8)};
    return true;
}

}  // namespace

Blocks Read(std::span<const std::uint8_t> script) {
    Blocks out;
    // The first 16 bytes are a header, with the code's length in bytes at offset 8.
    if (script.size() < 16) return out;
    const std::int32_t size = Word(script, 8);
    if (size < 0) return out;
    // Takes the smaller of the declared and the present length. A declared 40 bytes in a 36-byte
    // script gives min(10, 5) = 5 words, and an incomplete last word is dropped.
    const std::size_t words = std::min(static_cast<std::size_t>(size) / 4, (script.size() - 16) / 4);
    const auto at = [&](std::size_t i) { return Word(script, 16 + 4 * i); };
    std::int64_t ofsX = 0;
    std::int64_t ofsY = 0;
    for (std::size_t pc = 0; pc < words;) {
        const std::int32_t code = at(pc);
        const auto op = Operands().find(code);
        // A command whose operands run past the end also stops the walk, which keeps the reads
        // below in range.
        if (op == Operands().end() || pc + static_cast<std::size_t>(op->second) >= words) break;
        Block block;
        if (code == CMD_OFS) {
            // The offset is given in blocks and kept in cells. After "ofs" 2 3, "data" at 5 1
            // means cell (21, 25), which is block (2, 3).
            ofsX = 8 * static_cast<std::int64_t>(at(pc + 1));
            ofsY = 8 * static_cast<std::int64_t>(at(pc + 2));
        } else if (code == CMD_DATA && BlockOf(ofsX + at(pc + 1), ofsY + at(pc + 2), block)) {
            out.objects.insert(block);
        } else if (code == CMD_TERRAIN && BlockOf(ofsX + at(pc + 2), ofsY + at(pc + 3), block)) {
            // Here the cell is in the second and third operands, one word later than for "data".
            out.terrain.insert(block);
        }
        pc += 1 + static_cast<std::size_t>(op->second);
    }
    return out;
}

bool IsTerrainCode(const std::int32_t code) {
    if (code < 0) return false;
    if (code == 400) return true;  // a random landmark piece
    const bool placesNothing = code == 100 || code == 200 || (code >= 250 && code <= 253) ||
                               (code >= 275 && code <= 278) || (code >= 300 && code <= 302) ||
                               (code >= 350 && code <= 352) || code == 1000 || code == 1100;
    return !placesNothing;
}

bool Check(const CRndMapParam& layout, const Blocks& blocks, std::string_view layoutFile,
           std::string_view scriptName, std::string& error) {
    // The script is tested against itself first, before any layout row is looked at.
    for (const Block& b : blocks.terrain) {
        if (blocks.objects.count(b) == 0) continue;
        error = std::string(scriptName) + ": a terrain piece over its own town block (" +
                std::to_string(b.first) + ", " + std::to_string(b.second) + ")";
        return false;
    }
    for (std::size_t i = 0; i < layout.m_Param.size(); ++i) {
        const CRndMapParamData& r = layout.m_Param[i];
        if (blocks.objects.count({r.m_X, r.m_Y}) == 0) continue;
        for (std::int32_t k = 0; k < 5; ++k) {
            // A candidate without a positive weight is ignored, even if its code is a terrain
            // piece.
            if (r.GetTypePar(k) <= 0 || !IsTerrainCode(r.GetType(k))) continue;
            error = ParamFields::Fault(
                layoutFile, static_cast<long long>(i), {}, "m_Type" + std::to_string(k + 1),
                "terrain piece " + std::to_string(r.GetType(k)) + " may land on a block where " +
                    std::string(scriptName) + " places town objects");
            return false;
        }
    }
    return true;
}

}  // namespace SettingScriptBlocks

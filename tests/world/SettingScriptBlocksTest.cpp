// The start-up check that keeps the random layout's hills and landmarks off the towns a
// setting script builds.
#include "world/map/SettingScriptBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using SettingScriptBlocks::Block;

// An assembled script: the header, then the command words.
std::vector<std::uint8_t> Script(std::initializer_list<std::int32_t> words) {
    std::vector<std::uint8_t> out;
    const auto put = [&out](std::int32_t w) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i)));
    };
    const auto bytes = static_cast<std::int32_t>(4 * words.size());
    for (std::int32_t w : {1, 0, bytes, 16 + bytes})
        put(w);
    for (std::int32_t w : words)
        put(w);
    return out;
}

constexpr std::int32_t OFS = 21, DATA = 22, TERRAIN = 19, IF = 1;

TEST(SettingScriptBlocks, ReadsTheBlocksOfDataAndTerrainFollowingOfs) {
    // ofs 1 2, data 2 2, data 9 3 (spills into the next block), terrain 3 at 4 4 of block (0, 5).
    const auto blocks = SettingScriptBlocks::Read(
        Script({OFS, 1, 2, DATA, 2, 2, 7, DATA, 9, 3, 7, OFS, 0, 5, TERRAIN, 3, 4, 4, 0}));
    EXPECT_EQ(blocks.objects, (std::set<Block>{{1, 2}, {2, 2}}));
    EXPECT_EQ(blocks.terrain, (std::set<Block>{{0, 5}}));
    // A branch ends the walk: what follows it may not run in the order written.
    const auto cut = SettingScriptBlocks::Read(Script({DATA, 1, 1, 7, IF, 0, 0, DATA, 20, 20, 7}));
    EXPECT_EQ(cut.objects, (std::set<Block>{{0, 0}}));
    // A truncated command and a short file read as nothing more.
    EXPECT_TRUE(SettingScriptBlocks::Read(Script({DATA, 1})).objects.empty());
    EXPECT_TRUE(SettingScriptBlocks::Read(std::vector<std::uint8_t>(8, 0)).objects.empty());
}

TEST(SettingScriptBlocks, RefusesATerrainPieceOnATownBlock) {
    const auto blocks = SettingScriptBlocks::Read(Script({OFS, 1, 2, DATA, 2, 2, 7}));
    struct Case {
        std::int32_t code;
        std::int32_t weight;
        bool ok;
    };
    const std::vector<Case> cases{
        {1000, 4, true},                   // a town code places nothing
        {-1, 4, true},   {300, 2, true},   // a depot is no terrain piece
        {2, 0, true},                      // a hill that can never be drawn
        {2, 2, false},   {400, 1, false},  // a hill, a random landmark
    };
    for (const Case& c : cases) {
        CRndMapParam layout;
        CRndMapParamData elsewhere;
        elsewhere.m_X = 0;
        elsewhere.m_Y = 0;
        elsewhere.m_Type1 = 2;
        elsewhere.m_TypePar1 = 3;
        CRndMapParamData town;
        town.m_X = 1;
        town.m_Y = 2;
        town.m_Type1 = 1100;
        town.m_TypePar1 = 4;
        town.m_Type3 = c.code;
        town.m_TypePar3 = c.weight;
        layout.m_Param = {elsewhere, town};
        std::string error;
        EXPECT_EQ(SettingScriptBlocks::Check(layout, blocks, "maps/map0_param.json", "SETTING_00", error),
                  c.ok)
            << c.code;
        if (!c.ok) {
            EXPECT_EQ(error.find("maps/map0_param.json: row 1, field m_Type3"), 0u) << error;
        }
    }
    // The script itself may not put a piece over its own objects.
    std::string error;
    const auto own = SettingScriptBlocks::Read(Script({OFS, 1, 2, DATA, 2, 2, 7, TERRAIN, 1, 0, 0, 0}));
    EXPECT_FALSE(
        SettingScriptBlocks::Check(CRndMapParam{}, own, "maps/map0_param.json", "SETTING_00", error));
    EXPECT_NE(error.find("SETTING_00"), std::string::npos);
}

}  // namespace

#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

// TEMPORARY stand-in for the scene manager's grid and cost books, the map
// cells' rail-land counts and the block combiner, until those managers are
// merged; the merge replaces CRailManagerLinks.cpp's bodies with the real
// calls and deletes this file.
namespace rail_links_tmp {

struct sTaxRow {
    std::int32_t m_Min;
    std::int32_t m_Max;
    std::int32_t m_Tax;
};

struct sState {
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::vector<std::int32_t> m_RailLand;
    std::vector<std::int32_t> m_RailLandBackup;
    std::set<std::int32_t> m_PointGrid;
    // SETRAIL, SETRAIL_TUNNEL, DELRAIL, DELRAIL_TUNNEL
    std::array<std::int32_t, 4> m_Costs{};
    std::int32_t m_StartY = -1;
    std::vector<sTaxRow> m_TaxRows;
    bool m_bVelmo = false;
    bool m_bClearGame = false;
    bool m_bGoalOpen = false;
    std::int64_t m_PointScore = 0;
    std::set<std::int32_t> m_DirtyBlocks;
    bool m_bVelmoTrain = false;
    std::array<std::int32_t, 4> m_VelmoPoints{};
    float m_VelmoYaw = 0.0f;

    void Reset(std::int32_t width, std::int32_t height) {
        *this = sState{};
        m_Width = width;
        m_Height = height;
        m_RailLand.assign(static_cast<std::size_t>(width * height), 0);
        m_RailLandBackup = m_RailLand;
    }
    std::int32_t RailLand(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < m_Width && y >= 0 && y < m_Height
                   ? m_RailLand[static_cast<std::size_t>(x + y * m_Width)]
                   : 0;
    }
};

sState& State();

}  // namespace rail_links_tmp

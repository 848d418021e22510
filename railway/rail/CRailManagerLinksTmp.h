#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

// TEMPORARY stand-in for what the map cells (rail-land counts and their
// planning backup), the block combiner, the plan overlay and the Velmo train
// will answer, until those are merged; the merge replaces the matching bodies
// of CRailManagerLinks.cpp with the real calls and deletes this file.
namespace rail_links_tmp {

struct sState {
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::vector<std::int32_t> m_RailLand;
    std::vector<std::int32_t> m_RailLandBackup;
    std::set<std::int32_t> m_PointGrid;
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
    bool IsIn(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < m_Width && y >= 0 && y < m_Height;
    }
    std::int32_t RailLand(std::int32_t x, std::int32_t y) const {
        return IsIn(x, y) ? m_RailLand[static_cast<std::size_t>(x + y * m_Width)] : 0;
    }
};

sState& State();

}  // namespace rail_links_tmp

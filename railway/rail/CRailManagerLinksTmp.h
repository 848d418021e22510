#pragma once

#include <array>
#include <cstdint>
#include <vector>

// TEMPORARY stand-in for what the Velmo train will answer, until it is
// merged; the merge replaces the matching bodies of CRailManagerLinks.cpp
// with the real calls and deletes this file.
namespace rail_links_tmp {

struct sState {
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    bool m_bVelmoTrain = false;
    std::array<std::int32_t, 4> m_VelmoPoints{};
    float m_VelmoYaw = 0.0f;

    void Reset(std::int32_t width, std::int32_t height) {
        *this = sState{};
        m_Width = width;
        m_Height = height;
    }
    bool IsIn(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < m_Width && y >= 0 && y < m_Height;
    }
};

sState& State();

}  // namespace rail_links_tmp

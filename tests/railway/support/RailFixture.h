#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "railway/rail/CRailManager.h"
#include "railway/rail/CRailManagerLinksTmp.h"

// A rail manager set up on an empty map of the given size.
class RailFixture : public ::testing::Test {
  protected:
    using RM = CRailManager;

    void SetUp() override { Make(16, 16); }
    void TearDown() override { engine::Engine::Reset(); }

    void Make(const std::int32_t w, const std::int32_t h) {
        engine::Engine::Reset();
        rail_links_tmp::State().Reset(w, h);
        engine::Object* object = engine::Object::Create("RailManager");
        m_Rail = object->AddComponent<CRailManager>();
        m_Rail->Setup(false);
    }

    // A piece laid as the map set-up lays it: object, rail-land, re-shaping.
    RM::CRailNode* Lay(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bCost = false) {
        return m_Rail->SetRail(x, y, nx, ny, 0, bCost, true, true, false, true);
    }
    std::int32_t Erase(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bCost = false) {
        return m_Rail->EraseRail(x, y, nx, ny, bCost, true, false, true, true);
    }
    std::int32_t Idx(std::int32_t x, std::int32_t y) const { return m_Rail->POINT2ARRAYIDX(x, y); }
    static rail_links_tmp::sState& Links() { return rail_links_tmp::State(); }
    std::int32_t RailLand(std::int32_t x, std::int32_t y) const { return Links().RailLand(x, y); }
    std::int32_t Cost(std::int32_t slot) const { return Links().m_Costs[static_cast<std::size_t>(slot)]; }

    CRailManager* m_Rail = nullptr;
};

/*
 * Builds the small world that rail tests run in: game manager, scene manager, object map and rail
 * manager, created in that order on a freshly reset engine. SetUp makes a 16 by 16 map through
 * Make, and a test or derived fixture can call Make again for another size, which replaces the
 * manager pointers. Some helpers lay or erase track with a fixed set of flags, others read back
 * what a call changed, such as costs, score, rail-land and blocks due for a rebuild.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Paths.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CBlockCombineMesh.h"
#include "support/EngineFixture.h"
#include "world/map/CMapObjectManager.h"

// A rail manager set up on an empty map of the given size, with the scene and
// map managers it books costs and looks up stations with.
class RailFixture : public testsupport::EngineFixture {
  protected:
    using RM = CRailManager;
    using COST = CSceneManager::eCOSTTYPE;

    void SetUp() override {
        EngineFixture::SetUp();
        m_Dir = UseScratchData("rail");
        Make(16, 16);
    }

    // Only InitScene receives the size; both Setup calls take none, so the scene has to be
    // initialised before them. Pointers a test took from an earlier world must be fetched again
    // after this.
    void Make(const std::int32_t w, const std::int32_t h) {
        engine::Engine::Reset();
        engine::Object::Create("GameManager")->AddComponent<CGameManager>();
        m_Scene = engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
        m_Scene->InitScene(w, h);
        m_Map = engine::Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
        m_Rail = engine::Object::Create("RailManager")->AddComponent<CRailManager>();
        m_Map->Setup(false);
        m_Rail->Setup(false);
    }

    // A piece laid as the map set-up lays it: object, rail-land, re-shaping.
    RM::CRailNode* Lay(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bCost = false) {
        return m_Rail->SetRail(x, y, nx, ny, 0, bCost, true, true, false, true);
    }
    // Counterpart of Lay: the caller picks the cells and bCost, and the remaining flags stay the
    // same for every test.
    std::int32_t Erase(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bCost = false) {
        return m_Rail->EraseRail(x, y, nx, ny, bCost, true, false, true, true);
    }
    std::int32_t Idx(std::int32_t x, std::int32_t y) const { return m_Rail->POINT2ARRAYIDX(x, y); }
    std::int32_t RailLand(std::int32_t x, std::int32_t y) const {
        return m_Map->GetMapObjectRailLandRef(x, y);
    }
    // Blocks of the rail combiner marked for a rebuild.
    std::set<std::int32_t> DirtyBlocks() const {
        std::set<std::int32_t> out;
        // A rail object without a combiner gives an empty set: the loop condition tests the
        // pointer before it asks for the block count.
        const CBlockCombine* combine = m_Rail->GetObject().GetComponent<CBlockCombine>();
        for (int i = 0; combine != nullptr && i < combine->BlockCount(); ++i)
            if (combine->GetBlockCombin(i)->IsDrtyBuildingFlag()) out.insert(i);
        return out;
    }
    std::int32_t Cost(COST slot) const { return m_Scene->GetDayCost(slot); }
    std::int64_t PointScore() const {
        return CGameManager::SystemData()->GetPlayerScore(CSystemData::ePLAYERSCORE::POINT);
    }
    // Puts the station straight into the map's list, with no placing step and no cost booked here.
    // Only type, row and open state are set, so a test that needs more must set it on the returned
    // pointer.
    CStaition* AddStation(CStaition::eTYPE type, std::int32_t y, bool open) {
        CStaition* st = engine::Object::Create("Station")->AddComponent<CStaition>();
        st->m_Type = type;
        st->m_Y = y;
        st->m_bOpen = open;
        m_Map->m_StaitionList.push_back(st);
        return st;
    }
    // Replaces the whole tax table instead of adding to it, so a test lists each row it relies on.
    void SetTaxRows(std::initializer_list<CRailTaxParamData> rows) {
        GameTables::Mutable().m_RailTaxParam.m_Param = rows;
    }

    std::filesystem::path m_Dir;
    CSceneManager* m_Scene = nullptr;
    CMapObjectManager* m_Map = nullptr;
    CRailManager* m_Rail = nullptr;
};

/*
 * Builds a small running map scene before each test and hands the test pointers to its parts.
 * SetUp registers object templates, resets the shared game tables, then registers and loads a
 * scene whose components read m_Table. After a few frames it takes the manager singletons and sets
 * them up, scene size first, then map objects, then rails. The tables and templates must be in
 * place before the load, since building the scene relies on them.
 */
#pragma once
// A game scene for the map's tests: the scene manager sized for a map of 4 x 6 blocks, the
// map manager over a small object table whose rows name two test templates, and the rail
// manager. The layout "map7_param" and map row 0 are the tests' to fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "game/CSceneData.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "support/EngineFixture.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapObjectParamData.h"
#include "world/map/CMapSettingParam.h"
#include "world/map/CObjectDataArray.h"
#include "world/map/CRndMapParam.h"
#include "world/terrain/CTerrainObject.h"

class MapFixture : public testsupport::EngineFixture {
  protected:
    using eOBJIDX = CMapObjectManager::eOBJIDX;
    using eOBJTYPE = CMapObjectManager::eOBJTYPE;
    static constexpr int kW = 32;
    static constexpr int kH = 48;

    static CObjectParamData TableRow(std::int32_t idx, eOBJTYPE type, std::int32_t purchase,
                                     std::vector<std::string> names, float height = 0.0f) {
        CObjectParamData r;
        r.m_Idx = idx;
        r.m_ObjType = type;
        r.m_Purchase = purchase;
        r.m_PrefabNameArray = std::move(names);
        r.m_Height = height;
        return r;
    }

    // Every row of the real table's order; houses and facilities have two looks, woods one.
    static CObjectParam MakeTable() {
        CObjectParam t;
        for (std::int32_t i = 0; i < CMapObjectManagerDefs::OBJIDX_NUM; ++i) {
            // Defaults that the conditions below override by row. Rows 7 to 13 keep them as they
            // are; row 5 becomes a HOUSE at 800 with both names, row 14 a FIELD at 300 with one,
            // and rows from 17 up change only their type.
            eOBJTYPE type = eOBJTYPE::FACILITY;
            std::int32_t price = 1000;
            std::vector<std::string> names = {"MapTestA", "MapTestB"};
            if (i == 0) type = eOBJTYPE::ENV, price = 0, names = {};
            if (i >= 1 && i <= 3) type = eOBJTYPE::STAITION, price = 0;
            if (i >= 4 && i <= 6) type = eOBJTYPE::HOUSE, price = 800;
            if (i == 14) type = eOBJTYPE::FIELD, price = 300, names = {"MapTestA"};
            if (i == 15 || i == 16) type = eOBJTYPE::TREE, price = 0, names = {"MapTestA"};
            if (i >= 17) type = eOBJTYPE::LANDMARK;
            t.m_Param.push_back(TableRow(i, type, price, names, 0.5f));
        }
        return t;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        // The two looks create objects with different names, "A" and "B", so a test can tell which
        // one was picked.
        engine::Templates::Register("MapTestA",
                                    [](engine::Object* p) { return engine::Object::Create("A", p); });
        engine::Templates::Register("SpLandmarkTest_0", [](engine::Object* p) {
            engine::Object* root = engine::Object::Create("SpLandmark", p);
            root->AddComponent<CTerrainObject>()->m_FillGridList = {{3, 3}};
            return root;
        });
        engine::Templates::Register("MapTestB",
                                    [](engine::Object* p) { return engine::Object::Create("B", p); });
        // The tables are shared across tests, so this drops whatever an earlier test wrote; it has
        // to come before the payment rows are filled.
        GameTables::Mutable() = GameTables{};
        GameTables::Mutable().m_PaymentParam.m_Param.assign(CPaymentParam::ROW_NUM, CPaymentParamData{});
        CMapSettingParam& maps = CMapSettingParam::Mutable();
        maps.m_Param.assign(1, CMapSettingParamData{});
        // Points into the row vector, so anything that resizes m_Param later leaves it dangling.
        map = &maps.m_Param[0];
        // A block is 8 cells a side: 32 / 8 = 4 and 48 / 8 = 6.
        map->m_BlockW = kW / 8;
        map->m_BlockH = kH / 8;
        map->m_RndMapParamIdx = 7;
        map->m_SettingScripteIdx = -1;
        m_Table = MakeTable();
        engine::Scenes::Register("map_test", [this](engine::Scene&) {
            engine::Object* s = engine::Object::Create("SceneManager");
            s->AddComponent<CSceneManager>();
            engine::Object::Create("SceneDataK", s)->AddComponent<CSceneData>();
            engine::Object* root = engine::Object::Create("MapObjectManager");
            engine::Object::Create("MapObjectParamK", root)
                ->AddComponent<CMapObjectParamData>()
                ->m_ObjectParam = &m_Table;
            // One special landmark, terrain number 15.
            engine::Object::Create("SpLandmarkData", root)->AddComponent<CObjectDataArray>()->m_Objects = {
                "SpLandmarkTest_0"};
            // Added after its children, so the object table and landmark list already exist when
            // the manager comes to life.
            root->AddComponent<CMapObjectManager>();
            engine::Object* rail = engine::Object::Create("RailManager");
            rail->AddComponent<CBlockCombine>();
            rail->AddComponent<CRailManager>();
        });
        engine::Scenes::LoadAsync("map_test");
        // The load is asynchronous, so frames must run before the instances are fetched.
        Frames(3);
        scene = CSceneManager::Instance();
        manager = CMapObjectManager::Instance();
        // A fatal failure here leaves SetUp at once, before the null pointer would be used below.
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(manager, nullptr);
        scene->InitScene(kW, kH);
        manager->Setup(false);
        CRailManager::Instance()->Setup(false);
    }

    // The scene's param component is given this member's address, not a copy.
    CObjectParam m_Table;
    CMapSettingParamData* map = nullptr;
    CSceneManager* scene = nullptr;
    CMapObjectManager* manager = nullptr;
};

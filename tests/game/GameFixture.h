#pragma once
// A game scene for unit tests: the scene manager with its data child, the world managers,
// the camera and the HUD, over fixture tables; optionally the game manager with the shared
// dialog placeholder, with its files under a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/CGameManager.h"
#include "game/CSceneData.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainManager.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "support/EngineFixture.h"
#include "support/GameSceneObjects.h"
#include "world/camera/CCamera.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapSettingParam.h"

class GameFixture : public testsupport::EngineFixture {
  protected:
    // Map 0: scenario 0 in spring; map 1: scenario 1 with a random season; map 2: a season of 7.
    static void FillTables() {
        GameTables& t = GameTables::Mutable();
        t = GameTables{};
        t.m_PaymentParam.m_Param.assign(CPaymentParam::ROW_NUM, CPaymentParamData{});
        t.m_RailTaxParam.m_Param = {{0, 4, 10}, {5, 9, 20}, {10, 19, 40}};
        // Every label has a row, as the shipped table must: plain lines that show on request.
        t.m_NaviParam.m_Param.assign(CNaviParam::LABEL_NUM, CNaviParamData{});
        CMapSettingParam& maps = CMapSettingParam::Mutable();
        maps.m_Param.assign(3, CMapSettingParamData{});
        for (int i = 0; i < 3; ++i) {
            auto& r = maps.m_Param[static_cast<std::size_t>(i)];
            r.m_ScenarioMapNo = i;
            r.m_BlockW = 4;
            r.m_BlockH = 6;
            r.m_StartMoney = 100000;
            r.m_StartBuildMaterial = 300;
        }
        maps.m_Param[1].m_StartSeason = -1;
        maps.m_Param[2].m_StartSeason = 7;
    }

    static void SetCost(CPaymentParam::eTYPE type, std::int32_t cost) {
        GameTables::Mutable().m_PaymentParam.m_Param[static_cast<std::size_t>(type)].m_Cost = cost;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        m_Dir = UseScratchData("game");
        FillTables();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Time::SetTimeScale(1.0f);
    }

    // Builds the scene and runs its first frames; with the game manager it also boots.
    void Build(bool withGameManager) {
        const bool gm = withGameManager;
        engine::Scenes::Register("test_game",
                                 [gm](engine::Scene&) { testsupport::CreateGameSceneObjects(gm); });
        engine::Scenes::LoadAsync("test_game");
        Frames(3);
        scene = CSceneManager::Instance();
        ASSERT_NE(scene, nullptr);
    }

    // Sends the navigator's window away as if its messages had been read (the tutorial runs
    // on the first maps).
    static void SkipNavi() {
        if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi != nullptr && navi->IsRunning())
            navi->Clear();
    }

    // Runs frames until the scene manager reaches the mode (at most limit frames).
    bool RunUntilMode(CSceneManager::eMODE mode, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (scene->Mode() == mode) return true;
            engine::Engine::Frame(kFrame);
        }
        return scene->Mode() == mode;
    }

    // As RunUntilMode, answering every panel and reading every navigator line on the way.
    bool AnswerUntilMode(CSceneManager::eMODE mode, int limit = 200) {
        for (int i = 0; i < limit && scene->Mode() != mode; ++i) {
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog()) dialog->Close();
            SkipNavi();
            engine::Engine::Frame(kFrame);
        }
        return scene->Mode() == mode;
    }

    // A station on the map manager's list, owned by a new object.
    CStaition* AddStation(CStaition::eTYPE type, bool open, std::int32_t fare, std::int32_t y = 0) {
        CStaition* st = engine::Object::Create("Station")->AddComponent<CStaition>();
        st->m_Type = type;
        st->m_bOpen = open;
        st->m_DayFare = fare;
        st->m_Y = y;
        CMapObjectManager::Instance()->m_StaitionList.push_back(st);
        return st;
    }

    void AddRail(std::int32_t tax) {
        auto node = std::make_unique<CRailManager::CRailNode>();
        node->m_Tax = tax;
        CRailManager::Instance()->m_RailNodeList.push_back(std::move(node));
    }

    std::filesystem::path SaveFile(const char* name) const { return m_Dir / "data" / "userdata" / name; }

    CSceneManager* scene = nullptr;
    std::filesystem::path m_Dir;
};

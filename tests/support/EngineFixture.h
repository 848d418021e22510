#pragma once
// The base of the test fixtures: a fresh engine before and after each test, a scratch data
// folder of the test's own on request, the shipped tables on request, and frames stepped as
// the game steps them. Every test ends with the tables empty again, as a fresh program has
// them, so a test program run whole behaves as its tests run one by one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/ContentLoader.h"
#include "game/GameTables.h"
#include "screens/menus/CMenuNaviParam.h"
#include "support/TempPath.h"
#include "world/map/CMapSettingParam.h"
#include "world/map/CObjectParam.h"
#include "world/map/CRndMapParam.h"
#include "world/map/ColorArray.h"

namespace testsupport {

// Whether the shipped tables are in place since the last reset.
inline bool& ShippedTablesLive() {
    static bool live = false;
    return live;
}

// The tables the game ships with, read on the first call after a reset.
inline ::testing::AssertionResult LoadShippedTables() {
    static std::string error;
    if (!ShippedTablesLive()) {
        std::string e;
        error = ContentLoader::LoadAllTables(e) ? std::string() : (e.empty() ? "tables did not load" : e);
        ShippedTablesLive() = true;
    }
    if (error.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

// Every table the content loader fills, empty again.
inline void ResetTables() {
    GameTables::Mutable() = GameTables{};
    CMapSettingParam::Mutable() = CMapSettingParam{};
    CMenuNaviParam::Mutable() = CMenuNaviParam{};
    CObjectParam::Mutable() = CObjectParam{};
    ColorArray::MutableUINumberColorParam() = ColorArray{};
    CRndMapParam::Mutable().clear();
    ShippedTablesLive() = false;
}

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override {
        engine::Engine::Reset();
        ResetTables();
        if (m_bGameScreen) {
            engine::Time::SetTimeScale(1);
            engine::Canvas::SetScreenSizeOverride(0, 0);
            m_bGameScreen = false;
        }
        if (m_bScratch) {
            engine::Paths::SetRoot({});
            engine::Prefs::Reload();
            m_bScratch = false;
        }
    }

    // Saves, cache and preferences go under an empty folder that no other test shares;
    // the fixture puts the default folders back after the test.
    std::filesystem::path UseScratchData(const std::string& name = "data") {
        const std::filesystem::path dir = TempPath(name);
        std::filesystem::remove_all(dir);
        engine::Paths::SetRoot(dir);
        engine::Prefs::Reload();
        m_bScratch = true;
        return dir;
    }

    // The game's portrait screen at its reference size, at normal speed; the fixture lifts the
    // screen override after the test.
    void UseGameScreen() {
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(1080, 1920);
        engine::Canvas::SetScreenSizeOverride(1080, 1920);
        m_bGameScreen = true;
    }

    static ::testing::AssertionResult LoadTables() { return LoadShippedTables(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Frame(kFrame);
    }

  private:
    bool m_bScratch = false;
    bool m_bGameScreen = false;
};

}  // namespace testsupport

#pragma once
// The base of the test fixtures: a fresh engine before and after each test, a scratch data
// folder of the test's own on request, the shipped tables read once per test program, and
// frames stepped as the game steps them.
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
#include "support/TempPath.h"

namespace testsupport {

// The tables the game ships with, read on the first call of the program.
inline ::testing::AssertionResult LoadShippedTables() {
    static const std::string error = [] {
        std::string e;
        return ContentLoader::LoadAllTables(e) ? std::string() : (e.empty() ? "tables did not load" : e);
    }();
    if (error.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override {
        engine::Engine::Reset();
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

#pragma once
// The shipped game booted in process on a fresh data folder, at the headless screen size and
// fixed step: starting a game on a map, answering what comes on the way, leaving for the menu,
// launching again on the same folder, and tapping what is on screen by its path.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "railway/stations/CStaition.h"
#include "support/EngineFixture.h"
#include "support/GameBoot.h"
#include "support/UiTree.h"
#include "world/map/CMapObjectManager.h"

namespace testsupport {

class ShippedGame : public EngineFixture {
  protected:
    using eSTATUS = CGameManager::eGAMESTATUS;
    using eMODE = CSceneManager::eMODE;
    using Station = std::tuple<int, int, int, int, int, int, bool>;  // kind, number, x, y, rx, ry, open
    static constexpr float kStep = kFrame;

    // Boots on a fresh folder named for the test.
    void Boot(const std::string& folder) {
        m_Dir = UseScratchData(folder);
        Launch();
    }
    // Boots (again) on the same folder, as a second launch of the program finds it.
    void Launch() {
        engine::Engine::Reset();
        engine::Paths::SetRoot(m_Dir);
        engine::Prefs::Reload();
        UseGameScreen();
        ASSERT_TRUE(LoadTables());
        engine::Scenes::LoadAsync("boot");
        ASSERT_TRUE(RunUntil([] { return Settled(eSTATUS::MENU); }, 300));
    }
    // Runs frames until done, with nobody answering (at most limit frames).
    template <class F>
    static bool RunPlain(F done, const int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine::Engine::Frame(kStep);
        }
        return done();
    }
    // Runs frames until done, answering the common dialog and the mission panel at once and
    // reading the navigator's lines as they come (the tutorial runs on the first map).
    template <class F>
    static bool RunUntil(F done, const int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            AnswerWhatShows();
            engine::Engine::Frame(kStep);
        }
        return done();
    }
    static void ReadNavi() {
        if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi != nullptr && navi->IsRunning())
            navi->Clear();
    }
    static bool Settled(const eSTATUS status) {
        return CGameManager::GameStatus() == status &&
               CGameManager::Instance()->NextGameStatusValue() == eSTATUS::NONE;
    }
    static bool InMode(const eMODE mode) {
        const CSceneManager* scene = CSceneManager::Instance();
        return Settled(eSTATUS::GAME) && scene != nullptr && scene->Mode() == mode;
    }
    static bool InService() { return InMode(eMODE::SERVICE); }

    // Starts a game on the map (from the save bytes, when given) and runs until it loads.
    void Start(const int mapNo, std::vector<std::uint8_t> payload = {}) {
        ASSERT_TRUE(RunUntil([] { return Settled(eSTATUS::MENU); }, 300));
        CGameManager* game = CGameManager::Instance();
        game->SetMapNo(mapNo);
        game->SetRndSeed(4242 + mapNo);
        game->SetLoadDataBuff(std::move(payload));
        game->SetGameStatus(eSTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
        ASSERT_TRUE(RunUntil([] { return InMode(eMODE::LOAD); }, 300));
    }
    // Starts a new game on the map and plays up to its first SERVICE frame.
    void StartService(const int mapNo) {
        Start(mapNo);
        ASSERT_TRUE(RunUntil(InService, 900));
    }
    // Leaves the game for the menu.
    static void ToMenu() {
        CGameManager::Instance()->SetGameStatus(eSTATUS::MENU, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
        ASSERT_TRUE(RunUntil([] { return Settled(eSTATUS::MENU); }, 300));
    }

    // What is on screen now, as the program's UI listing shows it.
    static std::vector<UiItem> OnScreen() {
        std::ostringstream out;
        engine::UiTree::Write(out);
        return ParseUiTree(out.str());
    }
    static bool Shows(const std::string& pathSuffix) {
        const std::vector<UiItem> ui = OnScreen();
        return FindByPath(ui, pathSuffix) != nullptr;
    }
    // Taps the centre of the item at the path as a finger would (down, then up two frames
    // later); false when it is not on screen or takes no taps.
    static bool Tap(const std::string& pathSuffix) {
        const std::vector<UiItem> ui = OnScreen();
        const UiItem* item = FindByPath(ui, pathSuffix);
        if (item == nullptr || !item->taps) return false;
        TapPoint(item->CenterX(), item->CenterY());
        return true;
    }
    static void TapPoint(const float x, const float y) {
        engine::InputQueue::Push({engine::InputEvent::Kind::Down, x, y, 0});
        Frames(2);
        engine::InputQueue::Push({engine::InputEvent::Kind::Up, x, y, 0});
        Frames(1);
    }
    // Waits (answering nothing) until the item at the path takes taps, then taps it.
    static bool TapWhenShown(const std::string& pathSuffix, const int limit = 300) {
        const auto ready = [&pathSuffix] {
            const std::vector<UiItem> ui = OnScreen();
            const UiItem* item = FindByPath(ui, pathSuffix);
            return item != nullptr && item->taps;
        };
        return RunPlain(ready, limit) && Tap(pathSuffix);
    }

    // Taps through the logos and the title on the header strip, where the menu has nothing
    // to tap, until the top page takes taps.
    static bool PassTitle(const int limit = 400) {
        for (int i = 0; i < limit; i += 6) {
            const std::vector<UiItem> ui = OnScreen();
            const UiItem* top = FindByPath(ui, "MenuTop/Button_Load");
            if (top != nullptr && top->taps) return true;
            TapPoint(540, 80);
            Frames(3);
        }
        return false;
    }

    static std::vector<Station> Stations() {
        std::vector<Station> out;
        for (const CStaition* st : CMapObjectManager::Instance()->GetStaitionList())
            out.emplace_back(static_cast<int>(st->m_Type), st->m_No, st->m_X, st->m_Y, st->m_Rx, st->m_Ry,
                             st->m_bOpen);
        return out;
    }

    std::filesystem::path File(const char* name) const { return m_Dir / "data" / "userdata" / name; }

    std::filesystem::path m_Dir;
};

}  // namespace testsupport

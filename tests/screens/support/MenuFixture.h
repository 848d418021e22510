#pragma once
// The real game booted into its out-game menu, over a fresh save folder: the game manager with
// the screen layer, the sky and the menu scene. Taps go through the touch queue as a finger's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/input/CInputManager.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"
#include "game/ContentLoader.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/menus/CMenu.h"
#include "ScreensFixture.h"
#include "support/TempPath.h"

namespace menutest {

using screenstest::FRAME_SEC;
using Bytes = std::vector<std::uint8_t>;

class MenuFixture : public screenstest::ScreensFixture {
  protected:
    void SetUp() override {
        m_Dir = testsupport::TempPath("menu");
        std::filesystem::remove_all(m_Dir);
        engine::Paths::SetRoot(m_Dir);
        engine::Prefs::Reload();
        ScreensFixture::SetUp();
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        engine::Paths::SetRoot({});
        engine::Prefs::Reload();
        std::filesystem::remove_all(m_Dir);
    }

    // Boots until the menu controller runs; with bPassedTitle as on a return from a game.
    // before runs once the system record has its defaults, ahead of the menu.
    void Boot(const bool bPassedTitle, const std::function<void()>& before = {}) {
        engine::Object::Create("InputManager")->AddComponent<CInputManager>();
        engine::Object::Create("GameManager")->AddComponent<CGameManager>();
        Frame();
        ASSERT_EQ(Menu(), nullptr);
        if (bPassedTitle) CGameManager::SetStartGame(true);
        if (before) before();
        for (int i = 0; i < 200 && Menu() == nullptr; ++i)
            Frame();
        ASSERT_NE(Menu(), nullptr);
        Frame();  // the controller's first frame
    }
    // Boots as on a return from a game and waits until the top page takes taps.
    void BootToTop(const std::function<void()>& before = {}) {
        Boot(true, before);
        ASSERT_TRUE(
            RunUntil([this] { return Menu()->m_Step == Step(CMenu::eSTEP::MAIN) && !Dialog()->IsRuning(); }));
    }

    static CMenu* Menu() { return CMenu::Instance(); }
    static CGIndCommonDialog* Dialog() { return CGIndManager::CommonDialog(); }
    static CSystemData& System() { return *CGameManager::SystemData(); }
    static std::int32_t Step(CMenu::eSTEP s) { return static_cast<std::int32_t>(s); }

    template <class F>
    static bool RunUntil(F done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // A tap on the header strip, where the menu has nothing to tap.
    static void Tap(engine::Vec2 p = {540, 80}) { ScreensFixture::Tap(p); }

    // Answers the open common dialog and lets it close.
    static void Answer(bool yes) {
        ASSERT_TRUE(RunUntil([] { return Dialog()->IsRuning() && Dialog()->m_CurrentDialog; }));
        Frame(10);  // its opening
        if (yes)
            Dialog()->OnClick_Yes();
        else
            Dialog()->OnClick_No();
        ASSERT_TRUE(RunUntil([] { return !Dialog()->IsRuning(); }));
    }

    // A game save's payload: its header and a little body.
    static Bytes Payload(std::int32_t keyCode, std::int32_t mapNo) {
        lib::libdef::CMemoryStream s;
        using eT = lib::libdef::CMemoryStream::eTYPE;
        std::int32_t ver = 7, day = 4, money = 1000;
        std::uint32_t id = 9;
        float dayTime = 40;
        s.ReadorWrite(keyCode, eT::WRITE);
        s.ReadorWrite(ver, eT::WRITE);
        s.ReadorWrite(id, eT::WRITE);
        s.ReadorWrite(mapNo, eT::WRITE);
        s.ReadorWrite(day, eT::WRITE);
        s.ReadorWrite(dayTime, eT::WRITE);
        s.ReadorWrite(money, eT::WRITE);
        Bytes bytes = s.ToBytes();
        bytes.insert(bytes.end(), {1, 2, 3, 4});
        return bytes;
    }
    // Writes a file of a kind through the save store, so it carries its checksum.
    static void WriteSave(CSaveLoad::eSAVEDATATYPE type, const Bytes& payload) {
        CSaveLoad::SetGameDataSource([payload] { return std::optional<Bytes>(payload); });
        ASSERT_EQ(CSaveLoad::GetResult(CSaveLoad::SaveReq(type, false)), CSaveLoad::eRESULT::SUCCESS);
    }
    static std::filesystem::path FileOf(CSaveLoad::eSAVEDATATYPE type) {
        return CSaveLoad::MakeFileName(type);
    }

    std::filesystem::path m_Dir;
};

}  // namespace menutest

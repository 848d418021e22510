#pragma once
// A small map in planning or service with the rail, map and train managers, and the game's
// screen layer loaded over it, so the service windows run against the real managers.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/text/CStringParam.h"
#include "foundation/text/StringFormat.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/uikit/GameLinks.h"
#include "railway/support/PlanFixture.h"
#include "screens/overlays/CBootCover.h"

class ServiceWindowFixture : public PlanFixture {
  protected:
    void SetUp() override {
        PlanFixture::SetUp();
        // The map is in play already: the game manager's boot (which loads the screen layer and
        // then the title) is not run; the screen layer is loaded here.
        if (CGameManager* game = CGameManager::Instance()) game->SetEnabled(false);
        engine::Touches::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Canvas::SetScreenSizeOverride(1080, 1920);
        uikit::PlayedSE().clear();
        // A straight line along y = 8 with station sites below it.
        Run({{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}});
        engine::AsyncOperation op = engine::Scenes::LoadAsync("indicator_ruxo");
        for (int i = 0; i < 20 && !op.IsDone(); ++i)
            Frames(1);
        ASSERT_TRUE(op.IsDone());
        Frames(1);  // the windows write their labels and hide
        // The game manager never leaves the boot here, so the boot's cover would stay over the map.
        if (CBootCover* cover = engine::Scenes::FindObjectOfType<CBootCover>())
            cover->GetObject().SetActive(false);
    }
    void TearDown() override {
        PlanFixture::TearDown();
        engine::Touches::Reset();
        engine::Canvas::SetScreenSizeOverride(0, 0);
        // The fixture's prices were written into the shared tables.
        std::string error;
        ContentLoader::LoadAllTables(error);
    }

    // A station of the kind standing at (sx, sy) beside rail cell (rx, ry).
    CStaition* Station(CStaition::eTYPE type, int no, int rx, int ry, int sx, int sy) {
        CStaition* st = AddStation(type, sy, true);
        st->m_No = no;
        st->m_X = sx;
        st->m_Rx = rx;
        st->m_Ry = ry;
        return st;
    }
    static bool Shown(const engine::Component* c) {
        return c != nullptr && c->GetObject().ActiveInHierarchy();
    }
    static bool Shown(const engine::Object* o) { return o != nullptr && o->ActiveInHierarchy(); }
    // Frames until the window's opening has ended and it takes taps.
    static void Settle(engine::CanvasGroup* group) {
        for (int i = 0; i < 60 && group != nullptr && !group->BlocksRaycasts(); ++i)
            Frames(1);
    }
    // Frames until the window's closing has ended.
    template <class W>
    static void UntilClosed(const W& window) {
        for (int i = 0; i < 60 && window.IsRuning(); ++i)
            Frames(1);
    }
    // A finger on the centre of the object: down now, up on the next frame.
    static void Tap(const engine::Object* o) {
        ASSERT_NE(o, nullptr);
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        const float x = r.x + r.w * 0.5f;
        const float y = r.y + r.h * 0.5f;
        engine::InputQueue::Push({engine::InputEvent::Kind::Down, x, y, 0});
        Frames(1);
        engine::InputQueue::Push({engine::InputEvent::Kind::Up, x, y, 0});
        Frames(1);
    }
    template <class C>
    static void Tap(const engine::Ref<C>& c) {
        ASSERT_NE(c.Get(), nullptr);
        Tap(&c.Get()->GetObject());
    }
};

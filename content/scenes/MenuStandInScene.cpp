// A plain menu that stands in for the out-game menu: one button in the middle of the
// screen starts a new game on map 0.
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Screen.h"
#include "game/CGameManager.h"

#include <climits>

namespace {

class CMenuStandIn : public engine::Component {
  public:
    // The button: the middle half of the screen's width, a tenth of its height.
    static engine::Rect ButtonRect() {
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        return {w * 0.25f, h * 0.45f, w * 0.5f, h * 0.1f};
    }

  protected:
    void Update() override {
        const engine::Rect r = ButtonRect();
        const auto inside = [&r](const engine::InputEvent& e) {
            return e.x >= r.x && e.x < r.x + r.w && e.y >= r.y && e.y < r.y + r.h;
        };
        for (const engine::InputEvent& e : engine::InputQueue::FrameEvents()) {
            if (e.kind == engine::InputEvent::Kind::Down) m_bPressed = inside(e);
            if (e.kind != engine::InputEvent::Kind::Up) continue;
            if (m_bPressed && inside(e)) StartNewGame();
            m_bPressed = false;
        }
    }

  private:
    static void StartNewGame() {
        CGameManager* game = CGameManager::Instance();
        if (game == nullptr) return;
        game->SetMapNo(0);
        game->SetRndSeed(engine::Random::Range(-INT_MAX, INT_MAX));
        game->SetLoadDataBuff({});
        game->SetGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
    }

    bool m_bPressed = false;
};

struct Register {
    Register() {
        engine::Scenes::Register("menu_ruxo", [](engine::Scene&) {
            engine::Object::Create("MenuStandIn")->AddComponent<CMenuStandIn>();
        });
    }
} g_Register;

}  // namespace

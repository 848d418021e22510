// A plain menu that stands in for the out-game menu: one button in the middle of the
// screen starts a new game on map 0.
#include <climits>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiNode.h"
#include "game/CGameManager.h"

namespace {

using engine::Color;
using engine::UiNode;
namespace Ui = engine::Ui;

void StartNewGame() {
    CGameManager* game = CGameManager::Instance();
    if (game == nullptr) return;
    game->SetMapNo(0);
    game->SetRndSeed(engine::Random::Range(-INT_MAX, INT_MAX));
    game->SetLoadDataBuff({});
    game->SetGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
}

void Build(engine::Scene&) {
    // The UI root scene brings the event system once it is loaded; until then the menu brings its own.
    if (engine::EventSystem::Current() == nullptr) UiNode("EventSystem").Events().Build();
    engine::Button* start = nullptr;
    // At the reference size the button covers the middle half of the width and a tenth of the height.
    UiNode("MenuStandIn")
        .Canvas("UI", 0)
        .Scaler(1080, 1920, 0.5f)
        .Children(Ui::Panel("Backdrop", Color{0.16f, 0.36f, 0.58f, 1}).Stretch(),
                  Ui::Label("Text_Title", "ケルブリン鉄道", 96, Color::White())
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, 400)
                      .Size(900, 160),
                  Ui::Button("Button_NewGame", "はじめから").Anchor(0.5f, 0.5f).Size(540, 192).Get(start))
        .Build();
    start->OnClick().AddListener(StartNewGame);
}

struct Register {
    Register() { engine::Scenes::Register("menu_ruxo", Build); }
} g_Register;

}  // namespace

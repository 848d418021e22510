/*
 * Checks on each update whether the boot still needs hiding and, at the first no, switches off its
 * own object. Nothing here switches it on again.
 */
#include "screens/overlays/CBootCover.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/CGameManager.h"
#include "screens/dialogs/CGIndManager.h"

bool CBootCover::IsBooting() {
    // Without the game manager nothing boots (a developer scene): nothing to cover.
    if (CGameManager::Instance() == nullptr) return false;
    if (CGameManager::GameStatus() == CGameManager::eGAMESTATUS::GAME) return false;
    const engine::Scene* title = engine::Scenes::Get(TITLE_SCENE);
    if (title != nullptr && title->IsLoaded()) return false;
    const CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    // No dialog object counts as no message, so the cover stays.
    return dialog == nullptr || !dialog->IsRuning();
}

void CBootCover::Update() {
    if (!IsBooting()) GetObject().SetActive(false);
}

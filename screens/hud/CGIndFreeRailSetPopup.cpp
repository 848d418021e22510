/*
 * Shows how many free rail sets remain at a map cell, redrawing the label only when the number
 * differs from the one last drawn.
 */
#include "screens/hud/CGIndFreeRailSetPopup.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/WorldText.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"

void CGIndFreeRailSetPopup::Init() {
    m_OldFreeRailSetNum = -1;
    GetObject().SetActive(false);
}

void CGIndFreeRailSetPopup::SetPos(const std::int32_t x, const std::int32_t y) {
    // Cells are one unit wide and y runs towards negative z; the half unit centres the popup, so
    // cell (3, 4) lands at (3.5, 0, -4.5).
    GetTransform().SetPosition({static_cast<float>(x) + 0.5f, 0.0f, -static_cast<float>(y) - 0.5f});
    UpdateNum();
    GetObject().SetActive(true);
}

void CGIndFreeRailSetPopup::UpdateNum() {
    const CSceneManager* scene = CSceneManager::Instance();
    const CRailManager* rail = CRailManager::Instance();
    // With 5 sets held and 2 used by the plan this gives 3. A missing manager counts as 0.
    const std::int32_t n =
        (scene != nullptr ? scene->FreeRailSetNum() : 0) - (rail != nullptr ? rail->TmpFreeRailSetNum() : 0);
    if (n == m_OldFreeRailSetNum) return;
    m_OldFreeRailSetNum = n;
    if (engine::WorldText* text = m_NumText.Get()) text->SetText(std::to_string(n));
    if (engine::Object* base = m_BaseObject.Get()) base->SetActive(n != 0);
}

void CGIndFreeRailSetPopup::Close() {
    GetObject().SetActive(false);
}

/*
 * Writes the scene's light level into the alpha of a night mesh's tint, leaving the colour white.
 */
#include "world/map/CNightObject.h"

#include "engine/render/Material.h"
#include "game/CSceneManager.h"

void CNightObject::SetNightTint(engine::MeshRenderer* const nightMesh) {
    if (nightMesh == nullptr) return;
    const CSceneManager* scene = CSceneManager::Instance();
    // Without a scene the mesh gets its daytime look, alpha 0.
    const float alpha = scene != nullptr ? scene->LightAlpha() : 0.0f;
    if (const auto& m = nightMesh->GetMaterial()) m->SetColor("_TintColor", {1, 1, 1, alpha});
}

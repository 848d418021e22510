#pragma once
// A map object's night look: its night mesh's tint follows the scene's light level, clear by
// day and full at night.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class CNightObject : public engine::Component {
  public:
    // Editor-set: the mesh whose material carries "_TintColor".
    engine::Ref<engine::MeshRenderer> m_NightMesh;

    // Tints a night mesh with the scene's current light level; nothing without a mesh.
    static void SetNightTint(engine::MeshRenderer* nightMesh);

  protected:
    void Update() override { SetNightTint(m_NightMesh.Get()); }
};

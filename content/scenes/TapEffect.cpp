// The tap burst: a quick ring of soft orange and cream sparks in the firm's colours, drawn by a
// camera of its own after the windows, so it shows over the dialogs and the loading screen.
#include "content/sprites/SoftDot.h"
#include "content/scenes/TapEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/scenes/WindowStyle.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "screens/overlays/CTapEffect.h"
#include "screens/overlays/CTapEffectManager.h"
#include "world/camera/CUICamera.h"

namespace {

// The rig sits far behind the map, out of reach of the world cameras' far planes.
constexpr float RIG_Z = -5000.0f;
// Half the view height in world units: 1 unit is 100 reference pixels of the 1920-high screen.
constexpr float VIEW_HALF_HEIGHT = 9.6f;

// A soft round dot, bright in the middle.
std::shared_ptr<engine::Texture> SoftDot() {
    return sprites::SoftDot(2.5f);
}

// Flat, unbent and always on top: the bursts belong to the screen, not to the map.
std::shared_ptr<engine::Material> BurstMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        engine::Shader shader;
        shader.name = "Particle/Screen";
        shader.lit = false;
        shader.fog = false;
        shader.bend = false;
        shader.depthTest = false;
        shader.depthWrite = false;
        shader.blend = engine::Shader::Blend::Alpha;
        shader.renderQueue = 4000;
        engine::Shader::Register(shader);
        std::shared_ptr<engine::Material> m = engine::Material::Create("Particle/Screen");
        m->SetMainTexture(SoftDot());
        return m;
    }();
    return material;
}

engine::Object* BuildBurst(engine::Object* parent) {
    engine::Object* burst = engine::Object::Create("TapEffect", parent);
    burst->SetLayer(TapEffect::LAYER);
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->SetSharedMaterial(BurstMaterial());
    particles->SetSortingLayerName("UIOverlay");
    engine::ParticleSystem::Settings& s = particles->GetSettings();
    s.duration = 0.1f;
    s.looping = false;
    s.playOnAwake = true;
    s.startLifetime = 0.4f;
    s.startSpeed = 3.4f;
    s.startSize = 0.4f;
    s.endSizeFactor = 0.3f;
    s.startColor = WindowStyle::Palette::Orange;
    s.endColor = engine::Color{1.0f, 1.0f, 0.85f, 0.0f};
    s.rateOverTime = 0.0f;
    s.burstCount = 14;
    s.shapeRadius = 0.1f;
    // Every way: seen flat through the camera it spreads as a disc about the touch.
    s.coneAngle = 180.0f;
    s.space = engine::ParticleSystem::Space::Local;
    s.useUnscaledTime = true;  // taps on paused windows still sparkle
    s.maxParticles = 32;
    burst->AddComponent<CTapEffect>()->m_ParticleSystem = engine::Ref<engine::ParticleSystem>(particles);
    return burst;
}

struct Register {
    Register() { engine::Templates::Register(TapEffect::TEMPLATE, BuildBurst); }
} g_Register;

}  // namespace

namespace TapEffect {

engine::Object* BuildLayer() {
    engine::Object* cameraObject = engine::Object::Create("UICamera");
    cameraObject->GetTransform().SetPosition(engine::Vec3{0.0f, 0.0f, RIG_Z - 10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(VIEW_HALF_HEIGHT);
    camera->SetClipPlanes(0.1f, 20.0f);
    camera->SetClearFlags(engine::Camera::ClearFlags::Depth);
    camera->SetCullingMask(1u << LAYER);
    camera->SetDepth(100.0f);
    camera->SetDrawsOverUi(true);
    cameraObject->AddComponent<CUICamera>();

    engine::Object* managerObject = engine::Object::Create("TapEffectManager");
    managerObject->GetTransform().SetPosition(engine::Vec3{0.0f, 0.0f, RIG_Z});
    auto* manager = managerObject->AddComponent<CTapEffectManager>();
    manager->m_TapPrefab = TEMPLATE;
    return managerObject;
}

}  // namespace TapEffect

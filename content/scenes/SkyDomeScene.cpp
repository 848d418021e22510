// The sky around the map (scene "sky_dome"): a dome that stays round the camera, a sun and a
// moon for the normal and the train view, and the clips "Default" (a whole day, 144 s:
// 6 s a game hour, starting at midnight 5 s in) and "Title" (a slow looping day).
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/SceneRegistration.h"
#include "content/scenes/SkyCamera.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "world/sky/CSkyDome.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::Object;
using engine::Vec3;

constexpr float kDefaultLength = 144.0f;
constexpr float kDomeRadius = 150.0f;
constexpr float kBodyDistance = 120.0f;

// Keeps the dome round the main camera, and lays the sun and moon along their arcs.
class SkyRig : public engine::Component {
  public:
    float m_SunAngle = 0;   // 0 rising .. 180 setting; outside: below the horizon
    float m_MoonAngle = 0;  // the same for the moon
    engine::Color m_SkyTint{1, 1, 1, 1};
    engine::Color m_LightColor{1, 1, 1, 1};
    std::shared_ptr<engine::Material> m_DomeMaterial;
    engine::Ref<engine::Light> m_Light;

  protected:
    void LateUpdate() override {
        if (engine::Camera* cam = engine::Camera::Main())
            GetTransform().SetPosition(cam->GetTransform().Position());
        if (m_DomeMaterial) m_DomeMaterial->SetColor("_Color", m_SkyTint);
        if (engine::Light* light = m_Light.Get()) light->SetColor(m_LightColor);
        Place("Sun", m_SunAngle);
        Place("Sun_Train", m_SunAngle);
        Place("Moon", m_MoonAngle);
        Place("Moon_Train", m_MoonAngle);
    }

  private:
    // The run camera looks down at the bent map, so the sky it sees lies a little below
    // the level: the arc runs across that band, low at rising and setting.
    void Place(const char* name, float angle) {
        Object* body = GetObject().Find(name);
        if (body == nullptr) return;
        const bool up = angle > 0 && angle < 180;
        const float a = angle * engine::kDeg2Rad;
        const float yaw = up ? -18.0f + 36.0f * angle / 180.0f : 0.0f;
        const float dip = up ? 23.0f - 6.0f * std::sin(a) : 90.0f;  // degrees below the level
        const engine::Quat dir = engine::Quat::Euler(dip, yaw, 0);
        body->GetTransform().SetLocalPosition(dir * Vec3{0, 0, kBodyDistance});
        body->GetTransform().SetLocalRotation(dir);
    }
};

void RegisterSkyShaders() {
    // Drawn first and behind everything, neither bent nor fogged.
    engine::Shader sky;
    sky.name = "Sky";
    sky.lit = false;
    sky.fog = false;
    sky.bend = false;
    sky.depthWrite = false;
    sky.renderQueue = 1000;
    engine::Shader::Register(sky);
    engine::Shader body = sky;
    body.name = "Sky/Transparent";
    body.blend = engine::Shader::Blend::Alpha;
    body.renderQueue = 1001;
    engine::Shader::Register(body);
}

// A sphere whose vertex colours run from a pale horizon to a deeper zenith; the sky tint
// gives the hue.
std::shared_ptr<engine::Mesh> DomeMesh() {
    auto m = std::make_shared<engine::Mesh>();
    constexpr int kRings = 12, kSegs = 24;
    for (int r = 0; r <= kRings; ++r) {
        const float v = -0.5f * engine::kPi + engine::kPi * r / kRings;  // -90 (below) .. 90 (zenith)
        const float shade = 1.0f - 0.35f * std::max(0.0f, std::sin(v));
        for (int s = 0; s <= kSegs; ++s) {
            const float u = 2 * engine::kPi * s / kSegs;
            const Vec3 p{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
            m->positions.push_back(p * kDomeRadius);
            m->normals.push_back(-p);
            m->uvs.push_back({static_cast<float>(s) / kSegs, static_cast<float>(r) / kRings});
            m->colors.push_back({shade, shade, shade, 1});
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegs; ++s) {
            const auto a = static_cast<std::uint16_t>(r * (kSegs + 1) + s);
            const auto b = static_cast<std::uint16_t>(a + kSegs + 1);
            for (const std::uint16_t i :
                 {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                  static_cast<std::uint16_t>(b + 1)})
                m->indices.push_back(i);
        }
    m->MarkChanged();
    return m;
}

// A quad facing the camera (its local -z), size across, with the whole texture on it.
std::shared_ptr<engine::Mesh> BodyQuad(float size, Color c) {
    auto m = std::make_shared<engine::Mesh>();
    const float h = size * 0.5f;
    m->positions = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->colors.assign(4, c);
    m->indices = {0, 1, 2, 0, 2, 3};
    m->MarkChanged();
    return m;
}

// A round sun: a disc with a soft rim in a small texture.
std::shared_ptr<engine::Texture> SunTexture() {
    constexpr int n = 64;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float core = d < 0.55f ? 1.0f : 0.0f;
            const float glow = std::max(0.0f, 1.0f - d) * 0.6f;
            std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = 255;
            p[1] = static_cast<std::uint8_t>(240 - 40 * (1 - core));
            p[2] = static_cast<std::uint8_t>(200 - 80 * (1 - core));
            p[3] = static_cast<std::uint8_t>(255 * std::min(1.0f, core + glow));
        }
    return engine::Texture::FromPixels(n, n, std::move(px));
}

Object* Body(Object* parent, const std::string& name, float size,
             const std::shared_ptr<engine::Material>& mat) {
    Object* o = Object::Create(name, parent);
    o->SetLayer(SkyCamera::LAYER);
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(BodyQuad(size, {1, 1, 1, 1}));
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    return o;
}

// The look of a day, keyed by clock hour: sky tint, fog, ambient and sunlight.
struct Look {
    float hour;
    Color sky, fog, ambient, light;
};
const Look kDay[] = {
    {0.0f, {0.12f, 0.16f, 0.36f}, {0.1f, 0.13f, 0.27f}, {0.16f, 0.18f, 0.3f}, {0.3f, 0.36f, 0.6f}},
    {4.0f, {0.12f, 0.16f, 0.36f}, {0.1f, 0.13f, 0.27f}, {0.16f, 0.18f, 0.3f}, {0.3f, 0.36f, 0.6f}},
    // Twilight passes through violet: a straight blend of navy and orange goes through brown.
    {4.6f, {0.4f, 0.32f, 0.66f}, {0.36f, 0.3f, 0.52f}, {0.22f, 0.2f, 0.3f}, {0.55f, 0.45f, 0.66f}},
    {5.1f, {0.88f, 0.5f, 0.62f}, {0.7f, 0.45f, 0.52f}, {0.28f, 0.24f, 0.3f}, {0.9f, 0.6f, 0.6f}},
    {5.5f, {1.0f, 0.7f, 0.55f}, {0.9f, 0.68f, 0.55f}, {0.33f, 0.3f, 0.34f}, {1.0f, 0.75f, 0.55f}},
    {7.0f, {0.65f, 0.82f, 1.0f}, {0.72f, 0.82f, 0.92f}, {0.327f, 0.351f, 0.4f}, {1.0f, 0.94f, 0.85f}},
    {12.0f, {0.58f, 0.8f, 1.0f}, {0.68f, 0.82f, 0.96f}, {0.327f, 0.351f, 0.4f}, {1.0f, 0.98f, 0.92f}},
    {16.5f, {0.62f, 0.8f, 1.0f}, {0.72f, 0.82f, 0.92f}, {0.327f, 0.351f, 0.4f}, {1.0f, 0.92f, 0.8f}},
    {18.0f, {1.0f, 0.58f, 0.4f}, {0.88f, 0.56f, 0.45f}, {0.3f, 0.26f, 0.3f}, {1.0f, 0.6f, 0.42f}},
    {18.6f, {0.66f, 0.4f, 0.64f}, {0.52f, 0.36f, 0.52f}, {0.24f, 0.2f, 0.28f}, {0.72f, 0.45f, 0.56f}},
    {19.2f, {0.2f, 0.22f, 0.52f}, {0.15f, 0.16f, 0.36f}, {0.18f, 0.18f, 0.3f}, {0.35f, 0.38f, 0.62f}},
    {19.5f, {0.12f, 0.16f, 0.36f}, {0.1f, 0.13f, 0.27f}, {0.16f, 0.18f, 0.3f}, {0.3f, 0.36f, 0.6f}},
    {24.0f, {0.12f, 0.16f, 0.36f}, {0.1f, 0.13f, 0.27f}, {0.16f, 0.18f, 0.3f}, {0.3f, 0.36f, 0.6f}},
};

// Clock hour of a clip time, and clip time of an hour (wrapped into the clip).
struct DayScale {
    float length;
    float HourAt(float t) const { return std::fmod((t - CSkyDome::CLIP_OFFSET) / (length / 24) + 24, 24); }
    float TimeAt(float hour) const { return std::fmod(CSkyDome::CLIP_OFFSET + hour * length / 24, length); }
};

// One channel through the day's looks, interpolated by hour and sampled at the clip's keys.
AnimationCurve Channel(const DayScale& d, const std::function<float(const Look&)>& pick) {
    const auto valueAt = [&](float hour) {
        for (std::size_t i = 1; i < std::size(kDay); ++i)
            if (hour <= kDay[i].hour) {
                const Look& a = kDay[i - 1];
                const Look& b = kDay[i];
                return engine::Lerp(pick(a), pick(b), (hour - a.hour) / (b.hour - a.hour));
            }
        return pick(kDay[0]);
    };
    std::vector<std::pair<float, float>> pts{{0.0f, valueAt(d.HourAt(0))}};
    std::vector<float> times;
    for (const Look& l : kDay)
        times.push_back(d.TimeAt(l.hour));
    std::sort(times.begin(), times.end());
    for (float t : times)
        if (t > 0 && t < d.length) pts.emplace_back(t, valueAt(d.HourAt(t)));
    pts.emplace_back(d.length, valueAt(d.HourAt(d.length)));
    return AnimationCurve::Points(pts);
}

void AddColor(AnimationClip& clip, const DayScale& d, Color Look::*field,
              const std::function<Color&(Object&)>& target) {
    clip.AddCustom(
        "", [target](Object& o, float v) { target(o).r = v; },
        Channel(d, [field](const Look& l) { return (l.*field).r; }));
    clip.AddCustom(
        "", [target](Object& o, float v) { target(o).g = v; },
        Channel(d, [field](const Look& l) { return (l.*field).g; }));
    clip.AddCustom(
        "", [target](Object& o, float v) { target(o).b = v; },
        Channel(d, [field](const Look& l) { return (l.*field).b; }));
}

// Arc angle of a body up from rise to set hour (0 to 180), -90 while it is down.
AnimationCurve Arc(const DayScale& d, float rise) {
    const auto angle = [rise](float hour) {
        const float a = std::fmod(hour - rise + 24, 24) / 12 * 180;
        return a <= 180 ? a : -90.0f;
    };
    std::vector<std::pair<float, float>> pts{{0.0f, angle(d.HourAt(0))}};
    for (float t = 0.25f; t < d.length; t += 0.25f)
        pts.emplace_back(t, angle(d.HourAt(t)));
    pts.emplace_back(d.length, angle(d.HourAt(d.length)));
    return AnimationCurve::Points(pts);
}

std::shared_ptr<AnimationClip> DayClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    const DayScale d{length};
    auto rig = [](Object& o) -> SkyRig& { return *o.GetComponent<SkyRig>(); };
    auto dome = [](Object& o) -> CSkyDome& { return *o.GetComponent<CSkyDome>(); };
    AddColor(*clip, d, &Look::sky, [rig](Object& o) -> Color& { return rig(o).m_SkyTint; });
    AddColor(*clip, d, &Look::light, [rig](Object& o) -> Color& { return rig(o).m_LightColor; });
    AddColor(*clip, d, &Look::fog, [dome](Object& o) -> Color& { return dome(o).m_FogColor; });
    AddColor(*clip, d, &Look::ambient, [dome](Object& o) -> Color& { return dome(o).m_AmbientColor; });
    // The sun is up from 6:00 to 18:00, the moon from 18:00 to 6:00.
    clip->AddCustom(
        "", [rig](Object& o, float v) { rig(o).m_SunAngle = v; }, Arc(d, 6));
    clip->AddCustom(
        "", [rig](Object& o, float v) { rig(o).m_MoonAngle = v; }, Arc(d, 18));
    clip->SetLength(length);
    return clip;
}

void BuildSky(engine::Scene&) {
    RegisterSkyShaders();
    Object* root = Object::Create("SkyDome");
    auto* player = root->AddComponent<engine::ClipPlayer>();
    auto* rig = root->AddComponent<SkyRig>();
    auto* sky = root->AddComponent<CSkyDome>();

    // The scene's sunlight, coloured through the day by the clip.
    Object* light = Object::Create("Directional Light", root);
    rig->m_Light = light->AddComponent<engine::Light>();
    light->GetTransform().SetLocalRotation(engine::Quat::Euler(50, -30, 0));

    auto domeMat = engine::Material::Create("Sky");
    rig->m_DomeMaterial = domeMat;
    Object* dome = Object::Create("Dome", root);
    dome->SetLayer(SkyCamera::LAYER);
    dome->AddComponent<engine::MeshFilter>()->SetSharedMesh(DomeMesh());
    dome->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(domeMat);

    auto sunMat = engine::Material::Create("Sky/Transparent");
    sunMat->SetMainTexture(SunTexture());
    auto moonMat = engine::Material::Create("Sky/Transparent");
    moonMat->SetName("Moon");
    if (auto tex = engine::Texture::FromContent("sprites/moon_phases.png")) {
        tex->SetWrap(engine::Texture::Wrap::Repeat);
        moonMat->SetMainTexture(tex);
    }
    moonMat->SetTextureScale("_MainTex", {1, 0.125f});
    moonMat->SetTextureOffset("_MainTex", CSkyDome::MoonOffset(0));
    sky->m_MoonMaterial = moonMat;
    sky->m_Suns = {Body(root, "Sun", 14, sunMat), Body(root, "Sun_Train", 22, sunMat)};
    sky->m_Moons = {Body(root, "Moon", 10, moonMat), Body(root, "Moon_Train", 16, moonMat)};

    player->AddClip(DayClip("Default", kDefaultLength, true));
    player->AddClip(DayClip("Title", 240.0f, true));
}

const content::SceneRegistration g_SkyDome("sky_dome", BuildSky);

}  // namespace

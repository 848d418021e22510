// A small world to look at and to screenshot: ground, blocks of buildings combined per block,
// a curved line, sprites, a road tilemap, a chimney's smoke, fog and the bent run view.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/SceneRegistration.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBoundsCorrector.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/WorldBend.h"

namespace {
using namespace engine;

// The demo's sky and fog colour; the screenshot test looks for it at the top of the frame.
constexpr Color kSky = Palette::Sky;
// The map is cut into blocks of 8 x 8 cells, so the width must stay a multiple of 8. At 28 the key
// in BuildBlocks would still count 3 blocks a row, and x = 24 to 27 of one row would share key 3
// with the start of the next.
constexpr int kMapW = 24;
constexpr int kMapH = 40;

// Depends on the cell alone, so each run builds the same town. The arithmetic is unsigned, where
// overflow wraps by definition.
std::uint32_t Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

std::shared_ptr<Texture> MarkerTexture() {
    constexpr int n = 32;
    std::vector<std::uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The centre lies between pixels 15 and 16. Distances stay squared, which spares a
            // root, and pixels outside the disc keep the zero alpha they were filled with.
            const float dx = x - 15.5f, dy = y - 15.5f, d = dx * dx + dy * dy;
            std::uint8_t* p = &px[(y * n + x) * 4];
            if (d < 15.5f * 15.5f) {
                const bool ring = d > 11.0f * 11.0f;
                p[0] = ring ? 30 : 255;
                p[1] = ring ? 60 : 210;
                p[2] = ring ? 160 : 40;
                p[3] = 255;
            }
        }
    return Texture::FromPixels(n, n, std::move(px));
}

void BuildCamera() {
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->SetBackgroundColor(kSky);
    // The far plane lies well past the end of the fog at 70, so what it cuts off has already faded
    // into the sky colour.
    c->SetClipPlanes(0.3f, 200);
    // The run view: 16 above the ground point, 14 back, tilted 45 degrees.
    cam->GetTransform().SetPosition({12, 16, -30});
    cam->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
    WorldBend::SetAmounts(-4, -4);
    WorldBend::SetPivotObject(cam);
}

void BuildLighting() {
    RenderSettings::SetAmbientColor({0.45f, 0.47f, 0.52f, 1});
    RenderSettings::SetFogEnabled(true);
    RenderSettings::SetFogMode(RenderSettings::FogMode::Linear);
    // Must equal the camera's background, or distant ground would end in a visible edge against
    // the sky.
    RenderSettings::SetFogColor(kSky);
    RenderSettings::SetFogRange(25, 70);
    Object* sun = Object::Create("Sun");
    sun->AddComponent<Light>()->SetColor({1.0f, 0.96f, 0.88f, 1});
    sun->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
}

void BuildGround() {
    Object* g = Object::Create("Ground");
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    // In strips, so the bend has vertices to curve.
    for (int z = -40; z < 48; z += 2)
        for (int x = -12; x < 36; x += 2)
            b.GroundQuad(static_cast<float>(x), static_cast<float>(z), static_cast<float>(x + 2),
                         static_cast<float>(z + 2), 0, {0.42f, 0.68f, 0.30f, 1});
    b.Done();
    g->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard"));
}

void BuildBlocks() {
    // Buildings stand on the cells of a 24 x 40 map (cell (x, y) at world (x + 0.5, -(y + 0.5)) shifted
    // up by 20), leaving a road down column 11 and 12.
    std::map<int, MeshCombiner> blocks;
    const Color palette[4] = {
        {0.93f, 0.90f, 0.84f, 1}, {0.85f, 0.55f, 0.45f, 1}, {0.6f, 0.66f, 0.78f, 1}, {0.95f, 0.8f, 0.5f, 1}};
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x) {
            // The same cells that BuildRoad paves: columns 11 and 12, and rows 3, 11, 19, 27 and
            // 35.
            if (x == 11 || x == 12 || y % 8 == 3) continue;
            const std::uint32_t h = Hash(x, y);
            if (h % 5 == 0) continue;
            // Keep a ring clear around the curved line, so it can be seen.
            const float dx = x + 0.5f - 12, dz = 20 - (y + 0.5f) + 8;
            // The ring shares its centre (12, -8) with BuildLine's arc of radius 7, so the two
            // must move together. Only the arc's half is cleared, with one unit to spare. Cell (5,
            // 26) has dx = -6.5 and dz = 1.5, a squared distance of 44.5 between 30.25 and 72.25,
            // and stays empty.
            if (dx * dx + dz * dz > 5.5f * 5.5f && dx * dx + dz * dz < 8.5f * 8.5f && dz > -1) continue;
            // Seven heights from 0.4 to 1.9. The centre below is raised by half the height, so
            // each box stands on the ground.
            const float height = 0.4f + static_cast<float>(h % 7) * 0.25f;
            const Vec3 centre{x + 0.5f, height * 0.5f, 20 - (y + 0.5f)};
            auto box = MeshBuilder::MakeBox({0, 0, 0}, {0.8f, height, 0.8f}, palette[(h >> 4) % 4]);
            // Three blocks to a row and five rows give keys 0 to 14: cell (17, 20) goes to 2 * 3 +
            // 2 = 8. The first building of a block creates its combiner.
            blocks[(y / 8) * (kMapW / 8) + x / 8].Add(box, Mat4::Translate(centre));
        }
    auto material = Material::Create("Standard");
    for (auto& [index, combiner] : blocks) {
        int part = 0;
        // A block may come back as more than one mesh, hence the part number in the name.
        for (auto& mesh : combiner.Finish()) {
            Object* o =
                Object::Create("BlockCombainMesh_" + std::to_string(index) + "_" + std::to_string(part++));
            o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
            o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
            // The bend draws vertices away from where the mesh holds them, so the bounds get room
            // to spare.
            o->AddComponent<MeshBoundsCorrector>()->SetBoundsScale(1.5f);
        }
    }
}

void BuildLine() {
    Object* o = Object::Create("RailLocus");
    // Turned to lie flat: the strip faces the object's forward axis, now straight down.
    o->GetTransform().SetRotation(Quat::Euler(90, 0, 0));
    auto* line = o->AddComponent<LineRenderer>();
    std::vector<Vec3> pts;
    for (int i = 0; i <= 24; ++i) {
        // 25 points make 24 segments of a half circle, from (19, -8) through (12, -1) at i = 12 to
        // (5, -8).
        const float a = kPi * static_cast<float>(i) / 24.0f;
        pts.push_back({12 + 7 * std::cos(a), 0.26f, -8 + 7 * std::sin(a)});
    }
    line->SetPositions(std::move(pts));
    line->SetAlignment(LineRenderer::Alignment::TransformZ);
    line->SetWidth(1, 1);
    line->SetWidthMultiplier(0.65f);
    line->SetCapVertices(4);
    line->SetColors({0.9f, 0.15f, 0.1f, 1}, {1.0f, 0.85f, 0.1f, 1});
}

void BuildSprites() {
    auto sprite = Sprite::Create(MarkerTexture(), 32);
    for (int i = 0; i < 3; ++i) {
        Object* o = Object::Create("Marker" + std::to_string(i));
        o->GetTransform().SetPosition({8.0f + 4.0f * i, 1.4f, -14.0f + 3.0f * i});
        // The camera's own tilt, so the markers face it squarely.
        o->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
        o->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    }
}

void BuildRoad() {
    Object* o = Object::Create("RoadTilemap");
    // Raised slightly so the road does not flicker against the ground at height 0. With z = 19,
    // tile row -y spans 19 - y to 20 - y, centred where BuildBlocks puts map row y.
    o->GetTransform().SetPosition({0, 0.02f, -1 + 20});
    auto* map = o->AddComponent<Tilemap>();
    auto tile = std::make_shared<Tile>();
    tile->color = {0.45f, 0.45f, 0.48f, 1};
    for (int y = 0; y < kMapH; ++y)
        for (int x = 11; x <= 12; ++x)
            map->SetTile(x, -y, tile);
    // The crossings are set a second time with the same tile, which changes nothing.
    for (int y = 3; y < kMapH; y += 8)
        for (int x = 0; x < kMapW; ++x)
            map->SetTile(x, -y, tile);
}

void BuildSmoke() {
    Object* o = Object::Create("Smoke");
    o->GetTransform().SetPosition({6.5f, 2.0f, -6.5f});
    auto* ps = o->AddComponent<ParticleSystem>();
    auto& s = ps->GetSettings();
    s.startSpeed = 1.2f;
    s.startLifetime = 2.5f;
    s.startSize = 0.6f;
    s.endSizeFactor = 2.5f;
    // With a lifetime of 2.5 seconds, about 30 puffs are alive at once. Each grows from 0.6 to 1.5
    // and fades to zero alpha, so none vanishes abruptly.
    s.rateOverTime = 12;
    s.coneAngle = 15;
    s.startColor = {0.85f, 0.85f, 0.85f, 0.8f};
    s.endColor = {1, 1, 1, 0};
}

// The builders hand each other nothing. What ties them is the layout, repeated as numbers in the
// blocks, the line and the road.
const content::SceneRegistration g_Demo("demo", [](Scene&) {
    BuildCamera();
    BuildLighting();
    BuildGround();
    BuildBlocks();
    BuildLine();
    BuildSprites();
    BuildRoad();
    BuildSmoke();
});

}  // namespace

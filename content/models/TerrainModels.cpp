// The terrain pieces: the base ground of every map ("BaseTerrainObject_N", a resource the scene
// manager preloads), the mountains and landmark pieces ("TerrainObject_N", one 8 x 8 block each)
// and the two question-mark markers of hidden landmarks. Flat-coloured low-poly meshes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/models/ModelKit.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/CSceneManager.h"
#include "world/map/CMapSettingParam.h"
#include "world/terrain/CTerrainObject.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;

constexpr int kBlock = 8;
// Pieces of ground beyond the map's edge, so the bent view never shows the void.
constexpr int kMargin = 2;
// The base-ground layer of the rail manager's ground ray.
constexpr int GROUND_LAYER = 8;

// A small, stable hash for the ground's variety.
float Noise(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// One upward quad per cell at height y.
void CellQuad(engine::Mesh& m, float x0, float z0, float x1, float z1, float y, Color c) {
    const auto base = static_cast<std::uint16_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    m.normals.insert(m.normals.end(), 4, Vec3{0, 1, 0});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.colors.insert(m.colors.end(), 4, c);
    for (const int i : {0, 1, 2, 0, 2, 3})
        m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

std::shared_ptr<engine::Material> GroundMaterial() {
    return engine::Resources::Load<engine::Material>("materials/BaseGround");
}

// The grass of one base-ground look.
Color BaseGrass(int no) {
    switch (no % 3) {
        case 1:
            return {0.42f, 0.68f, 0.3f, 1};
        case 2:
            return {0.5f, 0.7f, 0.32f, 1};
        default:
            return {0.4f, 0.72f, 0.32f, 1};
    }
}

// The map size the ground must cover: the running game's, else the first map row using it.
void GroundSize(int no, int& w, int& h) {
    w = 64;
    h = 96;
    if (const CSceneManager* scene = CSceneManager::Instance(); scene != nullptr && scene->Width() > 0) {
        w = scene->Width();
        h = scene->Height();
        return;
    }
    for (const CMapSettingParamData& row : CMapSettingParam::Get().m_Param)
        if (row.m_BaseTerrainIdx == no) {
            w = row.m_BlockW * kBlock;
            h = row.m_BlockH * kBlock;
            return;
        }
}

// The ground's broad light and dark, drifting smoothly from cell to cell: noise at the block
// corners, blended across each block, so the light never steps where two pieces meet.
float Drift(int no, int x, int y) {
    const float fx = (static_cast<float>(x) + 0.5f) / kBlock;
    const float fy = (static_cast<float>(y) + 0.5f) / kBlock;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = smooth(fx - static_cast<float>(ix));
    const float ty = smooth(fy - static_cast<float>(iy));
    const float top = engine::Lerp(Noise(ix, iy, no), Noise(ix + 1, iy, no), tx);
    const float bottom = engine::Lerp(Noise(ix, iy + 1, no), Noise(ix + 1, iy + 1, no), tx);
    return 0.94f + 0.1f * engine::Lerp(top, bottom, ty);
}

// How far a cell lies beyond a map of w x h cells, in cells; 0 inside.
int CellsOutside(int x, int y, int w, int h) {
    const int dx = x < 0 ? -x : std::max(0, x - w + 1);
    const int dy = y < 0 ? -y : std::max(0, y - h + 1);
    return std::max(dx, dy);
}

// One 8 x 8 piece of ground at block (bx, by) of a map of w x h cells: a cell grid in the
// ground's drifting light, with a few cells of longer grass. Beyond the map's edge the ground
// darkens over a few cells, so the edge reads without a hard step.
std::shared_ptr<engine::Mesh> GroundPiece(int no, int bx, int by, int w, int h) {
    auto mesh = std::make_shared<engine::Mesh>();
    const Color grass = BaseGrass(no);
    for (int cy = 0; cy < kBlock; ++cy)
        for (int cx = 0; cx < kBlock; ++cx) {
            const int x = bx * kBlock + cx;
            const int y = by * kBlock + cy;
            float k = Drift(no, x, y) + 0.02f * (Noise(x, y, no + 7) - 0.5f);
            if (Noise(x, y, no + 11) > 0.93f) k *= 0.9f;
            constexpr float EDGE_DARK = 0.14f;
            constexpr float EDGE_CELLS = 8.0f;
            k *= 1.0f - EDGE_DARK * std::min(1.0f, static_cast<float>(CellsOutside(x, y, w, h)) / EDGE_CELLS);
            CellQuad(*mesh, static_cast<float>(x), -static_cast<float>(y + 1), static_cast<float>(x + 1),
                     -static_cast<float>(y), -0.02f, Shade(grass, k));
        }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<CSceneManager::BaseTerrainAsset> BaseGround(int no) {
    return std::make_shared<CSceneManager::BaseTerrainAsset>([no](Object* parent) {
        Object* root = Object::Create("BaseTerrainObject_" + std::to_string(no), parent);
        auto* piece = root->AddComponent<CTerrainObject>();
        Object* model = Object::Create("model", root);
        piece->m_TerrainObject = model;
        piece->m_bNotRot = true;
        int w = 0;
        int h = 0;
        GroundSize(no, w, h);
        const auto material = GroundMaterial();
        const int bw = (w + kBlock - 1) / kBlock;
        const int bh = (h + kBlock - 1) / kBlock;
        for (int by = -kMargin; by < bh + kMargin; ++by)
            for (int bx = -kMargin; bx < bw + kMargin; ++bx) {
                ModelKit::AddPart(model, "ground_" + std::to_string(bx) + "_" + std::to_string(by),
                                  GroundPiece(no, bx, by, bw * kBlock, bh * kBlock), material);
            }
        // What the planning taps hit to find their cell: the whole ground, its margin too, so
        // a tap beyond the edge is told it is outside the map.
        Object* ground = Object::Create("GroundCollider", root);
        ground->SetLayer(GROUND_LAYER);
        const float gw = static_cast<float>((bw + 2 * kMargin) * kBlock);
        const float gh = static_cast<float>((bh + 2 * kMargin) * kBlock);
        ground->GetTransform().SetLocalPosition(
            {static_cast<float>(bw * kBlock) / 2.0f, -0.05f, -static_cast<float>(bh * kBlock) / 2.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({gw, 0.1f, gh});
        return root;
    });
}

// A piece: its object at the block's corner, the model child pivoting on the block's middle.
template <class F>
void Piece(const std::string& name, F shape) {
    engine::Templates::Register(name, [name, shape](Object* parent) {
        Object* root = Object::Create(name, parent);
        auto* piece = root->AddComponent<CTerrainObject>();
        Object* model = Object::Create("model", root);
        model->GetTransform().SetLocalPosition({kBlock / 2.0f, 0, -kBlock / 2.0f});
        piece->m_TerrainObject = model;
        shape(*piece, model);
        return root;
    });
}

void FillRect(CTerrainObject& piece, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            piece.m_FillGridList.push_back({x, y});
}

// A low-poly hill centred on the block: stacked, shrinking tiers, grass up to rock.
void Mountain(int no) {
    Piece("TerrainObject_" + std::to_string(no), [no](CTerrainObject& piece, Object* model) {
        const float height = 1.6f + 0.35f * static_cast<float>(no);
        const bool bWide = no % 2 == 1;
        const float half = bWide ? 3.0f : 2.5f;
        FillRect(piece, bWide ? 1 : 2, bWide ? 1 : 2, bWide ? 6 : 5, bWide ? 6 : 5);
        auto mesh = std::make_shared<engine::Mesh>();
        ModelKit::Builder b(*mesh);
        const Color grass{0.33f, 0.6f, 0.27f};
        const Color rock{0.55f, 0.52f, 0.46f};
        const Color snow{0.94f, 0.95f, 0.97f};
        const int tiers = 4;
        for (int i = 0; i < tiers; ++i) {
            const float t = static_cast<float>(i) / tiers;
            const float s = 2 * half * (1.0f - 0.7f * t);
            const Color c = i < 2 ? Shade(grass, 1.0f - 0.08f * i) : rock;
            b.Box(0, height * t * 0.6f, 0, s, height * 0.6f / tiers + 0.01f, s * (0.9f + 0.05f * (no % 3)),
                  c);
        }
        b.Pyramid(0, height * 0.6f, 0, 2 * half * 0.3f, 2 * half * 0.3f, height * 0.4f,
                  no >= 4 ? snow : rock);
        b.Done();
        ModelKit::AddPart(model, "mountain", mesh,
                          engine::Resources::Load<engine::Material>("materials/Mountain"));
    });
}

// A landmark on a lawn: the landmark's own model over the block's middle 2 x 2 cells.
void Landmark(int no, const char* label) {
    Piece("TerrainObject_" + std::to_string(no), [label](CTerrainObject& piece, Object* model) {
        FillRect(piece, 3, 3, 4, 4);
        auto lawn = std::make_shared<engine::Mesh>();
        ModelKit::Builder b(*lawn);
        b.Box(0, -0.02f, 0, 2.4f, 0.03f, 2.4f, {0.36f, 0.66f, 0.3f});
        b.Done();
        ModelKit::AddPart(model, "lawn", lawn, ModelKit::MapMaterial("BuildingNoon"));
        if (Object* top = engine::Templates::Instantiate(std::string("Landmark_") + label, {},
                                                         engine::Quat::Identity(), model))
            top->GetTransform().SetLocalPosition({});
    });
}

// A floating question mark: a sign on a post, yellow for the first hidden area, blue otherwise.
void Question(int no) {
    engine::Templates::Register("HiddenQuestion_" + std::to_string(no), [no](Object* parent) {
        Object* root = Object::Create("HiddenQuestion_" + std::to_string(no), parent);
        auto mesh = std::make_shared<engine::Mesh>();
        ModelKit::Builder b(*mesh);
        const Color c = no == 0 ? Color{0.98f, 0.8f, 0.2f} : Color{0.3f, 0.6f, 0.95f};
        const Color w{0.97f, 0.97f, 0.95f};
        b.Cylinder(0, 0, 0, 0.06f, 1.2f, w, 6);
        b.Box(0, 1.2f, 0, 1.0f, 1.0f, 0.15f, c);
        // The mark itself: a hook and a dot.
        b.Box(0, 1.85f, -0.09f, 0.5f, 0.12f, 0.03f, w);
        b.Box(0.19f, 1.6f, -0.09f, 0.12f, 0.3f, 0.03f, w);
        b.Box(0, 1.5f, -0.09f, 0.12f, 0.15f, 0.03f, w);
        b.Box(0, 1.3f, -0.09f, 0.12f, 0.1f, 0.03f, w);
        b.Done();
        ModelKit::AddPart(root, "mark", mesh, ModelKit::MapMaterial("BuildingNoon"));
        return root;
    });
}

const bool kRegistered = [] {
    for (const char* n : {"BaseGround", "Mountain"})
        engine::Resources::Register<engine::Material>(std::string("materials/") + n, [name = std::string(n)] {
            auto m = engine::Material::Create("Standard");
            m->SetName(name);
            return m;
        });
    for (int no = 0; no < 3; ++no)
        engine::Resources::Register<CSceneManager::BaseTerrainAsset>(
            "BaseTerrainObject_" + std::to_string(no), [no] { return BaseGround(no); });
    for (int no = 0; no <= 5; ++no)
        Mountain(no);
    const char* landmarks[] = {"BASEBALL", "PARK", "SOCCER", "TENNIS", "SCHOOL",
                               "RACE",     "ZOO",  "SUPER",  "TOWER"};
    for (int i = 0; i < 9; ++i)
        Landmark(6 + i, landmarks[i]);
    Question(0);
    Question(1);
    return true;
}();

}  // namespace

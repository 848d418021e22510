// The planning grid: one line per cell border on the ground, rebuilt without leaks, hidden
// until shown; the run-time mesh helper's index lists; the debug tile digits; the number
// colour table.
#include "world/map/CGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Tilemap.h"
#include "game/ContentLoader.h"
#include "world/map/CDebugTileMap.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMesh.h"
#include "world/map/ColorArray.h"
#include "support/EngineFixture.h"

namespace {

using engine::Mesh;
using engine::Object;
using engine::Vec3;

// Runs on a bare engine with one grid object. SetUp neither calls Setup nor runs a frame, so a
// test picks its own map size and decides what happens before the component's first frame.
class CGridTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Object = Object::Create("Grid");
        m_Grid = m_Object->AddComponent<CGrid>();
    }

    // Borrowed pointers: the fixture never deletes the object or its component.
    Object* m_Object = nullptr;
    CGrid* m_Grid = nullptr;
};

// The tolerance is absolute and per axis. Near 24 neighbouring floats are about 2e-6 apart, so
// there it amounts to exact equality, which whole-number cell borders can meet.
bool Near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f && std::abs(a.z - b.z) < 1e-6f;
}

TEST_F(CGridTest, LinesLieOnTheCellBordersOfTheMap) {
    ASSERT_EQ(CGrid::Instance(), m_Grid);
    m_Grid->Setup(16, 24);
    const std::shared_ptr<Mesh> mesh = m_Object->GetComponent<engine::MeshFilter>()->SharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->topology, Mesh::Topology::Lines);
    // Lines share no vertices, even where they cross: (17 + 25) * 2 = 84.
    ASSERT_EQ(mesh->VertexCount(), 84u);  // 17 vertical + 25 horizontal lines
    ASSERT_EQ(mesh->indices.size(), 84u);
    for (std::size_t i = 0; i < mesh->indices.size(); ++i)
        EXPECT_EQ(mesh->indices[i], i);
    // Vertical line 16 is the east edge; horizontal line k = 24 the far edge of row 23.
    EXPECT_TRUE(Near(mesh->positions[0], {0, 0, 0}));
    EXPECT_TRUE(Near(mesh->positions[1], {0, 0, -24}));
    EXPECT_TRUE(Near(mesh->positions[32], {16, 0, 0}));
    EXPECT_TRUE(Near(mesh->positions[33], {16, 0, -24}));
    EXPECT_TRUE(Near(mesh->positions[34], {0, 0, 0}));
    EXPECT_TRUE(Near(mesh->positions[35], {16, 0, 0}));
    EXPECT_TRUE(Near(mesh->positions[82], {0, 0, -24}));
    EXPECT_TRUE(Near(mesh->positions[83], {16, 0, -24}));
    // The lines must show: opaque vertices under a material the renderer holds.
    ASSERT_EQ(mesh->colors.size(), 84u);
    EXPECT_GT(mesh->colors[0].a, 0.0f);
    const auto* render = m_Object->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->SharedMaterial(), m_Grid->m_Material);
    EXPECT_GT(render->SharedMaterial()->GetTint().a, 0.0f);
}

TEST_F(CGridTest, SetupAgainReplacesTheMeshAndFreesTheOldOne) {
    m_Grid->Setup(16, 24);
    // Held weakly so the test itself does not keep the old mesh alive; it expires only if nothing
    // else still holds a reference after the second Setup.
    std::weak_ptr<Mesh> first = m_Object->GetComponent<engine::MeshFilter>()->SharedMesh();
    m_Grid->Setup(3, 2);
    EXPECT_TRUE(first.expired());
    // A 3 by 2 map has 4 vertical and 3 horizontal lines, so 14 vertices.
    EXPECT_EQ(m_Object->GetComponent<engine::MeshFilter>()->SharedMesh()->VertexCount(), 14u);
}

TEST_F(CGridTest, HiddenOnItsFirstFrameUntilShown) {
    engine::Engine::Frame(1.0f / 30);
    EXPECT_FALSE(m_Object->ActiveSelf());
    m_Grid->SetEnable(true);
    // A further frame after showing proves that the hiding belongs to the first frame and is not
    // repeated.
    engine::Engine::Frame(1.0f / 30);
    EXPECT_TRUE(m_Object->ActiveSelf());
    m_Grid->SetEnable(false);
    // Hiding acts at once, without waiting for a frame.
    EXPECT_FALSE(m_Object->ActiveSelf());
}

TEST_F(CGridTest, ShownBeforeTheFirstFrameStaysShown) {
    // The order is the point here: the request comes before the first frame, whose default hiding
    // must not override it.
    m_Grid->SetEnable(true);
    engine::Engine::Frame(1.0f / 30);
    EXPECT_TRUE(m_Object->ActiveSelf());
}

TEST_F(CGridTest, MeshIndexListsByTopology) {
    Object* o = Object::Create("Mesh");
    auto* m = o->AddComponent<CMesh>();
    // The count is in triangles, and two of them share a four-vertex quad: 4 triangles make 2
    // quads and 8 vertices. Each quad is indexed 0, 1, 2 and 1, 2, 3 from its own base, so the
    // second starts at 4.
    m->Alloc(Mesh::Topology::Triangles, 4, nullptr);
    EXPECT_EQ(m->m_VtxNum, 8);
    EXPECT_EQ(m->m_Triangles, (std::vector<std::int32_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    // Counts that cannot be drawn with 16-bit indices, or are negative, allocate nothing.
    m->Alloc(Mesh::Topology::Lines, 40000, nullptr);
    // 40000 lines would need 80000 vertices, more than 16-bit indices can reach. The 8 vertices of
    // the earlier allocation are gone too, so a refused count does not leave the old one standing.
    EXPECT_EQ(m->m_VtxNum, 0);
    m->Alloc(Mesh::Topology::Lines, -3, nullptr);
    EXPECT_EQ(m->m_VtxNum, 0);
    // Uploading after a refused allocation must still work and give an empty mesh.
    m->SetMeshData();
    EXPECT_EQ(m->GetMesh()->VertexCount(), 0u);
}

TEST_F(CGridTest, MeshClearHidesVerticesAtTheNextUpload) {
    m_Grid->Setup(1, 1);
    CMesh* m = m_Grid->Mesh();
    m->Clear();
    // Clear touches only the helper's own data; the mesh keeps its old colours until SetMeshData
    // copies the change over.
    EXPECT_GT(m->GetMesh()->colors[0].a, 0.0f);
    m->SetMeshData();
    for (const auto& c : m->GetMesh()->colors)
        EXPECT_EQ(c.a, 0.0f);
    m->Dispose();
    // Dispose also detaches the mesh from the filter, so nothing stale is left to draw.
    EXPECT_FALSE(m_Object->GetComponent<engine::MeshFilter>()->SharedMesh());
}

TEST(CDebugTileMapTest, RailLandDigitsSitOnTheirCellsAndClearHides) {
    // This test has no fixture, so it resets the engine itself, here and at the end, to keep its
    // objects away from other tests.
    engine::Engine::Reset();
    auto* objects = Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
    objects->CreateObjectArray(4, 2);
    objects->AddMapObjectRailLandRef(1, 0, 5);
    objects->AddMapObjectRailLandRef(2, 0, 10);
    objects->AddMapObjectRailLandRef(3, 1, CMapObjectManager::TUNNEL_LAND_REF);
    auto* debug = Object::Create("DebugTileMap")->AddComponent<CDebugTileMap>();
    // Ten separate tiles, so comparing pointers tells which digit a cell was given.
    for (int d = 0; d < 10; ++d)
        debug->m_TileNums.push_back(std::make_shared<engine::Tile>());
    engine::Engine::Frame(1.0f / 30);
    engine::Tilemap* map = debug->Tilemap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->GetObject().ActiveSelf());
    EXPECT_TRUE(Near(map->GetObject().GetTransform().Position(), {0, 0, -1}));

    debug->SetupRailLandRef();
    EXPECT_TRUE(map->GetObject().ActiveSelf());
    // All 4 * 2 cells get a tile, including those with no reference, which show 0.
    EXPECT_EQ(map->TileCount(), 8u);
    EXPECT_EQ(map->GetTile(0, 0), debug->m_TileNums[0]);
    EXPECT_EQ(map->GetTile(1, 0), debug->m_TileNums[5]);
    EXPECT_EQ(map->GetTile(2, 0), debug->m_TileNums[0]);   // 10 to 99 show 0
    // Map rows go down in tile coordinates, so cell (3, 1) is tile (3, -1).
    EXPECT_EQ(map->GetTile(3, -1), debug->m_TileNums[9]);  // tunnel land
    debug->Clear();
    EXPECT_EQ(map->TileCount(), 0u);
    EXPECT_FALSE(map->GetObject().ActiveSelf());
    // Without tiles from the scene the cells stay empty rather than reading past the list.
    debug->m_TileObjs.clear();
    debug->SetupObject();
    EXPECT_EQ(map->TileCount(), 0u);
    engine::Engine::Reset();
}

// A view without a copy: the text must outlive the span, as the string literals used here do.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ColorArrayTest, CountItemsAndOutOfRangeIndex) {
    ColorArray none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FLOAT_EQ(none.Item(0).a, 1.0f);  // white, not a read past the list
    ColorArray two;
    std::string error;
    ASSERT_TRUE(ColorArray::Parse(Bytes(R"({"colors": [[0, 1, 0], [1, 0, 0, 0.5]]})"), "t.json", two, error))
        << error;
    EXPECT_EQ(two.Count(), 2);
    EXPECT_FLOAT_EQ(two.Item(0).g, 1.0f);
    // A colour given with three components gets alpha 1.
    EXPECT_FLOAT_EQ(two.Item(0).a, 1.0f);
    EXPECT_FLOAT_EQ(two.Item(1).a, 0.5f);
    // The first colour has no red and the last no blue, so a 1 here cannot come from clamping the
    // index to the nearest entry.
    EXPECT_FLOAT_EQ(two.Item(-1).r, 1.0f);
    EXPECT_FLOAT_EQ(two.Item(2).b, 1.0f);
}

TEST(ColorArrayTest, FaultsNameTheEntry) {
    const struct {
        std::string_view json;
        std::string_view message;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"({"colours": []})", "\"colors\""},
        {R"({"colors": [[1, 1]]})", "colors[0]"},
        {R"({"colors": [[1, 1, 1], [1, 2, 1]]})", "colors[1]: component 1 outside"},
        {R"({"colors": [[1, "x", 1]]})", "component 1 is not a number"},
    };
    for (const auto& c : cases) {
        ColorArray out;
        // One old colour is planted so that a failed read can be seen to leave the list alone. In
        // the fourth case the first entry is valid, so appending it before the fault was found
        // would make the count 2.
        out.colors = {{0, 0, 0, 0}};
        std::string error;
        EXPECT_FALSE(ColorArray::Parse(Bytes(c.json), "t.json", out, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("t.json"), std::string::npos) << error;
        EXPECT_EQ(out.Count(), 1) << "a failed read keeps the old colours";
    }
}

}  // namespace

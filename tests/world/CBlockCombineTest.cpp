// The building combiner: outputs per slot within the 16-bit vertex limit, only dirty
// blocks rebuilt, excluded objects left alone, and no mesh kept across rebuilds.
#include "world/map/CBlockCombine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBoundsCorrector.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Material;
using engine::Mesh;
using engine::Object;

// Builds a mesh where only the vertex count matters: every position is the origin. Indices cover
// whole triples and leave a remainder unreferenced, so 5 vertices give the single triangle 0, 1,
// 2. Counts must stay within what a 16-bit index can address.
std::shared_ptr<Mesh> MeshOf(std::size_t vertices) {
    auto m = std::make_shared<Mesh>();
    m->positions.assign(vertices, {0, 0, 0});
    // Written as i + 2 < vertices because the count is unsigned: vertices - 2 would wrap round for
    // an empty mesh.
    for (std::size_t i = 0; i + 2 < vertices; i += 3)
        for (std::size_t k = 0; k < 3; ++k)
            m->indices.push_back(static_cast<std::uint16_t>(i + k));
    m->MarkChanged();
    return m;
}

class CBlockCombineTest : public testsupport::EngineFixture {
  protected:
    // Also called by hand from the split test after an engine reset, so it must assign both object
    // pointers anew each time.
    void SetUp() override {
        EngineFixture::SetUp();
        m_Owner = Object::Create("MapObjectManager");
        m_Combine = m_Owner->AddComponent<CBlockCombine>();
        m_Combine->InitBlocks(2, 2, 2, true, &m_Owner->GetTransform(), "");
        // Slots 0 and 1 get a material each; m_Other is left without a slot on purpose. The 1.5
        // comes back as the bounds scale of slot 0's outputs.
        m_Combine->SetMaterial(0, m_Day, 1.5f);
        m_Combine->SetMaterial(1, m_Tree, 1.0f);
    }

    // An object in block idx with one part per (vertex count, material).
    Object* Building(int idx, std::vector<std::pair<std::size_t, std::shared_ptr<Material>>> parts,
                     bool notCombine = false) {
        // Sources hang under the block's own object, while the combined outputs are expected
        // directly under m_Owner.
        Object* o = Object::Create("b", &m_Combine->GetBlockCombin(idx)->GetObject());
        for (auto& [n, mat] : parts) {
            Object* p = Object::Create("part", o);
            p->AddComponent<engine::MeshFilter>()->SetSharedMesh(MeshOf(n));
            p->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
        }
        m_Combine->AddCombainNode(idx, o, notCombine);
        return o;
    }

    // Vertex counts of a block's outputs, in order, with their materials.
    std::vector<std::size_t> Outputs(int idx, std::vector<const Material*>* materials = nullptr) const {
        std::vector<std::size_t> out;
        for (const auto& ref : m_Combine->GetBlockCombin(idx)->CombainMeshList()) {
            engine::MeshFilter* f = ref.Get();
            out.push_back(f->SharedMesh()->VertexCount());
            if (materials)
                materials->push_back(
                    f->GetObject().GetComponent<engine::MeshRenderer>()->SharedMaterial().get());
        }
        return out;
    }

    // All three are made from the same name, so a slot can recognise its sources only by the
    // material instance.
    std::shared_ptr<Material> m_Day = Material::Create("Standard");
    std::shared_ptr<Material> m_Tree = Material::Create("Standard");
    std::shared_ptr<Material> m_Other = Material::Create("Standard");
    Object* m_Owner = nullptr;
    CBlockCombine* m_Combine = nullptr;
};

}  // namespace

// The index runs along the first grid number, then the second: index 1 is 1_0 and index 3 is 1_1.
// Indices outside 0 to 3 give null on either side.
TEST_F(CBlockCombineTest, BlocksAreNamedAndPlacedByTheirGrid) {
    ASSERT_EQ(m_Combine->BlockCount(), 4);
    EXPECT_EQ(m_Combine->GetBlockCombin(3)->GetObject().Name(), "BlockCombineMesh_1_1");
    EXPECT_EQ(m_Combine->GetBlockCombin(1)->GetObject().Name(), "BlockCombineMesh_1_0");
    EXPECT_EQ(m_Combine->GetBlockCombin(2)->GetObject().Parent(), m_Owner);
    EXPECT_EQ(m_Combine->GetBlockCombin(4), nullptr);
    EXPECT_EQ(m_Combine->GetBlockCombin(-2), nullptr);
}

// Sources are packed in order and an output closes before its total reaches 65535: 30000 + 35534 =
// 65534 fits, one vertex more starts a new output. In the packed case a fourth 20000 would make
// 80000, so it opens a second output, and the last 5 join that one (20005) although the first
// still has room.
TEST_F(CBlockCombineTest, SplitsEachSlotBeforeTheVertexLimit) {
    struct Case {
        const char* name;
        std::vector<std::size_t> day;  // vertex counts of the day-material sources, in order
        std::vector<std::size_t> expected;
    };
    const Case cases[] = {
        {"one small", {24}, {24}},
        {"just under", {30000, 35534}, {65534}},
        {"reaching the limit starts the next", {30000, 35535}, {30000, 35535}},
        {"three outputs", {40000, 40000, 40000}, {40000, 40000, 40000}},
        {"packed", {20000, 20000, 20000, 20000, 5}, {60000, 20005}},
        {"empty meshes make nothing", {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's objects, so its buildings can't add to this case's counts; the
        // materials live on in the fixture.
        engine::Engine::Reset();
        SetUp();
        for (std::size_t n : c.day)
            Building(0, {{n, m_Day}});
        m_Combine->Combain(0, false);
        EXPECT_EQ(Outputs(0), c.expected);
        for (const auto& ref : m_Combine->GetBlockCombin(0)->CombainMeshList()) {
            EXPECT_LT(ref->SharedMesh()->VertexCount(), 65535u);
            EXPECT_EQ(ref->GetObject().Parent(), m_Owner);
            EXPECT_FLOAT_EQ(ref->GetObject().GetComponent<engine::MeshBoundsCorrector>()->BoundsScale(),
                            1.5f);
        }
    }
}

// The tree parts of a and b merge into one output of 30 + 12 = 42, after the 24 of slot 0. The
// stray's 40 vertices appear in no output, yet it is hidden like the others.
TEST_F(CBlockCombineTest, OutputsGoSlotBySlotAndHideTheirSources) {
    Object* a = Building(1, {{24, m_Day}, {30, m_Tree}});
    Object* b = Building(1, {{12, m_Tree}});
    Object* stray = Building(1, {{40, m_Other}});  // no slot uses its material
    m_Combine->Combain(1, false);
    std::vector<const Material*> mats;
    EXPECT_EQ(Outputs(1, &mats), (std::vector<std::size_t>{24, 42}));
    EXPECT_EQ(mats, (std::vector<const Material*>{m_Day.get(), m_Tree.get()}));
    const auto& list = m_Combine->GetBlockCombin(1)->CombainMeshList();
    // The name holds the block's grid position, 1_0 for block 1, followed directly by the output's
    // number.
    EXPECT_EQ(list[0]->GetObject().Name(), "BlockCombainMesh_1_00");
    EXPECT_EQ(list[1]->GetObject().Name(), "BlockCombainMesh_1_01");
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(stray->ActiveSelf());
    // A block with nothing registered keeps no outputs.
    m_Combine->Combain(2, false);
    EXPECT_TRUE(Outputs(2).empty());
}

TEST_F(CBlockCombineTest, OnlyDirtyBlocksAreRebuiltAndOldMeshesAreFreed) {
    Building(0, {{24, m_Day}});
    Building(3, {{36, m_Day}});
    // Block -1 means all blocks; false as the second argument doesn't restrict the run to dirty
    // ones.
    m_Combine->Combain(-1, false);
    // Weak pointers, so the test itself keeps no mesh alive and expiry shows that nothing else
    // does either.
    std::weak_ptr<Mesh> first0 = m_Combine->GetBlockCombin(0)->CombainMeshList()[0]->SharedMesh();
    std::weak_ptr<Mesh> first3 = m_Combine->GetBlockCombin(3)->CombainMeshList()[0]->SharedMesh();

    // Nothing dirty: nothing changes.
    m_Combine->Combain(-1, true);
    EXPECT_FALSE(first0.expired());
    EXPECT_FALSE(first3.expired());

    Building(3, {{12, m_Day}});
    m_Combine->SetDrtyBuildingFlags(3, true);
    m_Combine->Combain(-1, true);
    // The replaced mesh has to be gone only once a frame has run, which leaves room for deferred
    // destruction.
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_FALSE(first0.expired());
    EXPECT_TRUE(first3.expired());  // replaced, and not kept anywhere
    // 36 + 12: the first building still counts although the earlier combine hid it.
    EXPECT_EQ(Outputs(3), (std::vector<std::size_t>{48}));
    EXPECT_EQ(Outputs(0), (std::vector<std::size_t>{24}));

    // Re-combining many times leaves one live output per slot in use.
    for (int i = 0; i < 5; ++i) {
        m_Combine->SetDrtyBuildingFlags(3, true);
        m_Combine->Combain(3, true);
        engine::Engine::Frame(1.0f / 30.0f);
    }
    int outputs = 0;
    // rfind from position 0 is a starts-with test; the prefix 1_1 picks block 3's outputs and
    // passes over block 0's.
    for (Object* child : m_Owner->Children())
        outputs += child->Name().rfind("BlockCombainMesh_1_1", 0) == 0;
    EXPECT_EQ(outputs, 1);

    m_Combine->Clear();
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(first0.expired());
    EXPECT_TRUE(m_Owner->Children().empty());
}

// The excluded 24 vertices stay out of the first output (6) and join after the flag is cleared: 24
// + 6 = 30. The block is also marked dirty, since the second combine visits dirty blocks only.
TEST_F(CBlockCombineTest, AnExcludedObjectStaysVisibleUntilItsFlagIsCleared) {
    Object* rising = Building(2, {{24, m_Day}}, true);
    Building(2, {{6, m_Day}});
    m_Combine->Combain(2, false);
    EXPECT_TRUE(rising->ActiveSelf());
    EXPECT_EQ(Outputs(2), (std::vector<std::size_t>{6}));

    m_Combine->SetNotCombineFlag(2, rising, false);
    m_Combine->SetDrtyBuildingFlags(2, true);
    m_Combine->Combain(-1, true);
    EXPECT_FALSE(rising->ActiveSelf());
    EXPECT_EQ(Outputs(2), (std::vector<std::size_t>{30}));
}

// Registering twice keeps two records, and each removal takes one away, so the object is still
// found after the first.
TEST_F(CBlockCombineTest, RegistrationFindsAndRemovesTheFirstRecord) {
    Object* o = Building(0, {{3, m_Day}});
    m_Combine->AddCombainNode(0, o, false);  // registered twice
    Object* never = Object::Create("never");
    EXPECT_TRUE(m_Combine->IsCombainNode(0, o));
    EXPECT_FALSE(m_Combine->IsCombainNode(1, o));
    m_Combine->RemoveCombainNode(0, o);
    EXPECT_TRUE(m_Combine->IsCombainNode(0, o));
    EXPECT_EQ(m_Combine->GetBlockCombin(0)->GameObjectList().size(), 1u);
    m_Combine->RemoveCombainNode(0, never);  // not registered: nothing
    m_Combine->SetNotCombineFlag(0, never, true);
    m_Combine->RemoveCombainNode(0, o);
    EXPECT_FALSE(m_Combine->IsCombainNode(0, o));
    // Nothing is asserted afterwards: the call only has to return without touching a block, as 0
    // to 3 are the valid indices.
    m_Combine->AddCombainNode(9, o, false);  // a bad block index reaches nothing
}

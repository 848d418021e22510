/*
 * Feeds meshes of chosen sizes to a combiner and checks how they are packed into outputs addressed
 * by 16-bit indices. Sources go in through Add() with a placement matrix, and Finish() hands back
 * the combined meshes. The tests compare vertex and triangle totals, index ranges and bounds on
 * the two sides.
 */
#include "engine/render/MeshCombiner.h"

#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// Gives vertices - 2 triangles. The largest index is vertices - 1, so 65536 is the last size whose
// indices survive the 16-bit cast.
std::shared_ptr<Mesh> Grid(std::size_t vertices) {
    // A strip of triangles with exactly the given number of vertices.
    auto m = std::make_shared<Mesh>();
    for (std::size_t i = 0; i < vertices; ++i)
        m->positions.push_back({static_cast<float>(i / 2), 0, static_cast<float>(i % 2)});
    // Written as i + 2 < vertices because vertices - 2 would wrap round for an unsigned count
    // below two.
    for (std::size_t i = 0; i + 2 < vertices; ++i)
        m->indices.insert(m->indices.end(), {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1),
                                             static_cast<std::uint16_t>(i + 2)});
    m->MarkChanged();
    return m;
}

TEST(MeshCombinerTest, SplitsBeforeTheVertexLimitAndKeepsEveryTriangle) {
    // Sources stay in order and are never split: 4 + 65530 fills an output to 65534, so the last 4
    // open a second one.
    struct Case {
        std::vector<std::size_t> sources;
        std::vector<std::size_t> outputVertices;
    } cases[] = {
        {{30000, 30000}, {60000}},
        {{30000, 35535}, {30000, 35535}},  // together 65535: the second starts a
                                           // new output
        {{30000, 35534}, {65534}},
        {{65000, 10, 10}, {65020}},
        {{65000, 535}, {65000, 535}},
        {{4, 65530, 4}, {65534, 4}},
    };
    for (const Case& c : cases) {
        MeshCombiner combiner;
        std::size_t triangles = 0;
        for (std::size_t n : c.sources) {
            auto m = Grid(n);
            triangles += m->TriangleCount();
            combiner.Add(m, Mat4::Identity());
        }
        const auto out = combiner.Finish();
        std::vector<std::size_t> sizes;
        std::size_t outTriangles = 0;
        for (const auto& m : out) {
            sizes.push_back(m->VertexCount());
            outTriangles += m->TriangleCount();
            for (std::uint16_t i : m->indices)
                ASSERT_LT(i, m->VertexCount());
        }
        EXPECT_EQ(sizes, c.outputVertices);
        EXPECT_EQ(outTriangles, triangles);
    }
}

TEST(MeshCombinerTest, RefusesASourceTooBigForSixteenBitIndices) {
    MeshCombiner combiner;
    // A refused source leaves the combiner usable, and the three-vertex mesh added next is all
    // that comes out.
    EXPECT_FALSE(combiner.Add(Grid(65536), Mat4::Identity()));
    EXPECT_TRUE(combiner.Add(Grid(3), Mat4::Identity()));
    const auto out = combiner.Finish();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->VertexCount(), 3u);
}

TEST(MeshCombinerTest, AppliesEachSourcesPlacement) {
    MeshCombiner combiner;
    auto box = MeshBuilder::MakeBox({0, 0, 0}, {1, 1, 1}, Color::White());
    combiner.Add(box, Mat4::Translate({10, 0, 0}));
    combiner.Add(box, Mat4::TRS({0, 0, -5}, Quat::Identity(), {2, 2, 2}));
    const auto out = combiner.Finish();
    ASSERT_EQ(out.size(), 1u);
    const Bounds b = out[0]->GetBounds();
    // The first box spans 9.5 to 10.5 in x. The second is doubled to -1 to 1, then moved by -5 in
    // z, so its near side is at -6.
    EXPECT_FLOAT_EQ(b.Min().x, -1);
    EXPECT_FLOAT_EQ(b.Max().x, 10.5f);
    EXPECT_FLOAT_EQ(b.Min().z, -6);
    EXPECT_EQ(out[0]->TriangleCount(), 24u);
    EXPECT_TRUE(combiner.Finish().empty());
}

}  // namespace

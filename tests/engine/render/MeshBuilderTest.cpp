/*
 * Builds one shape per table row into a fresh mesh, then walks its index list three at a time to
 * check that each triangle faces away from the row's inside point. Each build runs between
 * constructing the builder and calling Done(), and the mesh is read only after that. The mesh has
 * to pass the size checks first, because the triangle loop relies on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::MeshBuilder;
using engine::Vec3;

// Every shape is solid: each triangle winds counter-clockwise seen from outside, its stored
// normals agree with the winding, and they point away from a point inside the shape.
TEST(MeshBuilder, ShapesFaceOutward) {
    const engine::Color c{0.5f, 0.6f, 0.7f, 1};
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        Vec3 inside;
    };
    const Case cases[] = {
        {"Box",
         [&](MeshBuilder& b) {
             b.Box({1, 2, 3}, {2, 1, 4}, c);
         },
         {1, 2, 3}},
        {"TurnedBox",
         [&](MeshBuilder& b) {
             b.TurnedBox({1, 2, 3}, {2, 1, 4}, 30, c);
         },
         {1, 2, 3}},
        {"StandingBox", [&](MeshBuilder& b) { b.StandingBox(1, 0, 3, 2, 1, 4, c); }, {1, 0.5f, 3}},
        {"Gable", [&](MeshBuilder& b) { b.Gable(1, 1, 3, 2, 2, 0.8f, c); }, {1, 1.2f, 3}},
        {"Pyramid", [&](MeshBuilder& b) { b.Pyramid(1, 1, 3, 2, 2, 1, c); }, {1, 1.2f, 3}},
        {"Cone", [&](MeshBuilder& b) { b.Cone(1, 0, 3, 0.5f, 2, c, 6); }, {1, 0.3f, 3}},
        {"Cylinder", [&](MeshBuilder& b) { b.Cylinder(1, 0, 3, 0.5f, 2, c, 8); }, {1, 1, 3}},
    };
    for (const Case& k : cases) {
        engine::Mesh mesh;
        MeshBuilder b(mesh);
        k.build(b);
        b.Done();
        // An ASSERT returns from the whole test, so a shape that fails here also keeps the later
        // rows from running.
        ASSERT_FALSE(mesh.indices.empty()) << k.name;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << k.name;
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << k.name;
        ASSERT_EQ(mesh.colors.size(), mesh.positions.size()) << k.name;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vec3 p0 = mesh.positions.at(mesh.indices[t]);
            const Vec3 p1 = mesh.positions.at(mesh.indices[t + 1]);
            const Vec3 p2 = mesh.positions.at(mesh.indices[t + 2]);
            const Vec3 wound = engine::Cross(p1 - p0, p2 - p0);
            const Vec3 centroid = (p0 + p1 + p2) * (1.0f / 3.0f);
            const std::string at = std::string(k.name) + " triangle " + std::to_string(t / 3);
            // The cross product is left unnormalised since only its sign matters. The comparison
            // is strict, so a triangle with no area gives 0 and fails as well.
            EXPECT_GT(engine::Dot(wound, centroid - k.inside), 0) << at << " winds inward";
            EXPECT_GT(engine::Dot(wound, mesh.normals[mesh.indices[t]]), 0)
                << at << " normal against winding";
        }
    }
}

}  // namespace

#pragma once
// Flat-coloured low-poly parts for the map's models: boxes, roofs, cones and cylinders
// appended to one mesh, the materials they draw with, and parts under a model's object.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace ModelKit {

// The models' shapes, drawn by the engine's mesh builder; the box stands on its base here.
class Builder {
  public:
    explicit Builder(engine::Mesh& mesh) : m_Builder(mesh) {}
    // A box standing on y0 (centre x, z), sized sx, sy, sz.
    Builder& Box(float x, float y0, float z, float sx, float sy, float sz, engine::Color c) {
        m_Builder.StandingBox(x, y0, z, sx, sy, sz, c);
        return *this;
    }
    Builder& Gable(float x, float y0, float z, float sx, float sz, float h, engine::Color c) {
        m_Builder.Gable(x, y0, z, sx, sz, h, c);
        return *this;
    }
    Builder& Pyramid(float x, float y0, float z, float sx, float sz, float h, engine::Color c) {
        m_Builder.Pyramid(x, y0, z, sx, sz, h, c);
        return *this;
    }
    Builder& Cone(float x, float y0, float z, float r, float h, engine::Color c, int n = 8) {
        m_Builder.Cone(x, y0, z, r, h, c, n);
        return *this;
    }
    Builder& Cylinder(float x, float y0, float z, float r, float h, engine::Color c, int n = 8) {
        m_Builder.Cylinder(x, y0, z, r, h, c, n);
        return *this;
    }
    void Done() { m_Builder.Done(); }

  private:
    engine::MeshBuilder m_Builder;
};

// The shared materials the map's objects draw with; the building combiner merges by
// these exact instances. Names: "BuildingNoon", "BuildingNight", "WoodL", "WoodS".
std::shared_ptr<engine::Material> MapMaterial(const std::string& name);

// A child named part under parent holding the mesh drawn with the material.
engine::Object* AddPart(engine::Object* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                        std::shared_ptr<engine::Material> material);

}  // namespace ModelKit

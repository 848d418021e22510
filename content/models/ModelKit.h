#pragma once
// Flat-coloured low-poly parts for the map's models: boxes, roofs, cones and cylinders
// appended to one mesh, each face with its own normal so the light reads the shapes.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace ModelKit {

class Builder {
  public:
    explicit Builder(engine::Mesh& mesh) : m_Mesh(mesh) {}
    // A box standing on y0 (centre x, z), sized sx, sy, sz.
    Builder& Box(float x, float y0, float z, float sx, float sy, float sz, engine::Color c);
    // A gable roof on a sx x sz rectangle at height y0, ridge along x, h high.
    Builder& Gable(float x, float y0, float z, float sx, float sz, float h, engine::Color c);
    // A four-sided pyramid on a sx x sz rectangle.
    Builder& Pyramid(float x, float y0, float z, float sx, float sz, float h, engine::Color c);
    // An n-sided cone and cylinder standing on y0.
    Builder& Cone(float x, float y0, float z, float r, float h, engine::Color c, int n = 8);
    Builder& Cylinder(float x, float y0, float z, float r, float h, engine::Color c, int n = 8);
    void Done() { m_Mesh.MarkChanged(); }

  private:
    void Tri(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Color col);
    void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Color col);
    engine::Mesh& m_Mesh;
};

// The shared materials the map's objects draw with; the building combiner merges by
// these exact instances. Names: "BuildingNoon", "BuildingNight", "WoodL", "WoodS".
std::shared_ptr<engine::Material> MapMaterial(const std::string& name);

// A child named part under parent holding the mesh drawn with the material.
engine::Object* AddPart(engine::Object* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                        std::shared_ptr<engine::Material> material);

}  // namespace ModelKit

#pragma once
// The stage that the showcase scenes share: a scene manager on the grid, a run-style camera
// tilted 45 degrees that the world bends about, ambient light and the sun.
#include <array>
#include <initializer_list>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
class Object;
}  // namespace engine

namespace showcase {

void BuildStage(int width, int height, engine::Vec3 cameraPosition, engine::Color sky);

// A showcase's own set-up, run once on its second frame, after the managers have had their first.
class SetupOnSecondFrame : public engine::Component {
  protected:
    virtual void Setup() = 0;
    void Update() override {
        if (m_bDone || ++m_Frames < 2) return;
        m_bDone = true;
        Setup();
    }

  private:
    int m_Frames = 0;
    bool m_bDone = false;
};

// An object "Ground" that draws mesh with the standard material.
engine::Object* AddGround(std::shared_ptr<engine::Mesh> mesh);
// A chequered grass ground over the grid and 8 cells either side of it.
engine::Object* AddGrassGround(int width, int height);
// Lays rail pieces of the colour between each pair of following points, as the map set-up does.
void LayRails(std::initializer_list<std::array<int, 2>> points, int color = 0);

}  // namespace showcase

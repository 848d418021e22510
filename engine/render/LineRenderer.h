#pragma once

#include "engine/render/Renderable.h"

namespace engine {

// A strip of quads through a list of points, with a width and a colour from start to end.
// Alignment View turns the strip toward the camera; TransformZ lays it in the plane facing the
// object's forward axis (turn the object 90 degrees about x to lay a line flat on the ground).
class LineRenderer : public Renderable {
  public:
    enum class Alignment : std::int32_t { View, TransformZ };
    enum class TextureMode : std::int32_t { Stretch, Tile };

    LineRenderer();

    void SetPositions(std::vector<Vec3> points);
    const std::vector<Vec3>& Positions() const { return m_Points; }
    std::size_t PositionCount() const { return m_Points.size(); }
    void SetPosition(std::size_t index, const Vec3& p);
    void SetPositionCount(std::size_t n);

    bool UseWorldSpace() const { return m_WorldSpace; }
    void SetUseWorldSpace(bool on);
    float WidthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float w);
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end);
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment a);
    TextureMode GetTextureMode() const { return m_TextureMode; }
    void SetTextureMode(TextureMode m);
    int CapVertices() const { return m_CapVertices; }
    void SetCapVertices(int n);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool on);

    Bounds WorldBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

    // The strip as last built (tests).
    const Mesh& BuiltMesh() const { return m_Mesh; }
    void Build(const Vec3& viewDirection);

    static const std::shared_ptr<Material>& DefaultMaterial();

  private:
    std::vector<Vec3> WorldPoints() const;

    std::vector<Vec3> m_Points;
    bool m_WorldSpace = true;
    float m_WidthMultiplier = 1;
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    Color m_StartColor{1, 1, 1, 1};
    Color m_EndColor{1, 1, 1, 1};
    Alignment m_Alignment = Alignment::View;
    TextureMode m_TextureMode = TextureMode::Stretch;
    int m_CapVertices = 0;
    bool m_Loop = false;
    Mesh m_Mesh;
};

}  // namespace engine

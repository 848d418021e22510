#include "engine/render/MeshBuilder.h"

namespace engine {

void MeshBuilder::Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color color) {
    const auto base = static_cast<std::uint16_t>(m_Mesh.positions.size());
    m_Mesh.positions.insert(m_Mesh.positions.end(), {a, b, c, d});
    m_Mesh.normals.insert(m_Mesh.normals.end(), 4, n);
    m_Mesh.uvs.insert(m_Mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m_Mesh.colors.insert(m_Mesh.colors.end(), 4, color);
    for (const int i : {0, 1, 2, 0, 2, 3})
        m_Mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

MeshBuilder& MeshBuilder::Box(Vec3 c, Vec3 s, Color color) {
    const Vec3 h = s * 0.5f;
    const float x0 = c.x - h.x, x1 = c.x + h.x, y0 = c.y - h.y, y1 = c.y + h.y, z0 = c.z - h.z,
                z1 = c.z + h.z;
    Face({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0}, color);   // top
    Face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}, color);  // bottom
    Face({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1}, color);  // front (-z)
    Face({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {0, 0, 1}, color);   // back (+z)
    Face({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {-1, 0, 0}, color);  // left
    Face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0}, color);   // right
    return *this;
}

MeshBuilder& MeshBuilder::GroundQuad(float x0, float z0, float x1, float z1, float y, Color color) {
    Face({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {0, 1, 0}, color);
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::MakeBox(Vec3 center, Vec3 size, Color color) {
    auto m = std::make_shared<Mesh>();
    MeshBuilder(*m).Box(center, size, color).Done();
    return m;
}

}  // namespace engine

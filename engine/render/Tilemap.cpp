/*
 * Turns a sparse map of cells into one or more meshes per texture. Edits change m_Cells and set
 * m_Dirty, and the next WorldBounds or CollectDraws rebuilds all batches, so a long run of edits
 * costs one rebuild. Changes made inside a shared Tile or Sprite do not set the flag and show only
 * after a later rebuild. Draw items carry raw pointers to the batch meshes, which stay valid until
 * the batches are rebuilt or the tilemap is destroyed.
 */
#include "engine/render/Tilemap.h"

#include "engine/core/Transform.h"

namespace engine {

Tilemap::Tilemap() {
    SetSharedMaterial(DefaultMaterial());
}

const std::shared_ptr<Material>& Tilemap::DefaultMaterial() {
    static const std::shared_ptr<Material> material = Material::Create("Sprite");
    return material;
}

void Tilemap::SetTile(int x, int y, std::shared_ptr<Tile> tile) {
    // Erasing here keeps the rule that a stored cell has a tile, which Rebuild dereferences
    // without a check.
    if (!tile)
        m_Cells.erase({x, y});
    else
        m_Cells[{x, y}] = Cell{std::move(tile), Color::White()};
    m_Dirty = true;
}

std::shared_ptr<Tile> Tilemap::GetTile(int x, int y) const {
    const auto it = m_Cells.find({x, y});
    return it == m_Cells.end() ? nullptr : it->second.tile;
}

bool Tilemap::HasTile(int x, int y) const {
    return m_Cells.count({x, y}) != 0;
}

void Tilemap::SetColor(int x, int y, Color c) {
    const auto it = m_Cells.find({x, y});
    // An empty cell is not created just to hold a colour, since it would have no tile.
    if (it == m_Cells.end()) return;
    it->second.color = c;
    m_Dirty = true;
}

Color Tilemap::GetColor(int x, int y) const {
    const auto it = m_Cells.find({x, y});
    return it == m_Cells.end() ? Color::White() : it->second.color;
}

void Tilemap::ClearAllTiles() {
    m_Cells.clear();
    m_Dirty = true;
}

void Tilemap::Rebuild() {
    m_Dirty = false;
    m_Batches.clear();
    bool first = true;
    // The map is ordered by x, then y, so the same cells give the same batches and quad order
    // whatever order they were set in.
    for (const auto& [key, cell] : m_Cells) {
        const Sprite* s = cell.tile->sprite.get();
        // A tile without a picture uses the white texture with the full 0..1 uvs below, and so
        // shows as its plain colour.
        const Texture* tex = s && s->texture ? s->texture.get() : Texture::White().get();
        // One batch per texture, each split before its indices would pass 16 bits.
        Batch* b = nullptr;
        for (auto& cand : m_Batches)
            if (cand->texture == tex && cand->mesh.positions.size() + 4 <= Mesh::kMaxVertices) b = cand.get();
        if (!b) {
            // Batches are held by pointer, so b and the mesh addresses survive growth of the
            // vector.
            m_Batches.push_back(std::make_unique<Batch>(Batch{tex, {}}));
            b = m_Batches.back().get();
        }
        const float x0 = static_cast<float>(key.first), z0 = static_cast<float>(key.second);
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (s && s->texture) {
            const float tw = static_cast<float>(s->texture->Width()),
                        th = static_cast<float>(s->texture->Height());
            u0 = s->rect.x / tw;
            u1 = (s->rect.x + s->rect.w) / tw;
            // Rect rows count down from the top, so the rect's upper edge gets the larger v, which
            // goes to the cell's far side at z0 + 1.
            v1 = 1 - s->rect.y / th;
            v0 = 1 - (s->rect.y + s->rect.h) / th;
        }
        Mesh& m = b->mesh;
        // Taken before the corners are added: the second quad of a batch has base 4 and indices 4,
        // 6, 5, 4, 7, 6.
        const auto base = static_cast<std::uint16_t>(m.positions.size());
        m.positions.insert(m.positions.end(),
                           {{x0, 0, z0}, {x0 + 1, 0, z0}, {x0 + 1, 0, z0 + 1}, {x0, 0, z0 + 1}});
        m.uvs.insert(m.uvs.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        const Color c = cell.tile->color * cell.color;
        m.colors.insert(m.colors.end(), {c, c, c, c});
        m.normals.insert(m.normals.end(), 4, Vec3{0, 1, 0});
        // In this order the cross product of each triangle's first two edges points to +y, the
        // same way as the normals.
        for (const int i : {0, 2, 1, 0, 3, 2})
            m.indices.push_back(static_cast<std::uint16_t>(base + i));
        const Bounds cb = Bounds::FromMinMax({x0, 0, z0}, {x0 + 1, 0, z0 + 1});
        // The box starts from the first cell, because growing a default box would pull in the
        // origin even for a map far from it.
        if (first) {
            m_LocalBounds = cb;
            first = false;
        } else {
            m_LocalBounds.Encapsulate(cb.Min());
            m_LocalBounds.Encapsulate(cb.Max());
        }
    }
    for (auto& b : m_Batches)
        b->mesh.MarkChanged();
    // With no cells left, the box of the earlier contents must not remain.
    if (first) m_LocalBounds = {};
}

Bounds Tilemap::WorldBounds() const {
    if (m_Dirty) const_cast<Tilemap*>(this)->Rebuild();
    if (m_Batches.empty()) return {};
    // The stored box is local, so moving the object needs no rebuild.
    return m_LocalBounds.Transformed(GetTransform().LocalToWorld());
}

void Tilemap::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (m_Dirty) Rebuild();
    if (!SharedMaterial()) return;
    const Mat4 model = GetTransform().LocalToWorld();
    for (const auto& b : m_Batches)
        out.push_back({&b->mesh, model, SharedMaterial().get(), this, b->texture});
}

}  // namespace engine

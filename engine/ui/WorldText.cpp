/*
 * Draws text labels at projected world positions by turning their glyphs into quads for the UI
 * batcher. Labels add themselves to a shared list while enabled, and PopulateAll goes through that
 * list. For each label, Populate projects its position, picks a pixel size from the scale at that
 * depth, splits the text into lines and places them around the projected point.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

namespace {
WorldText::Projector& TheProjector() {
    static WorldText::Projector p;
    return p;
}
// Both shared values are built on first use, so neither depends on the order in which static
// objects are initialised.
std::vector<WorldText*>& Labels() {
    static std::vector<WorldText*> list;
    return list;
}
}  // namespace

void WorldText::SetProjector(Projector p) {
    TheProjector() = std::move(p);
}

bool WorldText::HasProjector() {
    return static_cast<bool>(TheProjector());
}

void WorldText::OnEnable() {
    // The search keeps a label in the list once; a second entry would draw it twice.
    if (std::find(Labels().begin(), Labels().end(), this) == Labels().end()) Labels().push_back(this);
}
void WorldText::OnDisable() {
    std::erase(Labels(), this);
}
void WorldText::OnDestroy() {
    std::erase(Labels(), this);
}

bool WorldText::ProjectWithMainCamera(Vec3 world, Vec2& pixel, float& pixelsPerUnit) {
    Camera* cam = Camera::Main();
    if (!cam) return false;
    // Labels stand where the bent world draws their point.
    const Vec3 p = cam->WorldToScreenPoint(WorldBend::BendPoint(world));
    // Points at or before the near plane are refused, which with a positive near clip also keeps
    // the division by depth below away from zero.
    if (p.z <= cam->NearClip()) return false;
    pixel = {p.x, p.y};
    const float h = static_cast<float>(cam->TargetHeight());
    // With a height of 1000, an orthographic size of 5 gives 1000 / 10 = 100 pixels per unit. In
    // perspective, a 90 degree field of view at depth 10 gives 1000 / (2 * 10 * 1) = 50.
    if (cam->Orthographic()) {
        pixelsPerUnit = h / (2.0f * std::max(1e-4f, cam->OrthographicSize()));
    } else {
        pixelsPerUnit = h / (2.0f * p.z * std::tan(cam->FieldOfView() * 0.5f * kDeg2Rad));
    }
    // Allows a margin of one target height on every side, so a label whose point is just off the
    // view can still show the part that reaches in.
    return pixel.x > -h && pixel.y > -h && pixel.x < cam->TargetWidth() + h && pixel.y < h * 2;
}

void WorldText::PopulateAll(UiBatcher& batcher, engine::Rect clip) {
    if (Labels().empty()) return;
    // Works on a copy, so a change to the shared list during the loop cannot invalidate the
    // iteration.
    const std::vector<WorldText*> labels = Labels();
    for (WorldText* t : labels)
        if (t->IsActiveAndEnabled()) t->Populate(batcher, clip);
}

void WorldText::Populate(UiBatcher& batcher, engine::Rect clip) {
    Font* font = m_Font ? m_Font.get() : Font::Default().get();
    if (!font || m_Text.empty()) return;
    Vec2 at;
    float ppu = 0;
    const bool seen = TheProjector() ? TheProjector()(GetTransform().Position(), at, ppu)
                                     : ProjectWithMainCamera(GetTransform().Position(), at, ppu);
    if (!seen || ppu <= 0) return;
    // A character size of 0.5 at 50 pixels per unit asks for a 25 pixel font. The cap of 256
    // bounds the glyph size close to the camera.
    const int px = std::clamp(static_cast<int>(std::lround(m_CharacterSize * ppu)), 1, 256);
    if (px < 2) return;  // too far away to read

    // Lines in pixels, laid out about the projected point by the alignment.
    std::vector<std::u32string> lines(1);
    for (char32_t ch : DecodeUtf8(m_Text)) {
        if (ch == U'\n')
            lines.emplace_back();
        else if (ch != U'\r')
            lines.back().push_back(ch);
    }
    const float lineH = font->LineHeight(px);
    const float total = lineH * static_cast<float>(lines.size());
    // Relies on the anchor values running row by row, three to a row. Value 5 gives column 2 and
    // row 1: the lines end at the point and the block is centred on it vertically.
    const int a = static_cast<int>(m_Alignment);
    const int col = a % 3, row = a / 3;
    float top = at.y - (row == 0 ? 0 : row == 1 ? total * 0.5f : total);
    for (const std::u32string& line : lines) {
        float width = 0;
        for (char32_t ch : line)
            if (const Font::Glyph* g = font->GetGlyph(ch, px)) width += g->advance;
        float x = at.x - (col == 0 ? 0 : col == 1 ? width * 0.5f : width);
        for (char32_t ch : line) {
            const Font::Glyph* g = font->GetGlyph(ch, px);
            if (!g) continue;
            // A glyph without a page adds no quad but still moves the pen.
            if (g->page) {
                // Only the drawn position is rounded to whole pixels; x keeps its fraction, so
                // rounding errors do not add up along the line.
                const float gx = std::round(x + g->offsetX), gy = std::round(top);
                // Corners: bottom-left, top-left, top-right, bottom-right (pixels, y down).
                const Vec2 c[4] = {
                    {gx, gy + g->height}, {gx, gy}, {gx + g->width, gy}, {gx + g->width, gy + g->height}};
                batcher.AddQuad(c, g->uv, m_Color, g->page, clip);
            }
            x += g->advance;
        }
        top += lineH;
    }
}

}  // namespace engine

// The plan on the map: locus lines through the rail steps (one per run of equal
// mode and direction), route markers where the mode changes and at the end, and
// the flags that end each group of steps.
#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "railway/rail/CRailManager.h"

namespace {

using M = CRailManager::eVELMOMODE;

// Modes outside these three, the station modes among them, draw no line and get no route marker.
bool IsRailStepMode(const M mode) {
    return mode == M::CREATE || mode == M::ERASE || mode == M::MOVE;
}

// The result is the centre of the cell, with map y running towards negative z: cell (3, 2) gives x
// 3.5 and z -2.5.
engine::Vec3 LocusPoint(const std::int32_t x, const std::int32_t y) {
    return {static_cast<float>(x) + 0.5f, CRailManager::LOCUSY_OFS, -static_cast<float>(y) - 0.5f};
}

// Index into the material arrays that SetupLocus reads, so those arrays have to keep this order: 0
// for building, 1 for moving, 2 for erasing.
std::size_t LocusKind(const M mode) {
    switch (mode) {
        case M::MOVE:
            return 1;
        case M::ERASE:
            return 2;
        default:
            return 0;
    }
}

// These numbers go to the flag calls as they are, and RemoveVStep passes a literal 1 for the same
// end flag, so a change here has to be made there too.
constexpr std::int32_t FLAG_END = 1;
constexpr std::int32_t FLAG_POINT = 2;

}  // namespace

// The lines are rebuilt from nothing each time. Clearing comes before the test for an empty plan,
// so taking back the last step also wipes its line off the map.
void CRailManager::UpdateVelmoLocus(const std::int32_t startIdx, const bool bNotDepth) {
    ClearVelmoLocus();
    if (m_VelmoStepList.empty()) return;
    struct sLine {
        M mode;
        std::vector<engine::Vec3> points;
    };
    std::vector<sLine> lines;
    engine::Vec2 prevDir{0.0f, 0.0f};
    const auto size = static_cast<std::int32_t>(m_VelmoStepList.size());
    for (std::int32_t i = std::max(startIdx, 0); i < size; ++i) {
        const sVelmoStep& s = *m_VelmoStepList[static_cast<std::size_t>(i)];
        // A skipped step does not cut a line: the next rail step is compared with the last line
        // gathered, not with the step just before it.
        if (!IsRailStepMode(s.m_Mode)) continue;
        const engine::Vec2 dir = engine::Normalize(
            engine::Vec2{static_cast<float>(s.m_Nx - s.m_X), static_cast<float>(s.m_Ny - s.m_Y)});
        // Only a turn of more than 90 degrees counts. After (1, 0), a step along (0, 1) gives 0
        // and stays on the line, while (-0.71, 0.71) gives -0.71 and starts a new one.
        const bool turnsBack = i != 0 && engine::Dot(dir, prevDir) < 0.0f;
        if (lines.empty() || lines.back().mode != s.m_Mode || turnsBack) {
            // Consecutive lines share their joining point.
            const engine::Vec3 from = lines.empty() ? LocusPoint(s.m_X, s.m_Y) : lines.back().points.back();
            // CREATE (0,0)-(1,0), CREATE (1,0)-(2,0), ERASE (2,0)-(2,1) become one line of three
            // points and one of two, both touching the centre of (2,0).
            lines.push_back({s.m_Mode, {from}});
        }
        lines.back().points.push_back(LocusPoint(s.m_Nx, s.m_Ny));
        prevDir = dir;
    }
    for (auto& line : lines) {
        // NewLocus appends to m_LineRendererList in this order, so its front is the line holding
        // the first step drawn. UpdateVelmoLocusNowRate depends on that.
        if (engine::LineRenderer* renderer = NewLocus(line.mode, bNotDepth))
            renderer->SetPositions(std::move(line.points));
    }
}

// Shortens the drawn route as a step is carried out, by moving the very first point along that
// step. It fits only lines that were built from the same startIdx.
void CRailManager::UpdateVelmoLocusNowRate(const std::int32_t startIdx, const float rate) {
    if (m_VelmoStepList.empty() || m_LineRendererList.empty()) return;
    if (startIdx < 0 || startIdx >= static_cast<std::int32_t>(m_VelmoStepList.size())) return;
    const sVelmoStep& s = *m_VelmoStepList[static_cast<std::size_t>(startIdx)];
    if (!IsRailStepMode(s.m_Mode)) return;
    engine::Object* object = m_LineRendererList.front().Get();
    engine::LineRenderer* line = object != nullptr ? object->GetComponent<engine::LineRenderer>() : nullptr;
    if (line == nullptr || line->PositionCount() == 0) return;
    const engine::Vec3 from = LocusPoint(s.m_X, s.m_Y);
    const engine::Vec3 to = LocusPoint(s.m_Nx, s.m_Ny);
    // For a step from x 3 to x 4, a rate of 0.25 puts the point at 3.75. The rate is not clamped
    // here.
    line->SetPosition(0, from + (to - from) * rate);
}

void CRailManager::ClearVelmoLocus() {
    for (auto& line : m_LineRendererList) {
        engine::Object::Destroy(line.Get());
    }
    m_LineRendererList.clear();
}

engine::LineRenderer* CRailManager::NewLocus(const eVELMOMODE mode, const bool bNotDepth) {
    engine::Object* object = engine::Object::Create("RailLocus", &GetObject());
    auto* line = object->AddComponent<engine::LineRenderer>();
    // Setup runs before the new object joins the list, because the list size at that moment
    // becomes its sorting order: 0 for the first line, 1 for the second.
    SetupLocus(line, mode, bNotDepth);
    m_LineRendererList.emplace_back(object);
    return line;
}

void CRailManager::SetupLocus(engine::LineRenderer* lineRenderer, const eVELMOMODE mode,
                              const bool bNotDepth) const {
    if (lineRenderer == nullptr) return;
    engine::Object& object = lineRenderer->GetObject();
    object.SetName("RailLocus");
    const auto& materials = bNotDepth ? m_EditRailMaterials_NotDepth : m_EditRailMaterials;
    // An empty material slot leaves the renderer with the material it already has.
    if (const auto& material = materials[LocusKind(mode)]) lineRenderer->SetSharedMaterial(material);
    lineRenderer->SetWidth(0.6f, 0.6f);
    lineRenderer->SetWidthMultiplier(0.65f);
    lineRenderer->SetCapVertices(4);
    lineRenderer->SetSortingOrder(static_cast<int>(m_LineRendererList.size()));
    lineRenderer->SetAlignment(engine::LineRenderer::Alignment::TransformZ);
    lineRenderer->SetTextureMode(engine::LineRenderer::TextureMode::Tile);
    // The line faces along its object's z axis, so a quarter turn about x lays it flat on the map.
    object.GetTransform().SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    lineRenderer->SetSortingLayerName("Line");
}

void CRailManager::UpdateVStepSetRailPointSprite() {
    const std::size_t size = m_VelmoStepList.size();
    for (std::size_t i = 0; i < size; ++i) {
        sVelmoStep& s = *m_VelmoStepList[i];
        if (!IsRailStepMode(s.m_Mode) || s.m_RailPointSpriteRenderer.Get() != nullptr) continue;
        // A marker belongs to the last step of a run, judged by the very next step, so a station
        // step in between ends the run as well. CREATE, CREATE, ERASE puts markers on the second
        // and third.
        if (i + 1 < size && m_VelmoStepList[i + 1]->m_Mode == s.m_Mode) continue;
        engine::SpriteRenderer* marker = LinkGetRailLinePoint(s.m_Nx, s.m_Ny, true);
        if (marker == nullptr) continue;
        LinkSetRailLinePointSprite(marker, s.m_Mode);
        s.m_RailPointSpriteRenderer = marker;
        s.m_bRailLinePoint = true;
    }
}

// Station steps at the tail are passed over, so the end flag sits on the last other step. The
// flags also bound the groups that UndoVelmoStep takes back.
void CRailManager::SetEndPointFlag() {
    auto it = m_VelmoStepList.rbegin();
    while (it != m_VelmoStepList.rend() && (*it)->IsStaitionStep())
        ++it;
    if (it == m_VelmoStepList.rend()) return;
    sVelmoStep& last = **it;
    if (last.m_FlagSpriteRenderer.Get() == nullptr) {
        last.m_FlagSpriteRenderer = LinkGetEmptyPointFlag(last.m_Nx, last.m_Ny, FLAG_END);
    } else {
        LinkSetPointFlagSprite(last.m_FlagSpriteRenderer.Get(), FLAG_END);
    }
    LinkFreeRailSetPopupPos(last.m_Nx, last.m_Ny);
    // The nearest earlier flagged step loses its end look and becomes a mid-route point. The
    // search stops there and leaves older flags as they are.
    for (++it; it != m_VelmoStepList.rend(); ++it) {
        sVelmoStep& s = **it;
        if (s.IsStaitionStep() || s.m_FlagSpriteRenderer.Get() == nullptr) continue;
        LinkSetPointFlagSprite(s.m_FlagSpriteRenderer.Get(), FLAG_POINT);
        break;
    }
}

void CRailManager::RestoreVStepRailPointSprite(const std::int32_t fromIdx) {
    for (auto i = static_cast<std::size_t>(std::max(fromIdx, 0)); i < m_VelmoStepList.size(); ++i) {
        sVelmoStep& s = *m_VelmoStepList[i];
        // Goes by the stored m_bRailLinePoint instead of comparing modes again. That field is
        // saved while the marker handle is not, so markers can be remade after a load.
        if (!s.m_bRailLinePoint || s.m_RailPointSpriteRenderer.Get() != nullptr) continue;
        engine::SpriteRenderer* marker = LinkGetRailLinePoint(s.m_Nx, s.m_Ny, true);
        if (marker == nullptr) continue;
        LinkSetRailLinePointSprite(marker, s.m_Mode);
        s.m_RailPointSpriteRenderer = marker;
    }
}

// Every call the rail network makes into the other managers, in one place.
#include "engine/core/Templates.h"
#include "railway/rail/CRailManager.h"
#include "railway/rail/CRailManagerLinksTmp.h"

// TEMPORARY bodies over rail_links_tmp until the scene manager, the map cells,
// the block combiner, the switch markers and the train manager are merged.
namespace rail_links_tmp {
sState& State() {
    static sState state;
    return state;
}
}  // namespace rail_links_tmp

namespace {
rail_links_tmp::sState& Tmp() {
    return rail_links_tmp::State();
}
}  // namespace

void CRailManager::LinkGridSize(std::int32_t& width, std::int32_t& height) const {
    width = Tmp().m_Width;
    height = Tmp().m_Height;
}

std::int32_t CRailManager::LinkCalcRailTax(const std::int32_t y) const {
    const auto& s = Tmp();
    if (s.m_StartY < 0 || s.m_TaxRows.empty()) return 0;
    const std::int32_t d = std::abs(y - s.m_StartY);
    for (const auto& row : s.m_TaxRows) {
        if (row.m_Min <= d && d <= row.m_Max) return row.m_Tax;
    }
    return s.m_TaxRows.back().m_Tax;
}

void CRailManager::LinkAddDayCost(const eRAILCOST type) const {
    ++Tmp().m_Costs[static_cast<std::size_t>(type)];
}

bool CRailManager::LinkIsTunnelLand(const std::int32_t x, const std::int32_t y) const {
    return Tmp().RailLand(x, y) >= 100;
}

void CRailManager::LinkAddRailLandRef(const std::int32_t x, const std::int32_t y,
                                      const std::int32_t add) const {
    auto& s = Tmp();
    if (x < 0 || x >= s.m_Width || y < 0 || y >= s.m_Height) return;
    auto& v = s.m_RailLand[static_cast<std::size_t>(x + y * s.m_Width)];
    if (v != 100) v += add;
}

bool CRailManager::LinkIsRailLandDefault(const std::int32_t x, const std::int32_t y) const {
    const auto& s = Tmp();
    if (x < 0 || x >= s.m_Width || y < 0 || y >= s.m_Height) return true;
    const auto i = static_cast<std::size_t>(x + y * s.m_Width);
    return s.m_RailLand[i] == s.m_RailLandBackup[i];
}

void CRailManager::LinkSetPointGrid(const std::int32_t x, const std::int32_t y, const bool bSet) const {
    const std::int32_t i = x + y * Tmp().m_Width;
    if (bSet) {
        Tmp().m_PointGrid.insert(i);
    } else {
        Tmp().m_PointGrid.erase(i);
    }
}

void CRailManager::LinkAddPointScore() const {
    ++Tmp().m_PointScore;
}

bool CRailManager::LinkIsVelmoMode() const {
    return Tmp().m_bVelmo;
}

bool CRailManager::LinkIsClearGame() const {
    return Tmp().m_bClearGame;
}

bool CRailManager::LinkIsGoalOpen() const {
    return Tmp().m_bGoalOpen;
}

bool CRailManager::LinkVelmoPoints(std::int32_t& x, std::int32_t& y, std::int32_t& nx,
                                   std::int32_t& ny) const {
    const auto& s = Tmp();
    if (!s.m_bVelmoTrain) return false;
    x = s.m_VelmoPoints[0];
    y = s.m_VelmoPoints[1];
    nx = s.m_VelmoPoints[2];
    ny = s.m_VelmoPoints[3];
    return true;
}

bool CRailManager::LinkVelmoYaw(float& yaw) const {
    if (!Tmp().m_bVelmoTrain) return false;
    yaw = Tmp().m_VelmoYaw;
    return true;
}

void CRailManager::LinkUpdateTmpRevenu() const {}

engine::Object* CRailManager::LinkBlockParent(const std::int32_t /*block*/) const {
    return &const_cast<CRailManager*>(this)->GetObject();
}

void CRailManager::LinkAddCombainNode(const std::int32_t /*block*/, engine::Object* /*object*/) const {}

void CRailManager::LinkRemoveCombainNode(const std::int32_t /*block*/, engine::Object* /*object*/) const {}

void CRailManager::LinkSetDrtyBlock(const std::int32_t block) const {
    Tmp().m_DirtyBlocks.insert(block);
}

void CRailManager::LinkInitBlockCombine() {}

void CRailManager::LinkClearBlockCombine() {}

void CRailManager::LinkSetRailShader(const bool bStencil) const {
    if (!m_RailMaterial) return;
    const auto shader = bStencil ? m_RailShader : engine::Shader::Find("Standard");
    if (shader) m_RailMaterial->SetShader(shader);
}

bool CRailManager::LinkIsMapSpPoint(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                    const std::int32_t ny) const {
    return FindSpRailPoint(x, y, nx, ny) != nullptr;
}

engine::Object* CRailManager::LinkMakePointPopup(const std::int32_t x, const std::int32_t y,
                                                 const std::int32_t /*num*/, const float /*rot*/,
                                                 const float /*radius*/) const {
    engine::Object* popup = MakeObject(m_PointPopupPrefab, engine::Vec3{}, engine::Quat::Identity(),
                                       &const_cast<CRailManager*>(this)->GetObject());
    if (popup != nullptr) {
        popup->GetTransform().SetPosition(
            {static_cast<float>(x) + 0.5f, 0.9f, -static_cast<float>(y) - 0.5f});
    }
    return popup;
}

void CRailManager::LinkUpdatePointPopup(engine::Object* popup, const bool bForceOff) const {
    if (popup != nullptr) popup->SetActive(!bForceOff);
}

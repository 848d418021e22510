// Every call the rail network makes into the other managers, in one place.
#include "engine/core/Templates.h"
#include "foundation/sprites/CPointPopupSprite.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "railway/rail/CRailManager.h"
#include "railway/rail/CRailManagerLinksTmp.h"
#include "railway/stations/CStaition.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CBlockCombineMesh.h"
#include "world/map/CMapObjectManager.h"

// The plan overlay and the Velmo train answer through
// TEMPORARY stand-ins over rail_links_tmp until they are merged.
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

CSceneManager* Scene() {
    return CSceneManager::Instance();
}

CMapObjectManager* Map() {
    return CMapObjectManager::Instance();
}

}  // namespace

void CRailManager::LinkGridSize(std::int32_t& width, std::int32_t& height) const {
    const CSceneManager* scene = Scene();
    width = scene != nullptr ? scene->Width() : 0;
    height = scene != nullptr ? scene->Height() : 0;
    // TEMPORARY: the stand-in plan overlay follows the grid.
    if (Tmp().m_Width != width || Tmp().m_Height != height) Tmp().Reset(width, height);
}

std::int32_t CRailManager::LinkCalcRailTax(const std::int32_t y) const {
    const CSceneManager* scene = Scene();
    return scene != nullptr ? scene->CalcRailTax(y) : 0;
}

void CRailManager::LinkAddDayCost(const eRAILCOST type) const {
    CSceneManager* scene = Scene();
    if (scene == nullptr) return;
    using C = CSceneManager::eCOSTTYPE;
    static constexpr C kSlots[] = {C::SETRAIL, C::SETRAIL_TUNNEL, C::DELRAIL, C::DELRAIL_TUNNEL};
    scene->AddDayCost(kSlots[static_cast<std::size_t>(type)], 1);
}

void CRailManager::LinkAddPointScore() const {
    if (CSystemData* system = CGameManager::SystemData()) {
        system->AddPlayerScore(CSystemData::ePLAYERSCORE::POINT, 1);
    }
}

bool CRailManager::LinkIsVelmoMode() const {
    const CSceneManager* scene = Scene();
    return scene != nullptr && scene->Mode() == CSceneManager::eMODE::VELMO;
}

bool CRailManager::LinkIsClearGame() const {
    const CSceneManager* scene = Scene();
    return scene != nullptr && scene->tstFLG(CSceneManager::FLAG::CLEARGAME);
}

bool CRailManager::LinkIsGoalOpen() const {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return false;
    for (const CStaition* st : map->GetStaitionList()) {
        if (st != nullptr && st->m_Type == CStaition::eTYPE::GOAL) return st->m_bOpen;
    }
    return false;
}

bool CRailManager::LinkIsTunnelLand(const std::int32_t x, const std::int32_t y) const {
    const CMapObjectManager* map = Map();
    return map != nullptr && map->IsTunnelLand(x, y);
}

void CRailManager::LinkAddRailLandRef(const std::int32_t x, const std::int32_t y,
                                      const std::int32_t add) const {
    if (CMapObjectManager* map = Map()) map->AddMapObjectRailLandRef(x, y, add);
}

bool CRailManager::LinkIsRailLandDefault(const std::int32_t x, const std::int32_t y) const {
    const CMapObjectManager* map = Map();
    return map == nullptr || map->IsMapObjectRailLandDefault(x, y);
}

engine::Object* CRailManager::LinkBlockParent(const std::int32_t block) const {
    if (const CBlockCombine* combine = m_BlockCombineRail.Get()) {
        if (CBlockCombineMesh* mesh = combine->GetBlockCombin(block)) return &mesh->GetObject();
    }
    return &const_cast<CRailManager*>(this)->GetObject();
}

void CRailManager::LinkAddCombainNode(const std::int32_t block, engine::Object* object) const {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->AddCombainNode(block, object, false);
}

void CRailManager::LinkRemoveCombainNode(const std::int32_t block, engine::Object* object) const {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->RemoveCombainNode(block, object);
}

void CRailManager::LinkSetDrtyBlock(const std::int32_t block) const {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->SetDrtyBuildingFlags(block, true);
}

void CRailManager::LinkInitBlockCombine() {
    // One material slot, no shadows, under the manager, no sorting layer.
    if (!m_BlockCombineRail)
        m_BlockCombineRail = engine::Ref<CBlockCombine>(GetObject().AddComponent<CBlockCombine>());
    CBlockCombine* combine = m_BlockCombineRail.Get();
    combine->Init(1, false, &GetTransform(), "");
    combine->SetMaterial(0, m_RailMaterial, 1.0f);
}

void CRailManager::LinkClearBlockCombine() {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->Clear();
}

engine::Object* CRailManager::LinkMakePointPopup(const std::int32_t x, const std::int32_t y,
                                                 const std::int32_t num, const float rot,
                                                 const float radius) const {
    engine::Object* popup = MakeObject(m_PointPopupPrefab, engine::Vec3{}, engine::Quat::Identity(),
                                       &const_cast<CRailManager*>(this)->GetObject());
    if (popup == nullptr) return nullptr;
    if (CPointPopupSprite* marker = popup->GetComponent<CPointPopupSprite>()) {
        marker->Setup(x, y, num, rot, radius);
    } else {
        // A bare stand-in without the marker's model still stands over its cell.
        popup->GetTransform().SetPosition(
            {static_cast<float>(x) + 0.5f, 0.9f, -static_cast<float>(y) - 0.5f});
    }
    return popup;
}

void CRailManager::LinkUpdatePointPopup(engine::Object* popup, const bool bForceOff) const {
    if (popup == nullptr) return;
    if (CPointPopupSprite* marker = popup->GetComponent<CPointPopupSprite>())
        marker->UpdateDisplay(bForceOff);
}

// TEMPORARY from here to the end of the stand-ins.

void CRailManager::LinkSetPointGrid(const std::int32_t x, const std::int32_t y, const bool bSet) const {
    if (!Tmp().IsIn(x, y)) return;
    const std::int32_t i = x + y * Tmp().m_Width;
    if (bSet) {
        Tmp().m_PointGrid.insert(i);
    } else {
        Tmp().m_PointGrid.erase(i);
    }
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

void CRailManager::LinkSetRailShader(const bool bStencil) const {
    if (!m_RailMaterial) return;
    const auto shader = bStencil ? m_RailShader : engine::Shader::Find("Standard");
    if (shader) m_RailMaterial->SetShader(shader);
}

bool CRailManager::LinkIsMapSpPoint(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                    const std::int32_t ny) const {
    // Step lengths come from the map's special points (of pieces on show), whatever the span list holds.
    const CMapObjectManager* map = Map();
    return map != nullptr && map->FindSpPoint(x, y, nx, ny) != CTerrainObject::eSPPOINTTYPE::NONE;
}

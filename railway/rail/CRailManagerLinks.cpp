// Every call the rail network makes into the other managers, in one place.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "foundation/sprites/CPointPopupSprite.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CCalcParam.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "railway/rail/CRailManager.h"
#include "railway/rail/CRailPointGrid.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/hud/CGIndFreeRailSetPopup.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CBlockCombineMesh.h"
#include "world/map/CGrid.h"
#include "world/map/CMapObjectManager.h"

namespace {

// Folds a missing train manager and a missing train into one null, so callers need a single test.
CTrainBase* Velmo() {
    const CTrainManager* trains = CTrainManager::Instance();
    return trains != nullptr ? trains->GetVelmo() : nullptr;
}

// Looked up on each call instead of being stored, so no stale pointer is held here. Callers test
// for null and fall back to a neutral answer.
CSceneManager* Scene() {
    return CSceneManager::Instance();
}

// Like the scene, it may be null, and each link that uses it decides what a missing map means.
CMapObjectManager* Map() {
    return CMapObjectManager::Instance();
}

CSpriteManager* Sprites() {
    return CSpriteManager::Instance();
}

}  // namespace

// Both outputs are written in either case; without a scene the grid is 0 by 0.
void CRailManager::LinkGridSize(std::int32_t& width, std::int32_t& height) const {
    const CSceneManager* scene = Scene();
    width = scene != nullptr ? scene->Width() : 0;
    height = scene != nullptr ? scene->Height() : 0;
}

std::int32_t CRailManager::LinkCalcRailTax(const std::int32_t y) const {
    const CSceneManager* scene = Scene();
    return scene != nullptr ? scene->CalcRailTax(y) : 0;
}

// Books one unit in the day's accounts per call, so _SetRail and _EraseRail call it once for each
// piece. Without a scene the cost is dropped.
void CRailManager::LinkAddDayCost(const eRAILCOST type) const {
    CSceneManager* scene = Scene();
    if (scene == nullptr) return;
    using C = CSceneManager::eCOSTTYPE;
    // Indexed by the numeric value of eRAILCOST, so the entries must keep that enum's order. A new
    // enumerator needs its own entry here, or the lookup would read past the end.
    static constexpr C kSlots[] = {C::SETRAIL, C::SETRAIL_TUNNEL, C::DELRAIL, C::DELRAIL_TUNNEL};
    scene->AddDayCost(kSlots[static_cast<std::size_t>(type)], 1);
}

// Adds a single point to the player's score, and does nothing while there is no system data.
void CRailManager::LinkAddPointScore() const {
    if (CSystemData* system = CGameManager::SystemData()) {
        system->AddPlayerScore(CSystemData::ePLAYERSCORE::POINT, 1);
    }
}

// Without a scene the answer is false, as if another mode were running.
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
    // The first station of type GOAL settles the answer, and later ones are not looked at. A map
    // with no goal counts as not open.
    for (const CStaition* st : map->GetStaitionList()) {
        if (st != nullptr && st->m_Type == CStaition::eTYPE::GOAL) return st->m_bOpen;
    }
    return false;
}

// Without a map no land is tunnel land, so pieces are then booked at the ordinary rate.
bool CRailManager::LinkIsTunnelLand(const std::int32_t x, const std::int32_t y) const {
    const CMapObjectManager* map = Map();
    return map != nullptr && map->IsTunnelLand(x, y);
}

// The amount is signed: AddMapObjectRailLandRef passes 1 when a piece is laid and -1 when it is
// erased.
void CRailManager::LinkAddRailLandRef(const std::int32_t x, const std::int32_t y,
                                      const std::int32_t add) const {
    if (CMapObjectManager* map = Map()) map->AddMapObjectRailLandRef(x, y, add);
}

// A missing map counts as default land. AddMapObjectRailLandRef negates this on erasing, so the
// grid point is then cleared and not left set.
bool CRailManager::LinkIsRailLandDefault(const std::int32_t x, const std::int32_t y) const {
    const CMapObjectManager* map = Map();
    return map == nullptr || map->IsMapObjectRailLandDefault(x, y);
}

// Gives the block's mesh object when the combiner has one, and otherwise the manager's own object,
// so the result is not null. The cast is needed because a const method hands out an object that
// callers may change.
engine::Object* CRailManager::LinkBlockParent(const std::int32_t block) const {
    if (const CBlockCombine* combine = m_BlockCombineRail.Get()) {
        if (CBlockCombineMesh* mesh = combine->GetBlockCombin(block)) return &mesh->GetObject();
    }
    return &const_cast<CRailManager*>(this)->GetObject();
}

// Does nothing until LinkInitBlockCombine has made the combiner; the remove and dirty links below
// behave the same way.
void CRailManager::LinkAddCombainNode(const std::int32_t block, engine::Object* object) const {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->AddCombainNode(block, object, false);
}

void CRailManager::LinkRemoveCombainNode(const std::int32_t block, engine::Object* object) const {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->RemoveCombainNode(block, object);
}

// Flags the block's combined mesh as out of date. _UpdateRailConnect calls it after a neighbour's
// shape has changed, since the combined mesh would otherwise keep the old one.
void CRailManager::LinkSetDrtyBlock(const std::int32_t block) const {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->SetDrtyBuildingFlags(block, true);
}

// The component is added once and kept, while Init and the material are applied on each call, so
// calling this again sets up the same combiner anew.
void CRailManager::LinkInitBlockCombine() {
    // One material slot, no shadows, under the manager, no sorting layer.
    if (!m_BlockCombineRail)
        m_BlockCombineRail = engine::Ref<CBlockCombine>(GetObject().AddComponent<CBlockCombine>());
    CBlockCombine* combine = m_BlockCombineRail.Get();
    combine->Init(1, false, &GetTransform(), "");
    // Slot 0 is the only one there is, as Init was given a count of 1; that is also why Init comes
    // first.
    combine->SetMaterial(0, m_RailMaterial, 1.0f);
}

// Empties the combiner but keeps the component, so it can be filled again without being added
// anew.
void CRailManager::LinkClearBlockCombine() {
    if (CBlockCombine* combine = m_BlockCombineRail.Get()) combine->Clear();
}

// Makes the popup under the manager's object and returns it, or null if the prefab gave nothing.
engine::Object* CRailManager::LinkMakePointPopup(const std::int32_t x, const std::int32_t y,
                                                 const std::int32_t num, const float rot,
                                                 const float radius) const {
    engine::Object* popup = MakeObject(m_PointPopupPrefab, engine::Vec3{}, engine::Quat::Identity(),
                                       &const_cast<CRailManager*>(this)->GetObject());
    if (popup == nullptr) return nullptr;
    // With a marker, Setup gets the cell and the look. Otherwise the object is placed by hand at
    // the cell's centre: rows run towards negative z, so cell (2,3) lands at x 2.5 and z -3.5,
    // raised by 0.9.
    if (CPointPopupSprite* marker = popup->GetComponent<CPointPopupSprite>()) {
        marker->Setup(x, y, num, rot, radius);
    } else {
        // A bare stand-in without the marker's model still stands over its cell.
        popup->GetTransform().SetPosition(
            {static_cast<float>(x) + 0.5f, 0.9f, -static_cast<float>(y) - 0.5f});
    }
    return popup;
}

// Accepts null and objects without a marker, so callers can pass whatever LinkMakePointPopup
// returned.
void CRailManager::LinkUpdatePointPopup(engine::Object* popup, const bool bForceOff) const {
    if (popup == nullptr) return;
    if (CPointPopupSprite* marker = popup->GetComponent<CPointPopupSprite>())
        marker->UpdateDisplay(bForceOff);
}

// Writes the four outputs only when it returns true. On false they keep their earlier values, so
// the caller must test the result or set them beforehand.
bool CRailManager::LinkVelmoPoints(std::int32_t& x, std::int32_t& y, std::int32_t& nx,
                                   std::int32_t& ny) const {
    const CTrainBase* velmo = Velmo();
    if (velmo == nullptr) return false;
    x = velmo->X();
    y = velmo->Y();
    nx = velmo->Nx();
    ny = velmo->Ny();
    return true;
}

// Same contract as LinkVelmoPoints: yaw is untouched when there is no train.
bool CRailManager::LinkVelmoYaw(float& yaw) const {
    const CTrainBase* velmo = Velmo();
    if (velmo == nullptr) return false;
    yaw = velmo->Yaw();
    return true;
}

void CRailManager::LinkStopVelmoStepExec() const {
    if (CTrainBase* velmo = Velmo()) velmo->StopVelmoStepExec();
}

// --- planning's calls into the HUD

void CRailManager::LinkUpdateTmpRevenu() const {
    // The HUD may not be up when planning runs, so a request without it is simply dropped, as in
    // the other HUD links below.
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->EnableUpdateTmpRevenu();
}

void CRailManager::LinkFreeRailSetPopupPos(const std::int32_t x, const std::int32_t y) const {
    if (CGIndFreeRailSetPopup* popup = CGIndFreeRailSetPopup::Instance()) popup->SetPos(x, y);
}

void CRailManager::LinkFreeRailSetPopupClose() const {
    if (CGIndFreeRailSetPopup* popup = CGIndFreeRailSetPopup::Instance()) popup->Close();
}

void CRailManager::LinkSetRailButtonObjectEnable(const bool bEnable) const {
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->SetRailButtonObjectEnable(bEnable);
}

void CRailManager::LinkClearTmpRevenu() const {
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->ClearTmpRevenu();
}

// True for a point where FindStaition returns a station, and false without a map.
bool CRailManager::LinkIsStaitionRailPoint(const std::int32_t x, const std::int32_t y) const {
    const CMapObjectManager* map = Map();
    return map != nullptr && map->FindStaition(x, y) != nullptr;
}

// A point without a station puts no limit on the rail. Only the station at (x, y) is asked, so
// checking the other end takes a second call with the points swapped.
bool CRailManager::LinkStaitionAllowsRail(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                          const std::int32_t ny) const {
    const CMapObjectManager* map = Map();
    const CStaition* st = map != nullptr ? map->FindStaition(x, y) : nullptr;
    return st == nullptr || st->IsSetRail(nx, ny);
}

// Collects the cells a planned station covers, with the purchase price of each. The result is
// empty when there is no map or no planned station at that position.
std::vector<CRailManager::sPurchaseCell> CRailManager::LinkDummyFootprint(const std::int32_t x,
                                                                          const std::int32_t y) const {
    std::vector<sPurchaseCell> out;
    const CMapObjectManager* map = Map();
    const CStaition* st = map != nullptr ? map->FindDumyStaitionFromStaitionPos(x, y) : nullptr;
    if (st == nullptr) return out;
    // An index of -1 marks a cell that holds no object, so it has nothing to buy and is left out.
    const auto add = [&out](const CMapObjectManager::CMapObject& cell) {
        if (cell.m_ObjIdx != -1) out.push_back({cell.m_X, cell.m_Y, cell.m_Param.m_Purchase});
    };
    // The first cell is always considered and the other two only when their flags are set, giving
    // at most three entries. With m_bHasDumy1 alone set and both cells occupied, the list holds
    // two.
    add(st->m_Dumy0);
    if (st->m_bHasDumy1) add(st->m_Dumy1);
    if (st->m_bHasDumy2) add(st->m_Dumy2);
    return out;
}

// bDumy chooses between the planned and the built station at the same position, so the other kind
// is never deleted by mistake. If the chosen kind is not there, nothing happens.
void CRailManager::LinkDeleteStaitionAt(const std::int32_t x, const std::int32_t y, const bool bDumy) const {
    CMapObjectManager* map = Map();
    if (map == nullptr) return;
    CStaition* st =
        bDumy ? map->FindDumyStaitionFromStaitionPos(x, y) : map->FindStaitionFromStaitionPos(x, y);
    if (st != nullptr) map->DeleteStaition(st, false, false);
}

void CRailManager::LinkSetRailShader(const bool bStencil) const {
    if (!m_RailMaterial) return;
    // A null shader leaves the material as it is, so a shader that did not load does not wipe out
    // the one in use.
    const auto shader = bStencil ? m_RailShader : CSceneManager::DefaultShader();
    if (shader) m_RailMaterial->SetShader(shader);
}

bool CRailManager::LinkIsMapSpPoint(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                    const std::int32_t ny) const {
    // Step lengths come from the map's special points (of pieces on show), whatever the span list holds.
    const CMapObjectManager* map = Map();
    // Any type other than NONE counts, and without a map there are no special points.
    return map != nullptr && map->FindSpPoint(x, y, nx, ny) != CTerrainObject::eSPPOINTTYPE::NONE;
}

// --- planning's calls into the map, the sprite pools, the overlays and the tables

void CRailManager::LinkSetPointGrid(const std::int32_t x, const std::int32_t y, const bool bSet) const {
    // The range test keeps points off the map away from the overlay, so callers can pass a cell
    // without checking it first.
    if (!IsRange(x, y)) return;
    if (CRailPointGrid* grid = CRailPointGrid::Instance()) grid->SetVStepRailRefPoint(x, y, bSet);
}

void CRailManager::LinkSetActiveRailPoint(const bool bActive) const {
    if (CRailPointGrid* grid = CRailPointGrid::Instance()) grid->SetActiveRailPoint(bActive);
}

// The type arrives as a plain integer and is cast without a check, so the caller must pass a valid
// eFLAGTYPE value. The result is null without a sprite manager.
engine::SpriteRenderer* CRailManager::LinkGetEmptyPointFlag(const std::int32_t x, const std::int32_t y,
                                                            const std::int32_t type) {
    CSpriteManager* sprites = Sprites();
    return sprites != nullptr ? sprites->GetEmptyPointFlag(x, y, static_cast<CSpriteManager::eFLAGTYPE>(type))
                              : nullptr;
}

void CRailManager::LinkSetPointFlagSprite(engine::SpriteRenderer* flag, const std::int32_t type) {
    if (CSpriteManager* sprites = Sprites())
        sprites->SetPointFlagSprite(flag, static_cast<CSpriteManager::eFLAGTYPE>(type));
}

// Can return null, so the caller has to test the marker before using it.
engine::SpriteRenderer* CRailManager::LinkGetRailLinePoint(const std::int32_t x, const std::int32_t y,
                                                           const bool bNotDepth) {
    CSpriteManager* sprites = Sprites();
    return sprites != nullptr ? sprites->GetEmptyRailLinePointFlag(x, y, bNotDepth) : nullptr;
}

void CRailManager::LinkSetRailLinePointSprite(engine::SpriteRenderer* marker, const eVELMOMODE mode) {
    if (CSpriteManager* sprites = Sprites()) sprites->SetRailLinePointSprite(marker, mode);
}

// Returns a flag to its pool. The manager can exist without the pool, so both are tested.
void CRailManager::LinkBackFlag(engine::SpriteRenderer* flag) {
    CSpriteManager* sprites = Sprites();
    if (sprites != nullptr && sprites->FlagSpritePool() != nullptr) sprites->FlagSpritePool()->Back(flag);
}

// Markers go back to the rail-line pool and not the flag pool, so each sprite must be returned
// through the link that matches how it was taken.
void CRailManager::LinkBackRailLinePoint(engine::SpriteRenderer* marker) {
    CSpriteManager* sprites = Sprites();
    if (sprites != nullptr && sprites->RailLinePointSpritePool() != nullptr)
        sprites->RailLinePointSpritePool()->Back(marker);
}

// Each pool is tested on its own, so a missing one does not stop the other from being cleared. The
// rail-line markers are not touched here.
void CRailManager::LinkClearFlagAndLandPools() {
    CSpriteManager* sprites = Sprites();
    if (sprites == nullptr) return;
    if (sprites->FlagSpritePool() != nullptr) sprites->FlagSpritePool()->Clear();
    if (sprites->StaitionLandSpritePool() != nullptr) sprites->StaitionLandSpritePool()->Clear();
}

// Gives the train's current point, or the edit position when there is no train, so both outputs
// are always written. The next point is fetched only because LinkVelmoPoints reports both.
void CRailManager::LinkVelmoPoint(std::int32_t& x, std::int32_t& y) const {
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    if (!LinkVelmoPoints(x, y, nx, ny)) {
        x = m_EditPosX;
        y = m_EditPosY;
    }
}

// Pairs with LinkRestoreMapObject: the map keeps the saved state, and the rail manager holds no
// copy here.
void CRailManager::LinkBackupMapObject() const {
    if (CMapObjectManager* map = Map()) map->BackupMapObject();
}

void CRailManager::LinkRestoreMapObject() const {
    if (CMapObjectManager* map = Map()) map->RestoreMapObject();
}

void CRailManager::LinkGridEnable(const bool bEnable) const {
    if (CGrid* grid = CGrid::Instance()) grid->SetEnable(bEnable);
}

// The label is cast to the navigation enum unchecked, so it must be one of its values.
void CRailManager::LinkAddNavi(const std::int32_t label) const {
    if (CNavi* navi = CSceneManager::Navi()) navi->AddNavi(static_cast<CNaviParam::eLABEL>(label));
}

// Whether max itself can come up is decided by CSceneManager::RndRange; nothing is adjusted here.
std::int32_t CRailManager::LinkRndRange(const std::int32_t min, const std::int32_t max) {
    return CSceneManager::RndRange(min, max);
}

bool CRailManager::LinkIsObject(const std::int32_t x, const std::int32_t y,
                                const CMapObjectManagerDefs::eIsObjectType type) const {
    const CMapObjectManager* map = Map();
    return map != nullptr && map->IsObject(x, y, type);
}

// Reports the cell's own m_X and m_Y and not the point asked for, so a caller adding up prices can
// tell which cell an answer belongs to. An empty cell, marked by -1, gives false and leaves the
// three outputs as they were.
bool CRailManager::LinkPurchaseCell(const std::int32_t x, const std::int32_t y, std::int32_t& baseX,
                                    std::int32_t& baseY, std::int32_t& price) const {
    CMapObjectManager* map = Map();
    const CMapObjectManager::CMapObject* cell = map != nullptr ? map->GetMapObject(x, y) : nullptr;
    if (cell == nullptr || cell->m_ObjIdx == -1) return false;
    baseX = cell->m_X;
    baseY = cell->m_Y;
    price = cell->m_Param.m_Purchase;
    return true;
}

// Reads a parameter table that is reached without a scene instance, so there is no null case to
// handle.
std::int32_t CRailManager::LinkPayCost(const CPaymentParam::eTYPE type) {
    return CSceneManager::PaymentParam().GetCost(type);
}

std::int32_t CRailManager::LinkPayMaterial(const CPaymentParam::eTYPE type) {
    return CSceneManager::PaymentParam().GetBuildMaterial(type);
}

std::int32_t CRailManager::LinkRailSetMax() const {
    return CSceneManager::CityLvupParam().GetInt(CCalcParam::eCITYLVUP::RAILSET_MAX);
}

// Without a scene the number is 0, which callers cannot tell apart from having none left.
std::int32_t CRailManager::LinkFreeRailSetNum() const {
    const CSceneManager* scene = Scene();
    return scene != nullptr ? scene->FreeRailSetNum() : 0;
}

std::int32_t CRailManager::LinkBuildMaterial() const {
    const CSceneManager* scene = Scene();
    return scene != nullptr ? scene->BuildMaterial() : 0;
}

// Given one end of a special span, finds the other. A span from (4,5) to (7,5) answers (4,5) when
// asked about (7,5), and the reverse. The first match in list order wins, and ox and oy are
// written only on success.
bool CRailManager::LinkMapSpPointOther(const std::int32_t x, const std::int32_t y, std::int32_t& ox,
                                       std::int32_t& oy) const {
    const CMapObjectManager* map = Map();
    if (map == nullptr) return false;
    // The ends as they lie on the map, turned with their piece.
    const CTerrainObject::sGrid at{x, y};
    for (const CTerrainObject* t : map->TerrainList()) {
        // Pieces marked as hidden landmarks are passed over, so their spans cannot be used from
        // here.
        if (t->HiddenLandmarkType() != CTerrainObject::eHIDDENLANDMARKTYPE::NONE) continue;
        for (std::size_t i = 0; i < t->m_SpPointList.size(); ++i) {
            const CTerrainObject::sGrid a = t->GetSpPoint(i, 0);
            const CTerrainObject::sGrid b = t->GetSpPoint(i, 1);
            if (a != at && b != at) continue;
            // The test above has established that one end is the point asked for, so the other one
            // is the answer.
            const CTerrainObject::sGrid other = a == at ? b : a;
            ox = other.x;
            oy = other.y;
            return true;
        }
    }
    return false;
}

// Resets the used mark on each terrain piece, skipping empty entries in the list.
void CRailManager::LinkClearTerrainUsed() const {
    if (const CMapObjectManager* map = Map()) {
        for (CTerrainObject* terrain : map->TerrainList()) {
            if (terrain != nullptr) terrain->SetUsed(false);
        }
    }
}

// Without a map the result is NONE, so a caller needs no separate test for that case.
CTerrainObject::eHIDDENCHECKRESULT CRailManager::LinkCheckHiddenRandmark(const std::int32_t x,
                                                                         const std::int32_t y) const {
    CMapObjectManager* map = Map();
    return map != nullptr ? map->CheckHiddenRandmark(x, y) : CTerrainObject::eHIDDENCHECKRESULT::NONE;
}

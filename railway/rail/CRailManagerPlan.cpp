// Route planning: entering and leaving planning over a backup of the network and
// the map, the plan's steps, undo by groups, the cost totals and the landmark tests.
// While planning, every step is applied to the live network at once (without
// objects or costs) so that each later check sees the planned state.
#include <algorithm>
#include <utility>

#include "game/CPaymentParam.h"
#include "railway/rail/CRailManager.h"

namespace {

using M = CRailManager::eVELMOMODE;
using PAY = CPaymentParam::eTYPE;

// The locus code has its own copy of this test, so a new rail mode has to be added to both.
bool IsRailStepMode(const M mode) {
    return mode == M::CREATE || mode == M::ERASE || mode == M::MOVE;
}

bool IsDiagonal(const std::int32_t x, const std::int32_t y, const std::int32_t nx, const std::int32_t ny) {
    return x != nx && y != ny;
}

}  // namespace

// --- the step record's marker upkeep

void CRailManager::sVelmoStep::BackRailLinePointSprite() {
    // The marker goes back before the handle is dropped, since the handle is the step's only way
    // to reach it. Clearing the flag keeps RestoreVStepRailPointSprite from making the marker
    // again.
    LinkBackRailLinePoint(m_RailPointSpriteRenderer.Get());
    m_RailPointSpriteRenderer.Reset();
    m_bRailLinePoint = false;
}

void CRailManager::sVelmoStep::BackFlagSprite() {
    // A step without a flag no longer ends a group, so undo then runs through it to the next flag
    // or station step.
    LinkBackFlag(m_FlagSpriteRenderer.Get());
    m_FlagSpriteRenderer.Reset();
}

std::int32_t CRailManager::sVelmoStep::StaitionBuildPurchasePosList(std::vector<std::int32_t>& list) const {
    const CRailManager* rail = CRailManager::Instance();
    if (rail == nullptr) return 0;
    // Only cells not yet in the list add to the sum, and they are entered in it. Passing the same
    // list for every step keeps the plan from paying twice for the same land.
    std::int32_t sum = 0;
    for (const sPurchaseCell& cell : rail->LinkDummyFootprint(m_Nx, m_Ny))
        sum += PurchaseOnce(list, rail->POINT2ARRAYIDX(cell.m_BaseX, cell.m_BaseY), cell.m_Price);
    return sum;
}

void CRailManager::sVelmoStep::SetRailStop() const {
    if (CRailManager* rail = CRailManager::Instance()) rail->SetRailStopNormal(m_X, m_Y);
}

// --- entering and leaving planning

void CRailManager::StartVelmoMode() {
    ClearTmpUsedBuildMaterial();
    // The backups have to be taken before the first step is planned, because steps change the live
    // network and the backup is the only way back to the real one.
    BackupRailNodeList();
    LinkBackupMapObject();
    LinkStopVelmoStepExec();
    LinkSetActiveRailPoint(true);
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    LinkVelmoPoint(vx, vy);
    LinkGetEmptyPointFlag(vx, vy, 0);
    if (engine::SpriteRenderer* start = LinkGetRailLinePoint(vx, vy, true)) {
        LinkSetRailLinePointSprite(start, eVELMOMODE::MOVE);
        start->GetTransform().SetLocalScale({4.0f, 4.0f, 4.0f});
        // Kept apart from the steps because this marker shows where the train stands, not the end
        // of a run. EndVelmoMode hands it back.
        m_StartRailLinePointSprite = start;
    }
    SetEditPos(vx, vy);
    LinkFreeRailSetPopupPos(vx, vy);
    EnableStencilShader(true);
    m_bPlanning = true;
}

// Puts network and map back as they were before planning but keeps the list of steps, so the plan
// itself outlives the mode. CancelVelmoMode is the variant that drops it too.
void CRailManager::EndVelmoMode() {
    ClearTmpUsedBuildMaterial();
    RestoreRailNodeList();
    LinkClearTmpRevenu();
    LinkClearFlagAndLandPools();
    // The pools took every flag and site marker back: the steps must not keep handles to
    // markers that will be handed out again.
    for (auto& step : m_VelmoStepList) {
        // Reset and not BackFlagSprite, which would hand the same flag to the pool a second time.
        step->m_FlagSpriteRenderer.Reset();
        step->m_StaitionLandSpriteSet.Reset();
    }
    LinkSetActiveRailPoint(false);
    LinkGridEnable(false);
    LinkFreeRailSetPopupClose();
    LinkRestoreMapObject();
    LinkBackRailLinePoint(m_StartRailLinePointSprite.Get());
    m_StartRailLinePointSprite.Reset();
    EnableStencilShader(false);
    m_bPlanning = false;
}

void CRailManager::CancelVelmoMode() {
    // The network returns from the backup in one go, so the steps can simply be dropped afterwards
    // without being undone one by one.
    EndVelmoMode();
    ClearVelmoStepList();
}

void CRailManager::BackupRailNodeList() {
    CopyRailNodeList(m_BackRailNodeList, m_RailNodeList);
    // The target is sized before the copy. The copy back in RestoreRailNodeList can do without
    // this, as it writes into the list the size was taken from.
    m_BackRailNumCachs.resize(m_RailNumCachs.size());
    CopyRailNumCashs(m_BackRailNumCachs, m_RailNumCachs);
    m_BackRailDistance = m_RailDistance;
}

void CRailManager::RestoreRailNodeList() {
    // The planned pieces have no objects; the restored copies share the real ones.
    NetworkChanged();
    for (auto& node : m_RailNodeList)
        BackRailNodePool(std::move(node));
    // The loop has moved every node out, leaving empty pointers, so the list is cleared before the
    // copies are put in.
    m_RailNodeList.clear();
    CopyRailNodeList(m_RailNodeList, m_BackRailNodeList);
    CopyRailNumCashs(m_RailNumCachs, m_BackRailNumCachs);
    // The block caches hold plain pointers to the nodes just given to the pool, so they are
    // emptied and filled again from the restored list.
    for (auto& list : m_BlockRailNodeCaches)
        list.clear();
    for (const auto& owned : m_RailNodeList) {
        CRailNode* node = owned.get();
        const std::int32_t x = node->X(m_Width);
        const std::int32_t y = node->Y(m_Width);
        if (auto* list = BlockList(x, y)) list->push_back(node);
        // A piece crossing a block border is listed in both blocks. The comparison keeps a piece
        // lying within one block from being listed there twice.
        if (POINT2BLOCKIDX(x, y) != POINT2BLOCKIDX(node->Nx(m_Width), node->Ny(m_Width))) {
            if (auto* list = BlockList(node->Nx(m_Width), node->Ny(m_Width))) list->push_back(node);
        }
    }
    m_RailDistance = m_BackRailDistance;
}

void CRailManager::SetEditPos(const std::int32_t x, const std::int32_t y) {
    m_EditPosX = x;
    m_EditPosY = y;
    // The buttons follow whether the plan has steps, so call this after the list has changed, as
    // UndoVelmoStep does.
    LinkSetRailButtonObjectEnable(!m_VelmoStepList.empty());
}

// --- steps

void CRailManager::AddTrainStepListImm(std::unique_ptr<sVelmoStep> step) {
    // A null step is ignored, so the list never gains an empty entry here. The other methods read
    // its entries without a null test.
    if (!step) return;
    m_VelmoStepList.push_back(std::move(step));
    LinkUpdateTmpRevenu();
}

void CRailManager::AddVelmoStepList(std::unique_ptr<sVelmoStep> step, const bool bUpdatelocus) {
    AddTrainStepListImm(std::move(step));
    if (bUpdatelocus) UpdateVelmoLocus(0, true);
}

void CRailManager::AddTopTrainStepList(const std::int32_t index, std::unique_ptr<sVelmoStep> step,
                                       const bool bUpdatelocus) {
    if (!step) return;
    const auto at = static_cast<std::size_t>(
        std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(m_VelmoStepList.size())));
    m_VelmoStepList.insert(m_VelmoStepList.begin() + static_cast<std::ptrdiff_t>(at), std::move(step));
    if (bUpdatelocus) UpdateVelmoLocus(0, false);
}

void CRailManager::SetRailVStep(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                const std::int32_t ny, const bool bSpPoint, const bool bUpdateLocus,
                                const std::int32_t addBuildMaterial, const bool bUpdatePointGrid) {
    // The piece is laid in the live network before the step is recorded, and RemoveVStep takes it
    // out again when the step is undone.
    _SetRail(x, y, nx, ny, 0, false, false, true, bUpdatePointGrid, false);
    auto step = EmptyVelmoStepPool();
    step->Set(eVELMOMODE::CREATE, x, y, nx, ny, m_RailColorPaletteNo, CStaition::eTYPE::NONE, bSpPoint, 0.0f,
              addBuildMaterial);
    AddVelmoStepList(std::move(step), bUpdateLocus);
    // Zero material marks a free piece, which is counted by number instead. The same value is
    // stored in the step, so RemoveVStep can tell which counter to lower.
    if (addBuildMaterial != 0) {
        m_TmpUseBuilMaterial += addBuildMaterial;
    } else {
        m_TmpFreeRailSetNum += 1;
    }
}

// Reverses one step's effect on the network, stations and counters, then moves the end flag. It
// returns false with nothing changed for a bad index or a mode it can't take back. It does not
// check later steps that build on this one, so callers here remove from the end.
bool CRailManager::RemoveVStep(const std::int32_t idx, const bool bUpdateLocus, const bool bUpdatePointGrid) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(m_VelmoStepList.size())) return false;
    sVelmoStep& step = *m_VelmoStepList[static_cast<std::size_t>(idx)];
    switch (step.m_Mode) {
        case M::CREATE:
            _EraseRail(step.m_X, step.m_Y, step.m_Nx, step.m_Ny, false, false, bUpdatePointGrid, true);
            if (step.m_BuildMaterial == 0) m_TmpFreeRailSetNum -= 1;
            break;
        case M::ERASE:
            // Undoing an erase lays the piece again, so later checks find the track in place.
            _SetRail(step.m_X, step.m_Y, step.m_Nx, step.m_Ny, 0, false, false, true, false, false);
            break;
        case M::STAITION:
            LinkDeleteStaitionAt(step.m_Nx, step.m_Ny, false);
            break;
        case M::STAITION_EXTENSION:
            LinkDeleteStaitionAt(step.m_Nx, step.m_Ny, true);
            break;
        // These modes have nothing to reverse in the network here, but their markers and the step
        // itself are still removed below.
        case M::MOVE:
        case M::STAITION_ERASE:
            break;
        default:
            // Leaves before any counter or marker is touched, so the step stays whole and callers
            // can stop at it.
            return false;
    }
    // Free pieces carry 0, so this changes nothing for them.
    m_TmpUseBuilMaterial -= step.m_BuildMaterial;
    // Both markers go back while the step is still in the list. After the move below the slot is
    // empty, and the step must not be used any more.
    step.BackFlagSprite();
    step.BackRailLinePointSprite();
    BackVelmoStepPool(std::move(m_VelmoStepList[static_cast<std::size_t>(idx)]));
    m_VelmoStepList.erase(m_VelmoStepList.begin() + idx);

    // With only station steps left there is no rail step to hang the END flag on: the
    // plan counts as empty here.
    sVelmoStep* last = GetLastMoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1);
    if (last == nullptr) {
        std::int32_t vx = 0;
        std::int32_t vy = 0;
        LinkVelmoPoint(vx, vy);
        LinkFreeRailSetPopupPos(vx, vy);
    } else {
        // The new last rail step always ends up with the end flag, even if it had none. That makes
        // it the end of a group, which matters to code that looks for flags between removals.
        if (last->m_FlagSpriteRenderer.Get() == nullptr) {
            last->m_FlagSpriteRenderer = LinkGetEmptyPointFlag(last->m_Nx, last->m_Ny, 1);
        } else {
            LinkSetPointFlagSprite(last->m_FlagSpriteRenderer.Get(), 1);
        }
        LinkFreeRailSetPopupPos(last->m_Nx, last->m_Ny);
    }
    if (bUpdateLocus) UpdateVelmoLocus(0, true);
    LinkUpdateTmpRevenu();
    return true;
}

// Takes back one group: the last step and those before it, down to the previous flag or station
// step. With flags on steps 2 and 5 of 0 to 5, it removes 5, 4 and 3.
bool CRailManager::UndoVelmoStep(const bool bUpdateLocus) {
    if (m_VelmoStepList.empty()) return false;
    const auto size = static_cast<std::int32_t>(m_VelmoStepList.size());
    std::int32_t num = 1;
    // Starts one before the last step, which belongs to the group even with its own flag. The
    // count is finished before removing, because RemoveVStep sets new flags.
    for (std::int32_t i = size - 2; i >= 0; --i) {
        const sVelmoStep& step = *m_VelmoStepList[static_cast<std::size_t>(i)];
        if (step.m_FlagSpriteRenderer.Get() != nullptr || step.IsStaitionStep()) break;
        ++num;
    }
    std::int32_t removed = 0;
    for (; removed < num; ++removed) {
        // A step that cannot be removed (a train extension from a save) ends the group.
        if (!RemoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1, false, true)) break;
    }
    // Nothing was removed, so the edit position and the lines are still right.
    if (removed == 0) return false;
    const sVelmoStep* last = GetLastMoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1);
    if (last != nullptr) {
        // Planning goes on from where the remaining route ends, or from the train if no rail step
        // is left.
        SetEditPos(last->m_Nx, last->m_Ny);
    } else {
        std::int32_t vx = 0;
        std::int32_t vy = 0;
        LinkVelmoPoint(vx, vy);
        SetEditPos(vx, vy);
    }
    if (bUpdateLocus) UpdateVelmoLocus(0, true);
    return true;
}

// Removes only the unflagged tail and keeps the flagged or station step it meets. Unlike
// UndoVelmoStep it tests the last step too, so a plan ending in a flag loses nothing.
void CRailManager::DragLineRemove() {
    // Count first: removing re-flags the new last step, which would end the count early.
    std::int32_t num = 0;
    for (auto it = m_VelmoStepList.rbegin(); it != m_VelmoStepList.rend(); ++it) {
        if ((*it)->m_FlagSpriteRenderer.Get() != nullptr || (*it)->IsStaitionStep()) break;
        ++num;
    }
    for (std::int32_t i = 0; i < num; ++i) {
        if (!RemoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1, false, true)) break;
    }
}

// --- queries

std::int32_t CRailManager::GetVelmoStepListStaitionNum() const {
    return static_cast<std::int32_t>(std::count_if(m_VelmoStepList.begin(), m_VelmoStepList.end(),
                                                   [](const auto& s) { return s->IsStaitionStep(); }));
}

bool CRailManager::IsVelmoStepMode(const eVELMOMODE mode) const {
    return std::any_of(m_VelmoStepList.begin(), m_VelmoStepList.end(),
                       [mode](const auto& s) { return s->m_Mode == mode; });
}

CRailManager::eVELMOMODE CRailManager::GetLastVStepMode() const {
    const sVelmoStep* last = GetLastMoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1);
    // Without any rail step the answer is CREATE, so callers can't tell an empty plan from one
    // that ends in building.
    return last != nullptr ? last->m_Mode : eVELMOMODE::CREATE;
}

// Searches backwards from idx. An index past the end starts at the last step and a negative one
// gives null, so callers can pass size - 1 even for an empty list.
CRailManager::sVelmoStep* CRailManager::GetLastMoveVStep(const std::int32_t idx) const {
    const auto size = static_cast<std::int32_t>(m_VelmoStepList.size());
    for (std::int32_t i = std::min(idx, size - 1); i >= 0; --i) {
        sVelmoStep* step = m_VelmoStepList[static_cast<std::size_t>(i)].get();
        if (IsRailStepMode(step->m_Mode)) return step;
    }
    return nullptr;
}

// True if a rail step stands at idx or later. A negative idx searches the whole plan.
bool CRailManager::IsVStepMove(const std::int32_t idx) const {
    const auto size = static_cast<std::int32_t>(m_VelmoStepList.size());
    for (std::int32_t i = std::max(idx, 0); i < size; ++i) {
        if (IsRailStepMode(m_VelmoStepList[static_cast<std::size_t>(i)]->m_Mode)) return true;
    }
    return false;
}

bool CRailManager::IsVelmoStep(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                               const std::int32_t ny, const std::int32_t checkIdx) const {
    // Direction does not matter: a step from (1,1) to (2,1) also matches a query from (2,1) to
    // (1,1).
    const auto joins = [&](const sVelmoStep& s) {
        if (!IsRailStepMode(s.m_Mode)) return false;
        return (s.m_X == x && s.m_Y == y && s.m_Nx == nx && s.m_Ny == ny) ||
               (s.m_X == nx && s.m_Y == ny && s.m_Nx == x && s.m_Ny == y);
    };
    // -1 searches the whole plan and any other value tests that one step. An index out of range is
    // a plain no.
    if (checkIdx != -1) {
        if (checkIdx < 0 || checkIdx >= static_cast<std::int32_t>(m_VelmoStepList.size())) return false;
        return joins(*m_VelmoStepList[static_cast<std::size_t>(checkIdx)]);
    }
    return std::any_of(m_VelmoStepList.begin(), m_VelmoStepList.end(),
                       [&](const auto& s) { return joins(*s); });
}

bool CRailManager::IsVelmoStepStaitionBuildFromRail(const std::int32_t rx, const std::int32_t ry) const {
    // A station step keeps its rail cell in m_X and m_Y, the cell SetRailStop uses, and the
    // station's own place in m_Nx and m_Ny.
    return std::any_of(m_VelmoStepList.begin(), m_VelmoStepList.end(),
                       [&](const auto& s) { return s->IsStaitionStep() && s->m_X == rx && s->m_Y == ry; });
}

CRailManager::eERASERESULT CRailManager::IsErase(const std::int32_t tmpX, const std::int32_t tmpY,
                                                 const std::int32_t tmpNx, const std::int32_t tmpNy) const {
    // The order of the points matters, since only the piece count at the second one is tested.
    // Pass the end the train will stand on last.
    const CRailNode* node = GetRailNode(tmpX, tmpY, tmpNx, tmpNy);
    if (node == nullptr) return eERASERESULT::DONTERASE_DONTCONNECT;
    if (node->isDontDestroy()) return eERASERESULT::DONTERASE_DONTDESTROY;
    // Erasing the only piece at the far end would strand the train there.
    if (GetRailNum(tmpNx, tmpNy) < 2) return eERASERESULT::DONTERASE_DONTCONNECT;
    return eERASERESULT::ERASE;
}

// --- costs

std::int32_t CRailManager::checkPurchasePos(std::vector<std::int32_t>& list, const std::int32_t x,
                                            const std::int32_t y) const {
    std::int32_t baseX = 0;
    std::int32_t baseY = 0;
    std::int32_t price = 0;
    if (!LinkPurchaseCell(x, y, baseX, baseY, price)) return 0;
    // The key is the base cell, not the cell asked for, so two cells with the same base are
    // charged once.
    return PurchaseOnce(list, POINT2ARRAYIDX(baseX, baseY), price);
}

// The first call with a key returns its price, later ones 0: a 500 plot reached by two steps adds
// 500 in all. The key is entered even when the price is 0.
std::int32_t CRailManager::PurchaseOnce(std::vector<std::int32_t>& list, const std::int32_t key,
                                        const std::int32_t price) {
    if (std::find(list.begin(), list.end(), key) != list.end()) return 0;
    list.push_back(key);
    return price;
}

std::int32_t CRailManager::CalcVStepCost(std::int32_t& move, std::int32_t& other, std::int32_t& rail,
                                         std::int32_t& staition) const {
    move = 0;
    other = 0;
    rail = 0;
    staition = 0;
    // Lives for the whole calculation, so land bought for one step is free for the later ones,
    // whether for track or station.
    std::vector<std::int32_t> list;
    for (const auto& owned : m_VelmoStepList) {
        const sVelmoStep& s = *owned;
        // One end on tunnel land is enough for the tunnel price.
        const bool tunnel = LinkIsTunnelLand(s.m_X, s.m_Y) || LinkIsTunnelLand(s.m_Nx, s.m_Ny);
        switch (s.m_Mode) {
            case M::CREATE:
                // Free pieces skip the laying cost but still pay for land and movement below.
                if (s.m_BuildMaterial != 0) rail += LinkPayCost(tunnel ? PAY::RAILSET_TUNNEL : PAY::RAILSET);
                other += checkPurchasePos(list, s.m_Nx, s.m_Ny);
                // A diagonal also cuts the two corner cells: from (2,2) to (3,3) it asks for (2,3)
                // and (3,2) besides the target.
                if (IsDiagonal(s.m_X, s.m_Y, s.m_Nx, s.m_Ny)) {
                    other += checkPurchasePos(list, s.m_X, s.m_Ny);
                    other += checkPurchasePos(list, s.m_Nx, s.m_Y);
                }
                // Every rail step costs one movement, whether it builds, erases or only moves.
                move += LinkPayCost(PAY::VELMO_MOVE);
                break;
            case M::ERASE:
                rail += LinkPayCost(tunnel ? PAY::RAILERASE_TUNNEL : PAY::RAILERASE);
                move += LinkPayCost(PAY::VELMO_MOVE);
                break;
            case M::MOVE:
                move += LinkPayCost(PAY::VELMO_MOVE);
                break;
            case M::STAITION:
                staition += LinkPayCost(PAY::STAITIONSET);
                other += s.StaitionBuildPurchasePosList(list);
                break;
            case M::STAITION_ERASE:
                staition += LinkPayCost(PAY::STAITIONERASE);
                break;
            case M::STAITION_EXTENSION:
                // Only the big extension asks for further land. Other types pay the small price
                // alone.
                if (s.m_StaitionType == CStaition::eTYPE::BIG) {
                    staition += LinkPayCost(PAY::STAITION_EXTENSION_BIG);
                    other += s.StaitionBuildPurchasePosList(list);
                } else {
                    staition += LinkPayCost(PAY::STAITION_EXTENSION_SML);
                }
                break;
            default:
                break;
        }
    }
    return move + other + rail + staition;
}

// --- hidden landmarks

CTerrainObject::eHIDDENCHECKRESULT CRailManager::CheckHiddenRandmarkVStep(const std::int32_t start) const {
    using R = CTerrainObject::eHIDDENCHECKRESULT;
    LinkClearTerrainUsed();
    const auto size = static_cast<std::int32_t>(m_VelmoStepList.size());
    R lastAnswer = R::NONE;
    std::int32_t insideIdx = -1;
    // All steps are tested, even those before start. That index only decides below whether an
    // earlier hit still counts.
    for (std::int32_t i = 0; i < size; ++i) {
        const sVelmoStep& s = *m_VelmoStepList[static_cast<std::size_t>(i)];
        R r = R::NONE;
        // Only newly built track can hit a landmark. Steps of other modes give NONE, even as the
        // last step.
        if (s.m_Mode == M::CREATE) r = LinkCheckHiddenRandmark(s.m_Nx, s.m_Ny);
        if (r == R::INSIDE) {
            insideIdx = i;
            // Ending inside is reported apart from passing through. Since insideIdx is set first,
            // it covers the last step as well.
            if (i == size - 1) r = R::END_INSIDE;
        }
        if (i == size - 1) lastAnswer = r;
    }
    // The last step's answer takes precedence. Otherwise the latest inside hit counts if it is not
    // before start: with a hit at step 1 of 4, start 1 gives INSIDE and start 2 gives NONE.
    if (lastAnswer != R::NONE) return lastAnswer;
    if (insideIdx >= 0 && insideIdx >= start) return R::INSIDE;
    return R::NONE;
}

// Marks the first step whose target cell hits a landmark, whatever its mode, and stops there. The
// mark is saved with the step.
void CRailManager::WriteLandmarkVStep() {
    for (auto& step : m_VelmoStepList) {
        if (LinkCheckHiddenRandmark(step->m_Nx, step->m_Ny) != CTerrainObject::eHIDDENCHECKRESULT::NONE) {
            step->m_bHiddenLandmarkHit = true;
            return;
        }
    }
}

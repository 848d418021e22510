// The Velmo train's drive through the plan: each step's work is done once when the
// train begins it (laying, erasing, stops, stations), the train runs along it in game
// time, and at its end erasures are finished, material is picked up at stations and
// hidden landmarks are looked for. Night holds every step but MOVE.
#include <algorithm>
#include <cmath>

#include "foundation/audio/CSoundManager.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "foundation/effects/CEffectInstance.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CGameManager.h"
#include "game/CMission.h"
#include "game/CNavi.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "railway/trains/CTrainV.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectManager.h"

namespace {

using M = CRailManager::eVELMOMODE;
using MT = CMissionParam::eTYPE;
using PS = CSystemData::ePLAYERSCORE;
using L = CNaviParam::eLABEL;
using SE = CSoundManager::eID;

// Night runs from 00:00 to 04:00.
constexpr float NIGHT_END = static_cast<float>(CSceneManager::ONE_HOUR * 4);
constexpr float ATS_LOOK = 1.25f;
constexpr float POPUP_HEIGHT = 1.5f;

CRailManager* Rail() {
    return CRailManager::Instance();
}
CMapObjectManager* Map() {
    return CMapObjectManager::Instance();
}
CSceneManager* Scene() {
    return CSceneManager::Instance();
}

void Navi(const L label, const bool bFlagCheck = false) {
    if (CNavi* navi = CSceneManager::Navi()) navi->AddNavi(label, bFlagCheck);
}
// With bAdd the value is added to the statistic, without it the value replaces it. Starting a plan
// uses the second form to set the per-plan counters back to zero.
void Stat(const MT type, const float value, const bool bAdd) {
    CMission* mission = CSceneManager::Mission();
    if (mission == nullptr) return;
    if (bAdd) {
        mission->AddStatistics(type, value);
    } else {
        mission->SetStatistics(type, value);
    }
}
void Score(const PS type) {
    if (CSystemData* system = CGameManager::SystemData()) system->AddPlayerScore(type, 1);
}

engine::Vec3 Centre(const std::int32_t x, const std::int32_t y, const float height) {
    return CRailManager::PointToWorld(x, y) + engine::Vec3{0.0f, height, 0.0f};
}

// Both coordinates must change: (3,4) to (4,5) is diagonal, (3,4) to (3,5) is not.
bool IsDiagonal(const CRailManager::sVelmoStep& s) {
    return s.m_X != s.m_Nx && s.m_Y != s.m_Ny;
}

// Only a NORMAL stop goes; buffers and special stops stay where they are.
void EraseNormalStop(CRailManager& rail, const std::int32_t x, const std::int32_t y) {
    if (!rail.IsRange(x, y)) return;
    const CRailManager::CRailStop* stop = rail.FindRailStop(x, y, CRailManager::eRAILSTOPCATEGORY::STOP);
    if (stop != nullptr && stop->m_Type == CRailManager::eRAILSTOPTYPE::NORMAL)
        rail.EraseRailStop(x, y, CRailManager::eRAILSTOPCATEGORY::STOP);
}

void RecombineRail(CRailManager& rail, const std::int32_t x, const std::int32_t y) {
    if (CBlockCombine* combine = rail.BlockCombineRail()) {
        combine->SetDrtyBuildingFlags(rail.POINT2BLOCKIDX(x, y), true);
        combine->Combain(-1, true);
    }
}

std::int32_t MaterialMax() {
    return CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::VELMO_BUILDMATERIAL_MAX);
}

// The list owns the step, so the pointer lasts only until the list is cleared or the step removed.
// An index outside the list gives null, which the callers have to expect, since the index passes
// the end once the last step is done.
CRailManager::sVelmoStep* CurrentStep(const CTrainV& train) {
    CRailManager* rail = Rail();
    if (rail == nullptr) return nullptr;
    const std::int32_t i = train.m_VelmoExecIdx;
    if (i < 0 || i >= static_cast<std::int32_t>(rail->m_VelmoStepList.size())) return nullptr;
    return rail->m_VelmoStepList[static_cast<std::size_t>(i)].get();
}

}  // namespace

// --- starting

void CTrainV::StartVelmoStepExec() {
    Stat(MT::RAILSET_AT_ONCE, 0.0f, false);
    Stat(MT::RAILERASE_AT_ONCE, 0.0f, false);
    m_bStop = false;
    m_bStartRotFix = false;
    m_VelmoExecIdx = 0;
    // A plan that opens with an erase while material is full ends here, with m_bStop set again and
    // the list emptied.
    if (CheckBuildMaterialOver()) return;
    CRailManager* rail = Rail();
    if (rail == nullptr) return;
    // Joining may add a step to the list, so it comes before the locus, the markers and the first
    // step are worked out.
    JoinPlan();
    rail->UpdateVelmoLocus(0, false);
    if (const CSpriteManager* sprites = CSpriteManager::Instance()) {
        for (const auto& step : rail->m_VelmoStepList) {
            if (engine::SpriteRenderer* marker = step->m_RailPointSpriteRenderer.Get())
                marker->SetSharedMaterial(sprites->GetRailLinePointNotDepthMaterial());
        }
    }
    // The effect for a CREATE step is normally switched on halfway along the step before it. The
    // first step has none before it, so it is done here.
    if (const CRailManager::sVelmoStep* first = CurrentStep(*this);
        first != nullptr && first->m_Mode == M::CREATE)
        SetEftPosActive(*first);
    m_bSeStop = false;
    SetNextVStep();
}

// A train standing inside a step first finishes or backs out of it, so that the plan
// starts where the train really is.
void CTrainV::JoinPlan() {
    CRailManager* rail = Rail();
    // At progress zero or at the full length the train stands on the end of a piece, and the plan
    // can start without joining.
    if (rail == nullptr || m_Progress == 0.0f || m_Progress == m_ProgressMax) return;
    auto& list = rail->m_VelmoStepList;
    // Station steps do not move the train, so the first running step is the one that has to fit
    // its position. A plan of station steps alone needs no joining.
    const auto it =
        std::find_if(list.begin(), list.end(), [](const auto& s) { return !s->IsStaitionStep(); });
    if (it == list.end()) return;
    CRailManager::sVelmoStep& s = **it;
    const auto at = static_cast<std::int32_t>(it - list.begin());
    // The plan already runs along this piece in the train's direction, so the progress simply
    // carries on.
    if (s.m_X == m_LastX && s.m_Y == m_LastY && s.m_Nx == m_Nx && s.m_Ny == m_Ny) return;
    // The plan runs the same piece the other way, so the progress is mirrored: 0.3 done of 1.0
    // becomes a start at 0.7. SetNextVStep then takes that value over.
    if (s.m_X == m_Nx && s.m_Y == m_Ny && s.m_Nx == m_LastX && s.m_Ny == m_LastY) {
        s.m_Progress = m_ProgressMax - m_Progress;
        return;
    }
    auto step = rail->EmptyVelmoStepPool();
    if (s.m_X == m_Nx && s.m_Y == m_Ny) {
        // The plan starts at the far end (a plan that stopped short of a buffer): run on to it.
        step->Set(M::MOVE, m_LastX, m_LastY, m_Nx, m_Ny, 0, CStaition::eTYPE::NONE, false, m_Progress, 0);
    } else {
        // The plan does not start at the cell ahead, so the train backs out to the cell it came
        // from, with its progress mirrored for the reversed piece.
        step->Set(M::MOVE, m_Nx, m_Ny, m_LastX, m_LastY, 0, CStaition::eTYPE::NONE, false,
                  m_ProgressMax - m_Progress, 0);
    }
    rail->AddTopTrainStepList(at, std::move(step), true);
}

bool CTrainV::CheckBuildMaterialOver() {
    const CRailManager::sVelmoStep* step = CurrentStep(*this);
    const CSceneManager* scene = Scene();
    if (step == nullptr || step->m_Mode != M::ERASE || scene == nullptr) return false;
    // The material held now is compared, without the step's refund added. The stop therefore comes
    // only once the maximum has been reached.
    if (scene->BuildMaterial() < MaterialMax()) return false;
    Navi(L::NAVI_BUILDMATERIAL_OVER);
    StopVelmoStepExec();
    return true;
}

void CTrainV::SetEftPosActive(const CRailManager::sVelmoStep& step) {
    CEffectInstance* eft = m_RailSetEftInstance.Get();
    if (eft == nullptr) return;
    const float yaw = CRailManager::GetRailRotate(step.m_X, step.m_Y, step.m_Nx, step.m_Ny, m_bRev);
    eft->GetTransform().SetRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
    // The effect takes the yaw of the step but the position of the train, which may still be on
    // the step before.
    eft->GetTransform().SetPosition(GetTransform().Position());
    eft->GetObject().SetActive(true);
}

bool CTrainV::SetNextVStep() {
    const CRailManager::sVelmoStep* step = CurrentStep(*this);
    const CRailManager* rail = Rail();
    // A station step leaves cells, progress and yaw as they are; BuildStaition sets its progress
    // when the work is done.
    if (step != nullptr && rail != nullptr && !step->IsStaitionStep()) {
        m_X = step->m_X;
        m_Y = step->m_Y;
        m_Nx = step->m_Nx;
        m_Ny = step->m_Ny;
        m_ProgressMax = rail->GetProgressMax(m_X, m_Y, m_Nx, m_Ny);
        // Zero means that the step has no start of its own, and the overshoot carried from the
        // previous step is kept. JoinPlan gives a nonzero start to a step entered partway.
        if (step->m_Progress != 0.0f) m_Progress = step->m_Progress;
        m_LastX = step->m_X;
        m_LastY = step->m_Y;
        // The yaw is set directly once per plan, on the first step that has a length, because the
        // train may be facing another way when the plan starts.
        if (!m_bStartRotFix && m_ProgressMax > 0.0f) {
            SetYaw(CRailManager::GetRailRotate(m_X, m_Y, m_Nx, m_Ny, m_bRev));
            m_bStartRotFix = true;
        }
    }
    // This lets BuildExec do its work for the new step, station steps included.
    m_bBuild = false;
    return true;
}

void CTrainV::FixProgress() {
    m_Progress = 1.0f;
    m_ProgressMax = 1.0f;
}

// --- one slice

float CTrainV::UpdateTrainPosition(const float spd) {
    if (m_bStop) return 0.0f;
    CRailManager* rail = Rail();
    const CRailManager::sVelmoStep* step = CurrentStep(*this);
    if (rail == nullptr || step == nullptr) {
        // A plan index past the list (a damaged or emptied plan) leaves the train stopped.
        m_bStop = true;
        return 0.0f;
    }
    const bool bStopAhead =
        rail->FindRailStop(step->m_Nx, step->m_Ny, CRailManager::eRAILSTOPCATEGORY::STOP) != nullptr;
    // With a stop at the far end, the step ends 0.5 early unless the next step passes IsVStepMove.
    // A piece of length 1.0 is then finished at progress 0.5.
    const float b = bStopAhead && !rail->IsVStepMove(m_VelmoExecIdx + 1) ? 0.5f : 0.0f;

    const CSceneManager* scene = Scene();
    // The hold comes before BuildExec and before any progress, so a step not yet begun does no
    // work at night and one already under way resumes where it stood. The flag m_bSeStop keeps the
    // message and the muting to the first held slice.
    if (scene != nullptr && scene->DayTime() < NIGHT_END && step->m_Mode != M::MOVE) {
        if (!m_bSeStop) {
            m_bSeStop = true;
            if (CSoundSeInstance* se = m_SeInstance.Get()) se->SetTmpVolume(0.0f);
            Navi(L::NAVI_NIGHTTIME);
            SetEftActive(false);
        }
        return 0.0f;
    }
    if (m_bSeStop) {
        m_bSeStop = false;
        if (CSoundSeInstance* se = m_SeInstance.Get()) se->SetTmpVolume(1.0f);
        // The hold switched the effect off whatever the step was, so it comes back only if the
        // current step lays rail.
        SetEftActive(step->m_Mode == M::CREATE);
    }
    BuildExec();
    // The work of the step calls into the rail and map managers, so the step is looked up afresh
    // instead of trusting the earlier pointer.
    step = CurrentStep(*this);
    if (step == nullptr) return 0.0f;

    // The factor is about 1/60, so a spd of 6 advances the train by about 0.1.
    const float d = spd * 0.0166666f;
    const float before = m_Progress;
    m_Progress += d;
    // This is true only in the slice that crosses 0.5, such as 0.45 to 0.55, so the next step's
    // effect is placed once. The 0.5 is a distance along the piece, not half of its length.
    if (before < 0.5f && m_Progress >= 0.5f) {
        const auto next = static_cast<std::size_t>(m_VelmoExecIdx + 1);
        if (next < rail->m_VelmoStepList.size() && rail->m_VelmoStepList[next]->m_Mode == M::CREATE)
            SetEftPosActive(*rail->m_VelmoStepList[next]);
    }
    if (m_Progress < m_ProgressMax - b) {
        rail->UpdateVelmoLocusNowRate(m_VelmoExecIdx,
                                      m_ProgressMax > 0.0f ? m_Progress / m_ProgressMax : 0.0f);
        SetProgressPosition(spd, false);
        return d;
    }
    return EndStep(spd, d, b);
}

// Closes the step in a fixed order: finish an erase, collect station material, carry the
// overshoot, advance the index, then either stop the plan or take the next step. The result is the
// distance really run in this slice.
float CTrainV::EndStep(const float spd, float d, const float b) {
    CRailManager* rail = Rail();
    CMapObjectManager* map = Map();
    CSceneManager* scene = Scene();
    CRailManager::sVelmoStep* current = CurrentStep(*this);
    if (rail == nullptr || current == nullptr) return 0.0f;
    // The step goes back to the free list below: work from a copy.
    const CRailManager::sVelmoStep step = *current;
    const auto size = static_cast<std::int32_t>(rail->m_VelmoStepList.size());
    const bool bLast = m_VelmoExecIdx + 1 >= size;
    // The effect stays on when another CREATE step follows, so it does not go out between pieces
    // laid in a row.
    if (bLast || rail->m_VelmoStepList[static_cast<std::size_t>(m_VelmoExecIdx + 1)]->m_Mode != M::CREATE)
        SetEftActive(false);

    // The length is kept now because SetNextVStep below replaces m_ProgressMax with that of the
    // next step.
    const float length = m_ProgressMax;
    // The rail goes only at the end of the step, since the train has been running on it until now.
    // BuildExec took away just the normal stops at the start.
    if (step.m_Mode == M::ERASE) {
        const std::int32_t at =
            rail->EraseRail(step.m_X, step.m_Y, step.m_Nx, step.m_Ny, true, true, false, true, true);
        step.SetRailStop();
        rail->UpdateHalfRail(step.m_X, step.m_Y);
        rail->UpdateHalfRail(step.m_Nx, step.m_Ny);
        // Only a piece really erased refunds its material.
        if (at != -1) {
            std::int32_t ex = 0;
            std::int32_t ey = 0;
            // EraseRail returns a cell index, which is turned back into a point so that only the
            // block holding that cell is marked for rebuilding.
            rail->ARRAYIDX2POINT(at, ex, ey);
            RecombineRail(*rail, ex, ey);
            AddBuildMaterialImm(step.m_BuildMaterial, true);
            Stat(MT::RAILERASE_AT_ONCE, length, true);
            Stat(MT::RAIL_TOTAL, -length, true);
            Score(PS::RAILDEL);
            const CTrainManager* trains = CTrainManager::Instance();
            CSoundManager::PlaySE(SE::RAILERASE, GetTransform().Position(),
                                  trains != nullptr ? trains->CalcTrainSeVolume(*this) : 1.0f, false, false,
                                  false);
        }
        if (map != nullptr) map->UpdateTerrainHiddenObject();
    }
    if (step.IsStaitionStep()) {
        // The progress of a station step is artificial, so the train reports no distance for it.
        d = 0.0f;
    } else if (CStaition* st = map != nullptr ? map->FindStaition(step.m_Nx, step.m_Ny) : nullptr;
               st != nullptr && scene != nullptr) {
        // The amount is limited by both the station's stock and the room left. With 30 in the
        // station, 40 held and a maximum of 50, 10 move and 20 stay. At or above the maximum
        // nothing is taken.
        const std::int32_t take = std::min(st->BuildMaterial(), MaterialMax() - scene->BuildMaterial());
        if (take > 0) {
            st->SetBuildMaterial(st->BuildMaterial() - take);
            AddBuildMaterialImm(take, true);
            CSoundManager::PlaySE(SE::MATERIALGET, GetTransform().Position(), 1.0f, false, false, false);
        }
    }

    // What went past the end carries over to the next step. At length 1.0 a progress of 1.05
    // leaves 0.05; with b at 0.5, a progress of 0.55 leaves 0.05 as well.
    m_Progress -= length - b;
    // The pointer into the list is used for the last time here, because the material check below
    // may empty the list.
    current->BackRailLinePointSprite();
    ++m_VelmoExecIdx;
    // The index has already advanced, so this looks at the coming step. If it stops the plan,
    // m_bStop leads into the branch for the end below.
    CheckBuildMaterialOver();
    bool bHold = false;
    if (step.m_bHiddenLandmarkHit) {
        if (scene != nullptr) scene->SetHiddenLandmark(step.m_Nx, step.m_Ny);
        bHold = true;
    } else if (map != nullptr && map->UpdateHiddenLandmarkDiscovery(step.m_Nx, step.m_Ny)) {
        bHold = true;
    }

    if (m_bStop || bHold || m_VelmoExecIdx >= static_cast<std::int32_t>(rail->m_VelmoStepList.size())) {
        if (!step.IsStaitionStep()) {
            // The train is put exactly on its end point, so the overshoot is taken off the
            // distance: 0.1 run with 0.05 too much counts as 0.05.
            if (m_Progress > 0.0f) d -= m_Progress;
            m_Progress = length - b;
            SetProgressPosition(1.0f, true);
            // A train that reached the cell starts afresh from zero. One halted 0.5 short keeps
            // its progress, which is how JoinPlan knows next time that it stands inside a piece.
            if (b == 0.0f) m_Progress = 0.0f;
        }
        if (step.m_Mode == M::ERASE) TurnAfterErase(step);
        StopVelmoStepExec();
    } else {
        rail->UpdateVelmoLocus(m_VelmoExecIdx, false);
    }
    // The train now counts as being on the end cell. m_LastX and m_LastY still hold the cell it
    // came from, which JoinPlan needs after a halt short of the end.
    if (!step.IsStaitionStep()) {
        m_X = step.m_Nx;
        m_Y = step.m_Ny;
    }
    if (!m_bStop) SetNextVStep();
    rail->UpdateVelmoLocusNowRate(m_VelmoExecIdx, m_ProgressMax > 0.0f ? m_Progress / m_ProgressMax : 0.0f);
    SetProgressPosition(spd, false);
    return d;
}

// Searches the pieces that touch the end cell of the erased step and turns the train toward the
// other end of the chosen one. The yaw stays as it was when no piece is left there.
void CTrainV::TurnAfterErase(const CRailManager::sVelmoStep& erased) {
    const CRailManager* rail = Rail();
    if (rail == nullptr) return;
    const std::int32_t at = rail->POINT2ARRAYIDX(erased.m_Nx, erased.m_Ny);
    const std::int32_t from = rail->POINT2ARRAYIDX(erased.m_X, erased.m_Y);
    std::int32_t faceX = -1;
    std::int32_t faceY = -1;
    for (const auto& owned : rail->m_RailNodeList) {
        const CRailManager::CRailNode* node = owned.get();
        if (node->m_Idx0 != at && node->m_Idx1 != at) continue;
        std::int32_t fx = 0;
        std::int32_t fy = 0;
        rail->ARRAYIDX2POINT(node->m_Idx0 == at ? node->m_Idx1 : node->m_Idx0, fx, fy);
        // One that goes on straight or by 45 degrees wins; any piece does otherwise.
        const bool bOn = rail->IsPassage(
            erased.m_Nx, erased.m_Ny, erased.m_Nx + (fx > erased.m_Nx) - (fx < erased.m_Nx),
            erased.m_Ny + (fy > erased.m_Ny) - (fy < erased.m_Ny), from, CRailManager::eSWITCHTYPE::NONE);
        // The first piece found is kept as a fallback. A later one replaces it only if the train
        // can go on along it, and that ends the search.
        if (faceX == -1 || bOn) {
            faceX = fx;
            faceY = fy;
        }
        if (bOn) break;
    }
    if (faceX == -1) return;
    SetYaw(CRailManager::GetRailRotate(erased.m_Nx, erased.m_Ny, faceX, faceY, m_bRev));
}

// --- the work of a step

void CTrainV::BuildExec() {
    if (m_bBuild) return;
    // The flag is set before the work and is part of the saved record, so a game loaded in the
    // middle of a step does not lay its rail or charge for it twice.
    m_bBuild = true;
    CRailManager* rail = Rail();
    const CRailManager::sVelmoStep* step = CurrentStep(*this);
    if (rail == nullptr || step == nullptr) return;
    switch (step->m_Mode) {
        case M::CREATE:
            BuildCreate(*step);
            break;
        case M::ERASE:
            // Only the normal stops at both ends go now; the rail itself is erased in EndStep,
            // after the train has run along it.
            EraseNormalStop(*rail, step->m_X, step->m_Y);
            EraseNormalStop(*rail, step->m_Nx, step->m_Ny);
            break;
        case M::MOVE:
            step->SetRailStop();
            EraseNormalStop(*rail, step->m_Nx, step->m_Ny);
            break;
        case M::STAITION:
        case M::STAITION_ERASE:
        case M::STAITION_EXTENSION:
            BuildStaition(*step);
            break;
        default:
            break;
    }
}

void CTrainV::BuildCreate(const CRailManager::sVelmoStep& step) {
    CRailManager* rail = Rail();
    CMapObjectManager* map = Map();
    CSceneManager* scene = Scene();
    if (rail == nullptr || map == nullptr || scene == nullptr) return;
    // The special point is looked up before the rail is laid and the cells are cleared, so the
    // answer describes the map as it was before this step.
    const auto sp = map->FindSpPoint(step.m_X, step.m_Y, step.m_Nx, step.m_Ny);
    rail->SetRail(step.m_X, step.m_Y, step.m_Nx, step.m_Ny, step.m_ColorId, step.m_BuildMaterial != 0, true,
                  true, false, true);
    RecombineRail(*rail, step.m_X, step.m_Y);
    EraseNormalStop(*rail, step.m_Nx, step.m_Ny);
    rail->UpdateHalfRail(step.m_X, step.m_Y);
    rail->UpdateHalfRail(step.m_Nx, step.m_Ny);
    if (step.m_bSpPointCreate && sp != CTerrainObject::eSPPOINTTYPE::NONE) {
        // TUNNEL becomes OPEN_TUNNEL; every other kind is cast by its number. The two enums must
        // therefore keep matching values for those kinds when either is changed.
        const auto type = sp == CTerrainObject::eSPPOINTTYPE::TUNNEL
                              ? CRailManager::eSPPOINTTYPE::OPEN_TUNNEL
                              : static_cast<CRailManager::eSPPOINTTYPE>(sp);
        rail->SetSpRailPoint(type, step.m_X, step.m_Y, step.m_Nx, step.m_Ny);
    }
    // The step's amount is added as it stands, so its sign decides whether material is gained or
    // spent. A step with zero material uses up one free rail instead.
    if (step.m_BuildMaterial != 0) {
        AddBuildMaterialImm(step.m_BuildMaterial, true);
    } else {
        scene->AddFreeRailSetNum(-1);
    }
    const auto clearCell = [map](const std::int32_t x, const std::int32_t y) {
        if (map->IsObject(x, y, CMapObjectManagerDefs::eIsObjectType::ALL)) {
            map->ObjectPurchase(x, y);
        } else {
            map->ClearRoad(x, y);
        }
    };
    clearCell(step.m_Nx, step.m_Ny);
    // A diagonal piece also cuts across the two cells beside it: from (3,4) to (4,5), the cells
    // (3,5) and (4,4) are cleared too.
    if (IsDiagonal(step)) {
        clearCell(step.m_X, step.m_Ny);
        clearCell(step.m_Nx, step.m_Y);
    }
    map->UpdateObjectBlockCombine();
    // The per-plan statistic grows by each piece, while the total is replaced by the rail
    // manager's own distance.
    Stat(MT::RAILSET_AT_ONCE, rail->GetProgressMax(step.m_X, step.m_Y, step.m_Nx, step.m_Ny), true);
    Stat(MT::RAIL_TOTAL, rail->RailDistance(), false);
    Score(PS::RAILSET);
    switch (map->UpdateUnopenedStaition()) {
        case CMapObjectManager::eUNOPENDEDSTAITIONRESULT::NORMAL:
            Navi(L::NAVI_UNOPENED_STAITION);
            break;
        case CMapObjectManager::eUNOPENDEDSTAITIONRESULT::GOAL:
            Navi(L::NAVI_UNOPENED_STAITION_GOAL);
            break;
        default:
            break;
    }
    const CTrainManager* trains = CTrainManager::Instance();
    CSoundManager::PlaySE(SE::RAILSET, GetTransform().Position(),
                          trains != nullptr ? trains->CalcTrainSeVolume(*this) : 1.0f, false, false, false);
    map->UpdateTerrainHiddenObject();
}

void CTrainV::BuildStaition(const CRailManager::sVelmoStep& step) {
    CMapObjectManager* map = Map();
    // A station step never moves the train: it ends in the slice it began.
    FixProgress();
    // The progress is fixed before this test, so the step still ends in this slice when there is
    // no map.
    if (map == nullptr) return;
    using T = CStaition::eTYPE;
    // The station work relies on FixProgress having set progress and length to 1: any spd of zero
    // or more then reaches the end at once. With an advance of 0.1 the progress becomes 1.1, and
    // EndStep leaves 0.1 for the next step.
    if (step.m_Mode == M::STAITION) {
        map->CreateStaition(step.m_StaitionType, true, -1, step.m_X, step.m_Y, step.m_Nx, step.m_Ny, true,
                            true, false, true, false);
        PlayStaitionBuildSe(step.m_StaitionType);
        Stat(MT::STAITION_NO_SIZE, static_cast<float>(map->GetBuildStaitionMysel(true)), false);
        if (step.m_StaitionType == T::CARGO) {
            Score(PS::STAITION_CARGO);
            Navi(L::NAVI_BUY_MATERIAL2, true);
            Navi(L::NAVI_BUY_MATERIAL3, true);
        } else if (step.m_StaitionType == T::SML) {
            Stat(MT::STAITION_SML, static_cast<float>(map->GetBuildStaitionMysel(false)), false);
            Score(PS::STAITION_SML);
        }
    } else if (step.m_Mode == M::STAITION_ERASE) {
        // A station that is gone already: nothing to remove, sound or score.
        if (CStaition* st = map->FindStaitionFromStaitionPos(step.m_Nx, step.m_Ny)) {
            // The type is read and the sound chosen before the station is deleted, as st must not
            // be used afterwards.
            const bool bSmall = st->m_Type == T::SML || st->m_Type == T::CARGO;
            CSoundManager::PlaySE(bSmall ? SE::STAITION_SML_ERASE : SE::STAITION_BIG_ERASE,
                                  GetTransform().Position(), 1.0f, false, false, false);
            map->DeleteStaition(st, true, true);
            Score(PS::STAITION_DEL);
        }
        map->UpdateTerrainHiddenObject();
        // An erase leaves here, so the block rebuild at the end of the method runs only for
        // building and extending.
        return;
    } else if (CStaition* st = map->FindStaitionFromStaitionPos(step.m_Nx, step.m_Ny)) {
        // The statistics count a station's first extension only, so this must be asked before
        // ExtensionStaition is called.
        if (!st->isExtensioned()) {
            Stat(MT::STAITION_EXTENSION, 1.0f, true);
            Stat(MT::STAITION_BIG, 1.0f, true);
        }
        if (step.m_StaitionType == T::BIG) Score(PS::STAITION_EX_BIG);
        if (step.m_StaitionType == T::SML) Score(PS::STAITION_EX_SML);
        map->ExtensionStaition(st, step.m_StaitionType);
        PlayStaitionBuildSe(step.m_StaitionType);
    }
    map->UpdateTerrainHiddenObject();
    map->UpdateObjectBlockCombine();
}

void CTrainV::PlayStaitionBuildSe(const CStaition::eTYPE type) const {
    const bool bSmall = type == CStaition::eTYPE::SML || type == CStaition::eTYPE::CARGO;
    const CTrainManager* trains = CTrainManager::Instance();
    CSoundManager::PlaySE(bSmall ? SE::STAITION_SML : SE::STAITION_BIG, GetTransform().Position(),
                          trains != nullptr ? trains->CalcTrainSeVolume(*this) : 1.0f, false, false, false);
}

// --- material

void CTrainV::AddBuildMaterialImm(const std::int32_t num, const bool bEcho) {
    if (CSceneManager* scene = Scene()) scene->AddBuildMaterialImm(num);
    // The container is refreshed straight after the change so that its load appears or vanishes
    // with the stock. The popup shows the signed amount and comes only with bEcho.
    UpdateContainer();
    if (bEcho) CreatePopupEffect(num);
}

void CTrainV::AddBuildMaterial(const CPaymentParam::eTYPE paymentType, const bool bEcho) {
    AddBuildMaterialImm(CSceneManager::PaymentParam().GetBuildMaterial(paymentType), bEcho);
}

void CTrainV::CreatePopupEffect(const std::int32_t num) const {
    if (CSpriteManager* sprites = CSpriteManager::Instance())
        sprites->CreatePopupEffect(CPopupEffect::eType::MATERIAL, num,
                                   GetTransform().Position() + engine::Vec3{0.0f, POPUP_HEIGHT, 0.0f});
}

// --- the locus and the look-ahead

void CTrainV::UpdateVelmoLocus() {
    CRailManager* rail = Rail();
    if (rail == nullptr) return;
    rail->UpdateVelmoLocus(m_VelmoExecIdx, false);
    rail->UpdateVelmoLocusNowRate(m_VelmoExecIdx, m_ProgressMax > 0.0f ? m_Progress / m_ProgressMax : 0.0f);
}

// Builds the line of points the ATS looks along, from the train to ATS_LOOK ahead, following the
// steps still to come. r holds the distance covered by the line so far, starting with what remains
// of the current step.
void CTrainV::CalcATSPosArray() {
    const CRailManager* rail = Rail();
    const engine::Vec3 p0 = GetTransform().Position() + engine::Vec3{0.0f, 0.5f, 0.0f};
    engine::Vec3 p1 = Centre(m_Nx, m_Ny, 0.5f);
    float r = m_ProgressMax - m_Progress;
    m_ATSPosArray[0] = p0;
    m_ATSPosPushNum = 1;
    // After a finished step the train's cell and its next cell can be the same; there is then no
    // piece ahead and the line has only the train's own point.
    if (m_X != m_Nx || m_Y != m_Ny) {
        const engine::Vec3 v = p1 - p0;
        const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // When the rest of the piece is long enough, the line is cut to ATS_LOOK and the loop
        // below adds nothing.
        if (r >= ATS_LOOK && len > 0.0f) p1 = p0 + v * (ATS_LOOK / len);
        m_ATSPosArray[1] = p1;
        m_ATSPosPushNum = 2;
    }
    if (r < ATS_LOOK && rail != nullptr) {
        const auto& list = rail->m_VelmoStepList;
        // The index is kept from going negative before it becomes unsigned, and ATSBUFFMAX bounds
        // the writes into the array.
        for (auto i = static_cast<std::size_t>(std::max(m_VelmoExecIdx + 1, 0));
             i < list.size() && m_ATSPosPushNum < ATSBUFFMAX; ++i) {
            const CRailManager::sVelmoStep& s = *list[i];
            if (s.IsStaitionStep()) continue;
            const float l = rail->GetProgressMax(s.m_X, s.m_Y, s.m_Nx, s.m_Ny);
            const engine::Vec3 a = Centre(s.m_X, s.m_Y, 0.5f);
            const engine::Vec3 dir = Centre(s.m_Nx, s.m_Ny, 0.5f) - a;
            auto& next = m_ATSPosArray[static_cast<std::size_t>(m_ATSPosPushNum)];
            // A stop ends the line halfway along its piece, in keeping with the early halt in
            // UpdateTrainPosition, even if some of the look-ahead is left.
            if (rail->FindRailStop(s.m_Nx, s.m_Ny, CRailManager::eRAILSTOPCATEGORY::STOP) != nullptr) {
                next = a + dir * 0.5f;
                ++m_ATSPosPushNum;
                break;
            }
            if (r + l >= ATS_LOOK) {
                // Only the missing part of this piece is added. With r at 0.4 and a length of 1.0,
                // the point lies (1.25 - 0.4) / 1.0 = 0.85 of the way along.
                next = a + dir * (l > 0.0f ? (ATS_LOOK - r) / l : 0.0f);
                ++m_ATSPosPushNum;
                break;
            }
            next = a + dir;
            ++m_ATSPosPushNum;
            r += l;
        }
    }
    m_bATSLineUpdate = true;
}

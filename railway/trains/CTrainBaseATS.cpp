// The ATS look-ahead: a short polyline along the route a moving head will take, and
// the sphere casts along it that stop two trains about to meet.
#include <algorithm>
#include <span>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/effects/CEffectManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainStaitionLinks.h"

namespace links = train_staition_links;

namespace {

constexpr float LINE_Y = 0.5f;
constexpr float CARGO_ENTRY_LENGTH = 0.8f;
constexpr float OTHER_TRAIN_RANGE = 2.5f;
constexpr float CAST_RADIUS = 0.1f;
// Shorter segments have no direction worth casting along.
constexpr float MIN_SEGMENT = 1e-5f;

engine::Vec3 Centre(const std::int32_t x, const std::int32_t y) {
    engine::Vec3 p = CRailManager::PointToWorld(x, y);
    p.y = LINE_Y;
    return p;
}

// The point length along from a toward b; a itself when b lies on a.
engine::Vec3 Along(const engine::Vec3 a, const engine::Vec3 b, const float length) {
    const engine::Vec3 d = b - a;
    const float l = engine::Length(d);
    if (l < MIN_SEGMENT) return a;
    return a + d * (length / l);
}

}  // namespace

void CTrainBase::CalcATSPosArray() {
    const bool bCargo = m_TrainType == eTRAINTYPE::CARGO;
    auto& line = m_ATSPosArray;
    engine::Vec3 p0 = GetTransform().Position();
    p0.y += LINE_Y;
    line[0] = p0;
    m_ATSPosPushNum = 0;
    m_bATSLineUpdate = true;

    if (bCargo && m_StoppingType == eSTOPPINGTYPE::STAITION_ENTRY) {
        line[1] = Along(p0, Centre(m_Nx, m_Ny), CARGO_ENTRY_LENGTH - m_Progress);
        m_ATSPosPushNum = 2;
        return;
    }
    float r = m_ProgressMax - m_Progress;
    line[1] = r >= ATS_LENGTH ? Along(p0, Centre(m_Nx, m_Ny), ATS_LENGTH) : Centre(m_Nx, m_Ny);
    m_ATSPosPushNum = 2;
    if (r >= ATS_LENGTH) return;

    const CRailManager* rail = CRailManager::Instance();
    if (rail == nullptr) return;
    sATSWalk& walk = m_ATSWalk;
    // A cargo train's walk also asks whether the stations on it are full, which no version
    // follows: it walks afresh every slice.
    if (bCargo || !HoldsATSWalk(*rail)) {
        walk.m_Version = rail->NetworkVersion();
        walk.m_X = m_X;
        walk.m_Y = m_Y;
        walk.m_Nx = m_Nx;
        walk.m_Ny = m_Ny;
        walk.m_Id = m_Id;
        walk.m_Num = 0;
    }
    for (std::size_t i = 0; m_ATSPosPushNum < ATSBUFFMAX; ++i) {
        const sATSStep& step = ATSWalkStep(*rail, i);
        if (step.m_bStop) return;
        const std::int32_t x = step.m_X;
        const std::int32_t y = step.m_Y;
        const std::int32_t nx = step.m_Nx;
        const std::int32_t ny = step.m_Ny;
        const float length = rail->GetProgressMax(x, y, nx, ny);
        const engine::Vec3 last = line[static_cast<std::size_t>(m_ATSPosPushNum - 1)];
        const engine::Vec3 end = Centre(nx, ny);
        auto& next = line[static_cast<std::size_t>(m_ATSPosPushNum)];
        if (bCargo) {
            if (const CStaition* st = links::FindStaition(x, y);
                st != nullptr && links::IsCargoStaition(*st) && !links::IsCargoMax(*st)) {
                next = Along(last, end, std::min(CARGO_ENTRY_LENGTH, ATS_LENGTH - r));
                ++m_ATSPosPushNum;
                return;
            }
        }
        if (r + length >= ATS_LENGTH) {
            next = Along(last, end, ATS_LENGTH - r);
            ++m_ATSPosPushNum;
            return;
        }
        next = end;
        ++m_ATSPosPushNum;
        r += length;
    }
}

bool CTrainBase::HoldsATSWalk(const CRailManager& rail) const {
    const sATSWalk& walk = m_ATSWalk;
    return walk.m_Version == rail.NetworkVersion() && walk.m_X == m_X && walk.m_Y == m_Y &&
           walk.m_Nx == m_Nx && walk.m_Ny == m_Ny && walk.m_Id == m_Id;
}

bool CTrainBase::IsStopAhead(const CRailManager& rail) const {
    // The look-ahead's first step asks the same of the same step.
    if (m_ATSWalk.m_Num > 0 && HoldsATSWalk(rail)) return m_ATSWalk.m_Steps[0].m_bStop;
    return rail.FindRailStop(m_Nx, m_Ny, CRailManager::eRAILSTOPCATEGORY::STOP) != nullptr;
}

const CTrainBase::sATSStep& CTrainBase::ATSWalkStep(const CRailManager& rail, const std::size_t i) {
    sATSWalk& walk = m_ATSWalk;
    if (i < walk.m_Num) return walk.m_Steps[i];
    // Walk on from the step before over copies of its cells; the car itself does not change.
    std::int32_t x = walk.m_X;
    std::int32_t y = walk.m_Y;
    std::int32_t nx = walk.m_Nx;
    std::int32_t ny = walk.m_Ny;
    if (i > 0) {
        const sATSStep& prev = walk.m_Steps[i - 1];
        x = prev.m_X;
        y = prev.m_Y;
        nx = prev.m_Nx;
        ny = prev.m_Ny;
    }
    sATSStep& step = walk.m_Steps[i];
    step = {};
    step.m_bStop = rail.FindRailStop(nx, ny, CRailManager::eRAILSTOPCATEGORY::STOP) != nullptr;
    if (!step.m_bStop) {
        std::int32_t tx = nx;
        std::int32_t ty = ny;
        // The walk's own turn-backs do not matter: the cells reached are all it keeps.
        bool bRev = false;
        rail.SetNextPos(rail.GetRailNode(x, y, nx, ny), rail.POINT2ARRAYIDX(x, y), tx, ty, bRev, walk.m_Id);
        step.m_X = nx;
        step.m_Y = ny;
        step.m_Nx = tx;
        step.m_Ny = ty;
    }
    walk.m_Num = i + 1;
    return step;
}

CTrainBase* CTrainBase::CheckATSCast() {
    CTrainManager* mgr = CTrainManager::Instance();
    if (mgr == nullptr) return nullptr;
    auto& hits = mgr->ATSCastHits();
    const std::string& myTag = GetObject().Tag();
    for (std::int32_t i = 1; i < m_ATSPosPushNum; ++i) {
        const engine::Vec3 a = m_ATSPosArray[static_cast<std::size_t>(i - 1)];
        const engine::Vec3 seg = m_ATSPosArray[static_cast<std::size_t>(i)] - a;
        const float length = engine::Length(seg);
        if (length < MIN_SEGMENT) continue;
        const int n = engine::Physics::SphereCastNonAlloc(
            a, CAST_RADIUS, seg * (1.0f / length), std::span<engine::RaycastHit>(hits), length,
            static_cast<std::uint32_t>(CRailManager::LAYER_TRAIN), engine::Physics::Triggers::Ignore);
        for (int k = 0; k < n; ++k) {
            const engine::Collider* c = hits[static_cast<std::size_t>(k)].collider;
            const engine::Object* parent = c != nullptr ? c->GetObject().Parent() : nullptr;
            if (parent == nullptr || parent == &GetObject() || parent->Tag() == myTag) continue;
            CTrainBase* other = parent->GetComponent<CTrainBase>();
            // A one-car train's hidden tow cars are not there to be hit.
            if (other != nullptr && other->IsInUse()) return other;
        }
    }
    return nullptr;
}

bool CTrainBase::CheckATS() {
    if (const engine::Object* model = m_ModelBaseObject.Get();
        model != nullptr && !model->ActiveInHierarchy())
        return false;
    if (!m_bATSLineUpdate) return false;
    m_bATSHit = false;
    const CTrainManager* mgr = CTrainManager::Instance();
    if (mgr == nullptr || !mgr->IsOtherTrain(*this, OTHER_TRAIN_RANGE)) return false;
    CTrainBase* hit = CheckATSCast();
    if (hit == nullptr) return false;
    SetATS();
    hit->SetATS();
    // The train that was run into stops as a whole, whichever of its cars was hit.
    if (CTrainBase* top = hit->TopTrain(); top != nullptr && top != hit) top->SetATS();
    const engine::Vec3 mid = (GetTransform().Position() + hit->GetTransform().Position()) * 0.5f;
    CEffectManager::Create(CEffectManager::eEFTID::EXCLAMATION_MARK, mid, engine::Quat::Identity());
    return true;
}

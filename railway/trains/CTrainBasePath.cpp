// The path: a car's place on its cell step, its eased heading, the head's ring of
// 64 path samples, the tow cars placed behind the head along it, and turning a
// whole train around.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"

namespace {

// The signed smallest turn from one heading to another, -180 to 180 degrees.
float WrapDelta(const float deg) {
    const float x = deg + 180.0f;
    // The turns met every slice lie within one turn either way, where the remainder needs no
    // division: it is x itself, or x - 360, which is exact for x in [360, 720).
    float d = 0.0f;
    if (x > -360.0f && x < 360.0f) {
        d = x;
    } else if (x >= 360.0f && x < 720.0f) {
        d = x - 360.0f;
    } else {
        d = std::fmod(x, 360.0f);
    }
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

float StepLength(const std::int32_t x, const std::int32_t y, const std::int32_t nx, const std::int32_t ny) {
    if (const CRailManager* rail = CRailManager::Instance(); rail != nullptr && rail->Width() > 0)
        return rail->GetProgressMax(x, y, nx, ny);
    // No network: the plain geometric length of the step.
    const float dx = static_cast<float>(nx - x);
    const float dy = static_cast<float>(ny - y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

engine::Vec3 CTrainBase::GetNewPosition(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                        const std::int32_t ny, const float progress,
                                        const float progressMax) {
    const engine::Vec3 a = CRailManager::PointToWorld(x, y);
    const engine::Vec3 b = CRailManager::PointToWorld(nx, ny);
    // A zero-length step stands at its cell; the fraction is kept on the step.
    const float t = progressMax > 0.0f ? std::clamp(progress / progressMax, 0.0f, 1.0f) : 0.0f;
    return a + (b - a) * t;
}

float CTrainBase::Yaw() const {
    const engine::Quat q = GetTransform().Rotation();
    if (q.x != m_YawRotation.x || q.y != m_YawRotation.y || q.z != m_YawRotation.z ||
        q.w != m_YawRotation.w) {
        m_YawRotation = q;
        m_YawRead = q.EulerAngles().y;
    }
    return m_YawRead;
}

void CTrainBase::SetPositionIfMoved(const engine::Vec3& pos) {
    engine::Transform& t = GetTransform();
    if (t.Position() != pos) t.SetPosition(pos);
}

void CTrainBase::SetYaw(const float yaw) {
    GetTransform().SetRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
}

void CTrainBase::SetStartPos(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                             const std::int32_t ny) {
    const bool bVelmo = m_TrainType == eTRAINTYPE::VELMO;
    m_bRev = false;
    m_X = x;
    m_Y = y;
    m_InitX = x;
    m_InitY = y;
    m_Nx = bVelmo ? x : nx;
    m_Ny = bVelmo ? y : ny;
    m_InitNx = m_Nx;
    m_InitNy = m_Ny;
    m_OldRailIdx = -1;
    m_MoveSpdRate = 1.0f;
    const bool bFront = m_TrainType == eTRAINTYPE::PASSENGER || m_TrainType == eTRAINTYPE::SPECIAL;
    m_Progress = bFront ? 0.4f : 0.0f;
    m_ProgressMax = StepLength(m_X, m_Y, m_Nx, m_Ny);
    GetTransform().SetPosition(GetNewPosition(m_X, m_Y, m_Nx, m_Ny, m_Progress, m_ProgressMax));
    SetYaw(CRailManager::GetRailRotate(m_X, m_Y, m_Nx, m_Ny, m_bRev));

    // The straight line behind the start step, two samples per step back.
    const std::int32_t dx = m_X - m_Nx;
    const std::int32_t dy = m_Y - m_Ny;
    for (std::int32_t j = 0; j < POSBUFF_MAX; ++j) {
        const bool even = j % 2 == 0;
        const std::int32_t s = even ? j / 2 + 1 : (j + 3) / 2;
        sPosBuff& b = m_PosBuffs[static_cast<std::size_t>(POSBUFF_MAX - 1 - j)];
        b.m_X = m_X + s * dx;
        b.m_Y = m_Y + s * dy;
        b.m_Nx = m_Nx + s * dx;
        b.m_Ny = m_Ny + s * dy;
        b.m_Progress = even ? 0.5f : 1.0f;
        b.m_ProgressMax = m_ProgressMax;
        b.m_OldRailIdx = m_OldRailIdx;
        b.m_bRev = m_bRev;
    }
    m_PosBuffCurrentIdx = 0;
    m_PosBuffRate = 0.0f;
    m_PosBuffPushNum = POSBUFF_MAX;
    PosBuffChanged();
}

void CTrainBase::SetProgressPosition(const float rate, const bool bRotFix) {
    const bool bVelmo = m_TrainType == eTRAINTYPE::VELMO;
    const bool bStep = m_X != m_Nx || m_Y != m_Ny;
    if (bVelmo && !bStep) return;
    SetPositionIfMoved(GetNewPosition(m_X, m_Y, m_Nx, m_Ny, m_Progress, m_ProgressMax));
    if (m_Progress != 0.0f && bStep) {
        // Passenger and special trains show a reversed model instead of turning.
        const bool bTurn = bVelmo || m_TrainType == eTRAINTYPE::CARGO;
        const float target = CRailManager::GetRailRotate(m_X, m_Y, m_Nx, m_Ny, bTurn && m_bRev);
        const float yaw = Yaw();
        float d = WrapDelta(target - yaw);
        if (!bRotFix) {
            const float lim = (bVelmo ? 1.5f : 1.0f) * rate;
            d = std::clamp(d, -lim, lim);
        }
        // Most slices run straight: a turn of nothing leaves the object alone.
        if (d != 0.0f) SetYaw(yaw + d);
    }
    m_PosBuffRate += rate;
    if (m_PosBuffRate >= POSBUFF_RATE) {
        SetPosBuff();
        m_PosBuffRate -= POSBUFF_RATE;
    }
}

void CTrainBase::SetPosBuff() {
    sPosBuff& b = m_PosBuffs[static_cast<std::size_t>(m_PosBuffCurrentIdx & POSBUFF_MASK)];
    b.m_X = m_X;
    b.m_Y = m_Y;
    b.m_Nx = m_Nx;
    b.m_Ny = m_Ny;
    b.m_Progress = std::clamp(m_Progress, 0.0f, std::max(m_ProgressMax, 0.0f));
    b.m_ProgressMax = m_ProgressMax;
    b.m_OldRailIdx = m_OldRailIdx;
    b.m_bRev = m_bRev;
    m_PosBuffCurrentIdx = (m_PosBuffCurrentIdx + 1) & POSBUFF_MASK;
    m_PosBuffPushNum = std::min(m_PosBuffPushNum + 1, POSBUFF_MAX);
    PosBuffChanged();
    UpdatePosBuffRenderer();
}

void CTrainBase::UpdatePosBuffRenderer() {
    engine::LineRenderer* line = m_PosBuffRenderer.Get();
    if (line == nullptr) return;
    // The debug line keeps its own material; the fleet's ATS line material is
    // given to it by the train manager when it has one.
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(m_PosBuffPushNum));
    for (std::int32_t k = 1; k <= m_PosBuffPushNum; ++k) {
        const sPosBuff& b = m_PosBuffs[static_cast<std::size_t>((m_PosBuffCurrentIdx - k) & POSBUFF_MASK)];
        engine::Vec3 p = CRailManager::PointToWorld(b.m_X, b.m_Y);
        p.y = 0.5f;
        points.push_back(p);
    }
    line->SetPositions(std::move(points));
}

std::int32_t CTrainBase::GETPOSBUFFIDX(const std::int32_t offset) const {
    return (offset + Head().m_PosBuffCurrentIdx) & POSBUFF_MASK;
}

void CTrainBase::UpdateTrainPosition_Tow(const bool bInit) {
    _UpdateTrainPosition_Tow(TRAIN_LENGTH * static_cast<float>(m_TowNo), bInit);
}

bool CTrainBase::sTowWalk::Holds(const CTrainBase& head, const sPosBuff& headStep,
                                 const float trainLength) const {
    // A longer walk passes every point where a shorter one gave up, so it can go on from there.
    const sPosBuff& h = m_Head;
    return m_bKept && trainLength >= m_TrainLength && m_HeadIdx == head.m_PosBuffCurrentIdx &&
           m_PushNum == head.m_PosBuffPushNum && h.m_X == headStep.m_X && h.m_Y == headStep.m_Y &&
           h.m_Nx == headStep.m_Nx && h.m_Ny == headStep.m_Ny && h.m_Progress == headStep.m_Progress &&
           h.m_ProgressMax == headStep.m_ProgressMax && h.m_bRev == headStep.m_bRev;
}

void CTrainBase::_UpdateTrainPosition_Tow(const float trainLength, const bool bInit) {
    const CTrainBase& head = Head();
    const std::int32_t headIdx = head.m_PosBuffCurrentIdx;
    const std::int32_t pushNum = head.m_PosBuffPushNum;
    // The segment walked starts as the head's own step (a copy: placing the head itself
    // rewrites the fields the walk started from); after that it is a ring sample.
    const sPosBuff headSeg{head.m_X,        head.m_Y,           head.m_Nx, head.m_Ny,
                           head.m_Progress, head.m_ProgressMax, -1,        head.m_bRev};
    const auto sample = [&head, headIdx](const std::int32_t k) -> const sPosBuff& {
        return head.m_PosBuffs[static_cast<std::size_t>((headIdx - k) & POSBUFF_MASK)];
    };
    // The distance gathered (c) and the number of the next sample to read.
    float c = 0.0f;
    std::int32_t count = 1;
    sTowWalk& walk = head.m_TowWalk;
    if (walk.Holds(head, headSeg, trainLength)) {
        c = walk.m_Gathered;
        count = walk.m_Count;
    } else {
        walk = {true, trainLength, 0.0f, 1, headIdx, pushNum, headSeg};
    }
    // The segment before sample k.
    const auto segBefore = [&headSeg, &sample](const std::int32_t k) -> const sPosBuff& {
        return k == 1 ? headSeg : sample(k - 1);
    };

    // The walk's sums stay in locals (no lambda holds them), so the loop keeps them in registers.
    const auto place = [this, bInit](const std::int32_t at, const std::int32_t x, const std::int32_t y,
                                     const std::int32_t nx, const std::int32_t ny, const float progress,
                                     const float length, const bool bRev) {
        engine::Vec3 p = GetNewPosition(x, y, nx, ny, progress, length);
        p.y += TRAIN_YOFS;
        SetPositionIfMoved(p);
        const float yaw = Yaw();
        const float newYaw = CalcRot(yaw, CRailManager::GetRailRotate(x, y, nx, ny, false), bInit);
        if (WrapDelta(newYaw - yaw) != 0.0f) SetYaw(newYaw);
        m_X = x;
        m_Y = y;
        m_Nx = nx;
        m_Ny = ny;
        m_Progress = progress;
        m_ProgressMax = length;
        m_bRev = bRev;
        m_LastIdx = at;
    };
    // Where this walk ends, the next, longer one of the same slice goes on.
    const auto keep = [&walk, trainLength](const float gathered, const std::int32_t at) {
        walk.m_TrainLength = trainLength;
        walk.m_Gathered = gathered;
        walk.m_Count = at;
    };

    // The ring never holds more samples than its size, so one test a sample finds either end.
    const std::int32_t last = std::min(pushNum, POSBUFF_MAX);
    // The cell and progress of the segment before the sample read, carried from one sample to
    // the next, and the ring slot of that sample.
    const sPosBuff& first = segBefore(count);
    std::int32_t segX = first.m_X;
    std::int32_t segY = first.m_Y;
    float a = first.m_Progress;
    std::int32_t slot = (headIdx - count) & POSBUFF_MASK;
    for (;; ++count, slot = (slot - 1) & POSBUFF_MASK) {
        if (count > last) {
            keep(c, count);
            const sPosBuff* seg = &segBefore(count);
            if (count > POSBUFF_MAX) {
                // The ring is too short for this distance: stay put.
                m_X = seg->m_X;
                m_Y = seg->m_Y;
                m_Nx = seg->m_Nx;
                m_Ny = seg->m_Ny;
                m_Progress = seg->m_Progress;
                m_ProgressMax = seg->m_ProgressMax;
                m_LastIdx = 0;
                return;
            }
            const sPosBuff at = *seg;
            place(count, at.m_X, at.m_Y, at.m_Nx, at.m_Ny, at.m_Progress, at.m_ProgressMax, at.m_bRev);
            return;
        }
        const sPosBuff& s = head.m_PosBuffs[static_cast<std::size_t>(slot)];
        const float sProgress = s.m_Progress;
        if (s.m_X == segX && s.m_Y == segY) {
            const float d = std::fabs(sProgress - a);
            if (c + d >= trainLength) {
                keep(c, count);
                place(count, s.m_X, s.m_Y, s.m_Nx, s.m_Ny, a - (trainLength - c), s.m_ProgressMax, s.m_bRev);
                return;
            }
            c += d;
        } else {
            if (a + c >= trainLength) {
                keep(c, count);
                const sPosBuff at = segBefore(count);
                place(count, at.m_X, at.m_Y, at.m_Nx, at.m_Ny, a - (trainLength - c), at.m_ProgressMax,
                      at.m_bRev);
                return;
            }
            const float behind = a + (s.m_ProgressMax - sProgress);
            if (c + behind >= trainLength) {
                keep(c, count);
                place(count, s.m_X, s.m_Y, s.m_Nx, s.m_Ny, s.m_ProgressMax - (trainLength - (a + c)),
                      s.m_ProgressMax, s.m_bRev);
                return;
            }
            c += behind;
            segX = s.m_X;
            segY = s.m_Y;
        }
        a = sProgress;
    }
}

float CTrainBase::CalcRot(const float oldRotY, const float newRotY, const bool bInit) const {
    if (bInit) return newRotY;
    const CTrainBase& head = Head();
    // Hidden tow cars of a one-car train are not seen turning.
    if (m_TowNo > 0 && head.m_Num == 1) return newRotY;
    const float k = m_TrainType == eTRAINTYPE::VELMO ? 1.5f : 1.0f;
    const float lim = k * head.m_MoveSpdRate;
    return oldRotY + std::clamp(WrapDelta(newRotY - oldRotY), -lim, lim);
}

void CTrainBase::SetRev() {
    m_bRev = !m_bRev;
    m_OldRailIdx = PointIndex(m_Nx, m_Ny);
    std::swap(m_X, m_Nx);
    std::swap(m_Y, m_Ny);
    m_Progress = m_ProgressMax - m_Progress;
}

void CTrainBase::SwapPosBuffs() {
    const std::int32_t n = m_LastIdx;
    if (CTrainBase* last = FindCar(m_Id, m_Num - 1); last != nullptr && last != this) {
        const engine::Quat mine = GetTransform().Rotation();
        GetTransform().SetRotation(last->GetTransform().Rotation());
        last->GetTransform().SetRotation(mine);
    }
    sPosBuff& first = m_TmpSwapPosBuffs[0];
    first.m_X = m_X;
    first.m_Y = m_Y;
    first.m_Nx = m_Nx;
    first.m_Ny = m_Ny;
    first.m_Progress = std::clamp(m_Progress, 0.0f, std::max(m_ProgressMax, 0.0f));
    first.m_ProgressMax = m_ProgressMax;
    first.m_OldRailIdx = m_OldRailIdx;
    first.m_bRev = m_bRev;
    for (std::int32_t i = 1; i < n && i < POSBUFF_MAX; ++i) {
        const sPosBuff& s = m_PosBuffs[static_cast<std::size_t>((m_PosBuffCurrentIdx - i) & POSBUFF_MASK)];
        sPosBuff& w = m_TmpSwapPosBuffs[static_cast<std::size_t>(i)];
        w.m_X = s.m_Nx;
        w.m_Y = s.m_Ny;
        w.m_Nx = s.m_X;
        w.m_Ny = s.m_Y;
        w.m_Progress = s.m_ProgressMax - s.m_Progress;
        w.m_ProgressMax = s.m_ProgressMax;
        w.m_OldRailIdx = PointIndex(s.m_Nx, s.m_Ny);
        w.m_bRev = !s.m_bRev;
    }
    m_PosBuffs = m_TmpSwapPosBuffs;
    m_PosBuffCurrentIdx = n & POSBUFF_MASK;
    m_PosBuffPushNum = std::min(n, POSBUFF_MAX);
    PosBuffChanged();
    UpdatePosBuffRenderer();
}

void CTrainBase::_UpdateTrainRev() {
    _UpdateTrainPosition_Tow(TRAIN_LENGTH * static_cast<float>(m_Num) - 0.25f, false);
    SetRev();
    SwapPosBuffs();
    if (m_Num == 1) UpdateTrainModel();
    SetYaw(Yaw() + 180.0f);
    for (std::int32_t no = 1; no < m_Num; ++no) {
        if (CTrainBase* car = FindCar(m_Id, no); car != nullptr && car != this)
            car->SetYaw(car->Yaw() + 180.0f);
    }
}

void CTrainBase::UpdateTrainRev() {
    m_PosBuffRate = POSBUFF_RATE;
    SetProgressPosition(0.0f, false);
    m_bRev = !m_bRev;
    _UpdateTrainRev();
}

// Track following for the cars and the planner: headings, step lengths, the
// passage rule, switches and their markers, buffer stops on a step.
#include <algorithm>
#include <cmath>

#include "railway/rail/CRailManager.h"

namespace {

// Reduces a link of any length to a single grid step, so that links spanning several cells can
// still use the eight-direction table below.
std::int32_t Sign(const std::int32_t v) {
    return (v > 0) - (v < 0);
}

// The eight one-cell directions in turning order, north (0, -1) first, by dy and then dx;
// -1 for no step.
constexpr std::int32_t DIRS[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
// Degrees by DirIndex, clockwise from north. Past 180 the values turn negative, which keeps each
// heading above -180 and at most 180.
constexpr float HEADINGS[8] = {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, -135.0f, -90.0f, -45.0f};

// Steps longer than one cell give -1, just like no step, so callers with longer links apply Sign
// first. For example (1, -1) reads DIRS[0][2] = 1, which is heading 45.
std::int32_t DirIndex(const std::int32_t dx, const std::int32_t dy) {
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return -1;
    return DIRS[dy + 1][dx + 1];
}

// These are the ids for which a switch's shared setting can override the train's own flag in
// IsSwitchPoint.
bool IsPassengerTrain(const std::int32_t trainId) {
    return trainId >= 2 && trainId <= 10;
}

}  // namespace

float CRailManager::GetRailRotate(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                  const std::int32_t ny, const bool bRev) {
    // Equal points give 0, the same value as north. Adding 4 of 8 directions is a half turn: a
    // step east is index 2 (90 degrees), reversed it is index 6 (-90).
    const std::int32_t i = DirIndex(Sign(nx - x), Sign(ny - y));
    if (i < 0) return 0.0f;
    return HEADINGS[bRev ? (i + 4) % 8 : i];
}

float CRailManager::GetProgressMax(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                   const std::int32_t ny) const {
    // The diagonal test comes first, so a diagonal link counts as one cell's diagonal whatever its
    // span. Only straight links can be longer: a special link from x = 4 to x = 9 gives 5.
    if (x != nx && y != ny) return 1.4142135f;
    if (!LinkIsMapSpPoint(x, y, nx, ny)) return 1.0f;
    return static_cast<float>(x == nx ? std::abs(ny - y) : std::abs(nx - x));
}

// Decides whether a car that came from point idx may go on from (x, y) to (nx, ny). Going straight
// on or turning 45 degrees to either side is allowed, anything sharper is not, and switchType can
// narrow this to one of the two.
bool CRailManager::IsPassage(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                             const std::int32_t ny, const std::int32_t idx,
                             const eSWITCHTYPE switchType) const {
    if (idx == -1 || m_Width <= 0) return false;
    std::int32_t ox = 0;
    std::int32_t oy = 0;
    ARRAYIDX2POINT(idx, ox, oy);
    // The previous point may lie several cells back across a special link, so only its direction
    // counts. The outgoing step is not reduced and must be one cell long.
    const std::int32_t in = DirIndex(Sign(x - ox), Sign(y - oy));
    if (in < 0) return false;
    const std::int32_t step = DirIndex(nx - x, ny - y);
    if (step < 0) return false;
    if (step == in) return switchType == eSWITCHTYPE::NONE || switchType == eSWITCHTYPE::STRAIGHT;
    // Adding 7 modulo 8 is one step back without going negative: arriving north (0), the permitted
    // curves are 1 and 7.
    if (step == (in + 1) % 8 || step == (in + 7) % 8) {
        return switchType == eSWITCHTYPE::NONE || switchType == eSWITCHTYPE::CURVE;
    }
    return false;
}

bool CRailManager::IsSwitchType(const eSWITCHTYPE target, const eSWITCHTYPE switchType) {
    return switchType == eSWITCHTYPE::NONE || switchType == target;
}

// Moves x and y to the next point and returns true, taking the first link that IsPassage accepts.
// When nothing fits it returns false with bRev flipped, so callers must treat the two results as
// different movements. The link the car is on, node, is never a candidate.
bool CRailManager::SetNextPos(const CRailNode* node, const std::int32_t oldIdx, std::int32_t& x,
                              std::int32_t& y, bool& bRev, const std::int32_t trainId) const {
    const auto* list = BlockList(x, y);
    if (node != nullptr && list != nullptr) {
        const std::int32_t idx = POINT2ARRAYIDX(x, y);
        eSWITCHTYPE passes[2] = {eSWITCHTYPE::NONE, eSWITCHTYPE::NONE};
        std::int32_t passNum = 1;
        // At a three-way point the first pass accepts only the branch the switch selects. The
        // second pass keeps NONE and accepts either, so a car whose selected branch does not exist
        // takes the other instead of turning back.
        if (GetRailNum(x, y) == 3) {
            passes[0] = IsSwitchPoint(x, y, trainId, false) ? eSWITCHTYPE::CURVE : eSWITCHTYPE::STRAIGHT;
            passNum = 2;
        }
        const CRailSpPoint* sp = FindSpRailPoint(x, y);
        for (std::int32_t p = 0; p < passNum; ++p) {
            for (const CRailNode* other : *list) {
                if (other == node || (other->m_Idx0 != idx && other->m_Idx1 != idx)) continue;
                std::int32_t nx = 0;
                std::int32_t ny = 0;
                ARRAYIDX2POINT(other->m_Idx0 == idx ? other->m_Idx1 : other->m_Idx0, nx, ny);
                if (IsPassage(x, y, nx, ny, oldIdx, passes[p])) {
                    x = nx;
                    y = ny;
                    return true;
                }
            }
            if (sp != nullptr && sp->IsPassge()) {
                std::int32_t fx = 0;
                std::int32_t fy = 0;
                ARRAYIDX2POINT(sp->m_Idx0 == idx ? sp->m_Idx1 : sp->m_Idx0, fx, fy);
                // IsPassage needs a one-cell step, so the direction towards the far end is tested
                // and the car then moves the whole span: from (4, 7) to (9, 7) it tests (5, 7) and
                // lands on (9, 7).
                if (IsPassage(x, y, x + Sign(fx - x), y + Sign(fy - y), oldIdx, passes[p])) {
                    x = fx;
                    y = fy;
                    return true;
                }
            }
        }
    }
    // A null node or a point without a block list also ends here, so a false result always comes
    // with a flipped bRev.
    bRev = !bRev;
    // Without a previous point on the grid the car turns back where it stands.
    if (oldIdx >= 0 && oldIdx < m_Width * m_Height) ARRAYIDX2POINT(oldIdx, x, y);
    return false;
}

bool CRailManager::IsSwitchPoint(const std::int32_t x, const std::int32_t y, const std::int32_t trainId,
                                 const bool bIndiv) const {
    // Ids outside the 12 trains have no setting and are treated as no train.
    if (trainId < 0 || trainId >= TRAIN_MAX || !IsRange(x, y)) return false;
    const auto i = static_cast<std::size_t>(POINT2ARRAYIDX(x, y));
    // Slot 0 tells whether the shared setting applies and slot 1 holds its position. With slots
    // {true, false}, train 5 reads false even if its own flag is set; train 1, or a call with
    // bIndiv, reads the train's own flag.
    if (IsPassengerTrain(trainId) && !bIndiv && i < m_bSwitchCollectArray.size() &&
        m_bSwitchCollectArray[i][0]) {
        return m_bSwitchCollectArray[i][1];
    }
    return i < m_bSwitchPointArray.size() && m_bSwitchPointArray[i][static_cast<std::size_t>(trainId)];
}

void CRailManager::SetSwitchPoint(const std::int32_t x, const std::int32_t y, const std::int32_t trainId,
                                  const bool bSwitch) {
    if (trainId < 0 || trainId >= TRAIN_MAX || !IsRange(x, y)) return;
    const auto i = static_cast<std::size_t>(POINT2ARRAYIDX(x, y));
    // Runs for every call with valid arguments, even when the flag keeps its value.
    NetworkChanged();
    if (i < m_bSwitchPointArray.size()) m_bSwitchPointArray[i][static_cast<std::size_t>(trainId)] = bSwitch;
}

bool CRailManager::IsSwitchPointCollect(const std::int32_t x, const std::int32_t y,
                                        const std::int32_t no) const {
    if (!IsRange(x, y) || no < 0 || no > 1) return false;
    const auto i = static_cast<std::size_t>(POINT2ARRAYIDX(x, y));
    return i < m_bSwitchCollectArray.size() && m_bSwitchCollectArray[i][static_cast<std::size_t>(no)];
}

// Setting slot 0 puts whatever slot 1 holds in force at once. Clearing slot 0 leaves slot 1 stored
// and returns the trains to their own flags.
void CRailManager::SetSwitchPointCollect(const std::int32_t x, const std::int32_t y, const std::int32_t no,
                                         const bool flag) {
    if (!IsRange(x, y) || no < 0 || no > 1) return;
    const auto i = static_cast<std::size_t>(POINT2ARRAYIDX(x, y));
    NetworkChanged();
    if (i < m_bSwitchCollectArray.size()) m_bSwitchCollectArray[i][static_cast<std::size_t>(no)] = flag;
}

bool CRailManager::IsEnableSwitchPoint(const std::int32_t idx) const {
    if (!IsIdxRange(idx)) return false;
    const auto i = static_cast<std::size_t>(idx);
    // While the shared setting applies, its position alone decides; otherwise one train's flag is
    // enough.
    if (i < m_bSwitchCollectArray.size() && m_bSwitchCollectArray[i][0]) return m_bSwitchCollectArray[i][1];
    if (i >= m_bSwitchPointArray.size()) return false;
    const auto& flags = m_bSwitchPointArray[i];
    return std::any_of(flags.begin(), flags.end(), [](const bool b) { return b; });
}

// True when the movement and the step point the same way along the stop's axis, both with its
// direction or both against it. With the axis (1, 0), movement (1, 0) and a step east match, while
// a step west does not. A movement or step at right angles to the axis gives a zero product and so
// false.
bool CRailManager::IsRailStop(const std::int32_t tmpX, const std::int32_t tmpY, const std::int32_t tmpNx,
                              const std::int32_t tmpNy, const bool bVelmoVector,
                              const engine::Vec2 v0) const {
    const CRailStop* stop = FindRailStop(tmpX, tmpY, eRAILSTOPCATEGORY::STOP);
    if (stop == nullptr || stop->m_Type == eRAILSTOPTYPE::NORMAL) return false;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    ARRAYIDX2POINT(stop->m_DirIdx, dx, dy);
    const engine::Vec2 d =
        engine::Normalize(engine::Vec2{static_cast<float>(dx - tmpX), static_cast<float>(dy - tmpY)});
    const engine::Vec2 s =
        engine::Normalize(engine::Vec2{static_cast<float>(tmpNx - tmpX), static_cast<float>(tmpNy - tmpY)});
    engine::Vec2 v = v0;
    float yaw = 0.0f;
    if (bVelmoVector && LinkVelmoYaw(yaw)) {
        const float rad = yaw * 3.14159265f / 180.0f;
        // Same convention as HEADINGS: yaw 0 is (0, -1) and yaw 90 is (1, 0). If LinkVelmoYaw
        // reports no yaw, v0 stays in use.
        v = {std::sin(rad), -std::cos(rad)};
    }
    const float vd = engine::Dot(v, d);
    const float sd = engine::Dot(s, d);
    return (vd < 0.0f && sd < 0.0f) || (vd > 0.0f && sd > 0.0f);
}

void CRailManager::CreatePointPopupObject(const std::int32_t x, const std::int32_t y, const std::int32_t num,
                                          const float rot, const float radius, const bool bScore) {
    sPointPopup popup;
    popup.m_X = x;
    popup.m_Y = y;
    popup.m_Object = LinkMakePointPopup(x, y, num, rot, radius);
    // No check for an existing entry: a second popup at the same point is added and counted too.
    m_PopintPopupList.push_back(popup);
    CalcSwitchPointNum();
    if (bScore) LinkAddPointScore();
}

void CRailManager::DeletePointPopupObject(const std::int32_t x, const std::int32_t y) {
    // Removes every popup at the point, destroying its object while the entry still refers to it.
    // The predicate runs once per entry, so each object is destroyed once.
    std::erase_if(m_PopintPopupList, [x, y](const sPointPopup& p) {
        if (p.m_X != x || p.m_Y != y) return false;
        engine::Object::Destroy(p.m_Object.Get());
        return true;
    });
    CalcSwitchPointNum();
}

void CRailManager::UpdatePointPopupDisplay(const bool bForceOff) {
    for (const sPointPopup& p : m_PopintPopupList) {
        LinkUpdatePointPopup(p.m_Object.Get(), bForceOff);
    }
}

// The cached number is a copy of the list's size, so code that adds or removes entries must call
// this afterwards.
void CRailManager::CalcSwitchPointNum() {
    m_CachSwitchPointNum = static_cast<std::int32_t>(m_PopintPopupList.size());
}

// The finger line: a line from the plan's edit position to a tapped or dragged
// point becomes plan steps. It is split into one or two legs, each straight or at
// 45 degrees; a leg walks point by point, making CREATE steps for new pieces and
// MOVE steps over pieces that exist. A line is accepted or refused as a whole.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/CNaviParam.h"
#include "game/CPaymentParam.h"
#include "railway/rail/CRailManager.h"

namespace {

using OBJ = CMapObjectManagerDefs::eIsObjectType;
using RES = CRailManager::eRAILSETRESULT;

std::int32_t Sign(const std::int32_t v) {
    return (v > 0) - (v < 0);
}

// A leg of no length passes too. (0, 5) and (3, -3) are legs, (3, 2) is not.
bool IsLegShape(const std::int32_t dx, const std::int32_t dy) {
    return dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
}

}  // namespace

// The point a leg reaches next from (cx, cy) toward (ex, ey) along (dx, dy): one
// cell on, or across a bridge or tunnel site in one go when the site runs along
// the line. A site that leads off the line or past its end refuses the line.
bool CRailManager::LegNextPoint(const std::int32_t cx, const std::int32_t cy, const std::int32_t dx,
                                const std::int32_t dy, const std::int32_t ex, const std::int32_t ey,
                                std::int32_t& nx, std::int32_t& ny, bool& bSite) const {
    // The outputs are filled with the neighbouring cell at once, so they also hold it when the
    // line is refused; callers have to look at the result.
    nx = cx + dx;
    ny = cy + dy;
    bSite = false;
    std::int32_t ox = 0;
    std::int32_t oy = 0;
    if (!LinkMapSpPointOther(cx, cy, ox, oy)) return true;
    const std::int32_t vx = ox - cx;
    const std::int32_t vy = oy - cy;
    // A dot product of zero or less means the site leads backwards or sideways, so it does not
    // concern this line and the walk goes one cell on.
    if (vx * dx + vy * dy <= 0) return true;
    const std::int32_t k = std::max(std::abs(vx), std::abs(vy));
    const std::int32_t left = std::max(std::abs(ex - cx), std::abs(ey - cy));
    // The site has to be a whole multiple of the direction and fit in what is left. Along (1, 0)
    // an offset of (3, 0) is taken if at least 3 cells remain, while (3, 1) is refused because it
    // drifts off the line.
    if (vx != k * dx || vy != k * dy || k > left) return false;
    nx = ox;
    ny = oy;
    bSite = true;
    return true;
}

bool CRailManager::MakeApproximationLine(const OBJ isObjType, const std::int32_t endx,
                                         const std::int32_t endy, const bool bUpdateEditPos,
                                         const bool bBuildMaterialCheck, const bool bHiddenNavi) {
    m_bBuildMaterialCheck = bBuildMaterialCheck;
    if (!MakeApproximationLineInner(isObjType, endx, endy, bUpdateEditPos)) return false;

    // Mark the new pieces of this line's group in the plan overlay.
    std::int32_t first = 0;
    // Walks back from the newest step to the first one that carries a flag sprite or is a station
    // step, which bounds the current group. MOVE steps are passed over, and first ends as the
    // lowest index of a CREATE step, or 0 if there is none.
    for (auto i = static_cast<std::int32_t>(m_VelmoStepList.size()) - 1; i >= 0; --i) {
        const sVelmoStep& s = *m_VelmoStepList[static_cast<std::size_t>(i)];
        if (s.m_FlagSpriteRenderer.Get() != nullptr || s.IsStaitionStep()) break;
        if (s.m_Mode != eVELMOMODE::CREATE) continue;
        LinkSetPointGrid(s.m_X, s.m_Y, true);
        LinkSetPointGrid(s.m_Nx, s.m_Ny, true);
        // A diagonal piece also covers the two cells at its sides: from (2, 2) to (3, 3) it marks
        // (2, 3) and (3, 2).
        if (s.m_X != s.m_Nx && s.m_Y != s.m_Ny) {
            LinkSetPointGrid(s.m_X, s.m_Ny, true);
            LinkSetPointGrid(s.m_Nx, s.m_Y, true);
        }
        first = i;
    }
    if (bHiddenNavi) {
        using R = CTerrainObject::eHIDDENCHECKRESULT;
        using L = CNaviParam::eLABEL;
        switch (CheckHiddenRandmarkVStep(first)) {
            case R::AREA:
                LinkAddNavi(static_cast<std::int32_t>(L::NAVI_HIDDEN_LANDMARK_HIT));
                break;
            case R::END_INSIDE:
                LinkAddNavi(static_cast<std::int32_t>(L::NAVI_HIDDEN_LANDMARK_HIT_INNER));
                break;
            case R::INSIDE:
                // The miss hint is left to chance, so it does not show on each line that
                // qualifies.
                if (LinkRndRange(0, 10) <= 4)
                    LinkAddNavi(static_cast<std::int32_t>(L::NAVI_HIDDEN_LANDMARK_MISS));
                break;
            default:
                break;
        }
    }
    UpdateVStepSetRailPointSprite();
    return true;
}

// Chooses the bend and hands each leg to _MakeApproximationLine. The edit position moves only
// after all legs have succeeded, because both the bend and the start of the line are taken from
// it.
bool CRailManager::MakeApproximationLineInner(const OBJ isObjType, const std::int32_t endx,
                                              const std::int32_t endy, const bool bUpdateEditPos) {
    m_RailSetErrorResult = RES::NONE;
    if (LinkIsObject(endx, endy, isObjType)) return false;
    const std::int32_t px = m_EditPosX;
    const std::int32_t py = m_EditPosY;
    const std::int32_t adx = std::abs(endx - px);
    const std::int32_t ady = std::abs(endy - py);
    const std::int32_t sx = Sign(endx - px);
    const std::int32_t sy = Sign(endy - py);
    // Length of the straight part when the line needs a bend; the shorter of the two distances is
    // covered diagonally.
    const std::int32_t g = std::abs(adx - ady);
    std::int32_t count = 0;

    // A tap on the edit position itself also comes here: the leg has no length, adds no step and
    // succeeds.
    if (adx == ady || adx == 0 || ady == 0) {
        if (!_MakeApproximationLine(isObjType, px, py, endx, endy, count, true, true, true)) return false;
    } else {
        // The bend follows the piece the plan arrives on.
        const CRailNode* in = GetRailNode(px, py);
        if (in == nullptr) return false;
        const std::int32_t here = POINT2ARRAYIDX(px, py);
        std::int32_t qx = 0;
        std::int32_t qy = 0;
        // (qx, qy) is the far end of the piece at the edit position, so q to p is the direction
        // the track arrives in.
        ARRAYIDX2POINT(in->m_Idx0 == here ? in->m_Idx1 : in->m_Idx0, qx, qy);
        std::int32_t mx = 0;
        std::int32_t my = 0;
        // Arriving horizontally, the line runs straight on first if it is wider than high: from
        // (2, 2) to (7, 4) g is 3 and the bend lies at (5, 2). Otherwise it turns diagonal at
        // once: to (4, 7) the bend lies at (4, 4) and the rest is vertical.
        if (qy == py) {
            if (ady < adx) {
                mx = px + g * sx;
                my = py;
            } else {
                mx = endx;
                my = endy - g * sy;
            }
        } else if (qx == px) {
            // The same rule with the axes swapped: from (2, 2) to (4, 7) the track goes on to (2,
            // 5) and then diagonally to the end.
            if (adx < ady) {
                mx = px;
                my = py + g * sy;
            } else {
                mx = endx - g * sx;
                my = endy;
            }
        } else {
            const engine::Vec2 pd =
                engine::Normalize(engine::Vec2{static_cast<float>(px - qx), static_cast<float>(py - qy)});
            const engine::Vec2 ld =
                engine::Normalize(engine::Vec2{static_cast<float>(endx - px), static_cast<float>(endy - py)});
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN and the comparison below would fail, hence the clamp. The factor turns radians
            // into degrees.
            const float a = std::acos(std::clamp(engine::Dot(pd, ld), -1.0f, 1.0f)) * 57.29578f;
            const bool xOpposite = (px - qx > 0 && endx < px) || (px - qx < 0 && endx > px);
            // The line keeps close to the arriving diagonal, so the diagonal part comes first.
            // Arriving at (2, 2) from (1, 1) with the end at (7, 4), the bend lies at (4, 4).
            if (a < 45.0f) {
                const std::int32_t m = std::min(adx, ady);
                mx = px + sx * m;
                my = py + sy * m;
            } else if (xOpposite) {
                mx = px;
                my = py + g * sy;
            } else {
                mx = px + g * sx;
                my = py;
            }
        }
        // Both calls share count, so when the second leg fails it takes back the steps of the
        // first as well.
        if (!_MakeApproximationLine(OBJ::PURCHASE, px, py, mx, my, count, true, true, false)) return false;
        if (!_MakeApproximationLine(OBJ::PURCHASE, mx, my, endx, endy, count, true, false, true))
            return false;
    }
    if (bUpdateEditPos) SetEditPos(endx, endy);
    UpdateVelmoLocus(0, true);
    return true;
}

// Works in two passes: the first walks the leg without touching the plan, the second adds the
// steps. If anything fails, the newest count steps are removed, including those of an earlier leg,
// and count returns to zero. On success count has grown by the steps of this leg.
bool CRailManager::_MakeApproximationLine(const OBJ isObjType, const std::int32_t startX,
                                          const std::int32_t startY, const std::int32_t endX,
                                          const std::int32_t endY, std::int32_t& count,
                                          const bool bBuildMatCheck, const bool bStartCheck,
                                          const bool bEndCheck) {
    const std::int32_t dx = Sign(endX - startX);
    const std::int32_t dy = Sign(endY - startY);
    const bool diagonal = dx != 0 && dy != 0;
    // Every walk moves at least one cell closer to the end, so this bounds it.
    const std::int32_t maxSteps = std::max(std::abs(endX - startX), std::abs(endY - startY));
    std::int32_t rx = startX;
    std::int32_t ry = startY;
    bool ok = IsLegShape(endX - startX, endY - startY);

    // Scan for objects in the way first.
    for (std::int32_t n = 0; ok && !(rx == endX && ry == endY) && n < maxSteps; ++n) {
        std::int32_t nx = 0;
        std::int32_t ny = 0;
        bool bSite = false;
        if (!LegNextPoint(rx, ry, dx, dy, endX, endY, nx, ny, bSite) || LinkIsObject(nx, ny, isObjType)) {
            ok = false;
            break;
        }
        rx = nx;
        ry = ny;
    }
    // Running out of steps short of the end is a refusal as well.
    ok = ok && rx == endX && ry == endY;

    std::int32_t made = 0;
    if (ok) {
        rx = startX;
        ry = startY;
        // The number of pieces is read once and the new ones are counted apart, so a piece cannot
        // be counted twice if the list grows in the loop. With a limit of 100 and 98 pieces, two
        // more pass and the third is refused.
        const auto startPieces = static_cast<std::int32_t>(m_RailNodeList.size());
        const std::int32_t railMax = LinkRailSetMax();
        std::int32_t created = 0;
        for (std::int32_t n = 0; ok && !(rx == endX && ry == endY) && n < maxSteps; ++n) {
            std::int32_t nx = 0;
            std::int32_t ny = 0;
            bool bSite = false;
            // The result can be ignored because the first pass took the same steps and stopped at
            // any refusal.
            LegNextPoint(rx, ry, dx, dy, endX, endY, nx, ny, bSite);
            // Looked up anew in each round, since the step just added can be the one that sets the
            // direction for the next.
            const sVelmoStep* last = GetLastMoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1);
            const engine::Vec2 ref =
                last != nullptr ? engine::Normalize(engine::Vec2{static_cast<float>(last->m_Nx - last->m_X),
                                                                 static_cast<float>(last->m_Ny - last->m_Y)})
                                : engine::Vec2{0.0f, 0.0f};
            if (IsRailStop(rx, ry, nx, ny, last == nullptr, ref) || IsVelmoStep(rx, ry, nx, ny, -1)) {
                ok = false;
                break;
            }
            // A piece that already exists is only travelled over: it costs nothing and does not
            // count toward the piece limit.
            if (GetRailNode(rx, ry, nx, ny) != nullptr) {
                auto step = EmptyVelmoStepPool();
                step->Set(eVELMOMODE::MOVE, rx, ry, nx, ny, 0, CStaition::eTYPE::NONE, false, 0.0f, 0);
                AddTrainStepListImm(std::move(step));
            } else {
                m_RailSetErrorResult = IsRailSet(rx, ry, nx, ny, false, isObjType);
                if (m_RailSetErrorResult != RES::SUCC) {
                    ok = false;
                    break;
                }
                if (startPieces + created >= railMax) {
                    m_RailSetErrorResult = RES::RAIL_MAX;
                    ok = false;
                    break;
                }
                const bool bSp = bSite && IsSpRailPointCreate(rx, ry, nx, ny);
                const bool tunnel = LinkIsTunnelLand(rx, ry) || LinkIsTunnelLand(nx, ny);
                // A crossing is paid by its length in cells, so a site 4 cells long costs four
                // times the unit price. An ordinary piece counts as 1, even when diagonal.
                const std::int32_t len = bSite ? std::max(std::abs(nx - rx), std::abs(ny - ry)) : 1;
                std::int32_t material = LinkPayMaterial(tunnel ? CPaymentParam::eTYPE::RAILSET_TUNNEL
                                                               : CPaymentParam::eTYPE::RAILSET) *
                                        len;
                // While free rail sets are left a piece takes one of them instead.
                if (m_TmpFreeRailSetNum < LinkFreeRailSetNum()) material = 0;
                SetRailVStep(rx, ry, nx, ny, bSp, false, material, false);
                ++created;
            }
            // Counts MOVE and CREATE steps alike, because the undo below has to remove both.
            ++made;
            rx = nx;
            ry = ny;
        }
        ok = ok && rx == endX && ry == endY;
    }
    count += made;

    // The refusal code only chooses the hint shown.
    const bool moved = !(rx == startX && ry == startY);
    // Where the code is reset to NONE, CheckRailSetNavi falls back to its general hint. This has
    // to stay ahead of the material test, or MATERIAL_EMPTY would be wiped as well.
    if (bStartCheck && bEndCheck) {
        if (diagonal && moved) m_RailSetErrorResult = RES::NONE;
    } else if (bEndCheck) {
        if (diagonal) m_RailSetErrorResult = RES::NONE;
    } else if (bStartCheck && moved) {
        m_RailSetErrorResult = RES::NONE;
    }
    // Spending is negative in this sum: -30 against a stock of 20 gives -10 and refuses the leg. A
    // true m_bBuildMaterialCheck skips the test.
    if (ok && bBuildMatCheck && !m_bBuildMaterialCheck && m_TmpUseBuilMaterial + LinkBuildMaterial() < 0) {
        m_RailSetErrorResult = RES::MATERIAL_EMPTY;
        ok = false;
    }
    if (ok) return true;
    // Steps are taken off from the newest back, and the loop ends early if one cannot be removed.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!RemoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1, false, false)) break;
    }
    count = 0;
    return false;
}

// Only SUCC allows the piece. NONE is a refusal too, one without a hint of its own, so callers
// have to compare with SUCC. The tests run in a fixed order and the first that fails decides the
// code.
CRailManager::eRAILSETRESULT CRailManager::IsRailSet(const std::int32_t x, const std::int32_t y,
                                                     std::int32_t nx, std::int32_t ny, const bool bNormalize,
                                                     const OBJ isObjType) const {
    if (!IsRange(x, y) || !IsRange(nx, ny)) return RES::AREA_OVER;
    const auto isBaseOrSp = [this](const std::int32_t px, const std::int32_t py) {
        const std::int32_t i = POINT2ARRAYIDX(px, py);
        return FindRailStop(i, eRAILSTOPTYPE::BASE) != nullptr ||
               FindRailStop(i, eRAILSTOPTYPE::SP) != nullptr;
    };
    if (isBaseOrSp(nx, ny) || isBaseOrSp(x, y)) return RES::NONE;
    // A diagonal piece passes between two side cells, and an object on either one blocks it.
    if (x != nx && y != ny && (LinkIsObject(x, ny, isObjType) || LinkIsObject(nx, y, isObjType)))
        return RES::NONE;
    if (GetRailNode(x, y, nx, ny) != nullptr) return RES::NONE;
    // Both ends are tested, the far one first. A point takes at most three pieces, and a third is
    // allowed only if IsAngle accepts its direction; with fewer than two pieces this test does not
    // apply.
    for (const auto& [ax, ay, bx, by] : {std::array{nx, ny, x, y}, std::array{x, y, nx, ny}}) {
        const std::int32_t num = GetRailNum(ax, ay);
        if (num >= 3) return RES::RAIL_NOT_OVER3;
        if (num == 2 && !IsAngle(ax, ay, bx, by)) return RES::ANGLE_ERROR;
    }
    // The station rule is asked once from each end, and both answers have to be yes.
    if (!LinkStaitionAllowsRail(x, y, nx, ny) || !LinkStaitionAllowsRail(nx, ny, x, y)) return RES::NONE;
    const std::int32_t dx = Sign(nx - x);
    const std::int32_t dy = Sign(ny - y);
    // Cuts the piece to a single cell in its direction, so the far end tested below is the
    // neighbour of the start.
    if (bNormalize) {
        nx = x + dx;
        ny = y + dy;
    }
    // A piece across a site joins its ends like a one-cell piece in its direction.
    if (!_IsRailSet(x, y, x + dx, y + dy, false)) return RES::ANGLE_ERROR;
    // The far end is tested looking back along the piece. For (2, 5) to (6, 5) the two tests are
    // (2, 5) to (3, 5) and (6, 5) to (5, 5).
    if (!_IsRailSet(nx, ny, nx - dx, ny - dy, true)) return RES::ANGLE_ERROR;
    return RES::SUCC;
}

// True when no special point is recorded between the two ends, and also for a recorded tunnel; a
// recorded point of another type gives false.
bool CRailManager::IsSpRailPointCreate(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                       const std::int32_t ny) const {
    const CRailSpPoint* sp = FindSpRailPoint(x, y, nx, ny);
    return sp == nullptr || sp->m_Type == eSPPOINTTYPE::TUNNEL;
}

// Turns the code of the last refused line into a hint. It has to run before the next line is
// tried, which resets the code. bLimit overrides the code, and codes without a case, NONE among
// them, get the general hint.
void CRailManager::CheckRailSetNavi(const bool bLimit) const {
    using L = CNaviParam::eLABEL;
    L label = L::NAVI_SETRAIL_NOTSETRAIL;
    if (bLimit) {
        label = L::NAVI_SETRAIL_LIMIT;
    } else {
        switch (m_RailSetErrorResult) {
            case RES::MATERIAL_EMPTY:
                label = L::NAVI_SETRAIL_BUILDMATERIAL_EMPTY;
                break;
            case RES::RAIL_MAX:
                label = L::NAVI_SETRAIL_OVER;
                break;
            case RES::AREA_OVER:
                label = L::NAVI_SETRAIL_AREA_OVER;
                break;
            case RES::ANGLE_ERROR:
                label = L::NAVI_SETRAIL_ANGLE_ERROR;
                break;
            case RES::RAIL_NOT_OVER3:
                label = L::NAVI_SETRAIL_NOT_OVER3;
                break;
            default:
                break;
        }
    }
    LinkAddNavi(static_cast<std::int32_t>(label));
}

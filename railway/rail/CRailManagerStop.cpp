// Rail stops (buffers, dead ends, half rails, special stops), the default stops
// put back after an ATS retry, and bridge and tunnel spans.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "railway/rail/CRailManager.h"

namespace {

// Splits the stop types in two: BASE, NORMAL and SP are stops proper, HALF belongs to the rail.
// One point can hold one of each, so the searches and erasures by category leave the other kind
// alone.
bool InCategory(const CRailManager::eRAILSTOPTYPE type, const CRailManager::eRAILSTOPCATEGORY category) {
    using T = CRailManager::eRAILSTOPTYPE;
    switch (category) {
        case CRailManager::eRAILSTOPCATEGORY::STOP:
            return type == T::BASE || type == T::NORMAL || type == T::SP;
        case CRailManager::eRAILSTOPCATEGORY::RAIL:
            return type == T::HALF;
    }
    // Reached for a category without a case above; it matches a stop of any type.
    return true;
}

}  // namespace

// --- stop and span objects

void CRailManager::CRailStop::CreateGameObject(CRailManager& mgr) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    mgr.ARRAYIDX2POINT(m_Idx, x, y);
    mgr.ARRAYIDX2POINT(m_DirIdx, dx, dy);
    // The heading runs from the neighbour (dx, dy) to the stop's own point (x, y), so m_DirIdx
    // decides which way the model faces.
    const float h = GetRailRotate(dx, dy, x, y, false);
    engine::Vec3 pos = PointToWorld(x, y);
    float rot = h + 180.0f;
    std::string name;
    switch (m_Type) {
        case eRAILSTOPTYPE::BASE:
            name = mgr.GetRailStopPrefabe(0);
            // Shifts the buffer 0.3 of a cell away from its neighbour. World z runs against grid
            // y, hence the minus sign: a stop at (5, 4) with its neighbour at (4, 4) moves by +0.3
            // in x, and with its neighbour at (5, 3) by -0.3 in z.
            pos = pos +
                  engine::Vec3{static_cast<float>(x - dx) * 0.3f, 0.0f, static_cast<float>(y - dy) * -0.3f};
            break;
        case eRAILSTOPTYPE::NORMAL:
            name = mgr.GetRailStopPrefabe(1);
            break;
        case eRAILSTOPTYPE::SP:
            name = mgr.GetRailStopPrefabe(2);
            break;
        case eRAILSTOPTYPE::HALF:
            name = mgr.GetRailPrefabe(2, m_ColorId);
            // Together with the 180 added above this makes a full turn, so a half rail keeps the
            // plain heading h while the other types face the opposite way.
            rot += 180.0f;
            break;
    }
    // Without a prefab name the stop exists as a record but has no model.
    if (name.empty()) return;
    m_GameObject = MakeObject(name, pos, engine::Quat::Euler(0.0f, rot, 0.0f), &mgr.GetObject());
}

// Removes the model only. The record stays in its list until the caller erases it, and the handle
// is reset so that it does not refer to a destroyed object.
void CRailManager::CRailStop::DestroyGameObject() {
    engine::Object::Destroy(m_GameObject.Get());
    m_GameObject.Reset();
}

void CRailManager::CRailSpPoint::CreateGameObject(CRailManager& mgr) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    mgr.ARRAYIDX2POINT(m_Idx0, x, y);
    mgr.ARRAYIDX2POINT(m_Idx1, nx, ny);
    // The yaw follows the span from m_Idx0 to m_Idx1, so the order in which the ends were stored
    // matters to the model.
    const float rot = GetRailRotate(x, y, nx, ny, false) + 180.0f;
    engine::Vec3 pos = PointToWorld(x, y);
    std::string name;
    switch (m_Type) {
        case eSPPOINTTYPE::TUNNEL:
            name = mgr.GetSpRailPerfabs(0);
            break;
        case eSPPOINTTYPE::OPEN_TUNNEL:
            name = mgr.GetSpRailPerfabs(1);
            break;
        case eSPPOINTTYPE::BRIDGE:
            name = mgr.GetSpRailPerfabs(2);
            // A bridge is placed at the middle of the span, since it is stretched below; both
            // kinds of tunnel stay at the m_Idx0 end.
            pos = (pos + PointToWorld(nx, ny)) * 0.5f;
            break;
        case eSPPOINTTYPE::NONE:
            return;
    }
    if (name.empty()) return;
    engine::Object* object = MakeObject(name, pos, engine::Quat::Euler(0.0f, rot, 0.0f), &mgr.GetObject());
    if (object != nullptr && m_Type == eSPPOINTTYPE::BRIDGE) {
        // The bridge model is one cell long: stretch it over the whole span.
        const auto len = static_cast<float>(std::max(std::abs(nx - x), std::abs(ny - y)));
        object->GetTransform().SetLocalScale({1.0f, 1.0f, len});
    }
    m_GameObject0 = object;
}

void CRailManager::CRailSpPoint::DestroyGameObject() {
    engine::Object::Destroy(m_GameObject0.Get());
    m_GameObject0.Reset();
}

// --- stops

CRailManager::CRailStop* CRailManager::SetRailStop(const eRAILSTOPTYPE type, const std::int32_t x,
                                                   const std::int32_t y, const std::int32_t nx,
                                                   const std::int32_t ny, const std::int32_t colorId) {
    // Adds a stop without looking for one already on the point, so the callers in this file first
    // search or erase. Otherwise the same point could hold two stops of one category.
    auto stop = std::make_unique<CRailStop>();
    stop->m_Type = type;
    // Mind the order of the arguments: (nx, ny) is where the stop stands and (x, y) is the
    // neighbour that gives its direction.
    stop->m_Idx = POINT2ARRAYIDX(nx, ny);
    stop->m_DirIdx = POINT2ARRAYIDX(x, y);
    stop->m_ColorId = colorId;
    stop->CreateGameObject(*this);
    NetworkChanged();
    m_RailStopList.push_back(std::move(stop));
    // The list owns the stop; the pointer holds until EraseRailStop or another removal takes it
    // out. Growth of the list does not move the stop, because the list holds pointers.
    return m_RailStopList.back().get();
}

// Removes the first stop of the category on the point; with none there, nothing changes and
// NetworkChanged is not called.
void CRailManager::EraseRailStop(const std::int32_t x, const std::int32_t y,
                                 const eRAILSTOPCATEGORY category) {
    CRailStop* stop = FindRailStop(x, y, category);
    if (stop == nullptr) return;
    stop->DestroyGameObject();
    NetworkChanged();
    // Comes last, because it frees the stop whose model was destroyed above. The match is by
    // address, so another stop on the same point is not touched.
    std::erase_if(m_RailStopList, [stop](const auto& s) { return s.get() == stop; });
}

CRailManager::CRailStop* CRailManager::FindRailStop(const std::int32_t x, const std::int32_t y,
                                                    const eRAILSTOPCATEGORY category) const {
    // A point off the grid must be turned away before it becomes an index, or the index could
    // belong to some other cell.
    if (!IsRange(x, y)) return nullptr;
    return FindRailStopFromIdx(POINT2ARRAYIDX(x, y), category);
}

CRailManager::CRailStop* CRailManager::FindRailStopFromIdx(const std::int32_t idx,
                                                           const eRAILSTOPCATEGORY category) const {
    for (const auto& stop : m_RailStopList) {
        if (stop->m_Idx == idx && InCategory(stop->m_Type, category)) return stop.get();
    }
    return nullptr;
}

CRailManager::CRailStop* CRailManager::FindRailStop(const std::int32_t idx, const eRAILSTOPTYPE type) const {
    for (const auto& stop : m_RailStopList) {
        if (stop->m_Idx == idx && stop->m_Type == type) return stop.get();
    }
    return nullptr;
}

// Tells whether a track ends at the point. One piece is a dead end and three are a junction;
// otherwise the directions of the first two pieces found there decide.
bool CRailManager::IsCreateRailStop(const std::int32_t x, const std::int32_t y) const {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return false;
    const std::int32_t num = GetRailNum(x, y);
    if (num == 1) return true;
    if (num == 3) return false;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    std::vector<engine::Vec2> outs;
    for (const CRailNode* node : *list) {
        // The block's list can hold pieces that merely belong to the block and do not end on this
        // point.
        if (node->m_Idx0 != idx && node->m_Idx1 != idx) continue;
        std::int32_t fx = 0;
        std::int32_t fy = 0;
        ARRAYIDX2POINT(node->m_Idx0 == idx ? node->m_Idx1 : node->m_Idx0, fx, fy);
        outs.push_back({static_cast<float>(fx - x), static_cast<float>(fy - y)});
        if (outs.size() == 2) break;
    }
    // Also covers a point with no pieces at all.
    if (outs.size() < 2) return false;
    // A positive product means that both pieces leave on the same side, so they do not continue
    // each other. Directions (1, 0) and (1, 1) give 1 and allow a stop; (1, 0) and (-1, 0) give
    // -1, and a right angle gives 0, and neither does.
    return engine::Dot(outs[0], outs[1]) > 0.0f;
}

void CRailManager::SetRailStopNormal(const std::int32_t x, const std::int32_t y) {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    for (const CRailNode* node : *list) {
        if (node->m_Idx0 != idx && node->m_Idx1 != idx) continue;
        // The search for an existing stop is repeated for each piece, so once the first piece has
        // received a stop the later ones add no second.
        if (IsCreateRailStop(x, y) && FindRailStop(x, y, eRAILSTOPCATEGORY::STOP) == nullptr) {
            std::int32_t fx = 0;
            std::int32_t fy = 0;
            ARRAYIDX2POINT(node->m_Idx0 == idx ? node->m_Idx1 : node->m_Idx0, fx, fy);
            SetRailStop(eRAILSTOPTYPE::NORMAL, fx, fy, x, y, 0);
        }
    }
}

// Brings the half rail of a point in line with its pieces. It is removed when no piece ends here
// or when the first piece has a passable partner; otherwise one is set anew. As it is derived from
// the pieces, this has to run again after they change.
void CRailManager::UpdateHalfRail(const std::int32_t x, const std::int32_t y) {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    const auto farOf = [idx](const CRailNode* n) { return n->m_Idx0 == idx ? n->m_Idx1 : n->m_Idx0; };
    // The first piece ending here is the reference: the passage test below pairs it with each of
    // the others.
    const CRailNode* p = nullptr;
    for (const CRailNode* node : *list) {
        if (node->m_Idx0 == idx || node->m_Idx1 == idx) {
            p = node;
            break;
        }
    }
    if (p == nullptr) {
        EraseRailStop(x, y, eRAILSTOPCATEGORY::RAIL);
        return;
    }
    std::int32_t fx = 0;
    std::int32_t fy = 0;
    ARRAYIDX2POINT(farOf(p), fx, fy);
    for (const CRailNode* q : *list) {
        if (q == p || (q->m_Idx0 != idx && q->m_Idx1 != idx)) continue;
        if (IsPassage(x, y, fx, fy, farOf(q), eSWITCHTYPE::NONE)) {
            EraseRailStop(x, y, eRAILSTOPCATEGORY::RAIL);
            return;
        }
    }
    // A north-south piece has precedence, and true means that the half rail has already been
    // replaced. What follows is the fallback, directed at the first piece.
    if (_UpdateHalfRail(x, y)) return;
    // SetRailStop does not replace, so the old half rail has to go first.
    EraseRailStop(x, y, eRAILSTOPCATEGORY::RAIL);
    SetRailStop(eRAILSTOPTYPE::HALF, fx, fy, x, y, p->m_ColorId);
}

// Replaces the half rail by one along the first north-south piece. Returns false, with nothing
// changed, if there is none.
bool CRailManager::_UpdateHalfRail(const std::int32_t x, const std::int32_t y) {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return false;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    for (const CRailNode* node : *list) {
        if (node->m_Idx0 != idx && node->m_Idx1 != idx) continue;
        // A north-south piece, read from the grid rather than from the object's yaw.
        std::int32_t fx = 0;
        std::int32_t fy = 0;
        ARRAYIDX2POINT(node->m_Idx0 == idx ? node->m_Idx1 : node->m_Idx0, fx, fy);
        // The same column at both ends means north-south: from (5, 5) a piece to (5, 4) qualifies
        // and one to (6, 4) does not.
        if (fx != x) continue;
        EraseRailStop(x, y, eRAILSTOPCATEGORY::RAIL);
        SetRailStop(eRAILSTOPTYPE::HALF, fx, fy, x, y, node->m_ColorId);
        return true;
    }
    return false;
}

// Half rails are left out because UpdateHalfRail derives them from the pieces. The list is not
// emptied first, so a second call would append the same stops again.
void CRailManager::SetupDefaultRailStopList() {
    for (const auto& stop : m_RailStopList) {
        if (stop->m_Type == eRAILSTOPTYPE::HALF || stop->m_bNotDefault) continue;
        // Copied field by field, so that the default does not share the model of the live stop.
        auto copy = std::make_unique<CRailStop>();
        copy->m_Type = stop->m_Type;
        copy->m_Idx = stop->m_Idx;
        copy->m_DirIdx = stop->m_DirIdx;
        copy->m_ColorId = stop->m_ColorId;
        m_DefaultRailStop.push_back(std::move(copy));
    }
}

// Puts back the default stops that are missing and leaves existing ones as they are.
void CRailManager::RestoreDefaultRailStop() {
    const bool clearGame = LinkIsClearGame();
    const bool goalOpen = LinkIsGoalOpen();
    for (const auto& def : m_DefaultRailStop) {
        if (clearGame && def->m_Type == eRAILSTOPTYPE::SP) continue;
        // Any stop proper on the point blocks the default, even one of another type; a half rail
        // does not.
        if (FindRailStopFromIdx(def->m_Idx, eRAILSTOPCATEGORY::STOP) != nullptr) continue;
        // Once the goal is open, a special stop comes back as a normal one. After a cleared game
        // it has already been skipped above.
        const eRAILSTOPTYPE type =
            (def->m_Type == eRAILSTOPTYPE::SP && goalOpen) ? eRAILSTOPTYPE::NORMAL : def->m_Type;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        ARRAYIDX2POINT(def->m_Idx, x, y);
        ARRAYIDX2POINT(def->m_DirIdx, dx, dy);
        SetRailStop(type, dx, dy, x, y, def->m_ColorId);
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    // Runs after the defaults, so that a default stop on one of these points stays and
    // SetRailStopNormal finds the place taken.
    if (LinkVelmoPoints(x, y, nx, ny)) {
        SetRailStopNormal(x, y);
        SetRailStopNormal(nx, ny);
    }
}

// --- spans

CRailManager::CRailSpPoint* CRailManager::SetSpRailPoint(const eSPPOINTTYPE type, const std::int32_t x,
                                                         const std::int32_t y, const std::int32_t nx,
                                                         const std::int32_t ny) {
    // TUNNEL and BRIDGE add a new span, whereas OPEN_TUNNEL changes an existing one in place. NONE
    // gives null.
    switch (type) {
        case eSPPOINTTYPE::TUNNEL:
        case eSPPOINTTYPE::BRIDGE: {
            auto sp = std::make_unique<CRailSpPoint>();
            sp->m_Type = type;
            sp->m_Idx0 = POINT2ARRAYIDX(x, y);
            sp->m_Idx1 = POINT2ARRAYIDX(nx, ny);
            sp->CreateGameObject(*this);
            NetworkChanged();
            m_RailSpPointList.push_back(std::move(sp));
            return m_RailSpPointList.back().get();
        }
        case eSPPOINTTYPE::OPEN_TUNNEL: {
            CRailSpPoint* sp = FindSpRailPoint(x, y, nx, ny);
            // A span that is a bridge or already open is returned unchanged, and null comes back
            // if no span joins the two points. A caller cannot take a non-null result as a sign
            // that something was opened.
            if (sp != nullptr && sp->m_Type == eSPPOINTTYPE::TUNNEL) {
                // The order matters: the old model goes while its handle is still held, and the
                // new type must be set before CreateGameObject, which picks the prefab by it.
                sp->DestroyGameObject();
                NetworkChanged();
                sp->m_Type = eSPPOINTTYPE::OPEN_TUNNEL;
                sp->CreateGameObject(*this);
            }
            return sp;
        }
        case eSPPOINTTYPE::NONE:
            break;
    }
    return nullptr;
}

CRailManager::CRailSpPoint* CRailManager::FindSpRailPoint(const std::int32_t x, const std::int32_t y,
                                                          const std::int32_t nx,
                                                          const std::int32_t ny) const {
    const std::int32_t a = POINT2ARRAYIDX(x, y);
    const std::int32_t b = POINT2ARRAYIDX(nx, ny);
    for (const auto& sp : m_RailSpPointList) {
        // The ends match in either order, so callers need not know from which side the span was
        // laid.
        if ((sp->m_Idx0 == a && sp->m_Idx1 == b) || (sp->m_Idx0 == b && sp->m_Idx1 == a)) return sp.get();
    }
    return nullptr;
}

CRailManager::CRailSpPoint* CRailManager::FindSpRailPoint(const std::int32_t x, const std::int32_t y) const {
    if (!IsRange(x, y)) return nullptr;
    const std::int32_t a = POINT2ARRAYIDX(x, y);
    for (const auto& sp : m_RailSpPointList) {
        // Finds a span by either of its ends; points between the ends do not match.
        if (sp->m_Idx0 == a || sp->m_Idx1 == a) return sp.get();
    }
    return nullptr;
}

CRailManager::CRailSpPoint* CRailManager::FindSpRailPointEnd(const std::int32_t x,
                                                             const std::int32_t y) const {
    if (!IsRange(x, y)) return nullptr;
    const std::int32_t a = POINT2ARRAYIDX(x, y);
    for (const auto& sp : m_RailSpPointList) {
        // Matches the first end only, unlike the search above: for a span from (2, 3) to (6, 3)
        // the point (2, 3) finds it and (6, 3) does not.
        if (sp->m_Idx0 == a) return sp.get();
    }
    return nullptr;
}

void CRailManager::EraseSpRailPoint(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                    const std::int32_t ny) {
    CRailSpPoint* sp = FindSpRailPoint(x, y, nx, ny);
    if (sp == nullptr) return;
    sp->DestroyGameObject();
    NetworkChanged();
    // Frees the span, so it has to come after the last use of sp.
    std::erase_if(m_RailSpPointList, [sp](const auto& s) { return s.get() == sp; });
}

// --- records

void CRailManager::CRailStop::ReadorWrite(CMemoryStream& memStream, eRAILSTOPTYPE& value,
                                          const CMemoryStream::eTYPE type) {
    memStream.ReadorWrite(value, type);
}

// The order of the fields is the save format. The model and m_bNotDefault are not part of it; the
// manager makes the model after a load.
void CRailManager::CRailStop::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    ReadorWrite(memStream, m_Type, type);
    memStream.ReadorWrite(m_Idx, type);
    memStream.ReadorWrite(m_DirIdx, type);
    memStream.ReadorWrite(m_ColorId, type);
}

void CRailManager::CRailSpPoint::ReadorWrite(CMemoryStream& memStream, eSPPOINTTYPE& value,
                                             const CMemoryStream::eTYPE type) {
    memStream.ReadorWrite(value, type);
}

// As with stops, the model is not stored; it is rebuilt from the type and the two ends.
void CRailManager::CRailSpPoint::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    ReadorWrite(memStream, m_Type, type);
    memStream.ReadorWrite(m_Idx0, type);
    memStream.ReadorWrite(m_Idx1, type);
}

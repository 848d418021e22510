// The rail section of the game save: pieces, stops, default stops, spans,
// switch settings and the plan, written and read by one routine.
#include <utility>

#include "railway/rail/CRailManager.h"

namespace {

// These sizes go with a list's count to ReadorWriteCount, and the writer and the reader must pass
// the same one for the same list. CRailStop::SaveLoad stores four fields and
// CRailSpPoint::SaveLoad three, which gives 16 and 12 at four bytes a field. Adding a field to a
// SaveLoad means changing the size here as well.
constexpr std::int32_t NODE_RECORD_SIZE = 25;
constexpr std::int32_t STOP_RECORD_SIZE = 16;
constexpr std::int32_t SPPOINT_RECORD_SIZE = 12;
// One record per grid point: TRAIN_MAX switch flags and then the two collect flags, counted at one
// byte a flag.
constexpr std::int32_t SWITCH_RECORD_SIZE = CRailManager::TRAIN_MAX + 2;
constexpr std::int32_t STEP_RECORD_SIZE = 39;

using eTYPE = lib::libdef::CMemoryStream::eTYPE;

// Everything of the section read into plain records first, so that a bad
// section is refused before anything of it is built.
struct sRailSection {
    std::vector<CRailManager::CRailNode> nodes;
    std::vector<CRailManager::CRailStop> stops;
    std::vector<CRailManager::CRailStop> defaultStops;
    std::vector<CRailManager::CRailSpPoint> spPoints;
    // Runs parallel to collects: the same index in both means the same grid point.
    std::vector<std::array<bool, CRailManager::TRAIN_MAX>> switches;
    std::vector<std::array<bool, 2>> collects;
    std::vector<CRailManager::sVelmoStep> steps;
};

// Reads a count and then that many records. A count of zero gives an empty list and true. On false
// the contents of out are not to be used, since a failure may have come in the middle of the list.
template <class T>
bool ReadList(lib::libdef::CMemoryStream& ms, const std::int32_t minSize, std::vector<T>& out) {
    std::int32_t num = 0;
    ms.ReadorWriteCount(num, eTYPE::READ, minSize);
    // Tested before the resize, so that the size of a refused count is not allocated.
    if (ms.IsFailed()) return false;
    out.resize(static_cast<std::size_t>(num));
    for (T& rec : out) {
        rec.SaveLoad(ms, eTYPE::READ);
    }
    return !ms.IsFailed();
}

}  // namespace

// Writing returns from inside the first branch; what follows it is the load. The load appends to
// the stop, default stop and span lists and clears none of them itself, so entries already there
// would stay beside the loaded ones. The switch arrays are replaced as a whole.
bool CRailManager::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    if (type != CMemoryStream::eTYPE::WRITE) NetworkChanged();
    if (type != CMemoryStream::eTYPE::READ) {
        // The network as it was before planning while the player is planning,
        // and then no plan: planned pieces exist only until planning ends.
        const bool velmo = LinkIsVelmoMode();
        const NodeList& nodes = velmo ? m_BackRailNodeList : m_RailNodeList;
        auto num = static_cast<std::int32_t>(nodes.size());
        // The count goes in by reference because the same call fills it when reading, so the
        // writer keeps one variable and sets it anew before each list. The order of the lists here
        // must match the order of the reads below.
        memStream.ReadorWriteCount(num, type, NODE_RECORD_SIZE);
        for (const auto& node : nodes)
            node->SaveLoad(memStream, type);
        num = static_cast<std::int32_t>(m_RailStopList.size());
        memStream.ReadorWriteCount(num, type, STOP_RECORD_SIZE);
        for (const auto& stop : m_RailStopList)
            stop->SaveLoad(memStream, type);
        num = static_cast<std::int32_t>(m_DefaultRailStop.size());
        memStream.ReadorWriteCount(num, type, STOP_RECORD_SIZE);
        for (const auto& stop : m_DefaultRailStop)
            stop->SaveLoad(memStream, type);
        num = static_cast<std::int32_t>(m_RailSpPointList.size());
        memStream.ReadorWriteCount(num, type, SPPOINT_RECORD_SIZE);
        for (const auto& sp : m_RailSpPointList)
            sp->SaveLoad(memStream, type);
        // The load accepts this count only if it equals width times height.
        num = static_cast<std::int32_t>(m_bSwitchPointArray.size());
        memStream.ReadorWriteCount(num, type, SWITCH_RECORD_SIZE);
        for (std::size_t i = 0; i < m_bSwitchPointArray.size(); ++i) {
            std::array<bool, TRAIN_MAX> flags = m_bSwitchPointArray[i];
            for (bool& f : flags)
                memStream.ReadorWrite(f, type);
            // The collect array may be shorter than the switch array. Points past its end are
            // written as {true, false}, so that the records keep their fixed length.
            std::array<bool, 2> collect = i < m_bSwitchCollectArray.size() ? m_bSwitchCollectArray[i]
                                                                           : std::array<bool, 2>{true, false};
            for (bool& f : collect)
                memStream.ReadorWrite(f, type);
        }
        // While planning, a zero count is still written, because the reader expects a step count
        // in this place.
        num = velmo ? 0 : static_cast<std::int32_t>(m_VelmoStepList.size());
        memStream.ReadorWriteCount(num, type, STEP_RECORD_SIZE);
        if (!velmo) {
            for (const auto& step : m_VelmoStepList)
                step->SaveLoad(memStream, type);
        }
        return !memStream.IsFailed();
    }

    sRailSection sec;
    const std::int32_t points = m_Width * m_Height;
    // The chain stops at the first list that fails, and the lists after it stay empty.
    bool ok = ReadList(memStream, NODE_RECORD_SIZE, sec.nodes) &&
              ReadList(memStream, STOP_RECORD_SIZE, sec.stops) &&
              ReadList(memStream, STOP_RECORD_SIZE, sec.defaultStops) &&
              ReadList(memStream, SPPOINT_RECORD_SIZE, sec.spPoints);
    std::int32_t pointNum = 0;
    if (ok) {
        memStream.ReadorWriteCount(pointNum, type, SWITCH_RECORD_SIZE);
        // An exact match is needed: a 10 by 8 network takes 80 switch records, and a section with
        // 79 or 81 is refused. The resizes below are therefore bounded by the grid.
        ok = !memStream.IsFailed() && pointNum == points;
    }
    if (ok) {
        sec.switches.resize(static_cast<std::size_t>(pointNum));
        sec.collects.resize(static_cast<std::size_t>(pointNum));
        for (std::size_t i = 0; i < sec.switches.size(); ++i) {
            for (bool& f : sec.switches[i])
                memStream.ReadorWrite(f, type);
            for (bool& f : sec.collects[i])
                memStream.ReadorWrite(f, type);
        }
        // A failure among the flags above is not tested there; it shows here, where ReadList asks
        // the stream whether it has failed.
        ok = ReadList(memStream, STEP_RECORD_SIZE, sec.steps);
    }

    // Every index, shape and kind must be one this network can hold.
    const auto inGrid = [points](const std::int32_t idx) { return idx >= 0 && idx < points; };
    for (const auto& n : sec.nodes) {
        // Since ok is carried through the checks, one bad record, or an earlier failed read,
        // refuses the whole section.
        ok = ok && inGrid(n.m_Idx0) && inGrid(n.m_Idx1) && n.m_Idx0 != n.m_Idx1 && n.m_RailId >= 0 &&
             n.m_RailId < RAIL_SHAPE_NUM;
    }
    const auto stopOk = [&](const CRailStop& s) {
        // Compared as an integer, because a value read from a stream need not be one of the
        // enumerators.
        const auto t = static_cast<std::int32_t>(s.m_Type);
        return inGrid(s.m_Idx) && inGrid(s.m_DirIdx) && t >= 0 && t <= 3;
    };
    for (const auto& s : sec.stops)
        ok = ok && stopOk(s);
    for (const auto& s : sec.defaultStops)
        ok = ok && stopOk(s);
    for (const auto& sp : sec.spPoints) {
        const auto t = static_cast<std::int32_t>(sp.m_Type);
        ok = ok && inGrid(sp.m_Idx0) && inGrid(sp.m_Idx1) && t >= 0 && t <= 2;
    }
    for (const auto& st : sec.steps) {
        const auto m = static_cast<std::int32_t>(st.m_Mode);
        ok = ok && m >= -1 && m <= 6;
    }
    if (!ok) {
        // A value out of range does not fail the stream by itself, so it is failed here. No piece,
        // stop, span or step has been built by this point.
        memStream.Fail();
        return false;
    }

    for (const auto& rec : sec.nodes) {
        auto node = EmptyRailNodePool();
        node->Copy(rec);
        node->m_RailObject.Reset();
        // Taken before the move: node gives up its piece to AddRailNode, and the code after it
        // still needs the two ends.
        CRailNode* raw = node.get();
        raw->_CreateGameObject(*this);
        AddRailNode(std::move(node));
        for (const std::int32_t end : {raw->m_Idx0, raw->m_Idx1}) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            ARRAYIDX2POINT(end, x, y);
            // Tested after the piece is added, so that the count includes it. As the pieces arrive
            // one by one, the popup is made when the third one joins the point.
            if (GetRailNum(x, y) == 3) CreatePointPopupObject(x, y, 1, 0.0f, 0.5f, false);
        }
    }
    for (const auto& rec : sec.stops) {
        // Added directly and not through SetRailStop, so that the single NetworkChanged below
        // serves all the loaded stops.
        auto stop = std::make_unique<CRailStop>(rec);
        stop->CreateGameObject(*this);
        m_RailStopList.push_back(std::move(stop));
    }
    for (const auto& rec : sec.defaultStops) {
        // Default stops get no model; they are patterns from which RestoreDefaultRailStop makes
        // real stops.
        m_DefaultRailStop.push_back(std::make_unique<CRailStop>(rec));
    }
    for (const auto& rec : sec.spPoints) {
        auto sp = std::make_unique<CRailSpPoint>(rec);
        sp->CreateGameObject(*this);
        m_RailSpPointList.push_back(std::move(sp));
    }
    m_bSwitchPointArray = std::move(sec.switches);
    m_bSwitchCollectArray = std::move(sec.collects);
    // The call at the top came before these changes and cannot stand for them. The steps follow
    // once the network is complete.
    NetworkChanged();
    for (const auto& rec : sec.steps) {
        AddTrainStepListImm(std::make_unique<sVelmoStep>(rec));
    }
    return true;
}

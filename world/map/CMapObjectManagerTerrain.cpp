// The map's terrain pieces: creation, the searches over them, the daily schedule of the
// hidden landmarks and the landmark bonus.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/CNavi.h"
#include "game/CSceneManager.h"
#include "world/map/CMapObjectManager.h"

using eTYPE = CTerrainObject::eTYPE;
using eSPPOINTTYPE = CTerrainObject::eSPPOINTTYPE;
using eHIDDENAREA = CTerrainObject::eHIDDENAREA;
using eHIDDENLANDMARKTYPE = CTerrainObject::eHIDDENLANDMARKTYPE;
using eHIDDENCHECKRESULT = CTerrainObject::eHIDDENCHECKRESULT;

namespace {

// The first live piece that pred accepts, in the order the pieces were made. The searches run
// every step of every train, so they read the list in place.
template <class Pred>
CTerrainObject* FirstTerrain(const std::vector<engine::Ref<CTerrainObject>>& list, const Pred& pred) {
    // A piece that has been destroyed leaves a ref that yields null, so pred never sees one.
    for (const auto& ref : list)
        if (CTerrainObject* t = ref.Get(); t != nullptr && pred(*t)) return t;
    return nullptr;
}

// Instantiates a base-ground builder at a position, waking the tree once it is whole.
engine::Object* BuildBase(const CSceneManager::BaseTerrainAsset& builder, engine::Vec3 position) {
    if (!builder) return nullptr;
    // Held until the function returns, so the position is set before the tree wakes.
    engine::ActivationBatch batch;
    engine::Object* top = builder(nullptr);
    if (top != nullptr) top->GetTransform().SetPosition(position);
    return top;
}

}  // namespace

// Makes a terrain piece, sets it up and lists it. NORMAL pieces come from a named template, BASE
// ones from a builder, and any other type or an unknown number returns null with nothing added.
CTerrainObject* CMapObjectManager::CreateTerrain(eTYPE type, std::int32_t number, std::int32_t x,
                                                 std::int32_t z, float rot, bool bSetData,
                                                 eHIDDENLANDMARKTYPE hiddenType, eHIDDENAREA hiddenArea) {
    const bool bLandmark = number > static_cast<std::int32_t>(eTERRAINIDX::MT5);
    // Only NORMAL landmarks get a row of their own, their number plus 11, so number 30 would give
    // row 41. Everything else uses row 0.
    const std::int16_t row = type == eTYPE::NORMAL && bLandmark ? static_cast<std::int16_t>(number + 11) : 0;
    engine::Object* object = nullptr;
    if (type == eTYPE::NORMAL) {
        const std::string* name = nullptr;
        // Numbers below this start index the ordinary names, and those from it upwards index the
        // special landmarks, counted from zero again. If the start were 40, number 42 would be
        // special entry 2. A number past the end of either list leaves name null.
        const auto sp = static_cast<std::int32_t>(eTERRAINIDX::SP_LANDMARK_START);
        if (number >= 0 && number < sp && number < static_cast<std::int32_t>(m_TerrainObject.size()))
            name = &m_TerrainObject[static_cast<std::size_t>(number)];
        else if (number >= sp && number - sp < static_cast<std::int32_t>(m_SpLandmarkObjectData.size()))
            name = &m_SpLandmarkObjectData[static_cast<std::size_t>(number - sp)];
        if (name != nullptr)
            object = engine::Templates::Instantiate(
                *name, {static_cast<float>(x), bLandmark ? ROAD_YOFFSET : 0.0f, -static_cast<float>(z)});
    } else if (type == eTYPE::BASE) {
        const engine::Vec3 at{static_cast<float>(x), 0.0f, -static_cast<float>(z)};
        CSceneManager* scene = CSceneManager::Instance();
        if (scene != nullptr && scene->BaseTerrainData()) {
            // The scene's prepared builder is used once. This copy of the pointer keeps it alive
            // after the scene lets go of it, and the next base piece is loaded by its number
            // instead.
            const std::shared_ptr<CSceneManager::BaseTerrainAsset> data = scene->BaseTerrainData();
            scene->SetBaseTerrainData(nullptr);
            object = BuildBase(*data, at);
        } else if (const auto data = engine::Resources::Load<CSceneManager::BaseTerrainAsset>(
                       "BaseTerrainObject_" + std::to_string(number))) {
            object = BuildBase(*data, at);
        }
    }
    if (object == nullptr) return nullptr;
    object->SetParent(&GetObject());
    CTerrainObject* piece = object->GetComponent<CTerrainObject>();
    if (piece == nullptr) {
        // A template without a piece cannot take part in the map: drop it.
        engine::Object::Destroy(object);
        return nullptr;
    }
    piece->Setup(type, number, row, x, z, rot, bSetData, hiddenType, hiddenArea);
    // Pieces are appended in creation order, which decides the winner when several match a search.
    m_TerrainList.emplace_back(piece);
    return piece;
}

const std::string* CMapObjectManager::GetQuestionPrefab(eHIDDENAREA area) const {
    // Every area other than AREA1 shares the second entry; a list too short for it gives null
    // instead of a bad index.
    const std::size_t i = area == eHIDDENAREA::AREA1 ? 0 : 1;
    return i < m_QuestionPrefab.size() ? &m_QuestionPrefab[i] : nullptr;
}

// Returns a separate list of the live pieces, so callers can destroy pieces while walking it, as
// ClearTerrain does.
std::vector<CTerrainObject*> CMapObjectManager::TerrainList() const {
    std::vector<CTerrainObject*> out;
    for (const auto& ref : m_TerrainList)
        if (CTerrainObject* t = ref.Get()) out.push_back(t);
    return out;
}

void CMapObjectManager::ClearTerrain() {
    for (CTerrainObject* t : TerrainList())
        engine::Object::Destroy(&t->GetObject());
    m_TerrainList.clear();
}

// Finds the special point joining two cells, in either direction: one stored as (3,4) to (3,5)
// also answers for (3,5) to (3,4). Points of hidden landmarks are ignored.
eSPPOINTTYPE CMapObjectManager::FindSpPoint(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                            std::int32_t y2) const {
    eSPPOINTTYPE found = eSPPOINTTYPE::NONE;
    // The returned piece is not needed: the lambda leaves its answer in found and returns true
    // only to end the search.
    FirstTerrain(m_TerrainList, [&](const CTerrainObject& t) {
        if (t.HiddenLandmarkType() != eHIDDENLANDMARKTYPE::NONE) return false;
        for (const CTerrainObject::sSpPoint& sp : t.m_SpPointList) {
            if ((sp.m_X1 == x1 && sp.m_Y1 == y1 && sp.m_X2 == x2 && sp.m_Y2 == y2) ||
                (sp.m_X1 == x2 && sp.m_Y1 == y2 && sp.m_X2 == x1 && sp.m_Y2 == y1)) {
                found = sp.m_Type;
                return true;
            }
        }
        return false;
    });
    return found;
}

// Unlike the search by two cells, this one accepts a point if either of its ends is the cell. It
// returns a copy, and a value-initialised one when nothing matches.
CTerrainObject::sSpPoint CMapObjectManager::FindSpPoint(std::int32_t x, std::int32_t y) const {
    const CTerrainObject::sGrid at{x, y};
    CTerrainObject::sSpPoint found{};
    FirstTerrain(m_TerrainList, [&](const CTerrainObject& t) {
        if (t.HiddenLandmarkType() != eHIDDENLANDMARKTYPE::NONE) return false;
        for (std::size_t i = 0; i < t.m_SpPointList.size(); ++i) {
            if (t.GetSpPoint(i, 0) == at || t.GetSpPoint(i, 1) == at) {
                found = t.m_SpPointList[i];
                return true;
            }
        }
        return false;
    });
    return found;
}

// Looks for a piece that covers the cell anywhere in its footprint and passes over hidden
// landmarks.
CTerrainObject* CMapObjectManager::FindTerrain(std::int32_t x, std::int32_t y) const {
    return FirstTerrain(m_TerrainList, [&](const CTerrainObject& t) {
        return t.HiddenLandmarkType() == eHIDDENLANDMARKTYPE::NONE && t.IsFillGrid(x, y);
    });
}

// Compares with the piece's own position only, and hidden landmarks can be found too.
CTerrainObject* CMapObjectManager::FindTerrainFormPos(std::int32_t x, std::int32_t y) const {
    return FirstTerrain(m_TerrainList, [&](const CTerrainObject& t) { return t.X() == x && t.Y() == y; });
}

CTerrainObject* CMapObjectManager::FindTerrainFromArea(std::int32_t x, std::int32_t y) const {
    return FirstTerrain(m_TerrainList, [&](const CTerrainObject& t) {
        return t.HiddenArea() != eHIDDENAREA::NONE && t.IsArea(x, y);
    });
}

// The index counts only pieces whose new display day is set. If the second and third pieces are
// flagged, index 1 gives the third. An index that is negative or too large gives null.
CTerrainObject* CMapObjectManager::FindTerrainNewDisplayDayFromIdx(std::int32_t i) const {
    std::int32_t n = 0;
    for (CTerrainObject* t : TerrainList()) {
        if (!t->IsNewDisplayDay()) continue;
        if (n == i) return t;
        ++n;
    }
    return nullptr;
}

void CMapObjectManager::ClearTerrainNewDisplayDay() {
    for (CTerrainObject* t : TerrainList())
        t->ClearNewDisplayDay();
}

void CMapObjectManager::UpdateTerrainDay() {
    bool bTimeOver = false;
    // Every piece is updated even after one has run out of time, and a single message then covers
    // them all.
    for (CTerrainObject* t : TerrainList())
        if (!t->UpdateDay()) bTimeOver = true;
    if (bTimeOver)
        if (CNavi* navi = CSceneManager::Navi()) navi->AddNavi(CNavi::eLABEL::NAVI_HIDDEN_LANDMARK_TIMEOVER);
}

void CMapObjectManager::UpdateTerrainHiddenObject() {
    for (CTerrainObject* t : TerrainList())
        t->UpdateHidden();
}

void CMapObjectManager::UpdateTrainApproachArray(std::int32_t trainId, const engine::Vec3& position) {
    // Pieces with a hidden area take no part in tracking trains.
    for (CTerrainObject* t : TerrainList())
        if (t->HiddenArea() == eHIDDENAREA::NONE) t->UpdateTrainApproachArray(trainId, position);
}

void CMapObjectManager::ClearTrainApproachArray() {
    for (CTerrainObject* t : TerrainList())
        t->ClearTrainApproachArray();
}

bool CMapObjectManager::UpdateHiddenLandmarkDiscovery(std::int32_t x, std::int32_t y) {
    bool bHit = false;
    // The search does not stop at the first hit, because UpdateDiscovery has to run for each piece
    // that has a hidden area.
    for (CTerrainObject* t : TerrainList())
        if (t->HiddenArea() != eHIDDENAREA::NONE && t->UpdateDiscovery(x, y)) bHit = true;
    return bHit;
}

eHIDDENCHECKRESULT CMapObjectManager::CheckHiddenRandmark(std::int32_t x, std::int32_t y) {
    eHIDDENCHECKRESULT result = eHIDDENCHECKRESULT::NONE;
    for (CTerrainObject* t : TerrainList()) {
        if (t->HiddenArea() == eHIDDENAREA::NONE) continue;
        const eHIDDENCHECKRESULT r = t->CheckHiddenRandmark(x, y);
        // AREA outranks the other results and ends the search; among the rest, the last piece with
        // a result other than NONE decides.
        if (r == eHIDDENCHECKRESULT::AREA) return r;
        if (r != eHIDDENCHECKRESULT::NONE) result = r;
    }
    return result;
}

#pragma once
// A terrain piece on the map: the whole-map base ground or an 8 x 8-cell piece (a mountain or
// a landmark) turned in quarter turns. It writes its cells into the map, carries the map's
// bridge and tunnel points, pays passing passenger trains a landmark bonus once a day, and can
// be a hidden landmark that shows on a day schedule or when the route reaches a discovery cell.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/lib/CMemoryStream.h"

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

class CTerrainObject : public engine::Component {
  public:
    using CMemoryStream = lib::libdef::CMemoryStream;

    enum class eTYPE : std::int32_t { NONE = -1, BASE = 0, NORMAL = 1 };
    enum class eSPPOINTTYPE : std::int32_t { NONE = -1, TUNNEL = 0, BRIDGE = 1, OPEN_TUNNEL = 2 };
    enum class eHIDDENAREA : std::int32_t { NONE = 0, AREA1 = 1, AREA2 = 2 };
    enum class eHIDDENLANDMARKTYPE : std::int32_t { NONE = 0, EVENT = 1, ALWAYS = 2 };
    enum class eHIDDENCHECKRESULT : std::int32_t { NONE = 0, AREA = 1, INSIDE = 2, END_INSIDE = 3 };

    // Days of a display that never ends.
    static constexpr std::int32_t DISPLAY_DAY_ENDLESS = 999;
    static constexpr std::int32_t TRAIN_APPROACH_NUM = 9;

    // An integer cell.
    struct sGrid {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const sGrid&) const = default;
    };

    // A bridge or tunnel joining two map cells.
    struct sSpPoint {
        eSPPOINTTYPE m_Type = eSPPOINTTYPE::NONE;
        std::int32_t m_X1 = 0;
        std::int32_t m_Y1 = 0;
        std::int32_t m_X2 = 0;
        std::int32_t m_Y2 = 0;
    };

    // Takes kind, number, table row, origin, quarter turn and hidden kind; writes the cells
    // when bSetData and the piece is visible.
    void Setup(eTYPE type, std::int32_t terrainNo, std::int16_t objIdx, std::int32_t x, std::int32_t z,
               float rot, bool bSetData, eHIDDENLANDMARKTYPE hiddenType, eHIDDENAREA hiddenArea);
    // Writes the piece's row into its filled cells and marks its rail-land and tunnel cells.
    void SetData();

    // Day end: false when a display has just run out.
    bool UpdateDay();
    void UpdateHidden();
    void SetNewDisplay();
    void SetParamter(std::int32_t startDay, std::int32_t periodDay, std::int32_t intervalDay);

    // Something stands on the piece's cells: an object or rails.
    bool IsFillGridObject() const;
    bool IsFillGrid(std::int32_t x, std::int32_t y) const;
    // (x, y) lies within the bounds.
    bool IsArea(std::int32_t x, std::int32_t y) const;
    bool UpdateDiscovery(std::int32_t x, std::int32_t y);
    void SetDiscovery(std::int32_t dx, std::int32_t dy);
    eHIDDENCHECKRESULT CheckHiddenRandmark(std::int32_t x, std::int32_t y);

    // Landmark bonus for the head car of train id at position; true when it was paid now.
    bool UpdateTrainApproachArray(std::int32_t trainId, const engine::Vec3& position);
    void ClearTrainApproachArray();
    static float AABBtoPointDist(const engine::Vec3& min, const engine::Vec3& max, const engine::Vec3& p);

    void ShowHiddenLandmark();
    void SetQuestionVisible(bool visible) { SetQuestionActive(visible); }
    void SaveLoadParamter(CMemoryStream& stream, CMemoryStream::eTYPE type);
    static void ReadorWrite(CMemoryStream& stream, eTYPE& value, CMemoryStream::eTYPE type);
    static void ReadorWrite(CMemoryStream& stream, eHIDDENAREA& value, CMemoryStream::eTYPE type);
    static void ReadorWrite(CMemoryStream& stream, eHIDDENLANDMARKTYPE& value, CMemoryStream::eTYPE type);

    // Local cell turned by the piece's rotation (not yet moved to the origin).
    static sGrid RotGrid(sGrid p, float rot);
    // Cell i of the list, turned and moved to the origin.
    sGrid GetRotGridList(std::size_t i, const std::vector<sGrid>& list) const;
    sGrid GetFillGrid(std::size_t i) const { return GetRotGridList(i, m_FillGridList); }
    sGrid GetRailLand(std::size_t i) const { return GetRotGridList(i, m_RailLandGridList); }
    sGrid GetTunnelLand(std::size_t i) const { return GetRotGridList(i, m_TunnelLandGridList); }
    // End 0 or 1 of special point i, turned; special points are map cells already.
    sGrid GetSpPoint(std::size_t i, std::int32_t end) const;

    eTYPE Type() const { return m_Type; }
    std::int32_t TerrainNo() const { return m_TerrainNo; }
    eHIDDENLANDMARKTYPE HiddenLandmarkType() const { return m_HiddenLandmarkType; }
    eHIDDENAREA HiddenArea() const { return m_HiddenArea; }
    std::int32_t X() const { return m_X; }
    std::int32_t Y() const { return m_Y; }
    std::int32_t RotY() const { return m_RotY; }
    std::int16_t ObjIdx() const { return m_ObjIdx; }
    bool Used() const { return m_bUsed; }
    void SetUsed(bool bUsed) { m_bUsed = bUsed; }
    bool IsNewDisplayDay() const { return m_bNewDisplayDay; }
    void ClearNewDisplayDay() { m_bNewDisplayDay = false; }
    std::int32_t SpPointCount() const { return m_SpPointCount; }
    sGrid Min() const { return m_Min; }
    sGrid Max() const { return m_Max; }
    engine::Vec3 AABBMin() const { return m_AABBMin; }
    engine::Vec3 AABBMax() const { return m_AABBMax; }
    engine::Object* TerrainObject() const { return m_TerrainObject.Get(); }
    engine::Object* HiddenQuestionObject() const { return m_HiddenQuestionObject.Get(); }
    const std::vector<sGrid>& DiscoveryList() const { return m_DiscoveryList; }
    std::int32_t NextDayNow() const { return m_NextDayNow; }
    std::int32_t DisplayDayNow() const { return m_DisplayDayNow; }
    std::int32_t PeriodDay() const { return m_PeriodDay; }
    std::int32_t IntervalDay() const { return m_IntervalDay; }
    bool TrainApproach(std::size_t slot) const {
        return slot < m_bTrainApproachArray.size() && m_bTrainApproachArray[slot];
    }

    eTYPE m_Type = eTYPE::NONE;
    std::int32_t m_TerrainNo = 0;
    eHIDDENLANDMARKTYPE m_HiddenLandmarkType = eHIDDENLANDMARKTYPE::NONE;
    eHIDDENAREA m_HiddenArea = eHIDDENAREA::NONE;
    std::int32_t m_NextDayNow = 0;
    std::int32_t m_DisplayDayNow = 0;
    std::int32_t m_PeriodDay = 0;
    std::int32_t m_IntervalDay = 0;
    bool m_bNewDisplayDay = false;
    std::array<bool, TRAIN_APPROACH_NUM> m_bTrainApproachArray{};
    std::vector<sGrid> m_DiscoveryList;
    // Editor-set: the piece is never turned.
    bool m_bNotRot = false;
    std::int32_t m_RotY = 0;
    bool m_bUsed = false;
    std::int32_t m_SpPointCount = 0;
    std::int16_t m_ObjIdx = 0;
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    sGrid m_Min;
    sGrid m_Max;
    engine::Vec3 m_AABBMin{};
    engine::Vec3 m_AABBMax{};
    // Editor-set: the model and the piece's local cells (0 to 7) and special points.
    engine::Ref<engine::Object> m_TerrainObject;
    std::vector<sGrid> m_FillGridList;
    std::vector<sGrid> m_RailLandGridList;
    std::vector<sGrid> m_TunnelLandGridList;
    std::vector<sSpPoint> m_SpPointList;
    engine::Ref<engine::MeshRenderer> m_NightMesh;
    // The landmark popup joins here with the world popups (CPopupSprite).
    engine::Ref<engine::Object> m_PopupSprite;
    engine::Ref<engine::Object> m_HiddenQuestionObject;

  protected:
    void Update() override;

  private:
    bool IsHidden() const { return m_HiddenLandmarkType != eHIDDENLANDMARKTYPE::NONE; }
    void NextDayCheck();
    void SetQuestionActive(bool active);
    void SetModelActive(bool active);
};

#pragma once
// One station on the map: a component on the station's model object. It knows its kind,
// number, centre cell and the rail cell beside it, its axis, level, passengers, timetable
// and stored build material.
//
// The station list belongs to the map manager (CMapObjectManager::m_StaitionList): the
// manager creates, sorts, finds, saves and deletes stations (CMapObjectManagerStaition.cpp).
// A station only appends itself to that list at the end of its set-up and takes itself
// out in DisposeData.
//
// Placement, catchment claim, timetable and record: CStaition.cpp.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/sprites/CPopupSprite.h"
#include "railway/stations/CStaitionDefs.h"
#include "world/map/CMapObjectManager.h"

class CTrainBase;
namespace engine {
class Object;
}

class CStaition : public engine::Component {
  public:
    using CMemoryStream = lib::libdef::CMemoryStream;
    using CMapObject = CMapObjectManager::CMapObject;

    static constexpr std::int32_t STOPPINGHOUR_MAX = 5;
    // A cargo station holds this many units of bought material.
    static constexpr std::int32_t CARGOSTACK_TRAIN_NUM = 3;
    static constexpr std::int32_t STARTSTAITION_NO = 100;
    static constexpr std::int32_t GOALSTAITION_NO = 101;
    static constexpr std::int32_t FIXSTAITION_START_NO = 200;
    static constexpr std::int32_t STAITION_MAX = 128;
    static constexpr std::int32_t TRAIN_MAX = 12;
    // Size of one saved station record.
    static constexpr std::int32_t RECORD_SIZE = 164;

    static inline std::int32_t AREA_X = 5;
    static inline std::int32_t AREA_Y = 5;
    static inline std::int32_t SML_LIMT1_USER = 500;
    static inline std::int32_t SML_LIMT2_USER = 1000;
    static inline std::int32_t SML_MAX_USER = 1200;
    static inline std::int32_t BIG_LIMT1_USER = 1500;
    static inline std::int32_t BIG_LIMT2_USER = 3000;
    static inline std::int32_t BIG_MAX_USER = 3600;

    using eTYPE = CStaitionDefs::eTYPE;
    using eSETTYPE = CStaitionDefs::eSETTYPE;
    enum class eCONDITION : std::int32_t { NORMAL = 0, CONGESTION = 1, HEAVYCONGESTION = 2 };
    enum class eELEMENT : std::int32_t { FACTORY = 0, RESIDENCE = 1, COMMERCAIL = 2, MAX = 3, START = 0 };
    enum class eSTATIONNO : std::int32_t {
        KORVELA = 200,
        TAMSIR = 201,
        DELVORA = 202,
        QUENTAR = 203,
        SOLVANE = 204,
        BASKOR = 205,
        LUNDREN = 206,
        HOVREL = 207,
    };
    struct sElementData {
        eELEMENT element = eELEMENT::FACTORY;
        std::int32_t data = 0;
    };

    // Shared work arrays of town growth.
    static std::array<bool, 5> isWeightListNewBuildCheck;
    static std::array<sElementData, 3> m_LvupElementCalcArray;

    // --- set-up and placement
    // Kind, axis, centre, rail cell and flags; a number of -1 takes the lowest free one.
    // A START station receives the map's start material. Then runs Setup().
    void Setup(eTYPE type, eSETTYPE setType, std::int32_t no, std::int32_t x, std::int32_t y, std::int32_t rx,
               std::int32_t ry, bool bOpen, bool bVStepDumy);
    // Places the model; a real station also gets its tap collider, popups and container
    // state. Appends the station to the map's list. A loaded station runs only this step.
    void Setup();
    void SetupObject();
    // Yaw in degrees that turns the model toward its rail cell.
    static float CalcRotation(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry);
    // Cells the kind covers: 1 for SML and CARGO, 3 otherwise.
    static std::int32_t Type2MapObjectNum(eTYPE type);
    // The catchment rings 1 to 5 as (dx, dy) offsets, built on the first frame.
    void CreateWeightList();
    const std::array<std::vector<std::array<std::int32_t, 2>>, 5>& WeightList() const {
        return m_WeightListArray;
    }

    // --- queries
    // May a rail piece from the rail cell end at (nx, ny): along the platform only.
    bool IsSetRail(std::int32_t nx, std::int32_t ny) const;
    bool IsNormalStaition() const { return m_Type == eTYPE::SML || m_Type == eTYPE::BIG; }
    bool IsCargoStaition() const { return m_Type == eTYPE::CARGO; }
    bool IsStartStaition() const { return m_Type == eTYPE::START; }
    bool IsGoalStaition() const { return m_Type == eTYPE::GOAL; }
    bool isFixStaition() const { return m_No >= FIXSTAITION_START_NO; }
    // The stored material has reached three units of bought material (a stored amount
    // above the cap counts as full).
    bool IsCargoMax() const;
    // The centre and, for three-cell kinds, the two side cells along the axis.
    std::vector<std::array<std::int32_t, 2>> FootprintCells() const;

    // --- timetable
    void SetTimeTable(std::int32_t trainId, std::int32_t hour);
    std::int32_t GetTimeTable(std::int32_t trainId) const;
    void ClearTimeTableArray();
    void ClearWaitPassenger() { m_WaitPassengerNum = 0.0f; }

    // --- catchment and removal
    void UpdateStaitionMapObjectIdx();
    void ClearStaitionMapObjectIdx();
    void ClearData();
    void DisposeData();

    // --- popups and container
    void UpdateCrowdedPopup(bool bForce);
    void UpdateContainer();
    // The crowd level shown over the station (passenger code fills in the rule).
    CPopupSprite::eANIMTYPE GetCongestion() const;

    // --- passengers and town growth (CStaitionPassenger.cpp)
    // The cell index of the centre, the owner mark of the catchment's cells.
    std::int32_t OwnIdx() const;
    // Passengers per day of the catchment (a fresh draw), with the factory and facility shares.
    std::int32_t GetMaxUser(std::int32_t& factory, std::int32_t& facility) const;
    // Passenger appearance over one simulation slice (step in frame units).
    void UpdatePassenger(float step);
    // Up to num waiting passengers board; the shares of factory and facility riders go out.
    std::int32_t TakeTrainPassenger(std::int32_t num, std::int32_t& factory, std::int32_t& facility);
    // A passenger train stopped here: alighting, fare, material, level and town growth.
    void StampTime(CTrainBase& train);
    void StaitionVoice(const CTrainBase& train);
    // The announcement for a train stepping (dx, dy): the station's voice, or its pair.
    CSoundManager::eADDID GetVoiceId(std::int32_t dx, std::int32_t dy, bool bRevMap) const;
    // Town element points for a train leaving the station.
    void AddElementPoint();
    // The type a house at its evolution level turns into, from the element points.
    CMapObjectManagerDefs::eOBJTYPE CalcLvUpObjectType() const;
    // Orders element points by points, then by element, both descending.
    static bool ElementComparer(const sElementData& a, const sElementData& b);
    bool LevelUpCityNewBuild(CObjectParamData::eRANDOMCITYBUILD kind);
    bool LevelUpCityNewBuild(CObjectParamData::eRANDOMCITYBUILD kind, std::int32_t x, std::int32_t y);
    // Ring index 0 to 4 holds a cell a new building may take.
    bool IsWeightListNewBuildCheck(std::int32_t ring) const;
    // Day end: the day's figures and sleep.
    void ClearDayParam();
    std::int32_t GetLvUpPassengerNum() const;
    // Adds to the material store (a START station up to its cap) and shows it.
    void AddBuildMaterialImm(std::int32_t add);
    void CreateDotHumanEffect();

    // --- the saved record (164 bytes) and the enum fields the map writes ahead of it
    void SaveLoad(CMemoryStream& stream, CMemoryStream::eTYPE type);
    static void ReadorWriteType(CMemoryStream& stream, eTYPE& value, CMemoryStream::eTYPE type);
    static void ReadorWriteSetType(CMemoryStream& stream, eSETTYPE& value, CMemoryStream::eTYPE type);
    static void ReadorWriteCondition(CMemoryStream& stream, eCONDITION& value, CMemoryStream::eTYPE type);

    // --- accessors
    eTYPE Type() const { return m_Type; }
    eSETTYPE SetType() const { return m_SetType; }
    void SetSetType(eSETTYPE setType) { m_SetType = setType; }
    std::int32_t No() const { return m_No; }
    std::int32_t X() const { return m_X; }
    std::int32_t Y() const { return m_Y; }
    std::int32_t Rx() const { return m_Rx; }
    std::int32_t Ry() const { return m_Ry; }
    std::int32_t BuildMaterial() const { return m_BuildMaterial; }
    void SetBuildMaterial(std::int32_t n) { m_BuildMaterial = n; }
    void SetLv(std::int32_t lv) { m_Lv = lv; }
    float WaitPassengerNum() const { return m_WaitPassengerNum; }
    std::int32_t PrevDayPassengerNum() const { return m_PrevDayPassengerNum; }
    void SetPrevDayPassengerNum(std::int32_t n) { m_PrevDayPassengerNum = n; }
    std::int32_t DayFare() const { return m_DayFare; }
    void SetDayFare(std::int32_t n) { m_DayFare = n; }
    std::int32_t GetDayTotalFare() const { return m_DayFare; }
    bool isOpen() const { return m_bOpen; }
    void SetOpen(bool b) { m_bOpen = b; }
    bool isExtensioned() const { return m_bExtensioned; }
    bool isPassengerAppActive() const { return m_bPassengerAppActive; }
    bool isSleep() const { return m_bSleep; }
    bool bVStepDumy() const { return m_bVStepDumy; }
    engine::Object* ContainerGameObject() const { return m_ContainerGameObject.Get(); }
    CPopupSprite* PopupSprite() const { return m_PopupSprite.Get(); }
    CPopupSprite* CrowdedPopupSprite() const { return m_CrowdedPopupSprite.Get(); }
    engine::Object* ColliderObject() const { return m_ColliderObject.Get(); }

    eTYPE m_Type = eTYPE::NONE;
    eSETTYPE m_SetType = eSETTYPE::NONE;
    std::int32_t m_No = 0;
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::int32_t m_Rx = 0;
    std::int32_t m_Ry = 0;
    std::int32_t m_BuildMaterial = 0;
    std::int32_t m_Lv = 0;
    std::int32_t m_LvUpPassengerNum = 0;
    float m_WaitPassengerNum = 0.0f;
    float m_PassengerAppTime = 0.0f;
    std::int32_t m_DayPassengerNum = 0;
    std::int32_t m_PrevDayPassengerNum = 0;
    std::int32_t m_DayFare = 0;  // fares earned today
    float m_CongestionTime = 0.0f;
    std::array<std::int32_t, 3> m_ElementPointArray{};
    float m_NonePassengerLvUpTotalDistance = 0.0f;
    std::array<std::int32_t, TRAIN_MAX> m_TimeTableArray{};
    bool m_bOpen = false;
    bool m_bExtensioned = false;
    bool m_bPassengerAppActive = false;
    bool m_bSleep = false;
    std::int32_t m_NoneTrainStoppingDay = 0;
    std::int32_t m_DayTrainStopNum = 0;
    std::array<std::int32_t, 8> buff{};  // reserved, kept as read
    bool m_bVStepDumy = false;
    engine::Ref<engine::Object> m_ContainerGameObject;
    engine::Ref<CPopupSprite> m_PopupSprite;
    engine::Ref<CPopupSprite> m_CrowdedPopupSprite;
    CPopupSprite::eANIMTYPE m_CrowedAnimType = CPopupSprite::eANIMTYPE::NONE;
    std::array<std::vector<std::array<std::int32_t, 2>>, 5> m_WeightListArray;
    // A dummy's copies of the cells it covered: centre, then the side cells.
    CMapObject m_Dumy0;
    CMapObject m_Dumy1;
    CMapObject m_Dumy2;
    bool m_bHasDumy1 = false;
    bool m_bHasDumy2 = false;
    static constexpr std::array<std::int32_t, 6> m_BuildWeightTbl{0, 80, 40, 20, 10, 5};
    static constexpr std::array<float, 6> m_PassengerRateTbl{0.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    static constexpr std::array<float, 6> m_CityLvupRateTbl{0.0f, 1.6f, 0.8f, 0.4f, 0.2f, 0.1f};

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Alight(CTrainBase& train, std::int32_t prev, std::int32_t b, float run);
    bool GrowCity(std::int32_t b);
    void CreateCollider();
    void CreatePopups();

    engine::Ref<engine::Object> m_ColliderObject;
};

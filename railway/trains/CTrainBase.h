#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/lib/CMemoryStream.h"
#include "railway/trains/CTrainManager.h"

namespace engine {
class BoxCollider;
class LineRenderer;
class MeshRenderer;
class Object;
}  // namespace engine
class CSoundSeInstance;
class CRailManager;

// One car of a train. A train is a head car (TOP) and, for passenger and special
// trains, up to two tow cars (TOW) sharing its id; only the head moves by itself,
// the tow cars are placed behind it along the head's recorded path.
// Set-up, models, tags, colliders and sound: CTrainBase.cpp; the path ring and tow
// placement: CTrainBasePath.cpp; the save record: CTrainBaseRecord.cpp.
class CTrainBase : public engine::Component {
  public:
    using CMemoryStream = lib::libdef::CMemoryStream;
    using eTRAINTYPE = CTrainManager::eTRAINTYPE;

    enum class eVEHICLETYPE : std::int32_t { TOP = 0, TOW = 1 };
    // clang-format off
    enum class eSTOPPINGTYPE : std::int32_t {
        NONE = 0, TIMER = 1, TIMETABLE = 2, STARTTIMER = 3, CHANGETOWNUM = 4, RAILSTOP = 5,
        STAITION_ENTRY = 6, CHANGETOWNUM_TIMETABLE = 7
    };
    // clang-format on

    static constexpr std::int32_t POSBUFF_MAX = 64;
    static constexpr std::int32_t POSBUFF_MASK = 63;
    static constexpr float ATS_LENGTH = 1.25f;
    static constexpr std::int32_t ATSBUFFMAX = 4;
    static inline float TRAIN_LENGTH = 1.05f;
    static constexpr float TRAIN_YOFS = 0.0f;
    static constexpr float STAITION_STOP_OFS = 0.4f;
    // Distance gathered between two path samples (in slices' speed units).
    static constexpr float POSBUFF_RATE = 5.0f;

    // One sample of the head's path: a cell step and how far along it the head was.
    struct sPosBuff {
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
        std::int32_t m_Nx = 0;
        std::int32_t m_Ny = 0;
        float m_Progress = 0.0f;
        float m_ProgressMax = 0.0f;
        std::int32_t m_OldRailIdx = -1;
        bool m_bRev = false;
    };
    using PosBuffArray = std::array<sPosBuff, POSBUFF_MAX>;

    CTrainBase();
    ~CTrainBase() override;

    // --- virtual operations, in slot order
    // Kind-specific creation; runs at the end of the car's creation.
    virtual void AwakeObject() {}
    // Every frame: the player's hold is set again by the manager while it lasts.
    virtual void UpdateFrame();
    // Puts a new car on its start step; a head car starts stopped.
    virtual void Setup(std::int32_t id, eTRAINTYPE type, std::int32_t num, eVEHICLETYPE vehicleType,
                       std::int32_t towNo, std::int32_t modelTowNo, std::int32_t x, std::int32_t y,
                       std::int32_t nx, std::int32_t ny, std::int32_t watchRailStopIdx, CTrainBase* topTrain);
    // Places the car on its start step and fills the path ring behind it.
    virtual void SetStartPos(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny);
    // Back to the start state after an ATS.
    virtual void SetupRetryATS();
    // Stops the car for an ATS.
    virtual void SetATS();
    // Recomputes the look-ahead polyline of a moving head car.
    virtual void CalcATSPosArray();
    virtual bool IsBuildMaterial() const { return false; }
    virtual void SetBuildMaterial(std::int32_t /*num*/) {}
    virtual void AddBuildMaterial(std::int32_t /*add*/) {}
    virtual std::int32_t GetBuildMaterial() const { return 0; }
    // One simulation slice of movement; the distance run. Tow cars are placed
    // behind their head and give 0.
    virtual float UpdateTrainPosition(float spd);
    virtual void StartVelmoStepExec() {}
    virtual void StopVelmoStepExec() {}
    virtual bool IsEndVelmoStepExec() const { return false; }
    virtual void UpdateVelmoLocus() {}
    virtual void UpdateContainer() {}
    virtual std::int32_t GetVelmoExecIdx() const { return 0; }
    // The car record: one routine writes and reads it (every mode but WRITE reads).
    // A read that meets a cut record or a value out of bounds fails the stream.
    virtual void SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type);

    // --- set-up and looks (CTrainBase.cpp)
    // Models, tag, marker and touch collider, in this order.
    void SetupObject();
    // Forward or reversed model, default or cleared-game models.
    void UpdateTrainModel();
    void SetupTag();
    void CreatePopup();
    // The touch target that stops the train: a bent-following trigger child.
    void SetCollider();
    // Finds the head of this car's train after a load.
    void SetupLoadTopTrain();
    void SetDrawEnable(bool bEnable);
    void SetPause(bool pause);
    // Reads a car made for a loaded game; no caller (the fleet section reads itself).
    void Load(CMemoryStream& memStream, std::int32_t id, eTRAINTYPE trainType, std::int32_t modelTowNo);
    static void ReadorWrite(CMemoryStream& memStream, eVEHICLETYPE& value, CMemoryStream::eTYPE type);
    static void ReadorWrite(CMemoryStream& memStream, eSTOPPINGTYPE& value, CMemoryStream::eTYPE type);
    void PrintPos() const {}
    void UpdateATSLine() {}
    // The tag every car of a train carries; empty for a kind outside the four.
    static std::string TrainTag(eTRAINTYPE type, std::int32_t id);

    // --- run control (CTrainBaseRun.cpp)
    // One simulation slice of this car: move, charge running cost, and a head car
    // that moved recomputes its look-ahead.
    void UpdateFrame(float spd);
    // The head car's slice: start wait, stops, running, stations, turn-backs; the
    // distance moved in cells.
    float UpdateTrainPosition_Top(float spd);
    // Carries out a pending change between one and three cars; false while the
    // tow cars would overlap another train.
    bool ChangeToWnum();
    // Shows the train with num cars (1 or 3; anything else changes nothing).
    void ChangeTowNum(std::int32_t num);
    void SetupLoadChangeTowNum() { ChangeTowNum(m_Num); }
    // This car's box overlaps a car of another train.
    bool CheckCollisionChangeTowNum();
    void SetPassengerNum(std::int32_t passengerNum, std::int32_t factoryPassengerNum,
                         std::int32_t facilityPassengerNum, bool bClear);
    std::int32_t GetPassengerMax() const;
    std::int32_t GetNowPassengerMax() const { return GetPassengerMax() - m_PassergerNum; }
    bool IsCongestion() const { return m_PassergerNum >= GetPassengerMax(); }
    // The remaining-time label of the train's marker.
    void SetPopupTimer(float time);
    void SetCrowdedActive(bool bActive);
    // Books one running unit of this train's kind.
    void AddDayCost();
    // Whether this car is part of the train as it runs (a one-car train's tow cars are not).
    bool IsInUse() const;

    // --- the look-ahead (CTrainBaseATS.cpp)
    // The collision test of this car after a slice; on a hit both trains stop.
    bool CheckATS();
    // The car of another train the look-ahead runs into, or null.
    CTrainBase* CheckATSCast();

    // --- the path (CTrainBasePath.cpp)
    // The point progress along the step from (x, y) to (nx, ny), at height 0.
    static engine::Vec3 GetNewPosition(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                                       float progress, float progressMax);
    // Moves the object to its step position, turns it and samples the path.
    void SetProgressPosition(float rate, bool bRotFix);
    void SetPosBuff();
    void UpdatePosBuffRenderer();
    // A ring slot relative to the head's write slot.
    std::int32_t GETPOSBUFFIDX(std::int32_t offset) const;
    void UpdateTrainPosition_Tow(bool bInit);
    // Places this car trainLength behind the head along the head's ring.
    void _UpdateTrainPosition_Tow(float trainLength, bool bInit);
    float CalcRot(float oldRotY, float newRotY, bool bInit) const;
    // Reverses the car's own step; the car stays at the same point.
    void SetRev();
    void SwapPosBuffs();
    // Turns the whole train around: the head jumps to the rear end.
    void _UpdateTrainRev();
    void UpdateTrainRev();
    // The car object's yaw in degrees, 0 to 360.
    float Yaw() const;
    void SetYaw(float yaw);
    // Moves the object only when the point differs from where it stands.
    void SetPositionIfMoved(const engine::Vec3& pos);

    // --- accessors
    eTRAINTYPE TrainType() const { return m_TrainType; }
    void TrainType(eTRAINTYPE type) { m_TrainType = type; }
    eVEHICLETYPE VehicleType() const { return m_VehicleType; }
    CTrainBase* TopTrain() const { return m_TopTrain.Get(); }
    std::int32_t ID() const { return m_Id; }
    std::int32_t X() const { return m_X; }
    std::int32_t Y() const { return m_Y; }
    std::int32_t Nx() const { return m_Nx; }
    std::int32_t Ny() const { return m_Ny; }
    std::int32_t InitX() const { return m_InitX; }
    std::int32_t InitY() const { return m_InitY; }
    std::int32_t InitNx() const { return m_InitNx; }
    std::int32_t InitNy() const { return m_InitNy; }
    float Progress() const { return m_Progress; }
    std::int32_t TowNo() const { return m_TowNo; }
    void TowNo(std::int32_t no) { m_TowNo = no; }
    bool isRev() const { return m_bRev; }
    bool isTouchStop() const { return m_bTouchStop; }
    void isTouchStop(bool flag) { m_bTouchStop = flag; }
    bool isChangeTowNumRev() const { return m_bChangeTowNumRev; }
    void isChangeTowNumRev(bool flag) { m_bChangeTowNumRev = flag; }
    float RailStopRevAfterTime() const { return m_RailStopRevAfterTime; }
    float MoveDistanceFromPrevStaition() const { return m_MoveDistanceFromPrevStaition; }
    std::int32_t PassengerNum() const { return m_PassergerNum; }
    void PassengerNum(std::int32_t num) { m_PassergerNum = num; }
    std::int32_t FactoryPassengerNum() const { return m_FactoryPassengerNum; }
    void FactoryPassengerNum(std::int32_t num) { m_FactoryPassengerNum = num; }
    std::int32_t FacilityPassengerNum() const { return m_FacilityPassengerNum; }
    void FacilityPassengerNum(std::int32_t num) { m_FacilityPassengerNum = num; }
    std::int32_t WatchRailStopIdx() const { return m_WatchRailStopIdx; }
    std::int32_t PrevStaitionMapIdx() const { return m_PrevStaitionMapIdx; }
    engine::BoxCollider* BoxCollider() const { return m_BoxCollider.Get(); }
    eSTOPPINGTYPE StoppingType() const { return m_StoppingType; }
    void StoppingType(eSTOPPINGTYPE type) { m_StoppingType = type; }
    bool Stop() const { return m_bStop || m_StoppingType == eSTOPPINGTYPE::STARTTIMER; }
    void Stop(bool flag) { m_bStop = flag; }
    bool isStaitionStop() const { return m_StoppingType != eSTOPPINGTYPE::NONE; }

    // The fields the kinds and the manager work on.
    eTRAINTYPE m_TrainType = eTRAINTYPE::VELMO;
    std::int32_t m_Id = 0;
    std::int32_t m_ModelTowNo = 0;
    std::int32_t m_Num = 1;
    std::int32_t m_TowNo = 0;
    engine::Ref<CTrainBase> m_TopTrain;
    eVEHICLETYPE m_VehicleType = eVEHICLETYPE::TOP;
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::int32_t m_Nx = 0;
    std::int32_t m_Ny = 0;
    std::int32_t m_InitX = 0;
    std::int32_t m_InitY = 0;
    std::int32_t m_InitNx = 0;
    std::int32_t m_InitNy = 0;
    float m_Progress = 0.0f;
    float m_ProgressMax = 1.0f;
    std::int32_t m_OldRailIdx = -1;
    bool m_bStop = false;
    bool m_bRev = false;
    bool m_bChangeTowNumRev = false;
    eSTOPPINGTYPE m_StoppingType = eSTOPPINGTYPE::NONE;
    float m_StaitionStoppingtime = 0.0f;
    std::int32_t m_WatchRailStopIdx = -1;
    std::int32_t m_InitWatchRailStopIdx = -1;
    float m_MoveSpdRate = 0.0f;
    bool m_bSeStop = false;
    std::int32_t m_StoppingTime = 0;
    float m_MoveDistance = 0.0f;
    float m_RailStopRevAfterTime = 10.0f;
    float m_DotStaitionStopTime = 0.0f;
    float m_MoveDistanceFromPrevStaition = 0.0f;
    std::int32_t m_PrevStaitionMapIdx = -1;
    std::int32_t m_StopStaitionMapIdx = -1;
    std::int32_t m_PassergerNum = 0;
    std::int32_t m_FactoryPassengerNum = 0;
    std::int32_t m_FacilityPassengerNum = 0;
    std::int32_t m_PosBuffCurrentIdx = 0;
    std::int32_t m_PosBuffPushNum = 0;
    float m_PosBuffRate = 0.0f;
    std::int32_t m_LastIdx = 0;
    PosBuffArray m_PosBuffs{};
    std::int32_t buff0 = 0;
    std::int32_t buff1 = 0;
    std::int32_t buff2 = 0;
    std::int32_t buff3 = 0;
    std::int32_t buff4 = 0;
    std::int32_t buff5 = 0;
    std::int32_t buff6 = 0;
    std::int32_t buff7 = 0;
    engine::Ref<CSoundSeInstance> m_SeInstance;
    PosBuffArray m_TmpSwapPosBuffs{};
    std::array<engine::Vec3, ATSBUFFMAX> m_ATSPosArray{};
    std::int32_t m_ATSPosPushNum = 0;
    bool m_bATSLineUpdate = false;
    bool m_bATSHit = false;
    bool m_bTouchStop = false;
    // Where the manager's last gathering of the slice's cars put this car (a place to start
    // looking for the cars near it).
    std::uint32_t m_SliceHint = 0;

    // Parts of the car template; each may be absent. The template names them
    // (see the child names below) and the car binds them when it is created.
    engine::Ref<engine::LineRenderer> m_ATSLineRenderer;
    engine::Ref<engine::LineRenderer> m_PosBuffRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> m_MeshRenderers;
    // The markers over the car (made by the sprite pools).
    engine::Ref<engine::Object> m_PopupSprite;
    engine::Ref<engine::Object> m_CrowdedSprite;
    engine::Ref<engine::Object> m_StopCollider;
    engine::Ref<engine::BoxCollider> m_BoxCollider;
    engine::Ref<engine::Object> m_ModelBaseObject;
    engine::Ref<engine::Object> m_NormalTrain;
    engine::Ref<engine::Object> m_ReverseTrain;
    std::vector<engine::Ref<engine::Object>> m_DefaultTrains;
    std::vector<engine::Ref<engine::Object>> m_ClearNormalTrains;

    // Child names of the template parts.
    static constexpr const char* MODEL_BASE_NAME = "ModelBase";
    static constexpr const char* NORMAL_TRAIN_NAME = "NormalTrain";
    static constexpr const char* REVERSE_TRAIN_NAME = "ReverseTrain";
    static constexpr const char* DEFAULT_TRAIN_NAME = "DefaultTrain";
    static constexpr const char* CLEAR_TRAIN_NAME = "ClearNormalTrain";
    static constexpr const char* ATS_LINE_NAME = "ATSLine";
    static constexpr const char* POSBUFF_LINE_NAME = "PosBuffLine";
    static constexpr const char* STOP_COLLIDER_NAME = "StopCollider";

  protected:
    void Awake() override;
    void Update() override { UpdateFrame(); }
    void OnDestroy() override;

    // The record's fields after the kind's own head (items common to every car).
    void SaveLoadBase(CMemoryStream& memStream, CMemoryStream::eTYPE type);

  private:
    // Binds the template's named parts that were not set.
    void BindTemplateParts();
    // The head of this train (this car when it has none).
    const CTrainBase& Head() const;

  protected:
    // The car of a train by id and car number, or null.
    static CTrainBase* FindCar(std::int32_t id, std::int32_t towNo);
    // Leaves a station stop: the last station gets its element point.
    void Depart();
    // The station-entry part of a head's slice; the distance given back to the caller.
    float EnterStaition(float spd, float moved);
    // Counts a stop down or waits for its timetable hour; true when the train goes on.
    bool UpdateStopping(float spd);

  private:
    // The grid's point index of a cell, from the scene or rail manager.
    static std::int32_t PointIndex(std::int32_t x, std::int32_t y);

    // A head's ring was rewritten: a walk kept from before it no longer holds. Whatever
    // writes m_PosBuffs calls it.
    void PosBuffChanged() { m_TowWalk.m_bKept = false; }

    // Where the last walk back along this head's ring ended, so that a longer walk in the
    // same state (tow car 2 after tow car 1) goes on from there with the same sums.
    struct sTowWalk {
        bool m_bKept = false;
        float m_TrainLength = 0.0f;
        float m_Gathered = 0.0f;
        std::int32_t m_Count = 1;
        // The head's ring and step the walk was made on.
        std::int32_t m_HeadIdx = 0;
        std::int32_t m_PushNum = 0;
        sPosBuff m_Head;
        // Whether a walk of trainLength back from this head as it is now can go on from here.
        bool Holds(const CTrainBase& head, const sPosBuff& headStep, float trainLength) const;
    };
    mutable sTowWalk m_TowWalk;

    // The look-ahead's walk past the head's step: the cells reached, one step at a time as
    // far as a walk has needed. It holds while the head stays on the same step of the same
    // network; the points along it are rebuilt every slice, the head having moved.
    struct sATSStep {
        bool m_bStop = false;  // a stop at the previous step's far end ends the walk here
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
        std::int32_t m_Nx = 0;
        std::int32_t m_Ny = 0;
    };
    struct sATSWalk {
        std::uint64_t m_Version = 0;  // the network's version; 0 keeps nothing
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
        std::int32_t m_Nx = 0;
        std::int32_t m_Ny = 0;
        std::int32_t m_Id = 0;
        std::size_t m_Num = 0;
        std::array<sATSStep, ATSBUFFMAX> m_Steps{};
    };
    sATSWalk m_ATSWalk;
    // The walk's step i, walked now when no walk kept so far reached it.
    const sATSStep& ATSWalkStep(const CRailManager& rail, std::size_t i);
    // The walk kept was made on this step of this network.
    bool HoldsATSWalk(const CRailManager& rail) const;
    // A stop stands at the far end of the car's step.
    bool IsStopAhead(const CRailManager& rail) const;

    // The yaw of the rotation last read: the slices read it far more often than it turns.
    mutable engine::Quat m_YawRotation{0, 0, 0, 0};
    mutable float m_YawRead = 0.0f;
};

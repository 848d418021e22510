#pragma once
// The fleet: every car of a game, made from the car templates. It runs the train
// simulation each frame in slices of at most one frame unit, lets the player hold a
// running train with a finger, keeps the one shared running sound of the passenger
// and special trains, answers queries by id and kind, and keeps the fleet section
// of the game save.
// Creation and queries: CTrainManager.cpp; the per-frame simulation, touch-to-stop
// and the sound: CTrainManagerUpdate.cpp; the save section: CTrainManagerRecord.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Transform;
}
class CTrainBase;
class CTrainData;
class CSoundSeInstance;

class CTrainManager : public lib::Singleton<CTrainManager> {
  public:
    using CMemoryStream = lib::libdef::CMemoryStream;

    // The kinds of train; a car's record stores it as int32.
    enum class eTRAINTYPE : std::int32_t { VELMO = 0, PASSENGER = 1, SPECIAL = 2, CARGO = 3 };

    static constexpr std::int32_t TRAIN_MAX = 12;
    static constexpr std::int32_t SPECIALTRAIN_ID = 0;
    static constexpr std::int32_t CARGOTRAIN_ID = 1;
    static constexpr std::int32_t PASSENGER_ID_START = 2;
    static constexpr std::int32_t PASSENGER_NUM = 9;
    static constexpr std::int32_t VELMO_ID = 11;
    static inline float RAYCAST_DIST = 75.0f;
    static constexpr std::int32_t ATS_CAST_HITS = 36;
    static constexpr const char* TRAIN_DATA_NAME = "TrainDataK";

    // --- life cycle and creation (CTrainManager.cpp)
    // A new game, or before a save's fleet is read: empties the fleet and wakes.
    void Setup();
    // Destroys every car and the shared sound, then sleeps.
    void Clear();
    // Makes a train; null for an unknown id, a kind that does not own that id or a
    // missing template.
    CTrainBase* CreateTrain(std::int32_t id, eTRAINTYPE type, std::int32_t x, std::int32_t y, std::int32_t nx,
                            std::int32_t ny, std::int32_t num, std::int32_t watchRailStopIdx);
    // One car object from a template; null when the template is missing or carries no car.
    CTrainBase* CreateTrainInstance(std::int32_t id, eTRAINTYPE type, std::int32_t modelTowNo);
    // Every train back at its start (ATS retry).
    void SetupRetryATSTrain();
    // Switches a train off (the special train after a game was cleared).
    void DisableTrain(std::int32_t id);
    // Trains' own sounds follow the pause.
    void SetPause(bool pause);
    bool IsPause() const { return m_bPause; }
    void SetDrawEnable(std::int32_t id, bool bEnable);
    void UpdateTrainModeAll();
    void EnableStencilShader(bool bActive);

    // --- queries (CTrainManager.cpp)
    CTrainBase* GetTrain(std::int32_t id) const;
    CTrainBase* GetTrainFromTowNo(std::int32_t id, std::int32_t towNo) const;
    CTrainBase* GetTrainFromTrainType(eTRAINTYPE type) const;
    CTrainBase* GetVelmo() const { return GetTrainFromTrainType(eTRAINTYPE::VELMO); }
    CTrainBase* GetCargo() const { return GetTrainFromTrainType(eTRAINTYPE::CARGO); }
    CTrainBase* GetSpecial() const { return GetTrainFromTrainType(eTRAINTYPE::SPECIAL); }
    CTrainBase* GetTopTrainFromTransform(const engine::Transform* ts) const;
    const std::string& GetTrainPrefab(eTRAINTYPE type, std::int32_t towNo) const;
    // Passenger trains in the fleet.
    std::int32_t GetPassengerNum() const;
    // Active cars whose passengers aboard reach their capacity.
    std::int32_t GetCongestionTrainNum() const;
    // True when an active car of another train stands closer than length.
    bool IsOtherTrain(const CTrainBase& train, float length) const;
    bool CheckCollisionChangeTowNum(CTrainBase& train) const;
    // Every car, heads and tow cars, in creation order.
    std::vector<CTrainBase*> TrainList() const;
    CTrainData* TrainData() const { return m_TrainData.Get(); }

    // --- the frame's simulation (CTrainManagerUpdate.cpp)
    // Runs one frame of the fleet; false when the trains stand (pause, planning, ATS).
    bool UpdateTrain();
    // The same for a frame of that many frame units (the frame loop passes this frame's).
    bool UpdateTrain(float frameUnits);
    // The running sound's volume for a point's or a train's distance from the camera.
    float CalcTrainSeVolume(const engine::Vec3& pos) const;
    float CalcTrainSeVolume(const CTrainBase& train) const;
    void ClearTouchTrainStopParam();
    void DebugChangeTrainTowNumAll(std::int32_t num);
    void DebugUpdateTrainRevAll();
    // The shared hit buffer of the cars' casts.
    std::array<engine::RaycastHit, ATS_CAST_HITS>& ATSCastHits() { return m_ATSCastHits; }
    CSoundSeInstance* PassengerSeInstance() const { return m_PassengerSeInstance.Get(); }

    // --- the fleet section of the game save (CTrainManagerRecord.cpp)
    // One routine writes and reads it; a refused fleet fails the stream and leaves
    // no car behind.
    virtual void SaveLoad(CMemoryStream& stream, CMemoryStream::eTYPE type);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void AddTrain(CTrainBase* car);
    // The slices of one frame; S is game speed x frame units.
    void UpdateSlices(float s, std::int32_t heldId);
    // The finger on the track: the id of the train held this frame, or -1.
    std::int32_t UpdateTouchStop(float s);
    void UpdatePassengerSe(bool bRun);
    // The train touch target under the finger, or null.
    CTrainBase* TouchTrain() const;

    // Where every active car stands, gathered once per slice for the ATS pre-check, in
    // order of z (m_bSliceSorted) so that a check reads only the cars level with it.
    struct sCarPos {
        const CTrainBase* m_Head = nullptr;
        engine::Vec3 m_Pos{};
        std::uint32_t m_Idx = 0;  // in the frame's car list
    };
    std::vector<sCarPos> m_SliceCars;
    bool m_bSliceCars = false;
    bool m_bSliceSorted = false;
    // The car list's order of the last slice's sort: the next slice starts from it, the cars
    // having barely moved, so the sort has almost nothing to do.
    std::vector<std::uint32_t> m_SliceOrder;
    // Gathers m_SliceCars from the frame's cars.
    void GatherSliceCars(const std::vector<CTrainBase*>& cars);

    std::vector<engine::Ref<CTrainBase>> m_TrainList;
    std::array<engine::RaycastHit, ATS_CAST_HITS> m_ATSCastHits{};
    engine::Ref<CSoundSeInstance> m_PassengerSeInstance;
    engine::Ref<CTrainData> m_TrainData;
    bool m_bRailClick = false;
    float m_TouchTrainStopTime = 0.0f;
    std::int32_t m_TouchTrainStopId = -1;
    bool m_bPause = false;
    bool m_bStopSignal = false;
    bool m_bSetup = false;
};

// The fleet's life cycle, train creation and queries.
#include "railway/trains/CTrainManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainData.h"

namespace {

using eTRAINTYPE = CTrainManager::eTRAINTYPE;

// Does this kind own this train id?
bool IsKindId(const eTRAINTYPE type, const std::int32_t id) {
    // Each kind has one fixed id except the passenger trains, which share a range whose upper end
    // is not included.
    switch (type) {
        case eTRAINTYPE::SPECIAL:
            return id == CTrainManager::SPECIALTRAIN_ID;
        case eTRAINTYPE::CARGO:
            return id == CTrainManager::CARGOTRAIN_ID;
        case eTRAINTYPE::PASSENGER:
            return id >= CTrainManager::PASSENGER_ID_START &&
                   id < CTrainManager::PASSENGER_ID_START + CTrainManager::PASSENGER_NUM;
        case eTRAINTYPE::VELMO:
            return id == CTrainManager::VELMO_ID;
    }
    return false;
}

// Accepts null, so emptied references can be passed straight in. A car already being destroyed
// does not count as active.
bool IsActiveCar(const CTrainBase* car) {
    return car != nullptr && !car->IsDestroying() && car->GetObject().ActiveInHierarchy();
}

}  // namespace

// If the child is absent, m_TrainData stays empty; template lookups then give an empty name and no
// train can be created.
void CTrainManager::Awake() {
    SetupSingleton();
    if (engine::Object* data = GetObject().Find(TRAIN_DATA_NAME))
        m_TrainData = engine::Ref<CTrainData>(data->GetComponent<CTrainData>());
}

void CTrainManager::Start() {
    // Sleeps until a game sets the fleet up.
    if (!m_bSetup) GetObject().SetActive(false);
}

// Prepares an empty fleet for a game. Clear comes first because it removes the old cars and sound
// and also switches the object off, which is undone further down.
void CTrainManager::Setup() {
    Clear();
    if (CSoundSeInstance* se = CSoundManager::PlaySE(CSoundManager::eID::PASSENGER_MOVE, engine::Vec3{}, 1.0f,
                                                     true, false, false)) {
        // The sound is started once and kept, silent until its volume is raised.
        se->SetTmpVolume(0.0f);
        m_PassengerSeInstance = engine::Ref<CSoundSeInstance>(se);
    }
    if (CTrainData* data = m_TrainData.Get()) data->EnableStencilShader(false);
    // Start reads this flag and leaves the object awake when Setup has run before it.
    m_bSetup = true;
    GetObject().SetActive(true);
    m_bRailClick = false;
    m_TouchTrainStopTime = 0.0f;
    m_TouchTrainStopId = -1;
}

// Empties the fleet and puts the manager to sleep. Cars are destroyed from the back of the list,
// so the tow cars of a train made by CreateTrain go before their head.
void CTrainManager::Clear() {
    if (CSoundSeInstance* se = m_PassengerSeInstance.Get()) engine::Object::Destroy(&se->GetObject());
    m_PassengerSeInstance.Reset();
    for (auto it = m_TrainList.rbegin(); it != m_TrainList.rend(); ++it)
        if (CTrainBase* car = it->Get()) engine::Object::Destroy(&car->GetObject());
    m_TrainList.clear();
    m_bStopSignal = false;
    GetObject().SetActive(false);
}

const std::string& CTrainManager::GetTrainPrefab(const eTRAINTYPE type, const std::int32_t towNo) const {
    // The caller gets a reference, so the empty name has to live on after the call.
    static const std::string kNone;
    const CTrainData* data = m_TrainData.Get();
    return data != nullptr ? data->GetTrainPrefab(type, towNo) : kNone;
}

// Hangs the car below the manager and lists it. The list holds references, not ownership, which is
// why Clear destroys the objects itself.
void CTrainManager::AddTrain(CTrainBase* car) {
    car->GetObject().SetParent(&GetObject(), false);
    m_TrainList.emplace_back(car);
}

// Makes one car from its template, or returns null and leaves nothing behind. The id, kind and
// model index are set before the car is listed, so searches find it by them; the rest of its state
// has to come from Setup or Load.
CTrainBase* CTrainManager::CreateTrainInstance(const std::int32_t id, const eTRAINTYPE type,
                                               const std::int32_t modelTowNo) {
    const std::string& prefab = GetTrainPrefab(type, modelTowNo);
    if (prefab.empty()) return nullptr;
    engine::Object* o = engine::Templates::Instantiate(prefab);
    if (o == nullptr) return nullptr;
    CTrainBase* car = o->GetComponent<CTrainBase>();
    if (car == nullptr) {
        // A template without a car is as good as none.
        engine::Object::Destroy(o);
        return nullptr;
    }
    car->m_Id = id;
    car->m_TrainType = type;
    car->m_ModelTowNo = modelTowNo;
    AddTrain(car);
    return car;
}

// Creates a whole train, head first, because each tow car is handed its head on setup. Returns
// null if the id does not fit the kind, is already taken, or the head has no template.
CTrainBase* CTrainManager::CreateTrain(const std::int32_t id, const eTRAINTYPE type, const std::int32_t x,
                                       const std::int32_t y, const std::int32_t nx, const std::int32_t ny,
                                       const std::int32_t num, const std::int32_t watchRailStopIdx) {
    if (!IsKindId(type, id)) return nullptr;
    // Two trains under one id would write a fleet that no load accepts.
    for (const CTrainBase* car : TrainList())
        if (car->m_Id == id) return nullptr;
    using VT = CTrainBase::eVEHICLETYPE;
    CTrainBase* head = CreateTrainInstance(id, type, 0);
    if (head == nullptr) return nullptr;
    head->Setup(id, type, num, VT::TOP, 0, 0, x, y, nx, ny, watchRailStopIdx, head);
    if (type == eTRAINTYPE::VELMO || type == eTRAINTYPE::CARGO) return head;
    // Both tow cars are made even for a train of length 1, so a later change of length needs only
    // to show or hide them.
    for (std::int32_t no = 1; no <= 2; ++no) {
        CTrainBase* tow = CreateTrainInstance(id, type, no);
        // A missing tow template costs only that car; the code that looks up tow cars accepts a
        // null.
        if (tow == nullptr) continue;
        tow->Setup(id, type, 0, VT::TOW, no, no, x, y, nx, ny, -1, head);
        tow->UpdateTrainPosition_Tow(true);
    }
    // Comes last because it shows or hides the tow cars, which must be in the list by then. With
    // num = 1 both end up hidden.
    head->ChangeTowNum(head->m_Num);
    return head;
}

// Two passes, so that the active heads are all set up again before a tow car is placed behind one
// of them.
void CTrainManager::SetupRetryATSTrain() {
    for (CTrainBase* car : TrainList())
        if (IsActiveCar(car) && car->m_TowNo == 0) car->SetupRetryATS();
    for (CTrainBase* car : TrainList())
        if (IsActiveCar(car) && car->m_TowNo != 0) car->UpdateTrainPosition_Tow(true);
}

// The cars are switched off but stay listed, so GetTrain still finds them and CreateTrain still
// refuses their id.
void CTrainManager::DisableTrain(const std::int32_t id) {
    for (CTrainBase* car : TrainList())
        if (car->m_Id == id) car->GetObject().SetActive(false);
}

void CTrainManager::SetPause(const bool pause) {
    m_bPause = pause;
    for (CTrainBase* car : TrainList())
        if (IsActiveCar(car)) car->SetPause(pause);
}

void CTrainManager::SetDrawEnable(const std::int32_t id, const bool bEnable) {
    for (CTrainBase* car : TrainList())
        if (car->m_Id == id) car->SetDrawEnable(bEnable);
}

void CTrainManager::UpdateTrainModeAll() {
    for (CTrainBase* car : TrainList())
        car->UpdateTrainModel();
}

void CTrainManager::EnableStencilShader(const bool bActive) {
    if (CTrainData* data = m_TrainData.Get()) data->EnableStencilShader(bActive);
}

// Builds a fresh list of the living cars, so a loop over it is not upset when m_TrainList changes.
// The pointers are plain and should not be kept beyond the current work.
std::vector<CTrainBase*> CTrainManager::TrainList() const {
    std::vector<CTrainBase*> list;
    list.reserve(m_TrainList.size());
    for (const auto& ref : m_TrainList)
        if (CTrainBase* car = ref.Get(); car != nullptr && !car->IsDestroying()) list.push_back(car);
    return list;
}

CTrainBase* CTrainManager::GetTrain(const std::int32_t id) const {
    for (const auto& ref : m_TrainList)
        if (CTrainBase* car = ref.Get();
            car != nullptr && car->m_Id == id && car->m_VehicleType != CTrainBase::eVEHICLETYPE::TOW)
            return car;
    return nullptr;
}

CTrainBase* CTrainManager::GetTrainFromTowNo(const std::int32_t id, const std::int32_t towNo) const {
    for (const auto& ref : m_TrainList)
        if (CTrainBase* car = ref.Get(); car != nullptr && car->m_Id == id && car->m_TowNo == towNo)
            return car;
    return nullptr;
}

// When several trains share a kind, the first one listed is returned.
CTrainBase* CTrainManager::GetTrainFromTrainType(const eTRAINTYPE type) const {
    for (const auto& ref : m_TrainList)
        if (CTrainBase* car = ref.Get(); car != nullptr && car->m_TrainType == type &&
                                         car->m_VehicleType != CTrainBase::eVEHICLETYPE::TOW &&
                                         car->m_TowNo == 0)
            return car;
    return nullptr;
}

// Compares transforms by address and returns the head, whichever car of the train was matched.
CTrainBase* CTrainManager::GetTopTrainFromTransform(const engine::Transform* ts) const {
    for (const auto& ref : m_TrainList)
        if (CTrainBase* car = ref.Get(); car != nullptr && &car->GetTransform() == ts) return car->TopTrain();
    return nullptr;
}

// Counts passenger trains, one for each car that is not a tow car, and not the people aboard.
std::int32_t CTrainManager::GetPassengerNum() const {
    std::int32_t n = 0;
    for (const auto& ref : m_TrainList)
        if (const CTrainBase* car = ref.Get(); car != nullptr && car->m_TrainType == eTRAINTYPE::PASSENGER &&
                                               car->m_VehicleType != CTrainBase::eVEHICLETYPE::TOW)
            ++n;
    return n;
}

std::int32_t CTrainManager::GetCongestionTrainNum() const {
    std::int32_t n = 0;
    for (const auto& ref : m_TrainList)
        if (const CTrainBase* car = ref.Get(); IsActiveCar(car) && car->IsCongestion()) ++n;
    return n;
}

// Tells whether an active car of another train is nearer than length; exactly at length does not
// count. While m_bSliceCars is set, the others are taken from the gathered positions in
// m_SliceCars, otherwise from their live transforms.
bool CTrainManager::IsOtherTrain(const CTrainBase& train, const float length) const {
    const engine::Vec3 p = train.GetTransform().Position();
    const CTrainBase* myHead = train.TopTrain();
    if (m_bSliceCars) {
        // Squared distances are compared, which saves a square root for each car.
        const float l2 = length * length;
        std::size_t from = 0;
        std::size_t to = m_SliceCars.size();
        // In z order, c.z - p.z rises with c.z (rounding keeps the order), so the cars with it
        // between -length and length, the only ones the test below can pass, lie together:
        // from where this car was gathered, walk out to the first car beyond either bound.
        if (m_bSliceSorted && length >= 0.0f && !std::isnan(p.z)) {
            const auto dz = [this, &p](const std::size_t i) { return m_SliceCars[i].m_Pos.z - p.z; };
            // The hint is cut to the list size and needs not be exact: starting outside the bounds
            // only widens the range and never drops a car within reach. With length 2, z
            // differences of -5, -1, 0, 1.5 and 4 and a hint of 2, the walk ends with cars 1 to 3
            // to test.
            from = std::min<std::size_t>(train.m_SliceHint, to);
            std::size_t end = from;
            while (from > 0 && dz(from - 1) > -length)
                --from;
            while (end < to && dz(end) < length)
                ++end;
            to = end;
        }
        for (std::size_t i = from; i < to; ++i) {
            const sCarPos& c = m_SliceCars[i];
            const engine::Vec3 d = c.m_Pos - p;
            // A car as far as length along one axis alone is out of reach whatever the others
            // add (the squares and their sum only grow); most cars are turned away so.
            if (length >= 0.0f && (std::fabs(d.z) >= length || std::fabs(d.x) >= length)) continue;
            if (c.m_Head != myHead && engine::Dot(d, d) < l2) return true;
        }
        return false;
    }
    for (const auto& ref : m_TrainList) {
        const CTrainBase* car = ref.Get();
        // Cars of this train share its head and are skipped, or a train would always find itself.
        if (!IsActiveCar(car) || car->TopTrain() == myHead) continue;
        if (engine::Length(car->GetTransform().Position() - p) < length) return true;
    }
    return false;
}

bool CTrainManager::CheckCollisionChangeTowNum(CTrainBase& train) const {
    return train.CheckCollisionChangeTowNum();
}

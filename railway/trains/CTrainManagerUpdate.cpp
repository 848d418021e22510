// The fleet's frame: touch-to-stop, the simulation slices and the shared running sound.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "foundation/input/CInputManager.h"
#include "foundation/lib/libdef.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "railway/trains/CTrainStaitionLinks.h"
#include "screens/hud/CGIndStopSignal.h"
#include "world/camera/CCamera.h"
#include "world/map/CMapObjectManager.h"

namespace {

using eMODE = CSceneManager::eMODE;
using eTRAINTYPE = CTrainManager::eTRAINTYPE;

// The list of cars is taken once per frame but this test is repeated in each pass, so a car that
// is switched off or starts being destroyed in mid-frame is skipped from then on.
bool IsActiveCar(const CTrainBase* car) {
    return car != nullptr && !car->IsDestroying() && car->GetObject().ActiveInHierarchy();
}

// The HUD's stop marker follows the finger while it holds a train; shown mirrors it.
void ShowStopSignal(bool& shown, const bool bShow) {
    // The mirror changes even when there is no HUD signal to open or close.
    shown = bShow;
    CGIndStopSignal* signal = CGIndStopSignal::Instance();
    if (signal == nullptr) return;
    if (bShow) {
        signal->Open();
    } else if (signal->IsRunning()) {
        // Callers ask for a hidden marker on every frame without a held train, so only a running
        // one is closed.
        signal->Close();
    }
}

// Prefers the game camera's own camera, then the engine's main camera; with neither, distances are
// measured from the origin.
engine::Vec3 CameraPosition() {
    if (const CCamera* cam = CCamera::Instance())
        if (const engine::Camera* c = cam->Camera()) return c->GetTransform().Position();
    if (const engine::Camera* c = engine::Camera::Main()) return c->GetTransform().Position();
    return {};
}

}  // namespace

void CTrainManager::Update() {
    // UpdateTrain returns before the touch code while the trains stand, so a finger lifted during
    // a pause has to close the marker here.
    if (!CInputManager::IsPadNormal(ePAD::TOUCH)) ShowStopSignal(m_bStopSignal, false);
    // The simulation runs first because its result decides the sound: a frame in which the trains
    // stand sets the volume to 0.
    const bool bRun = UpdateTrain();
    UpdatePassengerSe(bRun);
}

bool CTrainManager::UpdateTrain() {
    return UpdateTrain(lib::libdef::GetDeltaTimeCount());
}

bool CTrainManager::UpdateTrain(const float frameUnits) {
    CSceneManager* scene = CSceneManager::Instance();
    if (CGameManager::TstPause() || scene == nullptr || scene->GetGameSpd() == 0.0f ||
        scene->Mode() == eMODE::VELMO || scene->Mode() == eMODE::ATS ||
        scene->tstFLG(CSceneManager::FLAG::ATS)) {
        // A hold does not survive a standstill. With m_bRailClick cleared too, a finger that stays
        // down holds nothing afterwards until a new touch starts on the track.
        m_TouchTrainStopTime = 0.0f;
        m_TouchTrainStopId = -1;
        m_bRailClick = false;
        return false;
    }
    // Game speed stretches the simulated time, not the step: speed 2 with 1.5 frame units gives 3,
    // which UpdateSlices runs as three slices of 1.
    const float s = scene->GetGameSpd() * frameUnits;
    // Train ids start at 0, so -1 matches no car and outside SERVICE mode every active car runs.
    const std::int32_t heldId = scene->Mode() == eMODE::SERVICE ? UpdateTouchStop(s) : -1;
    UpdateSlices(s, heldId);
    return true;
}

// Casts a ray from the touch point through the main camera, on the train-stop layer only and no
// farther than RAYCAST_DIST. A miss, a missing input or a missing camera gives null.
CTrainBase* CTrainManager::TouchTrain() const {
    const CInputManager* input = CInputManager::Instance();
    const engine::Camera* cam = engine::Camera::Main();
    if (input == nullptr || cam == nullptr) return nullptr;
    const engine::Vec3 touch = input->m_Pad.m_TouchPos;
    const engine::Ray ray = cam->ScreenPointToRay({touch.x, touch.y});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, RAYCAST_DIST,
                                  static_cast<std::uint32_t>(CRailManager::LAYER_TRAINSTOPCOLLIDER)))
        return nullptr;
    // The collider sits on a child object, so it is the parent's transform that is looked up to
    // find the head of the train.
    const engine::Object* parent = hit.collider != nullptr ? hit.collider->GetObject().Parent() : nullptr;
    return parent != nullptr ? GetTopTrainFromTransform(&parent->GetTransform()) : nullptr;
}

// A hold has to be armed by a touch that begins off every train; the finger then slides onto one.
// A touch that begins on a train does not arm it. The returned id makes UpdateSlices skip the head
// and its tow cars alike, as they share the id.
std::int32_t CTrainManager::UpdateTouchStop(const float s) {
    std::int32_t held = -1;
    if (CInputManager::IsPadTrigger(ePAD::TOUCH) && TouchTrain() == nullptr) {
        m_bRailClick = true;
        m_TouchTrainStopTime = 0.0f;
        m_TouchTrainStopId = -1;
    }
    const bool bHold = CInputManager::IsPadNormal(ePAD::TOUCH);
    if (m_bRailClick && bHold) {
        // The ray is cast again each frame, so the hold follows whatever train is under the finger
        // now. A head that already reports Stop() is not held.
        if (CTrainBase* head = TouchTrain(); head != nullptr && !head->Stop()) {
            held = head->ID();
            ShowStopSignal(m_bStopSignal, true);
            head->isTouchStop(true);
            // Sliding from one train straight to another starts the count again, so time held on
            // the first is never booked against the second.
            if (held != m_TouchTrainStopId) {
                m_TouchTrainStopTime = 0.0f;
                m_TouchTrainStopId = held;
            }
            // Because s includes the game speed, the count fills faster in a fast game: at speed 2
            // and one frame unit per frame, 60 units take 30 frames.
            m_TouchTrainStopTime += s;
            // Every full minute of frame units held is booked as one forced stop.
            constexpr float UNIT = 60.0f;
            // A loop, since one long frame may cross the limit more than once. The rest is carried
            // on: 59 plus 3 gives 62, which books one stop and leaves 2.
            while (m_TouchTrainStopTime >= UNIT) {
                m_TouchTrainStopTime -= UNIT;
                if (CSceneManager* scene = CSceneManager::Instance())
                    scene->AddDayCost(CSceneManager::eCOSTTYPE::TOUCH_TRAIN_STOP, 1);
                if (CSystemData* system = CGameManager::SystemData())
                    system->AddPlayerScore(CSystemData::ePLAYERSCORE::FORCESTOP, 1);
            }
        }
    }
    if (!bHold) m_bRailClick = false;
    // Losing the train drops the time gathered so far, even with the finger still down.
    // m_bRailClick stays set in that case, so sliding back onto a train holds it again, counting
    // from 0.
    if (held == -1) {
        ShowStopSignal(m_bStopSignal, false);
        m_TouchTrainStopTime = 0.0f;
        m_TouchTrainStopId = -1;
    }
    return held;
}

// Cuts the frame's time into steps of at most 1, so that no car moves farther between two ATS
// checks than one unit allows: s of 2.5 runs as 1, 1 and 0.5. Each slice moves heads, then tow
// cars, then checks.
void CTrainManager::UpdateSlices(float s, const std::int32_t heldId) {
    const CSceneManager* scene = CSceneManager::Instance();
    // Station passengers advance only in frames where the day time has changed.
    const bool bClock = scene != nullptr && scene->OldDayTime() != scene->DayTime();
    const std::vector<CTrainBase*> cars = TrainList();
    while (s > 0.0f) {
        const float spd = std::min(s, 1.0f);
        if (bClock) train_staition_links::UpdateStaitionPassenger(spd);
        for (CTrainBase* car : cars) {
            if (!IsActiveCar(car) || car->VehicleType() != CTrainBase::eVEHICLETYPE::TOP ||
                car->ID() == heldId)
                continue;
            car->UpdateFrame(spd);
            if (car->TrainType() == eTRAINTYPE::PASSENGER && !car->Stop())
                if (CMapObjectManager* map = CMapObjectManager::Instance())
                    map->UpdateTrainApproachArray(car->ID(), car->GetTransform().Position());
        }
        // Tow cars step after all heads, the first row before the second, so each one follows a
        // car that has already moved in this slice. A tow number above 2 would not be stepped
        // here.
        for (const std::int32_t towNo : {1, 2})
            for (CTrainBase* car : cars)
                if (IsActiveCar(car) && car->TowNo() == towNo && car->ID() != heldId) car->UpdateFrame(spd);
        // Gathered only after every car has moved, so all checks of the slice compare positions of
        // the same moment. m_bSliceCars marks the list as usable and is cleared on both ways out.
        GatherSliceCars(cars);
        m_bSliceCars = true;
        for (CTrainBase* car : cars) {
            if (!IsActiveCar(car) || !car->CheckATS()) continue;
            m_bSliceCars = false;
            // The first car whose check reports ends the whole frame: later cars are not checked
            // and the remaining slices are dropped.
            if (CSceneManager* sm = CSceneManager::Instance()) sm->SetATS(car->ID());
            return;
        }
        m_bSliceCars = false;
        s -= 1.0f;
    }
}

void CTrainManager::GatherSliceCars(const std::vector<CTrainBase*>& cars) {
    // The order holds indices into the car list, so a changed car count makes it invalid and it
    // restarts as 0, 1, 2 and so on.
    if (m_SliceOrder.size() != cars.size()) {
        m_SliceOrder.resize(cars.size());
        for (std::size_t i = 0; i < cars.size(); ++i)
            m_SliceOrder[i] = static_cast<std::uint32_t>(i);
    }
    m_SliceCars.clear();
    m_bSliceSorted = true;
    for (const std::uint32_t i : m_SliceOrder) {
        const CTrainBase* car = cars[i];
        if (!IsActiveCar(car)) continue;
        const engine::Vec3 p = car->GetTransform().Position();
        // A point that is not a number has no place in the order: every check reads all cars.
        if (std::isnan(p.z)) m_bSliceSorted = false;
        m_SliceCars.push_back({car->TopTrain(), p, i});
    }
    // The hints and the order keep their earlier values on this path, so they describe m_SliceCars
    // only while m_bSliceSorted is true.
    if (!m_bSliceSorted) return;
    // Insertion sort: the order of the slice before is nearly right.
    for (std::size_t i = 1; i < m_SliceCars.size(); ++i) {
        // Copied, because the shifting below overwrites slot i. With z values 1, 4, 3 the 3 is
        // lifted out, 4 moves up one slot and 3 lands between them. Equal values keep their order.
        const sCarPos c = m_SliceCars[i];
        std::size_t j = i;
        for (; j > 0 && c.m_Pos.z < m_SliceCars[j - 1].m_Pos.z; --j)
            m_SliceCars[j] = m_SliceCars[j - 1];
        m_SliceCars[j] = c;
    }
    // The next slice starts from this order; with cars left out the old order stands (any
    // order gives the same checks, only the sort's work differs).
    const bool bAll = m_SliceCars.size() == m_SliceOrder.size();
    for (std::size_t i = 0; i < m_SliceCars.size(); ++i) {
        const std::uint32_t idx = m_SliceCars[i].m_Idx;
        // The hint is the car's place in the sorted m_SliceCars, not in the car list.
        cars[idx]->m_SliceHint = static_cast<std::uint32_t>(i);
        if (bAll) m_SliceOrder[i] = idx;
    }
}

// Full volume up to one distance, then a straight fall to silence. In VIEW mode that is 2 and 5
// units, otherwise 5 and 20: at 12.5 units the result is 1 - 7.5 / 15 = 0.5.
float CTrainManager::CalcTrainSeVolume(const engine::Vec3& pos) const {
    const CSceneManager* scene = CSceneManager::Instance();
    const bool bView = scene != nullptr && scene->Mode() == eMODE::VIEW;
    engine::Vec3 c = CameraPosition();
    // Outside VIEW mode the listening point is put at height 0 and shifted along z, so the
    // camera's height does not make trains quieter.
    if (!bView) c = {c.x, 0.0f, c.z + CCamera::CURVED_ZOFFSET};
    const float full = bView ? 2.0f : 5.0f;
    const float fall = bView ? 3.0f : 15.0f;
    const float r = engine::Length(pos - c);
    if (r < full) return 1.0f;
    return 1.0f - std::clamp((r - full) / fall, 0.0f, 1.0f);
}

float CTrainManager::CalcTrainSeVolume(const CTrainBase& train) const {
    return CalcTrainSeVolume(train.GetTransform().Position());
}

// One sound serves the whole fleet, so it takes the volume of the loudest running train; volumes
// are not added up.
void CTrainManager::UpdatePassengerSe(const bool bRun) {
    CSoundSeInstance* se = m_PassengerSeInstance.Get();
    if (se == nullptr) return;
    float v = 0.0f;
    if (bRun) {
        const CSceneManager* scene = CSceneManager::Instance();
        const bool bView = scene != nullptr && scene->Mode() == eMODE::VIEW;
        const CCamera* cam = CCamera::Instance();
        const std::int32_t viewId = cam != nullptr ? cam->ViewTrainId() : -1;
        for (const CTrainBase* car : TrainList()) {
            // Only heads count, one per train. VELMO is the one kind left out, so a cargo train is
            // heard too.
            if (!IsActiveCar(car) || car->TowNo() != 0 || car->TrainType() == eTRAINTYPE::VELMO) continue;
            if (car->isTouchStop() || car->m_bStop || car->StoppingType() != CTrainBase::eSTOPPINGTYPE::NONE)
                continue;
            // The train the camera rides with in VIEW mode plays at full volume whatever its
            // distance.
            v = std::max(v, bView && car->ID() == viewId ? 1.0f : CalcTrainSeVolume(*car));
        }
    }
    se->SetTmpVolume(v);
}

// m_bRailClick is left alone, so a finger still down can go on holding a train, with its count
// back at 0.
void CTrainManager::ClearTouchTrainStopParam() {
    m_TouchTrainStopTime = 0.0f;
    m_TouchTrainStopId = -1;
}

void CTrainManager::DebugChangeTrainTowNumAll(const std::int32_t /*num*/) {
    for (CTrainBase* car : TrainList())
        if (car->TowNo() == 0) car->isChangeTowNumRev(true);
}

void CTrainManager::DebugUpdateTrainRevAll() {
    for (CTrainBase* car : TrainList()) {
        if (car->TowNo() != 0 ||
            (car->TrainType() != eTRAINTYPE::PASSENGER && car->TrainType() != eTRAINTYPE::SPECIAL))
            continue;
        car->m_PosBuffRate = CTrainBase::POSBUFF_RATE;
        car->SetProgressPosition(0.0f, false);
        // The direction is flipped after the progress is reset and before _UpdateTrainRev, which
        // therefore works with the new direction.
        car->m_bRev = !car->m_bRev;
        car->_UpdateTrainRev();
    }
}

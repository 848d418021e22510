// Run control: what a head car does in one simulation slice (start wait, stops,
// running, station entry, timetables, car changes, turn-backs), passengers aboard
// and the running cost.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/sprites/CPopupSprite.h"
#include "game/CCalcParam.h"
#include "game/CGameManager.h"
#include "game/CMission.h"
#include "game/CNavi.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainStaitionLinks.h"
#include "world/map/CMapObjectManager.h"

namespace links = train_staition_links;

namespace {

using eSTOPPINGTYPE = CTrainBase::eSTOPPINGTYPE;
using eTRAINTYPE = CTrainManager::eTRAINTYPE;
using CAT = CRailManager::eRAILSTOPCATEGORY;
using COST = CSceneManager::eCOSTTYPE;

// Slice speed to cells (and to quarter hours of stop time).
constexpr float SPD_RATE = 0.0166666f;
// The run counted in m_RailStopRevAfterTime stops growing here. The test against GROW_REV_AFTER
// gives the same answer for 10 as for any longer run, so nothing is lost by the cap.
constexpr float REV_AFTER_MAX = 10.0f;
// A one-car train must have run this far since the count was last set to 0 before EnterStaition
// lets it grow. A three-car train may shrink without it.
constexpr float GROW_REV_AFTER = 2.75f;

void Navi(const CNaviParam::eLABEL label, const bool bFlagCheck) {
    if (CNavi* navi = CSceneManager::Navi()) navi->AddNavi(label, bFlagCheck);
}

void Score(const CSystemData::ePLAYERSCORE type) {
    if (CSystemData* system = CGameManager::SystemData()) system->AddPlayerScore(type, 1);
}

void Cost(const COST type, const std::int32_t add) {
    if (CSceneManager* scene = CSceneManager::Instance()) scene->AddDayCost(type, add);
}

// Without a scene the hour counts as passed, so a timetable wait ends instead of holding the train
// for good.
bool IsTimeOverHour(const std::int32_t hour) {
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr) return true;
    return CSceneManager::IsTimeOver(hour * CSceneManager::ONE_HOUR,
                                     static_cast<std::int32_t>(scene->DayTime()),
                                     static_cast<std::int32_t>(scene->OldDayTime()));
}

// A null car is accepted because SetPopupTimer passes on what FindCar gives, and a train can lack
// its middle car.
CPopupSprite* Popup(const CTrainBase* car) {
    if (car == nullptr) return nullptr;
    const engine::Object* o = car->m_PopupSprite.Get();
    return o != nullptr ? o->GetComponent<CPopupSprite>() : nullptr;
}

void SetActive(const engine::Ref<engine::Object>& o, const bool active) {
    if (engine::Object* obj = o.Get()) obj->SetActive(active);
}

void PlaySeAt(const CSoundManager::eID id, const CTrainBase& train) {
    const CTrainManager* mgr = CTrainManager::Instance();
    const float vol = mgr != nullptr ? mgr->CalcTrainSeVolume(train) : 1.0f;
    CSoundManager::PlaySE(id, train.GetTransform().Position(), vol, false, false, false);
}

}  // namespace

// Moves the car by one slice and charges the running cost for each cell's length run. The distance
// gathers in m_MoveDistance across slices, and one call charges at most once; what is left over
// waits for the next call.
void CTrainBase::UpdateFrame(const float spd) {
    const float oldProgress = m_Progress;
    const float d = UpdateTrainPosition(spd);
    m_MoveDistance += d;
    // The tolerance takes a sum such as 0.9995 as a full cell, since many small float steps may
    // fall just short of 1. The remainder of -0.0005 is carried on, so the total stays right.
    if (m_MoveDistance >= 1.0f || std::fabs(m_MoveDistance - 1.0f) < 0.001f) {
        AddDayCost();
        m_MoveDistance -= 1.0f;
    }
    m_bATSLineUpdate = false;
    // The ATS positions are worked out again just for a head whose progress changed; a train that
    // stands still keeps the ones it has.
    if (m_VehicleType == eVEHICLETYPE::TOP && m_Progress != oldProgress) CalcATSPosArray();
}

// Charged once for each cell run. The Velmo counts as 1, the others by their cars, so a three-car
// passenger train adds 3 where a single car adds 1. The count is read from this car's m_Num, which
// is 0 on a tow car.
void CTrainBase::AddDayCost() {
    switch (m_TrainType) {
        case eTRAINTYPE::VELMO:
            Cost(COST::VELMO_MOVE, 1);
            break;
        case eTRAINTYPE::PASSENGER:
            Cost(COST::PASSENGER_MOVE, m_Num);
            break;
        case eTRAINTYPE::SPECIAL:
            Cost(COST::SPTRAIN_MOVE, m_Num);
            break;
        case eTRAINTYPE::CARGO:
            Cost(COST::CARGO_MOVE, m_Num);
            break;
    }
}

// Ends a wait and credits the station last served, if there is one (-1 means none). The credit
// must come while m_PrevStaitionMapIdx still names that station, before the next stop overwrites
// it.
void CTrainBase::Depart() {
    if (m_PrevStaitionMapIdx != -1) links::AddStaitionElementPoint(m_PrevStaitionMapIdx);
    m_StoppingType = eSTOPPINGTYPE::NONE;
}

// Tells whether the head may run in this slice. A wait returns false until its time is up or its
// hour has come, then any change of cars must succeed before the train departs. With no wait, or
// while heading for a stop mark, it returns true at once.
bool CTrainBase::UpdateStopping(const float spd) {
    switch (m_StoppingType) {
        case eSTOPPINGTYPE::TIMER:
        case eSTOPPINGTYPE::STARTTIMER:
        case eSTOPPINGTYPE::CHANGETOWNUM:
        case eSTOPPINGTYPE::RAILSTOP: {
            m_StaitionStoppingtime -= spd * SPD_RATE;
            const bool bStart = m_StoppingType == eSTOPPINGTYPE::STARTTIMER;
            if (bStart) SetPopupTimer(m_StaitionStoppingtime);
            if (m_StaitionStoppingtime > 0.0f) return false;
            // Held at 0 because a blocked change of cars keeps the wait type: the next slice
            // counts down again, falls to 0 or below and makes a new attempt.
            m_StaitionStoppingtime = 0.0f;
            if (bStart) {
                if (m_TrainType == eTRAINTYPE::SPECIAL) PlaySeAt(CSoundManager::eID::SPECIAL_MOVE, *this);
                if (m_TrainType == eTRAINTYPE::PASSENGER || m_TrainType == eTRAINTYPE::SPECIAL)
                    CSoundManager::PlayOneShotSE(CSoundManager::eADDID::BELL_02);
            }
            // For the next 0.9 of a cell the arrival code looks for no station, so a reversed
            // cargo train can pull away without being caught at once by a station beside it.
            if (m_TrainType == eTRAINTYPE::CARGO && m_bRev) m_DotStaitionStopTime = 0.9f;
            break;
        }
        case eSTOPPINGTYPE::TIMETABLE:
        case eSTOPPINGTYPE::CHANGETOWNUM_TIMETABLE:
            // A stopping time of -1 means no hour is set, and the wait ends in this slice.
            if (m_StoppingTime != -1 && !IsTimeOverHour(m_StoppingTime)) return false;
            break;
        case eSTOPPINGTYPE::NONE:
        case eSTOPPINGTYPE::STAITION_ENTRY:
            return true;
    }
    // When the place for the tow cars is taken, the wait type stays as it is and the train stands
    // until a later slice finds room.
    if (!ChangeToWnum()) return false;
    Depart();
    return true;
}

// Handles the moment the head reaches the stop mark: unloading or boarding, then the choice of the
// wait that UpdateStopping will run down. The caller must have made sure that the station exists,
// as it is used here without a test. Returns the distance really run.
float CTrainBase::EnterStaition(const float spd, float moved) {
    CStaition* st = links::FindStaitionFromStaitionPos(m_StopStaitionMapIdx);
    // Cut back to the stop mark; what ran past it was not run.
    const float over = m_Progress - STAITION_STOP_OFS;
    // The overrun is taken off both the slice's distance and the run since the last station. With
    // an overrun of 0.02 in a slice of 0.05, the train counts 0.03 as moved and stands exactly on
    // the mark.
    m_Progress = STAITION_STOP_OFS;
    moved = std::max(0.0f, moved - over);
    m_MoveDistanceFromPrevStaition -= over;

    if (m_TrainType == eTRAINTYPE::PASSENGER || m_TrainType == eTRAINTYPE::SPECIAL)
        links::StaitionVoice(*st, *this);
    if (m_TrainType == eTRAINTYPE::CARGO) {
        const std::int32_t m =
            CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::BUYBUILDMATERIAL);
        // A station is filled to three times m, by at most m at a stop and by no more than is
        // aboard. With m = 10, 25 in the station and 20 on the train, the smallest of 5, 10 and 20
        // gives 5. A full station gives 0 or less and is skipped.
        const std::int32_t amount = std::min({3 * m - links::BuildMaterial(*st), m, GetBuildMaterial()});
        if (amount >= 1) {
            links::AddBuildMaterialImm(*st, amount);
            AddBuildMaterial(-amount);
        }
        // An emptied car is turned round, but not when m_bRev is already set, or it would be
        // turned a second time.
        if (GetBuildMaterial() == 0 && !m_bRev) SetRev();
    }
    if (m_TrainType == eTRAINTYPE::SPECIAL && links::IsGoalStaition(*st)) {
        if (CSceneManager* scene = CSceneManager::Instance(); scene != nullptr) {
            if (!scene->tstFLG(CSceneManager::FLAG::CLEAR)) scene->orFLG(CSceneManager::FLAG::CLEAR);
        }
        CSoundManager::PlayOneShotSE(CSoundManager::eID::SPTRAIN_GOAL);
        // UpdateTrainPosition_Top returns before moving a stopped train, and with no watched stop
        // (-1) nothing in it starts the train again.
        m_bStop = true;
    }
    if (m_TrainType == eTRAINTYPE::PASSENGER) {
        // The stamp is taken while the run length and the previous station still describe the leg
        // just finished; both are renewed right after it.
        links::StampTime(*st, *this);
        m_MoveDistanceFromPrevStaition = 0.0f;
        std::int32_t factory = 0;
        std::int32_t facility = 0;
        const std::int32_t n = links::TakeTrainPassenger(*st, GetNowPassengerMax(), factory, facility);
        if (n >= 1) SetPassengerNum(n, factory, facility, false);
        m_PrevStaitionMapIdx = links::StaitionMapIdx(*st);
    }

    // Without a timetable entry (-1) the train waits ONE_HOUR of stop time. If the listed hour has
    // already come it departs at once, otherwise it waits for that hour.
    const std::int32_t hour = links::GetTimeTable(*st, m_Id);
    if (hour == -1) {
        m_StoppingType = eSTOPPINGTYPE::TIMER;
        m_StaitionStoppingtime = static_cast<float>(CSceneManager::ONE_HOUR);
    } else if (IsTimeOverHour(hour)) {
        Depart();
    } else {
        m_StoppingType = eSTOPPINGTYPE::TIMETABLE;
        m_StoppingTime = hour;
    }
    // A wanted change of cars is joined to the wait just chosen, so UpdateStopping carries it out
    // when that wait ends. If a single car has not run far enough, m_bChangeTowNumRev stays set
    // and the request is looked at again at the next stop.
    if (m_bChangeTowNumRev && (m_Num == 3 || m_RailStopRevAfterTime >= GROW_REV_AFTER)) {
        if (m_StoppingType == eSTOPPINGTYPE::TIMETABLE) {
            m_StoppingType = eSTOPPINGTYPE::CHANGETOWNUM_TIMETABLE;
        } else if (m_StoppingType == eSTOPPINGTYPE::TIMER) {
            m_StoppingType = eSTOPPINGTYPE::CHANGETOWNUM;
        } else {
            m_StoppingType = eSTOPPINGTYPE::CHANGETOWNUM;
            // The train was about to leave without a wait, yet the change is made only at the end
            // of one. This tiny time is used up in the next running slice.
            m_StaitionStoppingtime = 0.001f;
        }
    }
    SetProgressPosition(spd, false);
    return moved;
}

// Runs the head for one slice and returns the distance it covered, 0 while it is held. Holds are
// tested first, then progress is advanced, and then one of three things happens: the stop mark is
// reached, the train goes on within its step, or it arrives and takes the next step. Progress
// counts along the step from m_X, m_Y to m_Nx, m_Ny.
float CTrainBase::UpdateTrainPosition_Top(const float spd) {
    m_MoveSpdRate = 0.0f;
    CRailManager* rail = CRailManager::Instance();
    if (m_bStop) {
        if (m_WatchRailStopIdx == -1) return 0.0f;
        if (rail != nullptr && rail->FindRailStopFromIdx(m_WatchRailStopIdx, CAT::STOP) != nullptr)
            return 0.0f;
        // The depot's stop has gone: a day's start wait, then the train runs.
        m_StoppingType = eSTOPPINGTYPE::STARTTIMER;
        m_StaitionStoppingtime = static_cast<float>(CSceneManager::ONE_DAY);
        m_bStop = false;
        m_WatchRailStopIdx = -1;
        Navi(CNaviParam::eLABEL::NAVI_TRAIN_START_24, false);
        return 0.0f;
    }
    // This stands before UpdateStopping so that a halted game neither runs the waits down nor lets
    // one end.
    if (const CSceneManager* scene = CSceneManager::Instance();
        scene != nullptr && scene->GetGameSpd() == 0.0f)
        return 0.0f;
    if (!UpdateStopping(spd)) return 0.0f;
    if (rail == nullptr) return 0.0f;

    if (m_TrainType != eTRAINTYPE::CARGO) {
        using L = CNaviParam::eLABEL;
        if (CNavi* navi = CSceneManager::Navi())
            for (const L label : {L::NAVI_VIEW_MODE0, L::NAVI_VIEW_MODE1, L::NAVI_VIEW_MODE2,
                                  L::NAVI_VIEW_MODE3, L::NAVI_VIEW_MODE4})
                navi->AddNavi(label, true);
    }
    const float d = spd * SPD_RATE;
    float moved = d;
    m_Progress += d;
    m_MoveDistanceFromPrevStaition += d;
    m_MoveSpdRate = spd;
    m_RailStopRevAfterTime = std::min(m_RailStopRevAfterTime + d, REV_AFTER_MAX);
    // While this distance is above 0, arrivals ignore stations. In the slice that takes it below
    // 0, the run that allows growth starts again from 0; the value then stays negative, so this
    // happens once for each pause.
    if (m_DotStaitionStopTime > 0.0f) {
        m_DotStaitionStopTime -= d;
        if (m_DotStaitionStopTime < 0.0f) m_RailStopRevAfterTime = 0.0f;
    }

    const bool bCargo = m_TrainType == eTRAINTYPE::CARGO;
    const bool bStopAhead = IsStopAhead(*rail);
    // A step that ends in a cell with a rail count of 1, or at a stop, is ended early. For a
    // length of 1, a cargo train arrives at 0.5 and the others at 0.75; on open track h is 0 and
    // the full length is run.
    const float h = (rail->GetRailNum(m_Nx, m_Ny) == 1 || bStopAhead) ? (bCargo ? 0.5f : 0.25f) : 0.0f;

    if (m_StoppingType == eSTOPPINGTYPE::STAITION_ENTRY && m_Progress >= STAITION_STOP_OFS) {
        if (links::FindStaitionFromStaitionPos(m_StopStaitionMapIdx) != nullptr)
            return EnterStaition(spd, moved);
        // The station went away before the train reached it: run on.
        m_StoppingType = eSTOPPINGTYPE::NONE;
    }
    // A train bound for a stop mark skips the end-of-step test, so it cannot pass into the next
    // step before it has stopped.
    if (m_StoppingType == eSTOPPINGTYPE::STAITION_ENTRY || m_Progress < m_ProgressMax - h) {
        SetProgressPosition(spd, false);
        return moved;
    }

    // Arrival at the end of the step.
    if (m_DotStaitionStopTime <= 0.0f) {
        // The lookup uses the step just finished, before the cells move on, and only notes the
        // station. The stop itself comes when progress on the following step reaches the mark.
        if (CStaition* st = links::FindStopStaition(m_X, m_Y, m_Nx, m_Ny, m_Num)) {
            const bool bStop = bCargo ? links::IsCargoStaition(*st) && !links::IsCargoMax(*st)
                                      : links::IsNormalStaition(*st) || links::IsStartStaition(*st) ||
                                            links::IsGoalStaition(*st);
            if (bStop) {
                m_StoppingType = eSTOPPINGTYPE::STAITION_ENTRY;
                m_StopStaitionMapIdx = links::StaitionMapIdx(*st);
            }
        }
    }
    // Only the length run is taken off, so the overrun goes into the new step: at 1.03 on a step
    // of 1 with h = 0, the train begins the next one at 0.03.
    m_Progress -= m_ProgressMax - h;
    if (bCargo && GetBuildMaterial() == 0) {
        CMapObjectManager* map = CMapObjectManager::Instance();
        const CMapObjectManager::CMapObject* cell = map != nullptr ? map->GetMapObject(m_Nx, m_Ny) : nullptr;
        if (cell != nullptr && cell->m_bCargoBase) {
            // Home without a load: wait there for the next purchase.
            m_bStop = true;
            m_Progress = 1.0f;
            SetRev();
            SetProgressPosition(spd, false);
            return moved;
        }
    }

    // The next step.
    const std::int32_t oldX = m_X;
    const std::int32_t oldY = m_Y;
    const std::int32_t oldNx = m_Nx;
    const std::int32_t oldNy = m_Ny;
    const float oldLength = m_ProgressMax;
    const bool oldRev = m_bRev;
    // Must be taken before m_X and m_Y move on, as it names the cell being left and is needed to
    // choose the next one.
    m_OldRailIdx = rail->POINT2ARRAYIDX(m_X, m_Y);
    m_X = m_Nx;
    m_Y = m_Ny;
    const bool bOn =
        rail->SetNextPos(rail->GetRailNode(oldX, oldY, oldNx, oldNy), m_OldRailIdx, m_Nx, m_Ny, m_bRev, m_Id);
    m_ProgressMax = rail->GetProgressMax(m_X, m_Y, m_Nx, m_Ny);

    // The train turns back, either at a stop or because SetNextPos found no way on. In the second
    // case the cells and m_bRev are used as SetNextPos left them.
    if (bStopAhead || !bOn) {
        // A station noted on this arrival lies on a step that will not be run, so the entry is
        // dropped.
        if (m_StoppingType == eSTOPPINGTYPE::STAITION_ENTRY) m_StoppingType = eSTOPPINGTYPE::NONE;
        if (bOn) {
            // A stop on a through track turns the train back all the same.
            m_bRev = !m_bRev;
            m_Nx = oldX;
            m_Ny = oldY;
            m_ProgressMax = rail->GetProgressMax(m_X, m_Y, m_Nx, m_Ny);
        }
        if (bCargo) {
            // The arrival was counted h early. On a step of length 1 with h = 0.5, the cargo train
            // stands in the middle and starts its way back from 0.5.
            m_Progress += h;
        } else {
            // The step is undone, so that _UpdateTrainRev starts from the exact turning point, h
            // short of the old end, with m_bRev as it was on arrival. The position is set with a
            // speed of 0 first, since the place must be current before the turn.
            m_X = oldX;
            m_Y = oldY;
            m_Nx = oldNx;
            m_Ny = oldNy;
            m_ProgressMax = oldLength;
            m_Progress = oldLength - h;
            m_bRev = oldRev;
            m_PosBuffRate = POSBUFF_RATE;
            SetProgressPosition(0.0f, false);
            _UpdateTrainRev();
        }
        m_RailStopRevAfterTime = 0.0f;
    }
    SetProgressPosition(spd, false);
    return moved;
}

// The head's count decides, since a tow car's own m_Num is 0: with 1 only car 0 is in use, with 3
// cars 0, 1 and 2 are.
bool CTrainBase::IsInUse() const {
    return m_TowNo < Head().m_Num;
}

// Carries out a pending change of cars. True means that none was pending or that it is done; false
// means that another train stands in the way, with nothing altered, so the call can be repeated.
bool CTrainBase::ChangeToWnum() {
    if (m_StoppingType != eSTOPPINGTYPE::CHANGETOWNUM &&
        m_StoppingType != eSTOPPINGTYPE::CHANGETOWNUM_TIMETABLE)
        return true;
    for (std::int32_t no = 1; no <= 2; ++no)
        if (CTrainBase* tow = FindCar(m_Id, no); tow != nullptr && tow->CheckCollisionChangeTowNum())
            return false;
    const bool bGrow = m_Num == 1;
    ChangeTowNum(bGrow ? 3 : 1);
    PlaySeAt(CSoundManager::eID::TRAIN_CHANGE, *this);
    m_bChangeTowNumRev = false;
    if (bGrow) {
        // Keeps the grown train from stopping at a station for its next 1.25 cells.
        m_DotStaitionStopTime = 1.25f;
        if (CMission* mission = CSceneManager::Mission())
            mission->AddStatistics(CMissionParam::eTYPE::TRAIN_EXTENSION, 1.0f);
        Cost(COST::TRAIN_1_TO_3, 1);
        Score(CSystemData::ePLAYERSCORE::CHANGE_1_TO_3);
    } else {
        Cost(COST::TRAIN_3_TO_1, 1);
        Score(CSystemData::ePLAYERSCORE::CHANGE_3_TO_1);
    }
    return true;
}

// Tells whether a car in use by another train overlaps this car's box. A car without a collider
// reports no overlap and so never blocks a change.
bool CTrainBase::CheckCollisionChangeTowNum() {
    const engine::BoxCollider* box = m_BoxCollider.Get();
    if (box == nullptr) return false;
    // The box from the collider's own centre and size, hidden or not.
    const engine::Transform& ts = box->GetObject().GetTransform();
    const engine::Vec3 centre = ts.TransformPoint(box->Center());
    const engine::Vec3 half = box->Size() * 0.5f;
    const auto hits = engine::Physics::OverlapBox(centre, half, ts.Rotation(),
                                                  static_cast<std::uint32_t>(CRailManager::LAYER_TRAIN),
                                                  engine::Physics::Triggers::Ignore);
    for (const engine::Collider* c : hits) {
        const engine::Object* parent = c->GetObject().Parent();
        // Colliders sit on children of the car objects, so the parent is compared. This car itself
        // and parents with the same tag are passed over.
        if (parent == nullptr || parent == &GetObject() || parent->Tag() == GetObject().Tag()) continue;
        const CTrainBase* other = parent->GetComponent<CTrainBase>();
        // Hidden tow cars of a one-car train may still be hit; they take up no room and do not
        // count.
        if (other != nullptr && other->IsInUse()) return true;
    }
    return false;
}

// Sets the length to 1 or 3 and shows the parts that belong to it; other numbers are ignored. The
// popup sits on the head of a single car and on car 1 of a long train, the same choice
// SetPopupTimer makes.
void CTrainBase::ChangeTowNum(const std::int32_t num) {
    if (num != 1 && num != 3) return;
    m_Num = num;
    SetActive(m_PopupSprite, num == 1);
    SetActive(m_CrowdedSprite, false);
    CTrainBase* tow1 = FindCar(m_Id, 1);
    if (tow1 != nullptr) SetActive(tow1->m_CrowdedSprite, false);
    if (num == 1) {
        UpdateTrainModel();
    } else {
        SetActive(m_NormalTrain, true);
        SetActive(m_ReverseTrain, false);
    }
    if (tow1 != nullptr) SetActive(tow1->m_PopupSprite, num == 3);
    for (std::int32_t no = 1; no <= 2; ++no) {
        if (CTrainBase* tow = FindCar(m_Id, no); tow != nullptr && tow != this) {
            // With num = 1 both tow cars are hidden, with num = 3 both are shown. They stay in the
            // fleet either way.
            SetActive(tow->m_ModelBaseObject, no < num);
            SetActive(tow->m_StopCollider, no < num);
        }
    }
}

std::int32_t CTrainBase::GetPassengerMax() const {
    using P = CCalcParam::eCITYLVUP;
    return CSceneManager::CityLvupParam().GetInt(m_Num == 1 ? P::PASSENGER_1_MAX : P::PASSENGER_3_MAX);
}

// Adds to the counts aboard, or empties them when bClear is set; it does not replace them. Each
// count is capped by itself: with a cap of 100, 90 aboard and 20 boarding give 100.
void CTrainBase::SetPassengerNum(const std::int32_t passengerNum, const std::int32_t factoryPassengerNum,
                                 const std::int32_t facilityPassengerNum, const bool bClear) {
    if (bClear) {
        m_PassergerNum = 0;
        m_FactoryPassengerNum = 0;
        m_FacilityPassengerNum = 0;
    } else {
        const std::int32_t cap = CSceneManager::CityLvupParam().GetInt(CCalcParam::eCITYLVUP::PASSENGER_MAX);
        m_PassergerNum = std::min(m_PassergerNum + passengerNum, cap);
        m_FactoryPassengerNum = std::min(m_FactoryPassengerNum + factoryPassengerNum, cap);
        m_FacilityPassengerNum = std::min(m_FacilityPassengerNum + facilityPassengerNum, cap);
    }
    // The mission gets the number passed in for this one call, not the total aboard.
    if (CMission* mission = CSceneManager::Mission())
        mission->MaxStatistics(CMissionParam::eTYPE::PASSENGER_ONE_STAITION,
                               static_cast<float>(passengerNum));
    const CTrainBase* crowdCar = m_Num == 1 ? this : FindCar(m_Id, 1);
    if (crowdCar != nullptr) {
        SetActive(crowdCar->m_CrowdedSprite, false);
        if (m_PassergerNum >= GetPassengerMax()) Navi(CNaviParam::eLABEL::NAVI_TRAIN_CONGESTION_1, false);
    }
}

void CTrainBase::SetPopupTimer(const float time) {
    const CTrainBase* car = m_Num == 1 ? this : FindCar(m_Id, 1);
    if (CPopupSprite* popup = Popup(car)) popup->SetTime(time);
}

void CTrainBase::SetCrowdedActive(const bool /*bActive*/) {
    // The crowd marker only ever hides here; the station shows crowds.
    SetActive(m_CrowdedSprite, false);
}

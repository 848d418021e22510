// Touches on the map: the planning tools' taps and drags while the player plans the Velmo
// route, the service taps on trains, stations, switches and landmark popups, and the touch
// queries the camera and the HUD share.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/input/CInputManager.h"
#include "foundation/lib/libdef.h"
#include "foundation/sprites/CGIndStaitionLandSpriteSet.h"
#include "foundation/sprites/CPopupSprite.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CGameManager.h"
#include "game/CNavi.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndFreeRailSetPopup.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndMouseClickCanvas.h"
#include "screens/windows/CGIndLandmarkDialog.h"
#include "screens/windows/CGIndStaitionBuildDialog.h"
#include "screens/windows/CGIndStaitionTimetableDialog.h"
#include "screens/windows/CGIndSwitchDialog.h"
#include "screens/windows/CGIndTrainSwitchingVehicles.h"
#include "world/camera/CCamera.h"
#include "world/camera/CCurvedColliderObject.h"
#include "world/map/CMapObjectManager.h"

namespace {

using eCLICKTYPE = CRailManager::eCLICKTYPE;
using eVELMOMODE = CRailManager::eVELMOMODE;
using eID = CSoundManager::eID;
using eLABEL = CNaviParam::eLABEL;

// The station window of planning, for a free site (station null) or a station.
void OpenStaitionBuild(CStaition* station, const std::int32_t rx, const std::int32_t ry,
                       const std::int32_t sx, const std::int32_t sy) {
    if (CGIndStaitionBuildDialog* dialog = CGIndStaitionBuildDialog::Instance())
        dialog->Open(station, rx, ry, sx, sy);
    // Played even when there is no dialog to open.
    CSoundManager::PlayOneShotSE(eID::SELECT);
}

engine::Vec2 TouchPos() {
    const CInputManager* input = CInputManager::Instance();
    // Without an input manager the touch counts as being at (0, 0).
    const engine::Vec3 p = input != nullptr ? input->m_Pad.m_TouchPos : engine::Vec3{};
    return {p.x, p.y};
}

void AddNavi(const eLABEL label) {
    if (CNavi* navi = CSceneManager::Navi()) navi->AddNavi(label, true, true);
}

CCamera* Camera() {
    return CCamera::Instance();
}

}  // namespace

bool CRailManager::IsPointerOverUIObject(const engine::Vec2 screenPosition) {
    return engine::UiSystem::IsPointerOverUi(screenPosition);
}

// Asks for one phase of the touch and refuses it over the UI. A finger lifted over a button
// therefore gives no ENDT click, which is why the handlers also watch the plain pad state to end a
// gesture.
bool CRailManager::IsClick(const eCLICKTYPE type) {
    bool bTouch = false;
    switch (type) {
        case eCLICKTYPE::TRIGGER:
            bTouch = CInputManager::IsPadTrigger(ePAD::TOUCH);
            break;
        case eCLICKTYPE::ENDT:
            bTouch = CInputManager::IsPadEndTrigger(ePAD::TOUCH);
            break;
        case eCLICKTYPE::NORMAL:
            bTouch = CInputManager::IsPadNormal(ePAD::TOUCH);
            break;
    }
    return bTouch && !IsPointerOverUIObject(TouchPos());
}

// Casts a ray from the main camera through the touch. The two outputs are written only on a hit,
// so they mean nothing after false.
bool CRailManager::TouchRaycast(engine::Vec3& hitPoint, engine::Object*& hitObject,
                                const std::int32_t layerMask, const float distance) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(TouchPos()), hit, distance,
                                  static_cast<std::uint32_t>(layerMask)))
        return false;
    hitPoint = hit.point;
    // May be null although the ray hit something, so callers test it before they use it.
    hitObject = hit.GetObject();
    return true;
}

bool CRailManager::TouchGridPoint(std::int32_t& x, std::int32_t& y, engine::Vec3& hit) const {
    engine::Object* object = nullptr;
    if (!TouchRaycast(hit, object, LAYER_BASEGROUND, engine::Physics::kInfinity)) return false;
    // The fraction is cut off and world z is negated to give grid y: a hit at x 5.7, z -3.2 is
    // cell (5, 3). The cell is not checked against the grid; callers do that with IsRange where
    // they need it.
    x = static_cast<std::int32_t>(hit.x);
    y = -static_cast<std::int32_t>(hit.z);
    return true;
}

// Ends a gesture of either kind. Both flags must be false before ToolDispatch accepts the next
// press.
void CRailManager::ResetClick() {
    if (m_bDrag) SetNgMark({}, false);
    m_bDrag = false;
    m_bClick = false;
}

void CRailManager::SetClickPos(const std::int32_t x, const std::int32_t y) {
    m_ClickX = x;
    m_ClickY = y;
    SetNgMark({}, false);
}

void CRailManager::SetNgMark(const engine::Vec3 pos, const bool active) {
    engine::Object* mark = m_EditNgMark.Get();
    if (mark == nullptr) return;
    mark->SetActive(active);
    // The position is set for a hidden mark too, so callers that only hide it pass an empty
    // vector.
    mark->GetTransform().SetPosition(pos + engine::Vec3{0.0f, 0.1f, 0.0f});
}

void CRailManager::Update() {
    UpdateTouch();
}

// Runs once per Update and hands the touch to one handler by scene mode. CREATE and STAITION share
// the same tool and part ways at release; in other planning modes touches do nothing here.
void CRailManager::UpdateTouch() {
    if (CGameManager::TstPause()) return;
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr || !scene->IsMain()) return;
    if (scene->Mode() == CSceneManager::eMODE::VELMO) {
        if (m_VelmoMode == eVELMOMODE::CREATE || m_VelmoMode == eVELMOMODE::STAITION) {
            UpdateCreateMode();
        } else if (m_VelmoMode == eVELMOMODE::ERASE) {
            EraseMode();
        }
    } else if (scene->Mode() == CSceneManager::eMODE::SERVICE) {
        UpdateServiceMode();
    }
}

// ---------------------------------------------------------------------------------------
// Planning tools

void CRailManager::UpdateCreateMode() {
    ToolDispatch(&CRailManager::UpdateCreateMode_Click, &CRailManager::UpdateCreateMode_Drag,
                 &CRailManager::UpdateCreateMode_Endt);
}

void CRailManager::EraseMode() {
    ToolDispatch(&CRailManager::UpdateEraseMode_Click, &CRailManager::UpdateEraseMode_Drag,
                 &CRailManager::UpdateEraseMode_Endt);
}

// Runs one gesture over many frames. A press calls click, which may set m_bDrag or m_bClick; drag
// then runs while the finger is down and m_bDrag is set. The release handler runs on any other
// frame without a touch, not just on the frame of the release, so it must do no harm when both
// flags are false.
void CRailManager::ToolDispatch(void (CRailManager::*click)(), void (CRailManager::*drag)(),
                                void (CRailManager::*release)()) {
    const CCamera* camera = Camera();
    // While the camera scrolls, no handler runs and the flags keep their state until scrolling is
    // over.
    if (camera != nullptr && camera->IsScroll(true)) return;
    // A tap whose finger is still down does nothing.
    if (!m_bClick && !m_bDrag && IsClick(eCLICKTYPE::TRIGGER)) {
        (this->*click)();
    } else if (m_bDrag && CInputManager::IsPadNormal(ePAD::TOUCH)) {
        (this->*drag)();
    } else if (!CInputManager::IsPadNormal(ePAD::TOUCH)) {
        (this->*release)();
    }
}

// Decides what the touch will be: a press on the edit point starts a drag, and a press on another
// cell is a tap that acts at release. The line state of the previous gesture is cleared first.
void CRailManager::BeginToolTouch(const std::int32_t x, const std::int32_t y) {
    m_bDragLineEnable = false;
    m_bLastNgMark = false;
    if (x == m_EditPosX && y == m_EditPosY) {
        // From the edit point the finger draws; the camera leaves this touch alone.
        m_OldDragX = x;
        m_OldDragY = y;
        // For a drag this stores the edit point, from which UpdateEraseMode_Drag searches its
        // route.
        SetClickPos(x, y);
        if (CCamera* camera = Camera()) camera->SetNotDragUpdate();
        m_bDrag = true;
    } else {
        // The tap will act on the cell that was pressed, not on the one under the finger at
        // release.
        m_ClickX = x;
        m_ClickY = y;
        m_bClick = true;
    }
}

void CRailManager::UpdateCreateMode_Click() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    engine::Vec3 hit;
    if (!TouchGridPoint(x, y, hit)) return;
    // Off the grid neither flag is set, so the rest of this touch has no effect beyond the message
    // and the sound.
    if (!IsRange(x, y)) {
        AddNavi(eLABEL::NAVI_SETRAIL_AREA_OVER);
        CSoundManager::PlayOneShotSE(eID::NG);
        return;
    }
    BeginToolTouch(x, y);
}

void CRailManager::UpdateEraseMode_Click() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    engine::Vec3 hit;
    // Unlike the building tool, erasing ignores a press off the grid without a message.
    if (!TouchGridPoint(x, y, hit) || !IsRange(x, y)) return;
    BeginToolTouch(x, y);
}

// Redraws the provisional line up to the finger. The line is worked out anew only when the finger
// enters another cell, while the label and the mark are placed on every frame that hits the
// ground.
void CRailManager::UpdateCreateMode_Drag() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    engine::Vec3 hit;
    if (!TouchGridPoint(x, y, hit)) return;
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->SetRailButtonTouchEndTriggerSwitch();
    UpdateOutsideDragScroll();
    if (x != m_OldDragX || y != m_OldDragY) {
        const CMapObjectManager* map = CMapObjectManager::Instance();
        // Without free markers no new line is tried, and the last one stays as it is.
        if (!MarkerPoolsFree()) {
            m_bLastNgMark = true;
            CheckRailSetNavi(true);
        } else if (map != nullptr && map->IsObject(x, y, CMapObjectManager::eIsObjectType::PURCHASE)) {
            m_bLastNgMark = true;
            CheckRailSetNavi(false);
        } else {
            // The provisional line of the last frame gives way to one to the finger.
            const bool bHadLine = m_bDragLineEnable;
            DragLineRemove();
            m_bDragLineEnable =
                MakeApproximationLine(CMapObjectManager::eIsObjectType::PURCHASE, x, y, false, false, true);
            // The end of the line moves only on success, so m_DragSetLinePosX and
            // m_DragSetLinePosY keep the last accepted point. The rebuild below and the release
            // both rely on this.
            if (m_bDragLineEnable) {
                m_DragSetLinePosX = x;
                m_DragSetLinePosY = y;
                CSoundManager::PlaySE(eID::RAILSELECT, engine::Vec3{}, 1.0f, false, false, true);
                m_bLastNgMark = false;
            } else {
                // The last good line stays on screen while the finger is over a refused point.
                if (bHadLine) {
                    // The rebuild runs the same line search and can overwrite the result. It is
                    // put back so that the refusal of the finger's point remains when
                    // CheckRailSetNavi runs.
                    const eRAILSETRESULT refusal = m_RailSetErrorResult;
                    m_bDragLineEnable =
                        MakeApproximationLine(CMapObjectManager::eIsObjectType::PURCHASE, m_DragSetLinePosX,
                                              m_DragSetLinePosY, false, false, false);
                    m_RailSetErrorResult = refusal;
                }
                m_bLastNgMark = true;
                CheckRailSetNavi(false);
            }
        }
        // Stored for refused cells too, so that holding the finger still does not repeat the
        // search and the message on each frame.
        m_OldDragX = x;
        m_OldDragY = y;
    }
    if (m_bDragLineEnable) {
        if (CGIndFreeRailSetPopup* label = CGIndFreeRailSetPopup::Instance())
            label->SetPos(m_DragSetLinePosX, m_DragSetLinePosY);
    }
    // The mark follows the exact hit and not the cell, and it shows while the last cell tried was
    // refused.
    SetNgMark(hit, m_bLastNgMark);
}

// Follows the same plan as the building drag, with a route search over the pieces to be erased in
// place of a new line.
void CRailManager::UpdateEraseMode_Drag() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    engine::Vec3 hit;
    if (!TouchGridPoint(x, y, hit)) return;
    SetNgMark(hit, false);
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->SetRailButtonTouchEndTriggerSwitch();
    UpdateOutsideDragScroll();
    // Cells off the grid are skipped and not remembered, so the last line and mark state stay
    // until the finger enters a valid cell.
    if ((x != m_OldDragX || y != m_OldDragY) && IsRange(x, y)) {
        const bool bHadLine = m_bDragLineEnable;
        DragLineRemove();
        // The last argument is true for the provisional route of a drag; the tap at release passes
        // false.
        m_bDragLineEnable = MakeEraseAStarVelmoStep(m_ClickX, m_ClickY, x, y, true);
        if (m_bDragLineEnable) {
            m_DragSetLinePosX = x;
            m_DragSetLinePosY = y;
            m_bLastNgMark = false;
        } else {
            // The old route was removed above, so it is searched again up to its last accepted
            // end.
            if (bHadLine)
                m_bDragLineEnable =
                    MakeEraseAStarVelmoStep(m_ClickX, m_ClickY, m_DragSetLinePosX, m_DragSetLinePosY, true);
            m_bLastNgMark = true;
        }
        // Needed after success and refusal alike, because the old steps were removed in both
        // cases.
        UpdateVelmoLocus(0, true);
        UpdateVStepSetRailPointSprite();
        m_OldDragX = x;
        m_OldDragY = y;
    }
    SetNgMark(hit, m_bLastNgMark);
}

// A missing sprite manager or pool does not hold the tools back; a pool that exists must report
// itself empty. RailTap and the tools refuse to add anything while this is false.
bool CRailManager::MarkerPoolsFree() {
    CSpriteManager* sprites = CSpriteManager::Instance();
    if (sprites == nullptr) return true;
    const CSpriteManager::SpritePool* flags = sprites->FlagSpritePool();
    const CSpriteManager::SpritePool* points = sprites->RailLinePointSpritePool();
    return (flags == nullptr || flags->IsEmpty()) && (points == nullptr || points->IsEmpty());
}

// Moves the camera while the finger is outside a rectangle around the canvas centre, so that a
// line can be drawn past the edge of the screen.
void CRailManager::UpdateOutsideDragScroll() {
    const engine::Vec2 p = CGIndMouseClickCanvas::ToCanvas(TouchPos());
    if (p.x >= -DRAG_SCROLL_X && p.x <= DRAG_SCROLL_X && p.y >= -DRAG_SCROLL_Y && p.y <= DRAG_SCROLL_Y)
        return;
    const float len = std::hypot(p.x, p.y);
    if (len <= 0.0f) return;
    const float t = lib::libdef::GetDeltaTimeCount();
    // The offset is reduced to length one, so the speed is 0.2 per time count in any direction,
    // corners included. An offset of (300, 400) has length 500 and moves the camera by 0.12 t in x
    // and 0.16 t in z.
    if (CCamera* camera = Camera()) camera->AddPos({p.x / len * 0.2f * t, 0.0f, p.y / len * 0.2f * t});
}

// A drag makes its provisional line the result, and a tap tries a station first and then rail. On
// a frame without either, it only passes the hints on and resets the flags.
void CRailManager::UpdateCreateMode_Endt() {
    bool bDone = false;
    if (m_bDrag) {
        // If no line stands, the edit point stays where it was.
        if (m_bDragLineEnable) SetEditPos(m_DragSetLinePosX, m_DragSetLinePosY);
        SetEndPointFlag();
        bDone = true;
    } else if (m_bClick && IsClick(eCLICKTYPE::ENDT)) {
        // Outside station mode the result is 0, which sends the tap straight to RailTap.
        const int station = m_VelmoMode == eVELMOMODE::STAITION ? StaitionTap(m_ClickX, m_ClickY) : 0;
        // With 1 the tap has been used up by a station site and no rail is laid; with 2 the route
        // was already extended inside StaitionTap.
        bDone = station == 2 || (station == 0 && RailTap(m_ClickX, m_ClickY));
    }
    if (bDone && m_VelmoMode == eVELMOMODE::STAITION) {
        if (CMapObjectManager* map = CMapObjectManager::Instance()) map->UpdateStaitionLandIndicator(true);
    }
    if (IsVelmoStepMode(eVELMOMODE::CREATE)) {
        AddNavi(eLABEL::NAVI_TUT_2_4);
        AddNavi(eLABEL::NAVI_TUT_2_5);
        AddNavi(eLABEL::NAVI_TUT_2_6);
    }
    // Also clears a tap that ended over the UI and so did nothing.
    ResetClick();
}

// Returns 0 if the tap was no station matter, 1 if it hit a station site and is used up, and 2 if
// the route was extended to the chosen cell and the station window opened.
int CRailManager::StaitionTap(const std::int32_t cx, const std::int32_t cy) {
    engine::Vec3 point;
    engine::Object* hit = nullptr;
    CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return 0;
    const auto stations = static_cast<std::int32_t>(map->GetStaitionList().size());
    // The table's cap, but never more stations than the map's records can hold.
    const std::int32_t cap = std::min(
        CSceneManager::CityLvupParam().GetInt(CCalcParam::eCITYLVUP::STAITION_MAX), STAITION_NUM_LIMIT);
    if (TouchRaycast(point, hit, LAYER_STAITION_LAND, CTrainManager::RAYCAST_DIST)) {
        const engine::Object* parent = hit != nullptr ? hit->Parent() : nullptr;
        const auto* site = parent != nullptr ? parent->GetComponent<CGIndStaitionLandSpriteSet>() : nullptr;
        if (site != nullptr && site->IsEmptyLand()) {
            // At the cap the player gets a hint in place of the window; the tap is used up all the
            // same.
            if (stations < cap) {
                OpenStaitionBuild(nullptr, site->Rx(), site->Ry(), site->Sx(), site->Sy());
            } else {
                AddNavi(eLABEL::NAVI_STAITION_BUILD_OVER);
            }
        } else if (site != nullptr && site->IsBuildLand()) {
            // A site whose station has gone offers nothing: the free-site choices would build over it.
            if (CStaition* station = map->FindStaitionFromStaitionPos(site->Sx(), site->Sy()))
                OpenStaitionBuild(station, site->Rx(), site->Ry(), site->Sx(), site->Sy());
        }
        return 1;
    }
    // Free cells are offered up to the tenth station of the plan: with 9 in the step list the
    // search goes on, with 10 it ends. The tap then falls through to laying rail.
    if (GetVelmoStepListStaitionNum() > 9 || stations >= cap) return 0;
    static constexpr std::int32_t kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The tapped cell is to hold the station, and one of its four neighbours the rail. The first
    // neighbour that passes both tests wins, in the order of the table.
    for (const auto& n : kNeighbours) {
        const std::int32_t nx = cx + n[0];
        const std::int32_t ny = cy + n[1];
        if (!map->IsCreateStaition(CStaitionDefs::eTYPE::SML, nx, ny, cx, cy, false)) continue;
        // Comes after the placement test because success adds the move to the plan. For the same
        // reason the loop returns at once and tries no further neighbour.
        if (!MakeMoveAStarVelmoStep(m_EditPosX, m_EditPosY, nx, ny)) continue;
        OpenStaitionBuild(nullptr, nx, ny, cx, cy);
        SetEndPointFlag();
        CSoundManager::PlayOneShotSE(eID::RAILSELECT);
        return 2;
    }
    return 0;
}

// Tries to lay new rail up to the cell, and if that is refused and the cell already has rail, to
// move there along existing track. The result tells the caller whether the plan grew.
bool CRailManager::RailTap(const std::int32_t cx, const std::int32_t cy) {
    if (MarkerPoolsFree()) {
        if (MakeApproximationLine(CMapObjectManager::eIsObjectType::PURCHASE, cx, cy, true, false, true)) {
            SetEndPointFlag();
            CSoundManager::PlayOneShotSE(eID::RAILSELECT);
            return true;
        }
        if (GetRailNode(cx, cy) != nullptr) {
            // The move search may overwrite the result. It is restored below, so that the hint
            // explains why the line was refused and not why the move failed.
            const eRAILSETRESULT refusal = m_RailSetErrorResult;
            if (MakeMoveAStarVelmoStep(m_EditPosX, m_EditPosY, cx, cy)) {
                SetEndPointFlag();
                CSoundManager::PlayOneShotSE(eID::RAILSELECT);
                return true;
            }
            m_RailSetErrorResult = refusal;
        }
        CheckRailSetNavi(false);
    } else {
        // True stands for a lack of free markers, false for a refused line.
        CheckRailSetNavi(true);
    }
    CSoundManager::PlayOneShotSE(eID::NG);
    return false;
}

void CRailManager::UpdateEraseMode_Endt() {
    if (m_bDrag) {
        // A drag that ends without a line changes nothing. The steps were made during the drag, so
        // only the edit point and its flag are left to set.
        if (m_bDragLineEnable) {
            SetEditPos(m_DragSetLinePosX, m_DragSetLinePosY);
            SetEndPointFlag();
        }
    } else if (m_bClick && IsClick(eCLICKTYPE::ENDT)) {
        eID se = eID::NG;
        if (!MarkerPoolsFree()) {
            // Two failures share the NG sound, but only the lack of markers gives a hint; a cell
            // without rail or without a route is refused by sound alone.
            AddNavi(eLABEL::NAVI_SETRAIL_LIMIT);
        } else if (GetRailNode(m_ClickX, m_ClickY) != nullptr &&
                   MakeEraseAStarVelmoStep(m_EditPosX, m_EditPosY, m_ClickX, m_ClickY, false)) {
            SetEndPointFlag();
            se = eID::RAILSELECT;
        }
        CSoundManager::PlayOneShotSE(se);
    }
    ResetClick();
}

// ---------------------------------------------------------------------------------------
// Service taps

std::int32_t CRailManager::HitPassengerTrain() const {
    // Returns the id of the passenger train under the finger, or -1 on a miss, on a collider that
    // leads to no train and on a train of another type. The collider's parent is what identifies
    // the train.
    engine::Vec3 point;
    engine::Object* hit = nullptr;
    if (!TouchRaycast(point, hit, LAYER_TRAINSTOPCOLLIDER, CTrainManager::RAYCAST_DIST) || hit == nullptr)
        return -1;
    const CTrainManager* trains = CTrainManager::Instance();
    const engine::Object* parent = hit->Parent();
    const CTrainBase* train = trains != nullptr && parent != nullptr
                                  ? trains->GetTopTrainFromTransform(&parent->GetTransform())
                                  : nullptr;
    return train != nullptr && train->TrainType() == CTrainManager::eTRAINTYPE::PASSENGER ? train->ID() : -1;
}

// Has no drag: the press notes the train under the finger, and the release decides what opens.
void CRailManager::UpdateServiceMode() {
    const CCamera* camera = Camera();
    if (camera != nullptr && camera->IsScroll(true)) return;
    if (!m_bClick && IsClick(eCLICKTYPE::TRIGGER)) {
        // Kept until the release, where it is compared with the train then under the finger. A
        // value of -1 makes the release look for switches, stations and popups.
        m_HitTrainId = HitPassengerTrain();
        m_bClick = true;
        return;
    }
    if (CInputManager::IsPadNormal(ePAD::TOUCH)) return;
    if (m_bClick && IsClick(eCLICKTYPE::ENDT)) ServiceRelease();
    // Cleared even if the finger was lifted over the UI, so that the next press is accepted.
    m_bClick = false;
}

void CRailManager::ServiceRelease() {
    // A press on a train ends in this branch, so it cannot open a switch or a station behind the
    // train.
    if (m_HitTrainId != -1) {
        // Only the train under the finger at press and at release.
        if (HitPassengerTrain() != m_HitTrainId) return;
        const CTrainManager* trains = CTrainManager::Instance();
        CTrainBase* train = trains != nullptr ? trains->GetTrain(m_HitTrainId) : nullptr;
        // While this holds, the player gets a notice and not the window for switching vehicles.
        if (train != nullptr && train->isChangeTowNumRev()) {
            const CStringParam& strings = GameTables::Get().m_StringParam;
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog())
                dialog->Open(CGIndCommonDialog::eTYPE::WARNING, CGIndCommonDialog::eFLAG::NONE,
                             strings.GetString(CStringParam::eSTRING::DIALOG_TITLE_WARNING),
                             strings.GetString(CStringParam::eSTRING::TRAIN_SWITCHING_VEHICLES_INFO), true,
                             false);
        } else if (CGIndTrainSwitchingVehicles* window = CGIndTrainSwitchingVehicles::Instance()) {
            window->Open(train);
        }
        CSoundManager::PlayOneShotSE(eID::SELECT);
        return;
    }
    engine::Vec3 point;
    engine::Object* hit = nullptr;
    // One ray covers both layers, so the hit it returns decides between a curved collider and a
    // popup.
    if (!TouchRaycast(point, hit, LAYER_CURVEDCOLLIDER | LAYER_POPUP, CTrainManager::RAYCAST_DIST) ||
        hit == nullptr)
        return;
    if (const auto* curved = hit->GetComponent<CCurvedColliderObject>()) {
        if (CCamera* cam = Camera()) {
            // Ends the camera's own handling of this touch before a window opens.
            cam->ResetDrag();
            cam->SetNotDragUpdate();
        }
        if (curved->Type() == CCurvedColliderObject::eTYPE::RAILSWITCH) {
            if (CGIndSwitchDialog* window = CGIndSwitchDialog::Instance())
                window->Open(curved->X(), curved->Y());
            CSoundManager::PlayOneShotSE(eID::SELECT);
        } else {
            // The timetable opens for a passenger station; a cargo station has none.
            const CMapObjectManager* map = CMapObjectManager::Instance();
            // For a station collider, X and Y are the station's position and not that of its rail
            // point.
            CStaition* station =
                map != nullptr ? map->FindStaitionFromStaitionPos(curved->X(), curved->Y()) : nullptr;
            // With no station, or a cargo station, the tap is used up without a window or a sound.
            if (station != nullptr && station->m_Type != CStaition::eTYPE::CARGO) {
                if (CGIndStaitionTimetableDialog* window = CGIndStaitionTimetableDialog::Instance())
                    window->Opne(station);
                CSoundManager::PlayOneShotSE(eID::SELECT);
            }
        }
        return;
    }
    engine::Object* parent = hit->Parent();
    // The popup component sits on the parent of the collider that was hit. A hit without one is
    // ignored silently.
    if (const CPopupSprite* popup = parent != nullptr ? parent->GetComponent<CPopupSprite>() : nullptr) {
        if (CGIndLandmarkDialog* window = CGIndLandmarkDialog::Instance()) window->Open(popup->ObjIdx());
        CSoundManager::PlayOneShotSE(eID::OK);
    }
}

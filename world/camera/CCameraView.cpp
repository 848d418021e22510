// The camera's frame, its view modes, the scripted tweens, the blur and the train view.
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/lib/libdef.h"
#include "foundation/uikit/EngineUtil.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "screens/overlays/CGIndTunnelScreen.h"
#include "screens/overlays/CGIndViewRevScreen.h"
#include "world/camera/CCamera.h"
#include "world/camera/CCurvedController.h"
#include "world/map/CMapObjectManager.h"

namespace {

// Pitch in degrees: RUN sees the map at a slant, EDIT straight from above.
constexpr float kRunTilt = 45.0f;
constexpr float kEditTilt = 90.0f;
// Frame units per unit of a car's progress along its cell step.
constexpr float kFrameUnit = 0.0166666f;

}  // namespace

void CCamera::Update() {
    // The blur counts real time: the title screen blurs while the game stands still.
    if (m_BlurAnim.Update()) {
        if (engine::BlurEffect* blur = m_Blur.Get()) blur->SetAlpha(m_BlurAnim.GetPoint().x);
    }
    // Everything below stands still during a pause. Input comes before the tweens, so a running
    // position tween writes its place last in the frame.
    if (CGameManager::TstPause()) return;
    // Cleared in states that skip the pinch code too, so an old value cannot linger there.
    m_bUpdatePinch = false;
    const CSceneManager* scene = CSceneManager::Instance();
    if (m_State == eCAMERASTATE::DRAG && scene != nullptr && scene->IsMain()) {
        UpdatePinchZoom();
        UpdateDrag();
    }
    UpdateTweens();
}

// Runs in the late pass, so the train view overrides what Update's tweens wrote in the same frame.
void CCamera::LateUpdate() {
    if (m_State == eCAMERASTATE::VIEW) UpdateView();
}

void CCamera::UpdateTweens() {
    if (m_RotAnim.Update()) GetTransform().SetEulerAngles(m_RotAnim.GetPoint());
    // Through SetPos, so tweened positions stay inside the bounds too.
    if (m_PosAnim.Update()) SetPos(m_PosAnim.GetPoint());
    if (m_FovAnim.Update()) {
        if (engine::Camera* camera = m_Camera.Get()) camera->SetFieldOfView(m_FovAnim.GetPoint().x);
    }
}

// Tweens rotation and position from the present pose to that of the mode and hands the matching
// bend to CCurvedController. Asking for the current mode again returns at once, so tweens under
// way are not restarted.
void CCamera::SetMode(const eMODE mode, const bool bAnim) {
    if (mode == m_CamMode) return;
    engine::Vec3 rot{};
    engine::Vec3 pos{};
    float zShift = 0.0f;
    CCurvedController::eMODE bend = CCurvedController::eMODE::NONE;
    const engine::Vec3 now = GetTransform().Position();
    switch (mode) {
        case eMODE::RUN:
            rot = {kRunTilt, 0.0f, 0.0f};
            pos = now;
            // RUN and EDIT shift z by equal and opposite amounts, so going there and back returns
            // to the same z, apart from the bounds SetPos applies.
            zShift = -CURVED_ZOFFSET;
            bend = CCurvedController::eMODE::CURVE;
            break;
        case eMODE::EDIT:
            rot = {kEditTilt, 0.0f, 0.0f};
            pos = now;
            zShift = CURVED_ZOFFSET;
            bend = CCurvedController::eMODE::NORMAL;
            break;
        default:
            break;
    }
    // The first mode after a reset keeps the position.
    if (m_CamMode != eMODE::NONE) pos.z += zShift;

    // Without animation the tweens start at their full length, so the single Update below lands
    // them on the end pose.
    const float start = bAnim ? 0.0f : MODE_TIME;
    m_RotAnim.SetMove(CPoint3F::eTYPE::BRK, GetTransform().EulerAngles(), rot, MODE_TIME, start);
    m_PosAnim.SetMove(CPoint3F::eTYPE::BRK, now, pos, MODE_TIME, start);
    if (!bAnim) {
        m_RotAnim.Update();
        m_PosAnim.Update();
        GetTransform().SetEulerAngles(m_RotAnim.GetPoint());
        SetPos(m_PosAnim.GetPoint());
    }
    // Changed only now, because the shift test above needs the mode being left.
    m_CamMode = mode;
    m_bViewTunnel = false;
    if (CCurvedController* curved = CCurvedController::Instance()) curved->SetMode(bend, bAnim);
}

// pos is the point to stand over; the height and the RUN shift are added here. Only the tween is
// set up, and UpdateTweens then moves the camera.
void CCamera::SetPosAnim(const engine::Vec3& pos, const float time) {
    engine::Vec3 end = pos + engine::Vec3{0.0f, HEIGHT, 0.0f};
    if (m_CamMode == eMODE::RUN) end.z -= CURVED_ZOFFSET;
    m_PosAnim.SetMove(CPoint3F::eTYPE::BRK, GetTransform().Position(), end, time, 0.0f);
}

// Starts from the live field of view, so a new zoom takes over from an unfinished one without a
// jump. Only x carries the value, and UpdateTweens reads it back from there.
void CCamera::SetFovAnim(const float end, const float time) {
    const engine::Camera* camera = m_Camera.Get();
    const float fov = camera != nullptr ? camera->FieldOfView() : DEFAULT_FOV;
    m_FovAnim.SetMove(CPoint3F::eTYPE::BRK, {fov, 0.0f, 0.0f}, {end, 0.0f, 0.0f}, time, 0.0f);
}

// Covers the rotation, position and field of view tweens; a running blur does not count.
bool CCamera::IsCameraAnim() const {
    return !m_RotAnim.IsNone() || !m_PosAnim.IsNone() || !m_FovAnim.IsNone();
}

void CCamera::SetDefaultFov() {
    if (engine::Camera* camera = m_Camera.Get()) camera->SetFieldOfView(DEFAULT_FOV);
}

// Fades the blur in on unscaled time. The alpha is also zeroed here, so a blur left full by
// SetBlur does not show before the first tween step.
void CCamera::SetBlurAnim(const float time) {
    m_BlurAnim.SetDeltaType(CPoint3F::eDELTATYPE::UNSCALE);
    m_BlurAnim.SetMove(CPoint3F::eTYPE::NOR, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, time, 0.0f);
    if (engine::BlurEffect* blur = m_Blur.Get()) {
        blur->SetEnabled(true);
        blur->SetAlpha(0.0f);
    }
}

void CCamera::SetBlur() {
    if (engine::BlurEffect* blur = m_Blur.Get()) {
        blur->SetEnabled(true);
        blur->SetAlpha(1.0f);
    }
}

void CCamera::PlayAnim() {
    if (engine::Animator* animator = m_Animator.Get()) {
        // Enabled before the trigger is set, since StopAnim leaves the animator disabled.
        animator->SetEnabled(true);
        animator->SetTrigger(EngineUtil::animator::In);
    }
}

void CCamera::StopAnim() {
    if (engine::Animator* animator = m_Animator.Get()) animator->SetEnabled(false);
}

// Only stores the id, which is looked up anew on each view update, so set it before entering VIEW.
// With the tunnel flag cleared, a new train already in a tunnel opens the tunnel screen again.
void CCamera::SetViewTrain(const std::int32_t trainId) {
    m_ViewTrainId = trainId;
    m_bViewTunnel = false;
}

// Switches the control state and clears the scroll, drag and power values of the old one. VIEW
// saves the map position and DRAG restores it; m_bBackup makes sure that a saved position is used
// once.
void CCamera::SetState(const eCAMERASTATE state) {
    m_State = state;
    m_IsScroll = false;
    m_bDrag = false;
    m_Power = {};
    m_bViewTunnel = false;
    if (state == eCAMERASTATE::DRAG && m_bBackup) {
        // Leaving a train view: back to where the player left the map, with the RUN tilt.
        GetTransform().SetPosition(m_BackupPos);
        GetTransform().SetEulerAngles({kRunTilt, 0.0f, 0.0f});
        m_bBackup = false;
    } else if (state == eCAMERASTATE::VIEW) {
        if (CGIndViewRevScreen* rev = CGIndViewRevScreen::Instance()) rev->Open();
        sViewCar car;
        if (FindViewCar(m_ViewTrainId, car) && StopAhead(car)) {
            m_ViewType = eVIEWTYPE::FADEOUT;
            // Picks the fade up where the car already is in its step: progress 0.5 gives 0.5 /
            // 0.0166666, about 30 frame units already spent.
            m_ViewFadeTimer = car.Progress / kFrameUnit;
        } else {
            m_ViewType = eVIEWTYPE::NORMAL;
            m_ViewFadeTimer = 0.0f;
        }
        // In the NORMAL case the timer is 0, so this also clears any black left from an earlier
        // view.
        SetViewRevAlpha(m_ViewFadeTimer / VIEW_FADE_TIME);
        SetDefaultFov();
        // Must be saved before UpdateView, which moves the camera to the train.
        m_BackupPos = GetTransform().Position();
        UpdateView();
        m_bBackup = true;
    }
}

// Tests the cell the car is heading for, not the one it is on, so the fade can begin before the
// car arrives. Without a rail manager no stop is reported.
bool CCamera::StopAhead(const sViewCar& car) {
    const CRailManager* rail = CRailManager::Instance();
    return rail != nullptr &&
           rail->FindRailStop(car.Nx, car.Ny, CRailManager::eRAILSTOPCATEGORY::STOP) != nullptr;
}

void CCamera::SetViewRevAlpha(const float alpha) {
    if (CGIndViewRevScreen* rev = CGIndViewRevScreen::Instance()) rev->SetAlpha(alpha);
}

// Opens and clears the tunnel screen on changes, with m_bViewTunnel as the memory. Take open cell
// A, tunnel cells B and C, then open cell D: on A heading for B the screen opens, on C heading for
// D OutEffect is called, and on D heading for open land it is cleared.
void CCamera::UpdateViewTunnel(const sViewCar& car) {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    const bool toTunnel = map != nullptr && map->IsTunnelLand(car.Nx, car.Ny);
    const bool inTunnel = toTunnel || (map != nullptr && map->IsTunnelLand(car.X, car.Y));
    CGIndTunnelScreen* tunnel = CGIndTunnelScreen::Instance();
    if (inTunnel && !m_bViewTunnel) {
        if (tunnel != nullptr) tunnel->Open();
        m_bViewTunnel = true;
    } else if (!inTunnel && m_bViewTunnel) {
        if (tunnel != nullptr) tunnel->Clear();
        m_bViewTunnel = false;
    } else if (inTunnel && !toTunnel) {
        // On the last tunnel cell: the exit shows; the screen plays it once per tunnel.
        if (tunnel != nullptr) tunnel->OutEffect();
    }
}

// Rides the head car for one frame: first the tunnel screen, then the stop fade, then the camera
// pose. If the car cannot be found, all of them stay as they were in the last frame.
void CCamera::UpdateView() {
    sViewCar car;
    if (!FindViewCar(m_ViewTrainId, car)) return;

    UpdateViewTunnel(car);

    // The fades run on game time: they stand still while the clock is held.
    const CSceneManager* scene = CSceneManager::Instance();
    // Without a scene the speed counts as 0 and the fades freeze. At game speed 2 a fade takes
    // half as many frames as at 1.
    const float dt = lib::libdef::GetDeltaTimeCount() * (scene != nullptr ? scene->GetGameSpd() : 0.0f);
    switch (m_ViewType) {
        case eVIEWTYPE::NORMAL:
            if (StopAhead(car)) {
                m_ViewType = eVIEWTYPE::FADEOUT;
                // Seeded from the car's progress, so a stop noticed late does not delay the black:
                // at progress 0.1 about 6 units count as spent.
                m_ViewFadeTimer = car.Progress / kFrameUnit;
            }
            break;
        case eVIEWTYPE::FADEOUT:
            m_ViewFadeTimer += dt;
            if (m_ViewFadeTimer >= VIEW_FADE_TIME) {
                SetViewRevAlpha(1.0f);
                // Black until the car has turned and runs away from the stop.
                if (!StopAhead(car)) {
                    m_ViewType = eVIEWTYPE::FADEIN;
                    m_ViewFadeTimer = 0.0f;
                    // Turned inside a tunnel: its look comes back for the way out.
                    if (CGIndTunnelScreen* tunnel = CGIndTunnelScreen::Instance()) tunnel->ResetEffect();
                }
            } else {
                SetViewRevAlpha(m_ViewFadeTimer / VIEW_FADE_TIME);
            }
            break;
        // Stops are not tested during the fade in. One that lies ahead is picked up by NORMAL on
        // the next update, again timed from the car's progress.
        case eVIEWTYPE::FADEIN:
            m_ViewFadeTimer += dt;
            if (m_ViewFadeTimer >= VIEW_FADE_TIME) {
                SetViewRevAlpha(0.0f);
                m_ViewType = eVIEWTYPE::NORMAL;
            } else {
                SetViewRevAlpha(1.0f - m_ViewFadeTimer / VIEW_FADE_TIME);
            }
            break;
    }

    // Behind, left of and above the car, turned with it.
    const engine::Vec3 offset = car.Rotation * engine::Scale(car.Scale, m_ViewOffset);
    engine::Transform& tr = GetTransform();
    // The car's own height is dropped, so the camera's level comes from the offset alone. This
    // bypasses SetPos, so the map bounds do not hold the train view back.
    tr.SetPosition(engine::Vec3{car.Position.x, 0.0f, car.Position.z} + offset);
    tr.SetEulerAngles(m_ViewRot + car.Rotation.EulerAngles());
    // The bend follows the moved camera in this same frame.
    engine::WorldBend::Refresh();
}

// Puts rt over a world point in two steps: world to screen through this camera, then screen to the
// local space of rt's parent. The cam argument is ignored.
void CCamera::CalcWorldToCanvas(engine::RectTransform* rt, const engine::Vec3& pos,
                                const engine::Camera* /*cam*/) const {
    if (rt == nullptr) return;
    const engine::Camera* camera = m_Camera.Get();
    const engine::Transform* parentTr = rt->GetTransform().Parent();
    const engine::RectTransform* parent =
        parentTr != nullptr ? parentTr->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    if (camera == nullptr || parent == nullptr) {
        // Without a camera or a parent, rt goes to its anchor rather than keeping an outdated
        // place. A failed conversion below falls back to the same zero.
        rt->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(pos);
    engine::Vec2 local{};
    // Screen-space canvases take the screen point as it is; the UI camera is not needed.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {screen.x, screen.y},
                                                                          local))
        local = {};
    rt->SetAnchoredPosition(local);
}

// The camera's data, placement and ground bounds.
#include "world/camera/CCamera.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "world/camera/CCurvedController.h"

namespace {

// Takes the component of the camera's object, adding it when the scene left it out, so the
// camera always has something to drive.
template <class T>
T* TakeOrAdd(engine::Object& object) {
    if (T* t = object.GetComponent<T>()) return t;
    return object.AddComponent<T>();
}

}  // namespace

void CCamera::Awake() {
    SetupSingleton();
    engine::Object& object = GetObject();
    m_Camera = engine::Ref<engine::Camera>(TakeOrAdd<engine::Camera>(object));
    m_Animator = engine::Ref<engine::Animator>(TakeOrAdd<engine::Animator>(object));
    m_Blur = engine::Ref<engine::BlurEffect>(TakeOrAdd<engine::BlurEffect>(object));
    m_Blur->SetEnabled(false);
}

void CCamera::Start() {
    Reset();
}

void CCamera::Reset() {
    SetDefaultFov();
    GetTransform().SetPosition({0.0f, HEIGHT, 0.0f});
    Position = {};
    m_bBackup = false;
    m_bViewTunnel = false;
    m_ViewTrainId = 0;
    m_CamMode = eMODE::NONE;
    m_State = eCAMERASTATE::NONE;
    m_PosAnim.Reset();
    m_RotAnim.Reset();
    m_FovAnim.Reset();
    m_BlurAnim.Reset();
    if (engine::Animator* animator = m_Animator.Get()) animator->SetEnabled(false);
    if (engine::BlurEffect* blur = m_Blur.Get()) blur->SetEnabled(false);
    // Only the mode is forgotten: the bend stays until the next SetMode.
    if (CCurvedController* curved = CCurvedController::Instance()) curved->Reset();
}

void CCamera::SetClampSize(const std::int32_t width, const std::int32_t height) {
    const float w = static_cast<float>(width) * CELLSIZE;
    const float h = static_cast<float>(height) * CELLSIZE;
    Min = {-1.0f, -h - 6.0f};
    Max = {w + 1.0f, 6.0f};
}

void CCamera::PlaceAt(const float x, const float z) {
    engine::Transform& tr = GetTransform();
    tr.SetPosition({x, tr.Position().y, z});
}

void CCamera::SetPos(const engine::Vec3& pos) {
    Position = {pos.x, pos.z, 0.0f};
    ClampCameraViewport();
    GetTransform().SetPosition({m_TargetPos.x, pos.y, m_TargetPos.y});
    Position = m_TargetPos;
}

void CCamera::AddPos(const engine::Vec3& add) {
    Position += engine::Vec3{add.x, add.z, 0.0f};
    ClampCameraViewport();
    PlaceAt(m_TargetPos.x, m_TargetPos.y);
    Position = m_TargetPos;
}

bool CCamera::IsScroll(const bool bCheckPowerUpdate) const {
    // The RUN factor is used in EDIT too: the question is only whether a step is left.
    if (bCheckPowerUpdate) return engine::Length(m_Power * ElasticPower) > 0.01f;
    return m_IsScroll;
}

void CCamera::ResetDrag() {
    ClampCameraViewport();
    m_Power = {};
    m_IsScroll = false;
    m_bDrag = false;
}

float CCamera::CalcFovDragScale() const {
    const engine::Camera* camera = m_Camera.Get();
    return (camera != nullptr ? camera->FieldOfView() : DEFAULT_FOV) / DEFAULT_FOV;
}

void CCamera::Clamp() {
    Position.x = std::clamp(Position.x, Min.x, Max.x);
    Position.y = std::clamp(Position.y, Min.y, Max.y);
}

void CCamera::ViewCorners(const engine::Vec3& pos, engine::Vec3& p0, engine::Vec3& p1) const {
    const engine::Camera* camera = m_Camera.Get();
    const engine::Vec3 at = GetTransform().Position();
    if (camera == nullptr) {
        p0 = p1 = {pos.x, 0.0f, pos.y};
        return;
    }
    // The corners are pure geometry of the camera's placement, so standing the camera at
    // (pos.x, height, pos.y) only shifts them by the same offset.
    const engine::Vec3 shift{pos.x - at.x, 0.0f, pos.y - at.z};
    const float depth = at.y;
    p0 = camera->ViewportToWorldPoint({0.0f, 0.0f, depth}) + shift;
    p1 = camera->ViewportToWorldPoint({1.0f, 1.0f, depth}) + shift;
}

void CCamera::ClampCameraViewport() {
    m_TargetPos = Position;
    engine::Vec3 p0, p1;
    ViewCorners(Position, p0, p1);
    // The left and bottom bounds win when the view is wider than the bounds.
    if (p0.x < Min.x)
        m_TargetPos.x -= p0.x - Min.x;
    else if (p1.x > Max.x)
        m_TargetPos.x -= p1.x - Max.x;
    if (p0.z < Min.y)
        m_TargetPos.y -= p0.z - Min.y;
    else if (p1.z > Max.y)
        m_TargetPos.y -= p1.z - Max.y;
}

engine::Vec3 CCamera::CalcClampCameraViewportScale(const engine::Vec3& pos) const {
    engine::Vec3 p0, p1;
    ViewCorners(pos, p0, p1);
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    if (p0.x < Min.x || p1.x > Max.x) scale.x = 0.25f;
    if (p0.z < Min.y || p1.z > Max.y) scale.y = 0.25f;
    return scale;
}

// The player's pan (dead zone, coasting, bounds) and pinch zoom.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Touches.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/input/CInputManager.h"
#include "railway/rail/CRailManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndMouseClickCanvas.h"
#include "world/camera/CCamera.h"

namespace {

// The full-screen click canvas is laid out at this size and scaled half by width, half by height.
constexpr float kCanvasRefW = 1080.0f;
constexpr float kCanvasRefH = 1920.0f;

// The rail editor owns the touch while it drags a route.
bool RailIsDrag() {
    const CRailManager* rail = CRailManager::Instance();
    return rail != nullptr && rail->isDrag();
}

// A touch began this frame off the UI.
bool IsClickTrigger() {
    return CRailManager::IsClick(CRailManager::eCLICKTYPE::TRIGGER);
}

// The touch is no longer a tap for the rail editor.
void RailResetClick() {
    if (CRailManager* rail = CRailManager::Instance()) rail->ResetClick();
}

}  // namespace

engine::Vec3 CCamera::TouchToCanvas(const engine::Vec3& screen) const {
    // Local point of the full-screen click canvas: about its centre, y up. Without the HUD's
    // click canvas its reference scale is applied to the screen.
    if (CGIndMouseClickCanvas::Instance() != nullptr) {
        const engine::Vec2 p = CGIndMouseClickCanvas::ToCanvas({screen.x, screen.y});
        return {p.x, p.y, 0.0f};
    }
    const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::Height()));
    const float scale = std::sqrt((w / kCanvasRefW) * (h / kCanvasRefH));
    return {(screen.x - w * 0.5f) / scale, (h * 0.5f - screen.y) / scale, 0.0f};
}

void CCamera::UpdatePinchZoom() {
    if (RailIsDrag() || engine::Touches::Count() != 2) return;
    const engine::Touch t0 = engine::Touches::Get(0);
    const engine::Touch t1 = engine::Touches::Get(1);
    const engine::Vec2 prev0 = t0.position - t0.deltaPosition;
    const engine::Vec2 prev1 = t1.position - t1.deltaPosition;
    const float prevDist = engine::Length(prev1 - prev0);
    const float dist = engine::Length(t1.position - t0.position);
    const float change = prevDist - dist;
    if (engine::Camera* camera = m_Camera.Get()) {
        if (camera->Orthographic()) {
            camera->SetOrthographicSize(std::max(0.1f, camera->OrthographicSize() + change * orthoZoomSpeed));
        } else {
            // Fingers moving apart narrow the view: zoom in.
            camera->SetFieldOfView(
                std::clamp(camera->FieldOfView() + change * perspectiveZoomSpeed, 50.0f, 100.0f));
        }
    }
    m_bUpdatePinch = true;
    RailResetClick();
}

void CCamera::UpdateDrag() {
    if (m_bNotDragUpdate) {
        m_Power = {};
        m_IsScroll = false;
        m_bDrag = false;
        m_bNotDragUpdate = false;
        return;
    }
    if (m_bDrag) {
        if (CInputManager::IsPadNormal(ePAD::TOUCH)) {
            const CInputManager* input = CInputManager::Instance();
            const engine::Vec3 p = TouchToCanvas(input != nullptr ? input->m_Pad.m_TouchPos : engine::Vec3{});
            const engine::Vec3 v = p - m_DragOffset;
            const float len = engine::Length(v);
            if (len > 0.0f && (m_bDragOffset || len > DRAG_THRESHOLD)) {
                engine::Vec3 d = v;
                if (m_CamMode == eMODE::RUN) d = d * 1.25f;
                // The first step leaves out the dead zone, so the view does not jump by it.
                if (!m_bDragOffset) d = d - v * (DRAG_THRESHOLD / len);
                // The world follows the finger; a wider view pans faster.
                m_Power = d * (-m_DragScale * CalcFovDragScale());
                m_DragOffset = p;
                m_bDragOffset = true;
                RailResetClick();
                // In VELMO the HUD hides its rail button until this touch ends.
                if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance())
                    hud->SetRailButtonTouchEndTriggerSwitch();
            }
        } else {
            if (engine::Length(m_LastPower) <= 0.1f) m_LastPower = {};
            m_Power = m_LastPower * 0.75f;
            m_IsScroll = true;
            m_bDrag = false;
        }
    } else if (IsClickTrigger()) {
        const CInputManager* input = CInputManager::Instance();
        const engine::Vec3 p = TouchToCanvas(input != nullptr ? input->m_Pad.m_TouchPos : engine::Vec3{});
        ClampCameraViewport();
        // A touch during a spring-back snaps the view into the bounds.
        m_Power = m_TargetPos - Position;
        m_DragOffset = p;
        m_IsScroll = false;
        m_bDrag = true;
        m_bDragOffset = false;
    }

    // Coasting and the spring advance in 1/60 s steps whatever the frame rate.
    const std::int32_t fps = engine::Quality::TargetFrameRate();
    const std::int32_t steps = fps > 0 && fps <= TARGET_FRAME ? TARGET_FRAME / fps : 1;
    const std::int32_t k = m_bDrag ? 0 : steps - 1;
    for (std::int32_t n = k; n >= 0; --n) {
        UpdateDragDelta(n);
        PlaceAt(Position.x, Position.y);
    }
}

void CCamera::UpdateDragDelta(const std::int32_t count) {
    if (blocksRaycasts) {
        const engine::Vec3 s = CalcClampCameraViewportScale(Position + m_Power);
        Position += engine::Vec3{m_Power.x * s.x, m_Power.y * s.y, m_Power.z * s.z};
    }

    if (Mode == ElasticMode::Clamp) {
        Clamp();
    } else if (!CInputManager::IsPadNormal(ePAD::TOUCH)) {
        ClampCameraViewport();
        const float dist = engine::Length(m_TargetPos - Position);
        if (dist > 0.1f) {
            const float oldX = Position.x;
            const float oldY = Position.y;
            // A step of dist^(1 - SpringPower): long way back fast, the last bit snaps.
            Position += (m_TargetPos - Position) * std::pow(dist, -SpringPower);
            if ((m_TargetPos.x - Position.x) * (m_TargetPos.x - oldX) < 0.0f) {
                Position.x = m_TargetPos.x;
                m_Power.x = 0.0f;
            }
            if ((m_TargetPos.y - Position.y) * (m_TargetPos.y - oldY) < 0.0f) {
                Position.y = m_TargetPos.y;
                m_Power.y = 0.0f;
            }
        } else {
            Position = m_TargetPos;
        }
    }

    if (m_IsScroll) {
        m_Power *= m_CamMode == eMODE::EDIT ? ElasticPower_Edit : ElasticPower;
        if (engine::Length(m_Power) <= 0.01f) {
            m_Power = {};
            m_IsScroll = false;
        }
    } else if (count == 0) {
        // While dragging each frame's step is applied once and kept as the seed of coasting.
        m_LastPower = m_Power;
        m_Power = {};
    }
}

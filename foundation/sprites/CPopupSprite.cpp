/*
 * Drives a popup's visibility, facing and collider every frame. Setup stores the kind and heights,
 * the setters fill in icon, number and time, and Update turns camera distance, state and mode into
 * what is shown. Two latches, m_bEnable for icon, time label and collider and m_bMaterialEnable
 * for the number, remember what was last applied, so Update switches objects only when the answer
 * changes.
 */
#include "foundation/sprites/CPopupSprite.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldBend.h"
#include "engine/ui/WorldText.h"
#include "game/CSceneManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "world/camera/CCamera.h"

namespace {

// Accepts null, so callers can pass the result of a reference's Get() unchecked.
void SetActive(engine::Component* c, const bool bActive) {
    if (c != nullptr) c->GetObject().SetActive(bActive);
}

}  // namespace

void CPopupSprite::Setup(const eTYPE type, const eNOTDISPTYPE notDispType, const std::int32_t objIdx,
                         const bool bCollider, const float localRunOffsetY, const float localEditOffsetY,
                         const float matOffsetY) {
    m_Type = type;
    m_NotDispType = notDispType;
    m_ObjIdx = objIdx;
    m_bCollider = bCollider;
    m_LocalRunOffsetY = localRunOffsetY;
    m_LocalEditOffsetY = localEditOffsetY;
    if (engine::Object* collider = m_ColliderObject.Get()) collider->SetActive(bCollider);
    if (engine::WorldText* number = m_NumberText.Get()) {
        // The number's present position is taken as its resting place. Calling Setup again while
        // the raised RUN position is applied would add a nonzero matOffsetY a second time.
        m_NumberLocalDefaultPos = number->GetTransform().LocalPosition();
        m_NumberLocalPos = m_NumberLocalDefaultPos + engine::Vec3{0.0f, matOffsetY, 0.0f};
        SetActive(number, type == eTYPE::BUILDMATERIAL);
    }
    SetActive(m_TimeText.Get(), false);
}

bool CPopupSprite::IsDisp() const {
    const CCamera* camera = CCamera::Instance();
    if (camera == nullptr) return true;
    if (camera->CamState() == CCamera::eCAMERASTATE::VIEW) return false;
    // The camera's VIEW state has already hidden both kinds above. In EDIT mode VIEW popups stay
    // visible and VIEW_VELMO popups hide.
    return m_NotDispType == eNOTDISPTYPE::VIEW || camera->CamMode() != CCamera::eMODE::EDIT;
}

void CPopupSprite::SetAnim(const eANIMTYPE type) {
    engine::Animator* animator = m_Animator.Get();
    // Triggers go only to an animator on an active object. Update calls this again with the stored
    // kind when the popup reappears.
    if (animator != nullptr && animator->GetObject().ActiveInHierarchy()) {
        if (type == eANIMTYPE::CROWDED01) animator->SetTrigger("crowded01");
        if (type == eANIMTYPE::CROWDED02) animator->SetTrigger("crowded02");
    }
    m_AnimType = type;
}

void CPopupSprite::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::SpriteRenderer* icon = m_SpriteRenderer.Get()) icon->SetSprite(std::move(sprite));
}

void CPopupSprite::SetBuildMaterialNum(const std::int32_t num) {
    if (engine::WorldText* number = m_NumberText.Get()) number->SetText(std::to_string(num));
}

void CPopupSprite::SetTime(const float time) {
    // The fraction is cut off, so 0.9 hides the label while 1.0 shows 00:15.
    const auto t = static_cast<std::int32_t>(time);
    m_bTimeActive = t > 0;
    engine::WorldText* label = m_TimeText.Get();
    if (label == nullptr) return;
    SetActive(label, m_bTimeActive);
    constexpr std::int32_t HOUR = CSceneManager::ONE_HOUR;
    char text[32];
    // The remainder counts quarter hours: two ticks past a full hour print as 30 minutes.
    std::snprintf(text, sizeof text, "%02d:%02d", t / HOUR, (t % HOUR) * 15);
    // Built in the HUD's shared text builder, as the HUD's clock is.
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) {
        hud->StrBuilder().assign(text);
        label->SetText(hud->StrBuilder());
    } else {
        label->SetText(text);
    }
}

void CPopupSprite::UpdateColliderPosition() {
    if (engine::Object* collider = m_ColliderObject.Get())
        collider->GetTransform().SetPosition(engine::WorldBend::BendPoint(GetTransform().Position()));
}

void CPopupSprite::ShowIcon(const bool bShow) {
    engine::SpriteRenderer* icon = m_SpriteRenderer.Get();
    if (icon == nullptr) return;
    // An icon on a child of its own goes with its object, so its crowd animation pauses too.
    if (&icon->GetObject() != &GetObject()) {
        icon->GetObject().SetActive(bShow);
    } else {
        // The icon shares the popup's own object here, so only the renderer is switched; turning
        // the object off would take the whole popup with it.
        icon->SetEnabled(bShow);
    }
}

void CPopupSprite::Update() {
    const CCamera* camera = CCamera::Instance();
    const bool bFar = camera != nullptr && engine::Distance(camera->GetTransform().Position(),
                                                            GetTransform().Position()) > DISP_DISTANCE;
    const bool bShow = IsDisp();
    const bool bViewState = camera != nullptr && camera->CamState() == CCamera::eCAMERASTATE::VIEW;

    if (m_bEnable) {
        if (bFar || !bShow) {
            ShowIcon(false);
            SetActive(m_TimeText.Get(), false);
            if (m_bCollider && m_ColliderObject) m_ColliderObject->SetActive(false);
            m_bEnable = false;
        }
    } else if (!bFar && bShow) {
        ShowIcon(true);
        SetActive(m_TimeText.Get(), m_bTimeActive);
        if (m_bCollider && m_ColliderObject) m_ColliderObject->SetActive(true);
        // This has to follow ShowIcon, which may just have activated the animator's object; before
        // that the trigger would not be sent.
        SetAnim(m_AnimType);
        m_bEnable = true;
    }

    // The number ignores EDIT mode, so it stays up there even when a VIEW_VELMO popup's icon is
    // hidden.
    if (engine::WorldText* number = m_NumberText.Get()) {
        if (m_bMaterialEnable) {
            if (bFar || bViewState) {
                SetActive(number, false);
                m_bMaterialEnable = false;
            }
        } else if (!bFar && !bViewState) {
            SetActive(number, m_Type == eTYPE::BUILDMATERIAL);
            m_bMaterialEnable = true;
        }
    }

    engine::Transform& t = GetTransform();
    engine::Vec3 local = t.LocalPosition();
    const bool bRun = camera != nullptr && camera->CamMode() == CCamera::eMODE::RUN;
    if (bRun) {
        if (const engine::Camera* main = engine::Camera::Main()) {
            const engine::Vec3 eye = main->GetTransform().Position();
            // Using the popup's own x keeps it from turning sideways; it only tilts. An eye at y
            // 10, z -30 gives a target at y -10, z 30.
            t.LookAt({t.Position().x, -eye.y, -eye.z});
        }
        local.y = m_LocalRunOffsetY;
        if (m_NumberText) m_NumberText->GetTransform().SetLocalPosition(m_NumberLocalPos);
    } else {
        // Flat on the map and upright on screen whatever the heading of its carrier.
        t.SetRotation(engine::Quat::Euler(90.0f, 0.0f, t.EulerAngles().z));
        local.y = m_LocalEditOffsetY;
        if (m_NumberText) m_NumberText->GetTransform().SetLocalPosition(m_NumberLocalDefaultPos);
    }
    t.SetLocalPosition(local);
    // The collider follows the position just written, so this comes last.
    UpdateColliderPosition();
}

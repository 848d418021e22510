/*
 * Blends a full-screen image between two colours. SetFade stores the fade in the singleton and
 * shows its first colour at once; Update then advances the time and passes the blended colour to
 * ApplyColor. The type is not reset at the end, so the final colour stays in force and IsFadeOut
 * can still report it after IsFade has turned false.
 */
#include "screens/overlays/CFade.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "foundation/lib/libdef.h"

void CFade::Awake() {
    SetupSingleton();
    m_BlackTexture = engine::Texture::White();
    m_FadeIamage = engine::Ref<engine::RawImage>(GetObject().GetComponent<engine::RawImage>());
    if (engine::RawImage* image = m_FadeIamage.Get()) image->SetEnabled(false);
}

void CFade::SetFade(const eTYPE type, const engine::Color start, const engine::Color end, const float time,
                    const bool bNotPause) {
    CFade* self = Instance();
    if (self == nullptr) return;
    self->m_Type = type;
    self->m_SColor = start;
    self->m_EColor = end;
    self->m_bNotPause = bNotPause;
    self->m_Time = 0.0f;
    // No length means no blend: the end colour holds at once, and no 0/0 reaches the colour.
    self->m_MaxTime = time > 0.0f ? time : 0.0f;
    self->m_Color = self->m_MaxTime > 0.0f ? start : end;
    if (engine::RawImage* image = self->m_FadeIamage.Get()) {
        // The backup texture is used for NORMAL_FB only; other types clear the texture so that an
        // earlier one does not linger.
        image->SetTexture(type == eTYPE::NORMAL_FB ? self->m_BackupTexture : nullptr);
        image->SetColor(self->m_Color);
        image->SetEnabled(true);
    }
}

bool CFade::IsFade() {
    const CFade* self = Instance();
    return self != nullptr && self->m_Type != eTYPE::NONE && self->m_Time != self->m_MaxTime;
}

bool CFade::IsFadeOut() {
    const CFade* self = Instance();
    // Tests the colour, not the progress: an opaque start colour counts as covered from the first
    // moment. The type check keeps the default colour, whose alpha is also 1, from counting before
    // a fade was set.
    return self != nullptr && self->m_Type != eTYPE::NONE && self->m_Color.a == 1.0f;
}

engine::Color CFade::GetColor() {
    const CFade* self = Instance();
    return self != nullptr ? self->m_Color : engine::Color{1, 1, 1, 1};
}

void CFade::Update() {
    if (m_Type != eTYPE::NORMAL && m_Type != eTYPE::NORMAL_FB) return;
    const float step = m_bNotPause ? lib::libdef::GetUnscaledTimeCount() : lib::libdef::GetDeltaTimeCount();
    // The cap makes m_Time land exactly on m_MaxTime, which the inequality test in IsFade relies
    // on.
    m_Time = std::min(m_Time + step, m_MaxTime);
    const float t = m_MaxTime > 0.0f ? m_Time / m_MaxTime : 1.0f;
    // With alpha going from 0 to 1 over 30 units, 15 elapsed units give t = 0.5 and alpha 0.5.
    m_Color =
        engine::Color{m_SColor.r + (m_EColor.r - m_SColor.r) * t, m_SColor.g + (m_EColor.g - m_SColor.g) * t,
                      m_SColor.b + (m_EColor.b - m_SColor.b) * t, m_SColor.a + (m_EColor.a - m_SColor.a) * t};
    ApplyColor();
}

void CFade::ApplyColor() {
    engine::RawImage* image = m_FadeIamage.Get();
    if (image == nullptr) return;
    image->SetColor(m_Color);
    // A finished fade-in stops drawing.
    if (m_Color.a == 0.0f) image->SetEnabled(false);
}

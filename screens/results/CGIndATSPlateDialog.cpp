/*
 * Shows an alert title with particle effects that replay on each opening. Start sets the title,
 * gathers the effect objects once and hides the plate; Open goes through that stored list.
 */
#include "screens/results/CGIndATSPlateDialog.h"

#include "engine/render/ParticleSystem.h"
#include "game/GameTables.h"

void CGIndATSPlateDialog::Start() {
    if (engine::Text* title = m_TitleText.Get())
        title->SetText(
            GameTables::Get().m_StringParam.GetString(CStringParam::eSTRING::ATS_ALERT_DIALOG_TITLE));
    m_Particles.clear();
    if (engine::Object* base = m_EffectBaseObject.Get()) {
        for (engine::ParticleSystem* ps : base->GetComponentsInChildren<engine::ParticleSystem>(true))
            m_Particles.emplace_back(&ps->GetObject());
    }
    GetObject().SetActive(false);
}

void CGIndATSPlateDialog::Open() {
    // Comes before the loop, since toggling an effect below an inactive plate would not enable it.
    GetObject().SetActive(true);
    // Off and on again: a particle system starts over when its object is enabled.
    for (const auto& ref : m_Particles) {
        if (engine::Object* o = ref.Get()) {
            o->SetActive(false);
            o->SetActive(true);
        }
    }
}

void CGIndATSPlateDialog::Close() {
    GetObject().SetActive(false);
}

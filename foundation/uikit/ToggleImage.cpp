/*
 * Drives offGraphic with the inverse of the toggle's value.
 */
#include "foundation/uikit/ToggleImage.h"

#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

void ToggleImage::Start() {
    engine::Toggle* toggle = GetObject().GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    // The listener holds a Ref, so a change after this component has gone does nothing.
    toggle->OnValueChanged().AddListener([self = engine::Ref<ToggleImage>(this)](const bool value) {
        if (ToggleImage* t = self.Get()) t->OnValueChanged(value);
    });
    // Applied once by hand so the graphic matches the toggle before its first change.
    OnValueChanged(toggle->IsOn());
}

void ToggleImage::OnValueChanged(const bool value) {
    if (engine::Graphic* g = offGraphic.Get()) g->SetEnabled(!value);
}

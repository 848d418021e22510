#pragma once
// Shows a second graphic while its toggle is off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class ToggleImage : public engine::Component {
  public:
    engine::Ref<engine::Graphic> offGraphic;  // editor-set

    void OnValueChanged(bool value);

  protected:
    void Start() override;
};

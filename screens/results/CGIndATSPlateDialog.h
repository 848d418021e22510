#pragma once
// The alert plate of an automatic train stop: a title over particle effects, shown while the
// navigator explains the stop.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

class CGIndATSPlateDialog : public lib::Singleton<CGIndATSPlateDialog> {
  public:
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Object> m_EffectBaseObject;
    engine::Ref<engine::Text> m_TitleText;
    // The particle objects under m_EffectBaseObject, found on the first frame.
    std::vector<engine::Ref<engine::Object>> m_Particles;

    // Shows the plate; every effect starts again from its beginning.
    void Open();
    // Hides the plate at once.
    void Close();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;
};

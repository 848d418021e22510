#pragma once
// The full-screen canvas whose rectangle turns touch points into canvas units, for the
// camera's pan, the stop marker and the rail editor's edge scroll.
#include "engine/core/Math.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class RectTransform;
}

class CGIndMouseClickCanvas : public lib::Singleton<CGIndMouseClickCanvas> {
  public:
    engine::RectTransform* GetRectTransform() const;
    // The screen point (pixels from the top left) in canvas units about the centre, y up.
    static engine::Vec2 ToCanvas(engine::Vec2 screen);

  protected:
    void Awake() override { SetupSingleton(); }
};

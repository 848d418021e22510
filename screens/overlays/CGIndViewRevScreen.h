#pragma once
// The black full-screen image whose alpha the camera drives when the ridden train turns at
// the end of a line.
#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Image;
}

class CGIndViewRevScreen : public lib::Singleton<CGIndViewRevScreen> {
  public:
    engine::Ref<engine::Image> m_Image;  // editor-set

    void Open();
    void Clear();
    // Black at alpha rate (clamped to 0..1); at 0 the image is off altogether. True unless 0.
    bool SetAlpha(float rate);

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;
};

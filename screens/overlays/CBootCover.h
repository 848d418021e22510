#pragma once
// The loading picture that covers the screen while the app boots, from the moment the screen
// layer exists until the title is up, so the boot never shows an empty screen. It steps aside at
// once for a message the boot must show (a broken system file), and never comes back.
#include "engine/core/Component.h"

class CBootCover : public engine::Component {
  public:
    // The title's scene: once it is loaded the cover goes.
    static constexpr const char* TITLE_SCENE = "menu_ruxo";

    // True while the boot still needs covering.
    static bool IsBooting();

  protected:
    void Update() override;
};

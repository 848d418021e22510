#pragma once
// Root of the screen layer. Placeholder until the window layer lands: it hands out the
// shared dialog found on its own object.
#include "foundation/lib/Singleton.h"

class CGIndCommonDialog;

class CGIndManager : public lib::Singleton<CGIndManager> {
  public:
    // The shared dialog; null when the screen layer is not loaded.
    static CGIndCommonDialog* CommonDialog();
    // Hides the game-clear result screens.
    void ClearGameClear();

  protected:
    void Awake() override { SetupSingleton(); }
};

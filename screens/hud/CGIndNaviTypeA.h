#pragma once
// Navigator window A. Placeholder: the window and its queue are filled in with the
// navigator windows; until then it never runs.
#include "foundation/lib/Singleton.h"

class CGIndNaviTypeA : public lib::Singleton<CGIndNaviTypeA> {
  public:
    // Ready for a game: window hidden, queue empty.
    void Setup();
    // Empties the queue and hides the window (the game scene is cleared).
    void Clear();
    // Clear, then off until the next game.
    void Exit();
    bool IsRunning() const { return false; }

  protected:
    void Awake() override { SetupSingleton(); }
};

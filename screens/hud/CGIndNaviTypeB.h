#pragma once
// Navigator window B. Placeholder: the window and its queue are filled in with the
// navigator windows; until then it never runs.
#include <cstdint>
#include <string>

#include "foundation/lib/Singleton.h"

class CGIndNaviTypeB : public lib::Singleton<CGIndNaviTypeB> {
  public:
    // Ready for a game: window hidden, queue empty.
    void Setup();
    // Empties the queue and hides the window (the game scene is cleared).
    void Clear();
    // Clear, then off until the next game.
    void Exit();
    bool IsRunning() const { return false; }
    // Queues a toast. Placeholder: drops it until the window is built.
    void AddMessage(const std::string& message, std::int32_t facialNo, std::int32_t effect, bool bAchievement,
                    std::int32_t naviIdx);

  protected:
    void Awake() override { SetupSingleton(); }
};

#pragma once
// Navigator window A. Placeholder: the window and its queue are filled in with the
// navigator windows; until then it never runs.
#include <cstdint>
#include <string>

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
    // Queues a message. Placeholder: drops it until the window is built.
    void AddMessage(const std::string& message, std::int32_t facialNo, std::int32_t effect,
                    std::int32_t plateNo, std::int32_t imageNo, std::int32_t missionIdx, bool bNotPause,
                    std::int32_t naviIdx, std::int32_t arrowNo);

  protected:
    void Awake() override { SetupSingleton(); }
};

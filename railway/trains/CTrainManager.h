#pragma once
// The fleet. Placeholder: the operations the game flow calls are here and do nothing yet;
// the trains and their simulation are filled in with the train manager.
#include <cstdint>

#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Singleton.h"

class CTrainManager : public lib::Singleton<CTrainManager> {
  public:
    // The kinds of train; a car's record stores it as int32.
    enum class eTRAINTYPE : std::int32_t { VELMO = 0, PASSENGER = 1, SPECIAL = 2, CARGO = 3 };

    // Empties the fleet for a new or loaded game.
    void Setup();
    void Clear();
    // Trains stop while the game or the clock is paused.
    void SetPause(bool bPause);
    bool IsPause() const { return m_bPause; }
    void EnableStencilShader(bool bEnable);
    // Switches a train off (the special train after a game was cleared).
    void DisableTrain(std::int32_t trainId);
    // The train section of the game save.
    void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);

  protected:
    void Awake() override { SetupSingleton(); }

  private:
    bool m_bPause = false;
};

#pragma once
// The loading screen. Placeholder until the window layer lands: it records whether it is
// shown and the progress it was given.
#include "foundation/lib/Singleton.h"

class CNowLoading : public lib::Singleton<CNowLoading> {
  public:
    void Open();
    void Close();
    bool IsOpen() const { return m_bOpen; }

  protected:
    void Awake() override { SetupSingleton(); }

  private:
    bool m_bOpen = false;
};

#pragma once
// The world-space number of free rail sets left, shown over the point being edited while a
// route is planned.
#include <cstdint>

#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Object;
class WorldText;
}  // namespace engine

class CGIndFreeRailSetPopup : public lib::Singleton<CGIndFreeRailSetPopup> {
  public:
    // Editor-set.
    engine::Ref<engine::WorldText> m_NumText;
    engine::Ref<engine::Object> m_BaseObject;
    // The number last shown; -1 redraws at the next update.
    std::int32_t m_OldFreeRailSetNum = -1;

    void Init();
    // Over cell (x, y), with the number brought up to date.
    void SetPos(std::int32_t x, std::int32_t y);
    // The free sets left after those the plan uses.
    void UpdateNum();
    void Close();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override { Init(); }
};

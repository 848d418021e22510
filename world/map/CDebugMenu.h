#pragma once
// Developer menu: the scene fills in its parts; it has no behaviour of its own.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

class CDebugMenu : public lib::Singleton<CDebugMenu> {
  public:
    engine::Ref<engine::Canvas> m_Canvas;
    std::vector<engine::Ref<engine::Object>> m_MenuPages;
    engine::Ref<engine::Dropdown> m_MapDropDown;
    engine::Ref<engine::Text> m_StatisticsText;

  protected:
    void Awake() override { SetupSingleton(); }
};

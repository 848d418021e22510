#pragma once
// The train list shared by the station window and the riding view's train choice: the
// passenger trains in id order and, until the game is cleared, the special train last.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "railway/stations/CStaition.h"

class CGIndTrainSelectDialogBase : public engine::Component {
  public:
    // Train ids: 0 the special train, 2 and up the passenger trains.
    static constexpr std::int32_t SPECIAL_ID = 0;
    static constexpr std::int32_t PASSENGER_ID_TOP = 2;

    std::int32_t m_EditTrainId = -1;
    engine::Ref<CStaition> m_Staition;
    std::vector<engine::Ref<engine::Object>> m_TrainButtonBases;
    std::vector<engine::Ref<engine::Button>> m_TrainButtonArray;
    std::vector<engine::Ref<engine::Text>> m_TrainNoTexts;
    std::vector<engine::Ref<engine::Object>> m_TrainSpNoTexts;
    std::vector<engine::Ref<engine::Text>> m_TrainNameTexts;
    std::vector<engine::Ref<engine::Image>> m_TrainIconImages;
    std::vector<engine::Ref<engine::Image>> m_LineColorImages;
    std::vector<engine::Ref<engine::Object>> m_StopObjects;
    std::array<std::shared_ptr<engine::Sprite>, 2> m_TrainIconSprites{};  // [0] passenger, [1] special
    std::array<std::shared_ptr<engine::Sprite>, 2> m_LineSprites{};
    engine::Ref<engine::ScrollRect> m_ScrollRect;

    std::int32_t EditTrainId() const { return m_EditTrainId; }
    void EditTrainId(std::int32_t id) { m_EditTrainId = id; }
    std::int32_t GetEditTrainId() const { return m_EditTrainId; }
    CStaition* Staition() const { return m_Staition.Get(); }

    // Fills the list for the station (null for the riding view) and shows it; a row's tap
    // calls buttonAction with its train id.
    void Open(CStaition* staition, std::function<void(std::int32_t)> buttonAction);
    // Every row's stopped caption from the string table.
    void InitLocalize();
    // The train id of list place a, or -1 when the place is not listed.
    static std::int32_t PlaceTrainId(std::int32_t place, std::int32_t passengerNum, bool bGameClear);

  private:
    void SetRow(std::size_t place, std::int32_t id, const std::function<void(std::int32_t)>& buttonAction);
};

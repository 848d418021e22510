/*
 * Declares the dialog's widgets and the small state behind them: which station and train are being
 * edited, and the slot chosen so far. Open must set that state before the click handlers mean
 * anything, since they work on whatever it stored.
 */
#pragma once
// The departure slot of one train at one station: the hour the train waits for there, or none.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"
#include "railway/stations/CStaition.h"

class CGIndTimeTableDialog : public lib::Singleton<CGIndTimeTableDialog> {
  public:
    using SpritePair = std::array<std::shared_ptr<engine::Sprite>, 2>;  // [0] passenger, [1] special

    engine::Ref<CStaition> m_Staition;
    // 0 selects the special train's texts and sprites; other ids get the passenger ones.
    std::int32_t m_TrainId = 0;
    // The pending choice, -1 for none; it reaches the station only through OnClick_Ok.
    std::int32_t m_Time = -1;
    // Indexed by slot like m_TimeOnObjectArray; the two may differ in length, and empty entries
    // are skipped.
    std::vector<engine::Ref<engine::Button>> m_TimeOffButtonArray;
    std::vector<engine::Ref<engine::Object>> m_TimeOnObjectArray;
    engine::Ref<engine::Text> m_TrainNumText;
    engine::Ref<engine::Text> m_TrainNameText;
    engine::Ref<engine::Object> m_SpNoText;
    engine::Ref<engine::Image> m_TrainIconImage;
    engine::Ref<engine::Image> m_LineColorImage1;
    engine::Ref<engine::Image> m_LineColorImage2;
    SpritePair m_TrainIconSprites{};
    SpritePair m_BgTrainArray{};
    SpritePair m_Line0TrainArray{};
    SpritePair m_Line1TrainArray{};
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Image> m_BgTrainImage;
    engine::Ref<engine::Image> m_Line0TrainImage;
    engine::Ref<engine::Image> m_Line1TrainImage;

    void Open(CStaition* staition, std::int32_t trainId);
    // True while the object is active, so it follows SetActive directly and needs no separate
    // flag.
    bool IsRuning() const { return GetObject().ActiveSelf(); }

    void OnClick_TimeButton(std::int32_t slot);
    void OnClick_OffButton();
    void OnClick_Ok();
    void OnClick_Return();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;

  private:
    // Selected shows the slot's "on" look and hides the button's parent; unselected the reverse.
    void SetSlotLook(std::int32_t slot, bool bSelected);
};

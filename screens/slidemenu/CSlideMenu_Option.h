#pragma once
// The options page: sound-effect and music volumes in five steps and the drawing quality.
// Changes take effect at once; the system file is written when the menu closes, and only when
// the options differ from what they were on opening.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/slidemenu/CSlideMenu_Base.h"

class CSlideMenu_Option : public CSlideMenu_Base {
  public:
    static constexpr std::size_t QUALITY_NUM = 3;

    // Set by the layout builder.
    engine::Ref<engine::Text> m_TitleText;
    std::array<engine::Ref<engine::Object>, QUALITY_NUM> m_QualityButtonObject{};
    engine::Ref<engine::Slider> m_SliderSE;
    engine::Ref<engine::Slider> m_SliderBGM;
    engine::Ref<engine::Text> m_SeTitleText;
    engine::Ref<engine::Text> m_BgmTitleText;
    engine::Ref<engine::Text> m_QualityText;
    std::vector<engine::Ref<engine::Text>> m_QualityLowText;
    std::vector<engine::Ref<engine::Text>> m_QualityMiddleText;
    std::vector<engine::Ref<engine::Text>> m_QualityHighText;

    // The sliders are being set by code.
    bool m_bInit = false;
    // An option changed since the page opened.
    bool m_bDrty = false;

    void Open() override;
    void InitLocalize(engine::Ref<engine::CanvasGroup> canvasGroup) override;
    void Save() override;

    // Slider steps 0 to 4 are volumes 0, 2, 5, 7 and 10.
    static int SliderValue2Volume(int value);
    static int Volume2SliderValue(int volume);
    void SetQualityLevelButton();

    // Handlers bound by the layout.
    void OnClick_ChangeValueSliderSE(float n);
    void OnClick_ChangeValueSliderBGM(float n);
    void OnClick_QualityLevelButton(int n);

  private:
    // The options as they were on opening, so that a change undone writes nothing.
    std::array<std::int32_t, 3> m_Opened{};
    std::array<std::int32_t, 3> Current() const;
};

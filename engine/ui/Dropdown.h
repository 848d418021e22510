#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Object;

// A choice among text options. A tap opens a list of the options over everything (on its own
// canvas, sorted on the dropdown's sorting layer, with a blocker that closes it when tapped beside);
// picking one sets the value, shows it in the caption and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    const std::vector<std::string>& Options() const { return m_Options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return m_Value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Text* CaptionText() const { return m_Caption.Get(); }
    void SetCaptionText(Text* t) { m_Caption = Ref<Text>(t), RefreshCaption(); }
    // The sorting layer the open list draws on ("UI" unless set).
    void SetListSortingLayer(std::string layer) { m_ListLayer = std::move(layer); }
    float ItemHeight() const { return m_ItemHeight; }
    void SetItemHeight(float h) { m_ItemHeight = h; }
    UiEvent<int>& OnValueChanged() { return m_OnValueChanged; }

    bool IsExpanded() const { return static_cast<bool>(m_List); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnDisable() override;

  private:
    void Set(int v, bool notify);
    void RefreshCaption();

    std::vector<std::string> m_Options;
    int m_Value = 0;
    Ref<Text> m_Caption;
    std::string m_ListLayer = "UI";
    float m_ItemHeight = 90;
    Ref<Object> m_List;
    Ref<Object> m_Blocker;
    UiEvent<int> m_OnValueChanged;
};

}  // namespace engine

/*
 * Runs a dropdown: a click toggles a list built on demand, and picking an item goes through Set,
 * which updates the caption and then notifies. An open list is two separate objects, a blocker
 * under the root canvas and the list under the dropdown itself. Show creates both and Hide
 * destroys both, and the weak reference to the list doubles as the open state.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_Options = std::move(options);
    // Shrinking from five options to three moves value 4 to 2, and an empty list gives 0. No
    // change event is sent for this.
    m_Value = std::clamp(m_Value, 0, std::max(0, static_cast<int>(m_Options.size()) - 1));
    RefreshCaption();
}

void Dropdown::Set(int v, bool notify) {
    if (m_Options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(m_Options.size()) - 1);
    // Choosing the current value again sends no event.
    if (v == m_Value) return;
    m_Value = v;
    // The caption is refreshed first, so handlers already see the new text and value.
    RefreshCaption();
    if (notify) m_OnValueChanged.Invoke(v);
}

void Dropdown::RefreshCaption() {
    if (Text* t = m_Caption.Get())
        t->SetText(m_Value >= 0 && m_Value < static_cast<int>(m_Options.size())
                       ? m_Options[static_cast<std::size_t>(m_Value)]
                       : "");
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs from the root canvas, so disabling the dropdown would otherwise leave it
    // behind, taking taps.
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || m_Options.empty()) return;
    Canvas* own = GetObject().GetComponentInParent<Canvas>();
    Object* root = own ? &own->RootCanvas()->GetObject() : nullptr;
    // Without a canvas above there is nowhere to put the blocker, and the list stays closed.
    if (!root) return;
    // The blocker covers the screen just under the list: a tap beside the list closes it.
    Object* blocker = UiNode("Blocker")
                          .Canvas(m_ListLayer, 29999)
                          .Stretch()
                          .Image(Color{0, 0, 0, 0.001f})
                          .ButtonControl([ref = Ref<Dropdown>(this)] {
                              if (ref) ref->Hide();
                          })
                          .Build(root);
    // The list takes the dropdown's width, or 400 when there is no rect.
    const RectTransform* self = GetObject().GetComponent<RectTransform>();
    const float width = self ? self->Size().x : 400;
    UiNode list("Dropdown List");
    // Order 30000 puts the list one above the blocker's 29999 on the same layer. The anchor at the
    // bottom edge and the pivot at the top make it hang below the dropdown; three items of height
    // 90 make it 270 tall.
    list.Canvas(m_ListLayer, 30000)
        .Anchor(0.5f, 0)
        .Pivot(0.5f, 1)
        .Size(width, m_ItemHeight * static_cast<float>(m_Options.size()))
        .Image(Color{1, 1, 1, 1});
    for (std::size_t i = 0; i < m_Options.size(); ++i) {
        // Each handler captures its own copy of the index. Items stack downward from the top: at
        // height 90, item 2 sits at -180.
        const int index = static_cast<int>(i);
        list.Add(
            UiNode("Item " + std::to_string(i) + ": " + m_Options[i])
                .Anchors(0, 1, 1, 1)
                .Pivot(0.5f, 1)
                .Pos(0, -m_ItemHeight * static_cast<float>(i))
                .Size(0, m_ItemHeight)
                .Image(i == static_cast<std::size_t>(m_Value) ? Color{0.85f, 0.9f, 1, 1} : Color{1, 1, 1, 1})
                .ButtonControl([ref = Ref<Dropdown>(this), index] {
                    if (!ref) return;
                    ref->SetValue(index);
                    ref->Hide();
                })
                .Add(UiNode("Item Label")
                         .Stretch(20, 0, 20, 0)
                         .Label(m_Options[i], 36, Color::Black(), Text::Anchor::MiddleLeft)
                         .NoRaycast()));
    }
    Object* built = list.Build(&GetObject());
    m_List = Ref<Object>(built);
    m_Blocker = Ref<Object>(blocker);
}

void Dropdown::Hide() {
    // Either object may already be gone or never built, so each is checked, and calling Hide on a
    // closed dropdown does nothing.
    if (Object* l = m_List.Get()) Object::Destroy(l);
    if (Object* b = m_Blocker.Get()) Object::Destroy(b);
    m_List.Reset();
    m_Blocker.Reset();
}

}  // namespace engine

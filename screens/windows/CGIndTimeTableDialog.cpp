/*
 * Lets the player pick a timetable slot for one train at one station, working on a copy until it
 * is confirmed. Open reads the station's current slot into m_Time and redraws every slot to match.
 * The slot buttons, wired in Start, and OnClick_OffButton then change only m_Time and the looks.
 * OnClick_Ok alone writes m_Time back to the station, while OnClick_Return closes and leaves the
 * timetable as it was.
 */
#include "screens/windows/CGIndTimeTableDialog.h"

#include <string>

#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/windows/WindowParts.h"

void CGIndTimeTableDialog::Start() {
    const engine::Ref<CGIndTimeTableDialog> self(this);
    for (std::size_t k = 0; k < m_TimeOffButtonArray.size(); ++k) {
        engine::Button* b = m_TimeOffButtonArray[k].Get();
        if (b == nullptr) continue;
        // k is captured by value so that each button reports its own index; the dialog is reached
        // through the Ref and checked before use.
        b->OnClick().AddListener([self, k] {
            if (CGIndTimeTableDialog* d = self.Get()) d->OnClick_TimeButton(static_cast<std::int32_t>(k));
        });
    }
    GetObject().SetActive(false);
}

void CGIndTimeTableDialog::SetSlotLook(const std::int32_t slot, const bool bSelected) {
    // -1 stands for "no slot", so callers may pass m_Time without testing it.
    if (slot < 0) return;
    const auto k = static_cast<std::size_t>(slot);
    if (k < m_TimeOnObjectArray.size()) windowparts::SetActive(m_TimeOnObjectArray[k], bSelected);
    if (k < m_TimeOffButtonArray.size())
        if (engine::Button* b = m_TimeOffButtonArray[k].Get())
            if (engine::Object* parent = b->GetObject().Parent()) parent->SetActive(!bSelected);
}

void CGIndTimeTableDialog::Open(CStaition* staition, const std::int32_t trainId) {
    using S = CStringParam::eSTRING;
    m_Staition = engine::Ref<CStaition>(staition);
    m_TrainId = trainId;
    const bool special = trainId == 0;
    const std::size_t sprite = special ? 1 : 0;
    windowparts::SetText(m_TrainNameText,
                         uikit::GetString(static_cast<std::int32_t>(
                             special ? S::TRAINSELECT_NO_ENTER_SPECAIL : S::TRAINSELECT_NO_ENTER_PASSENGER)));
    // The number shown is the id less one: passenger train 2 reads "1".
    if (!special) windowparts::SetText(m_TrainNumText, std::to_string(trainId - 1));
    if (engine::Text* t = m_TrainNumText.Get()) t->GetObject().SetActive(!special);
    windowparts::SetActive(m_SpNoText, special);
    if (engine::Image* i = m_TrainIconImage.Get()) i->SetSprite(m_TrainIconSprites[sprite]);
    if (engine::Image* i = m_BgTrainImage.Get()) i->SetSprite(m_BgTrainArray[sprite]);
    if (engine::Image* i = m_Line0TrainImage.Get()) i->SetSprite(m_Line0TrainArray[sprite]);
    if (engine::Image* i = m_Line1TrainImage.Get()) i->SetSprite(m_Line1TrainArray[sprite]);
    // Without a station there is no entry to read, so no slot is selected.
    const std::int32_t s = staition != nullptr ? staition->GetTimeTable(trainId) : -1;
    const auto slots =
        static_cast<std::int32_t>(std::max(m_TimeOnObjectArray.size(), m_TimeOffButtonArray.size()));
    // Every slot is redrawn because the looks may be left over from the last train shown. The
    // larger array sets the count, and SetSlotLook checks each array's own length.
    for (std::int32_t k = 0; k < slots; ++k)
        SetSlotLook(k, k == s);
    m_Time = s;
    windowparts::Open(*this, m_Animator, m_CanvasGroup);
}

void CGIndTimeTableDialog::OnClick_TimeButton(const std::int32_t slot) {
    // The old slot is cleared before the new one is set; the other way round, tapping the selected
    // slot again would leave it looking unselected.
    SetSlotLook(m_Time, false);
    m_Time = slot;
    SetSlotLook(slot, true);
    uikit::PlaySE(uikit::SE_TOUCH);
}

void CGIndTimeTableDialog::OnClick_OffButton() {
    SetSlotLook(m_Time, false);
    m_Time = -1;
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndTimeTableDialog::OnClick_Ok() {
    if (CStaition* s = m_Staition.Get()) s->SetTimeTable(m_TrainId, m_Time);
    windowparts::Close(*this, m_Animator, m_CanvasGroup, false);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndTimeTableDialog::OnClick_Return() {
    windowparts::Close(*this, m_Animator, m_CanvasGroup, false);
    uikit::PlaySE(uikit::SE_OK);
}

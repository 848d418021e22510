/*
 * Offers the station choices for one map site and turns the chosen one into a step of the rail
 * plan. Open stores the site and station and decides which buttons show and which can be pressed.
 * The click handlers append a step through AppendStep, and those that build or resize also stand a
 * placeholder on the map. They all end in OnClick_Common, which refreshes the displays from the
 * plan's new state and closes the window. Returning closes it without touching the plan.
 */
#include "screens/windows/CGIndStaitionBuildDialog.h"

#include <string>

#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CNavi.h"
#include "game/CPaymentParam.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/windows/WindowParts.h"
#include "world/map/CMapObjectManager.h"

namespace {

using S = CStringParam::eSTRING;
using eTYPE = CStaition::eTYPE;
using eVELMOMODE = CRailManager::eVELMOMODE;

using windowparts::Label;

std::string Cost(const CPaymentParam::eTYPE type) {
    return std::to_string(GameTables::Get().m_PaymentParam.GetCost(type));
}

void ShowButton(engine::Button* button, const bool show) {
    if (button != nullptr) button->GetObject().SetActive(show);
}

void Interactable(engine::Button* button, const bool on) {
    if (button != nullptr) button->SetInteractable(on);
}

// A big station fits where the small one stands, as an extension of it.
bool BigFits(const CStaition& s) {
    // Without a map nothing fits, so the upgrade is refused rather than allowed.
    const CMapObjectManager* map = CMapObjectManager::Instance();
    return map != nullptr && map->IsCreateStaition(eTYPE::BIG, s.Rx(), s.Ry(), s.X(), s.Y(), true);
}

// Takes a step from the rail manager's pool, fills it and moves it back into the plan's list, so
// the step must not be used after the last line. Without a rail manager no step is added.
void AppendStep(const eVELMOMODE mode, const std::int32_t rx, const std::int32_t ry, const std::int32_t sx,
                const std::int32_t sy, const eTYPE type) {
    CRailManager* rail = CRailManager::Instance();
    if (rail == nullptr) return;
    auto step = rail->EmptyVelmoStepPool();
    step->Set(mode, rx, ry, sx, sy, 0, type, false, 0.0f, 0);
    rail->AddTrainStepListImm(std::move(step));
}

// The plan's placeholder station, standing on the map until the plan is carried out or dropped.
void StandPlaceholder(const eTYPE type, const std::int32_t rx, const std::int32_t ry, const std::int32_t sx,
                      const std::int32_t sy) {
    if (CMapObjectManager* map = CMapObjectManager::Instance())
        map->CreateStaition(type, true, -1, rx, ry, sx, sy, false, false, true, false, false);
}

}  // namespace

void CGIndStaitionBuildDialog::Start() {
    using P = CPaymentParam::eTYPE;
    using B = eBUTTON;
    // The button's enum value is the index into m_MoneyTexts, so the order of that array must
    // match eBUTTON. The explicit return type hands back a reference to the stored Ref instead of
    // a copy.
    const auto money = [this](const B b) -> const engine::Ref<engine::Text>& {
        return m_MoneyTexts[static_cast<std::size_t>(b)];
    };
    // Passenger and cargo stations share one building price, hence the same cost type on both
    // buttons.
    windowparts::SetText(money(B::STAITION), Cost(P::STAITIONSET));
    windowparts::SetText(money(B::CARGO), Cost(P::STAITIONSET));
    windowparts::SetText(money(B::REMOVE), Cost(P::STAITIONERASE));
    windowparts::SetText(money(B::UPGRADE), Cost(P::STAITION_EXTENSION_BIG));
    windowparts::SetText(money(B::DOWNGRADE), Cost(P::STAITION_EXTENSION_SML));
    windowparts::SetText(m_Title, Label(S::UI_STAITION_DIALOG_TITLE));
    windowparts::SetText(m_Info, Label(S::UI_STAITION_DIALOG_INFO));
    windowparts::SetText(m_SmlStaitionSabText, Label(S::SML_STAITION_TEXT));
    windowparts::SetText(m_CargoStaitionSabText, Label(S::CARGO_STAITION_TEXT));
    windowparts::SetText(m_RemoveSabText, Label(S::REMOVE_STAITION_TEXT));
    windowparts::SetText(m_DowngradeSabText, Label(S::DOWNGRADE_STAITION_TEXT));
    windowparts::SetText(m_UpgradeSabText, Label(S::UPGRADE_STAITION_TEXT));
    windowparts::SetText(m_PassengerStaitionButtonText, Label(S::PASSENGER_STAITION_BUTTON_TEXT));
    windowparts::SetText(m_CargoStaitionButtonText, Label(S::CARGO_STAITION_BUTTON_TEXT));
    // The window hides itself last, once its fixed texts are in place; Open doesn't set them
    // again.
    GetObject().SetActive(false);
}

void CGIndStaitionBuildDialog::Open(CStaition* staition, const std::int32_t rx, const std::int32_t ry,
                                    const std::int32_t sx, const std::int32_t sy) {
    m_Rx = rx;
    m_Ry = ry;
    m_Sx = sx;
    m_Sy = sy;
    // A cargo station is neither small nor big, so it gets the remove button alone. With a null
    // station both are false and the two build buttons show instead.
    const bool sml = staition != nullptr && staition->Type() == eTYPE::SML;
    const bool big = staition != nullptr && staition->Type() == eTYPE::BIG;
    // The test of sml comes first because it also guards the dereference: BigFits runs only when
    // there is a small station. In the other cases the value is true, which keeps the "off" mark
    // hidden.
    const bool canUpgrade = !sml || BigFits(*staition);

    using B = eBUTTON;
    ShowButton(ButtonAt(B::STAITION), staition == nullptr);
    ShowButton(ButtonAt(B::CARGO), staition == nullptr);
    ShowButton(ButtonAt(B::REMOVE), staition != nullptr);
    ShowButton(ButtonAt(B::UPGRADE), sml);
    ShowButton(ButtonAt(B::DOWNGRADE), big);
    Interactable(ButtonAt(B::UPGRADE), canUpgrade);
    windowparts::SetActive(m_UpgradeOffObject, !canUpgrade);
    // A fixed station keeps its remove button visible but disabled, with the "off" mark shown. On
    // a free site the button is hidden, so its state doesn't matter.
    if (staition != nullptr) {
        const bool fixed = staition->isFixStaition();
        Interactable(ButtonAt(B::REMOVE), !fixed);
        windowparts::SetActive(m_RemoveOffObject, fixed);
    }
    // The handlers for resizing and removing read the station back from here and test it for null,
    // as a free site stores none.
    m_Staition = engine::Ref<CStaition>(staition);
    windowparts::Open(*this, m_Animator, m_CanvasGroup);
}

// Uses the site stored by Open, since a new station has no object yet to give its coordinates.
void CGIndStaitionBuildDialog::BuildNew(const eTYPE type) {
    StandPlaceholder(type, m_Rx, m_Ry, m_Sx, m_Sy);
    AppendStep(eVELMOMODE::STAITION, m_Rx, m_Ry, m_Sx, m_Sy, type);
    OnClick_Common();
}

void CGIndStaitionBuildDialog::OnClick_SmlStaition() {
    BuildNew(eTYPE::SML);
}

void CGIndStaitionBuildDialog::OnClick_CargoStaition() {
    BuildNew(eTYPE::CARGO);
}

// Serves both directions, chosen by the station's present type: a big station gets a step to SML,
// a small one a step to BIG. Cargo stations have no other size and are turned away.
void CGIndStaitionBuildDialog::OnClick_Extension() {
    const CStaition* s = m_Staition.Get();
    if (s == nullptr || s->IsCargoStaition()) return;
    eTYPE stepType = eTYPE::SML;
    if (s->Type() != eTYPE::BIG) {
        // The room is tested again at the click, before anything is placed or added to the plan.
        if (!BigFits(*s)) return;
        stepType = eTYPE::BIG;
    }
    StandPlaceholder(eTYPE::BIG, s->Rx(), s->Ry(), s->X(), s->Y());
    AppendStep(eVELMOMODE::STAITION_EXTENSION, s->Rx(), s->Ry(), s->X(), s->Y(), stepType);
    OnClick_Common();
}

void CGIndStaitionBuildDialog::OnClick_Erase() {
    const CStaition* s = m_Staition.Get();
    if (s == nullptr) return;
    // Removal stands no placeholder; the step carries the position and present type of the station
    // to be removed.
    AppendStep(eVELMOMODE::STAITION_ERASE, s->Rx(), s->Ry(), s->X(), s->Y(), s->Type());
    OnClick_Common();
}

// Must run after the step is appended, because both counts below are read from the plan's list.
void CGIndStaitionBuildDialog::OnClick_Common() {
    if (CMapObjectManager* map = CMapObjectManager::Instance()) map->UpdateStaitionLandIndicator(true);
    const CRailManager* rail = CRailManager::Instance();
    // The limit itself is still accepted quietly: a count of 9 gives no message, 10 does. The step
    // has been added by then, so this only informs the player.
    if (rail != nullptr && rail->GetVelmoStepListStaitionNum() > STAITION_STEP_WARN) {
        if (CNavi* navi = CSceneManager::Navi()) navi->AddNavi(CNavi::eLABEL::NAVI_ONCE_STAITION_BUILD_MAX);
    }
    // The rail button is usable while the plan holds at least one step; without a rail manager it
    // is turned off.
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance())
        hud->SetRailButtonObjectEnable(rail != nullptr && rail->GetVelmoStepListNum() > 0);
    uikit::PlaySE(uikit::SE_OK);
    windowparts::Close(*this, m_Animator, m_CanvasGroup, false);
}

void CGIndStaitionBuildDialog::OnClick_ReturnButton() {
    uikit::PlaySE(uikit::SE_OK);
    windowparts::Close(*this, m_Animator, m_CanvasGroup, false);
}

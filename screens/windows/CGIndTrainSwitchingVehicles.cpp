/*
 * Shows one train's car count and passenger figures and takes the order to switch between one and
 * three cars. Start writes the texts and prices that are the same for any train; Open fills in the
 * rest and pauses the game. Both ways out close the window with the pause lifted, and only
 * OnClick_Change passes the order to the train.
 */
#include "screens/windows/CGIndTrainSwitchingVehicles.h"

#include <string>

#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CNavi.h"
#include "game/CPaymentParam.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "screens/windows/WindowParts.h"

namespace {
using S = CStringParam::eSTRING;

using windowparts::Label;

void ShowObject(const engine::Component* c, const bool show) {
    if (c != nullptr) c->GetObject().SetActive(show);
}
}  // namespace

void CGIndTrainSwitchingVehicles::Awake() {
    SetupSingleton();
    if (!m_Animator) m_Animator = engine::Ref<engine::Animator>(GetObject().GetComponent<engine::Animator>());
}

void CGIndTrainSwitchingVehicles::Start() {
    const CPaymentParam& pay = GameTables::Get().m_PaymentParam;
    windowparts::SetText(m_TitleText, Label(S::TRAIN_SWITCHING_VEHICLES_TITLE));
    windowparts::SetText(m_InfoText, Label(S::TRAIN_SWITCHING_VEHICLES_INFO));
    // m_T1Money goes with the change down to one car, m_T3Money with the change up to three.
    windowparts::SetText(m_T1Money, std::to_string(pay.GetCost(CPaymentParam::eTYPE::TRAIN_3_TO_1)));
    windowparts::SetText(m_T3Money, std::to_string(pay.GetCost(CPaymentParam::eTYPE::TRAIN_1_TO_3)));
    windowparts::SetText(m_Change1to3Text, Label(S::TRAIN_CHANGE_DIALOG_1_TO_3));
    windowparts::SetText(m_Change3to1Text, Label(S::TRAIN_CHANGE_DIALOG_3_TO_1));
    windowparts::SetText(m_PassengerNumText, Label(S::TRAIN_CHANGE_PASSENGER));
    GetObject().SetActive(false);
}

void CGIndTrainSwitchingVehicles::Open(CTrainBase* train) {
    // Returning before the pause matters: otherwise the game would be held with no window opened
    // here to release it.
    if (train == nullptr) return;
    m_Train = engine::Ref<CTrainBase>(train);
    // The images show the present size and the buttons the other one: a three-car train gets
    // m_T3Image and m_T1Button. Any count other than 3 is treated as one car.
    const bool three = train->m_Num == 3;
    ShowObject(m_T1Button.Get(), three);
    ShowObject(m_T3Button.Get(), !three);
    ShowObject(m_T1Image.Get(), !three);
    ShowObject(m_T3Image.Get(), three);
    windowparts::SetText(m_NoText, std::to_string(train->ID() - 1));
    windowparts::SetText(m_TrainNameText, Label(S::TRAINSELECT_PASSENGER));
    windowparts::SetText(m_PassengerNum, std::to_string(train->PassengerNum()));
    windowparts::SetText(m_PassengerMax, std::to_string(train->GetPassengerMax()));
    GetObject().SetActive(true);
    uikit::SetPause(true);
    if (CNavi* navi = CSceneManager::Navi()) {
        navi->AddNavi(CNavi::eLABEL::NAVI_TUT_5_1, true, false);
        navi->AddNavi(CNavi::eLABEL::NAVI_TUT_5_2, true, false);
    }
    windowparts::Open(*this, m_Animator, m_CanvasGroup);
}

void CGIndTrainSwitchingVehicles::OnClick_Change() {
    // The order is handed to the train as a flag; nothing is charged and m_Num is not written
    // here.
    if (CTrainBase* train = m_Train.Get()) train->isChangeTowNumRev(true);
    windowparts::Close(*this, m_Animator, m_CanvasGroup, true);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndTrainSwitchingVehicles::OnClick_Back() {
    windowparts::Close(*this, m_Animator, m_CanvasGroup, true);
    uikit::PlaySE(uikit::SE_OK);
}

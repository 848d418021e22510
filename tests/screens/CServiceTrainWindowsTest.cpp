// The station window with its train list and slot window, the switch window and the car-change
// window, on a small map with real trains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/CStringParam.h"
#include "game/CMission.h"
#include "screens/windows/CGIndStaitionTimetableDialog.h"
#include "screens/windows/CGIndSwitchDialog.h"
#include "screens/windows/CGIndTimeTableDialog.h"
#include "screens/windows/CGIndTrainSelectDialogBase.h"
#include "screens/windows/CGIndTrainSwitchingVehicles.h"
#include "support/ServiceWindowFixture.h"

namespace {

using S = CStringParam::eSTRING;

std::string Str(const S id) {
    return uikit::GetString(static_cast<std::int32_t>(id));
}

class ServiceTrainWindowsTest : public ServiceWindowFixture {
  protected:
    void SetUp() override {
        ServiceWindowFixture::SetUp();
        // Ids 2, 3 and 4 become list rows 0, 1 and 2. The number shown for a passenger train is
        // its id less one, so id 3 reads "2".
        for (int id = 2; id <= 4; ++id)
            Running(TT::PASSENGER, id, 1, 2 + id, 8, 3 + id, 8);
        m_Station = Station(CStaition::eTYPE::SML, 4, 6, 8, 6, 9);
        m_Station->ClearTimeTableArray();
    }
    void SetCleared(bool cleared) {
        const auto flag = static_cast<std::int32_t>(CSceneManager::FLAG::CLEARGAME);
        cleared ? m_Scene->orFLG(flag) : m_Scene->clrFLG(flag);
    }
    // The train ids of the list's shown rows, top to bottom.
    static std::vector<int> Listed(const CGIndTrainSelectDialogBase& list) {
        // Hidden rows are skipped, since the list can hold more rows than trains. A row with its
        // special label on counts as id 0. Any other row's number is turned back into an id by
        // adding one, so "2" gives 3.
        std::vector<int> ids;
        for (std::size_t a = 0; a < list.m_TrainButtonBases.size(); ++a) {
            if (!list.m_TrainButtonBases[a]->ActiveSelf()) continue;
            ids.push_back(list.m_TrainSpNoTexts[a]->ActiveSelf()
                              ? 0
                              : std::stoi(list.m_TrainNoTexts[a]->GetText()) + 1);
        }
        return ids;
    }
    CStaition* m_Station = nullptr;
};

TEST_F(ServiceTrainWindowsTest, StationNamesCoverEveryNumber) {
    const auto normal = [](int n) {
        return uikit::FormatString(static_cast<int>(S::STAITION_NAME_NORMAL), n);
    };
    // An ordinary name carries the station number plus one, so 99 reads as 100. Numbers 100, 101,
    // 200 and 219 have fixed names instead, and the cases beside them check where the numbering
    // resumes. A negative number is not clamped: -5 gives -4.
    const std::vector<std::pair<int, std::string>> cases{
        {0, normal(1)},
        {99, normal(100)},
        {100, Str(S::STAITION_NAME_START)},
        {101, Str(S::STAITION_NAME_GOAL)},
        {102, normal(103)},
        {199, normal(200)},
        {200, Str(S::STAITION_NAME_FIX_200)},
        {219, Str(S::STAITION_NAME_FIX_219)},
        {220, normal(221)},
        {-5, normal(-4)},
    };
    for (const auto& [no, name] : cases)
        EXPECT_EQ(CGIndStaitionTimetableDialog::StaitionName(no), name) << no;
}

TEST_F(ServiceTrainWindowsTest, TrainListShowsPassengersThenTheSpecialTrainUntilTheClear) {
    CGIndStaitionTimetableDialog* window = CGIndStaitionTimetableDialog::Instance();
    ASSERT_NE(window, nullptr);
    CGIndTrainSelectDialogBase& list = *window->m_TrainSelectBase.Get();

    // A map without its special train lists the passenger trains alone.
    window->Opne(m_Station);
    EXPECT_EQ(Listed(list), (std::vector<int>{2, 3, 4}));
    window->OnClick_Return();
    // The next opening must start from a window that has fully closed.
    UntilClosed(*window);

    Running(TT::SPECIAL, 0, 1, 9, 8, 10, 8);
    struct Case {
        bool cleared;
        std::vector<int> ids;
    };
    // The special train stays on the map in both cases. Only the clear flag differs, and it alone
    // takes id 0 off the end of the list.
    for (const Case& c : {Case{false, {2, 3, 4, 0}}, Case{true, {2, 3, 4}}}) {
        SetCleared(c.cleared);
        window->Opne(m_Station);
        EXPECT_EQ(Listed(list), c.ids) << "cleared " << c.cleared;
        window->OnClick_Return();
        UntilClosed(*window);
    }
}

TEST_F(ServiceTrainWindowsTest, AStoppedTrainsRowIsMarkedAndTakesNoTap) {
    // Train id 3 is in row 1, which is why the checks below single out index 1.
    m_Trains->GetTrain(3)->Stop(true);
    CGIndStaitionTimetableDialog* window = CGIndStaitionTimetableDialog::Instance();
    window->Opne(m_Station);
    const CGIndTrainSelectDialogBase& list = *window->m_TrainSelectBase.Get();
    EXPECT_EQ(list.m_TrainNameTexts[0]->GetText(), Str(S::TRAINSELECT_PASSENGER));
    EXPECT_EQ(list.m_TrainButtonArray[0]
                  ->GetObject()
                  .Find("Bg_Stop/Text_Stop")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              Str(S::STAITION_DIALOG_STOPPING));
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_EQ(list.m_StopObjects[a]->ActiveSelf(), a == 1) << a;
        EXPECT_EQ(list.m_TrainButtonArray[a]->Interactable(), a != 1) << a;
    }
    // Pressing a row that is not interactable must not reach its handler, so the slot window stays
    // closed.
    list.m_TrainButtonArray[1]->Press();
    EXPECT_FALSE(CGIndTimeTableDialog::Instance()->IsRuning());
}

TEST_F(ServiceTrainWindowsTest, SlotWindowStoresTheChosenSlotOnlyOnOk) {
    // The three ways to leave the slot window: OK, the off button followed by OK, and return.
    enum class eEnd { OK, OFF_OK, RETURN };
    struct Case {
        const char* what;
        int before;
        int chosen;
        eEnd end;
        int stored;
    };
    // An hour of -1 means no departure, and a chosen value of -1 means no hour button is pressed.
    // In the second case 5 is stored and 9 is picked, but the off button clears the choice, so OK
    // stores -1. In the third, return drops the 9 and the station keeps 5.
    const Case cases[] = {
        {"choose and OK", -1, 9, eEnd::OK, 9},
        {"choose, off and OK", 5, 9, eEnd::OFF_OK, -1},
        {"choose and return", 5, 9, eEnd::RETURN, 5},
        {"keep and OK", 14, -1, eEnd::OK, 14},
    };
    CGIndTimeTableDialog* slot = CGIndTimeTableDialog::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first argument is the train id. Each case stores its own starting hour, so the
        // result of the previous case has no influence.
        m_Station->SetTimeTable(3, c.before);
        slot->Open(m_Station, 3);
        EXPECT_EQ(slot->m_Time, c.before);
        // Exactly one of the 24 hour marks is lit, or none when the stored hour is -1.
        for (int k = 0; k < 24; ++k)
            EXPECT_EQ(slot->m_TimeOnObjectArray[static_cast<std::size_t>(k)]->ActiveSelf(), k == c.before)
                << k;
        if (c.chosen >= 0) slot->m_TimeOffButtonArray[static_cast<std::size_t>(c.chosen)]->Press();
        if (c.end == eEnd::OFF_OK) {
            // The off button clears the marks at once, before OK stores anything.
            slot->OnClick_OffButton();
            for (int k = 0; k < 24; ++k)
                EXPECT_FALSE(slot->m_TimeOnObjectArray[static_cast<std::size_t>(k)]->ActiveSelf()) << k;
        }
        c.end == eEnd::RETURN ? slot->OnClick_Return() : slot->OnClick_Ok();
        UntilClosed(*slot);
        EXPECT_EQ(m_Station->GetTimeTable(3), c.stored);
    }
}

TEST_F(ServiceTrainWindowsTest, PlayerSetsADepartureHourByTapping) {
    m_Station->m_PrevDayPassengerNum = 37;
    // The waiting count is kept as a fraction and shown without it, so 12.8 reads "12".
    m_Station->m_WaitPassengerNum = 12.8f;
    CGIndStaitionTimetableDialog* window = CGIndStaitionTimetableDialog::Instance();
    window->Opne(m_Station);
    EXPECT_TRUE(engine::Time::TimeScale() == 0.0f);
    EXPECT_EQ(window->m_StaitionNameText->GetText(), CGIndStaitionTimetableDialog::StaitionName(4));
    EXPECT_EQ(window->m_PrevDayPassengerNumText->GetText(), "37");
    EXPECT_EQ(window->m_WaitPassengerNumText->GetText(), "12");
    Settle(window->m_CanvasGroup.Get());

    Tap(window->m_TrainSelectBase->m_TrainButtonArray[1]);  // passenger train 2 (id 3)
    CGIndTimeTableDialog* slot = CGIndTimeTableDialog::Instance();
    ASSERT_TRUE(slot->IsRuning());
    // The station window remembers which train is being edited. Its panel is hidden while the slot
    // window is open, but the window itself keeps running and shows the panel again afterwards.
    EXPECT_EQ(window->m_TrainSelectBase->GetEditTrainId(), 3);
    EXPECT_FALSE(window->m_DialogObject->ActiveSelf());
    EXPECT_EQ(slot->m_TrainNumText->GetText(), "2");
    Settle(slot->m_CanvasGroup.Get());
    Tap(slot->m_TimeOffButtonArray[7]);
    Tap(slot->GetObject().Find("Panel/Button_Ok"));
    UntilClosed(*slot);
    Frames(1);
    EXPECT_EQ(m_Station->GetTimeTable(3), 7);
    EXPECT_TRUE(window->m_DialogObject->ActiveSelf());
    EXPECT_TRUE(window->IsRuning());

    Tap(window->GetObject().Find("Panel/Button_Return"));
    UntilClosed(*window);
    EXPECT_FALSE(window->IsRuning());
    // Time stood still from the opening of the station window, and closing it sets the scale back
    // to 1.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace

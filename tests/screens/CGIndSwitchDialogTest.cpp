// The switch window and the car-change window on a small map with a switch and real trains.
#include "screens/windows/CGIndSwitchDialog.h"

#include <gtest/gtest.h>

#include <array>

#include "game/CMission.h"
#include "screens/windows/CGIndTrainSwitchingVehicles.h"
#include "support/ServiceWindowFixture.h"

namespace {

// The switch cell shared by all tests here; it lies on the fixture's line, and the branch starts
// from it.
constexpr int SX = 5;
constexpr int SY = 8;

// Lays a branch from (5, 8) over (6, 9) to (7, 10) and puts four passenger trains with ids 2 to 5
// on the line. The window keeps its edits to itself until OK, so the tests compare its own arrays
// with the flags held by the rail.
class CGIndSwitchDialogTest : public ServiceWindowFixture {
  protected:
    void SetUp() override {
        ServiceWindowFixture::SetUp();
        Lay(SX, SY, SX + 1, SY + 1);  // a branch off the line makes (5, 8) a switch
        Lay(SX + 1, SY + 1, SX + 2, SY + 2);
        // The trains stand one cell apart beyond the switch: id 2 runs from (7, 8) to (8, 8) and
        // id 5 from (10, 8) to (11, 8).
        for (int id = 2; id <= 5; ++id)
            Running(TT::PASSENGER, id, 1, 5 + id, 8, 6 + id, 8);
        m_Dialog = CGIndSwitchDialog::Instance();
        ASSERT_NE(m_Dialog, nullptr);
    }
    // Reads the twelve flags from the rail and not from the window, so it shows what was really
    // stored.
    std::array<bool, 12> Stored() const {
        std::array<bool, 12> out{};
        for (int id = 0; id < 12; ++id)
            out[static_cast<std::size_t>(id)] = m_Rail->IsSwitchPoint(SX, SY, id, true);
        return out;
    }
    // Tells what the window displays for an id, which may differ from the stored flag while an
    // edit is open.
    bool CurveShown(int id) const {
        return m_Dialog->m_IndivCurveArray[static_cast<std::size_t>(id)]->ActiveSelf();
    }
    CGIndSwitchDialog* m_Dialog = nullptr;
};

// Stores settings on the rail first, then checks that Open takes them over into the window's flags
// and pictures. Opening also stops the game's time and starts on the first page.
TEST_F(CGIndSwitchDialogTest, OpenShowsTheStoredSettings) {
    m_Rail->SetSwitchPoint(SX, SY, 1, true);
    m_Rail->SetSwitchPoint(SX, SY, 4, true);
    m_Rail->SetSwitchPointCollect(SX, SY, 0, true);
    m_Rail->SetSwitchPointCollect(SX, SY, 1, true);
    m_Dialog->Open(SX, SY);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(m_Dialog->m_bCollectConfirmFlag);
    EXPECT_TRUE(m_Dialog->m_bCollectConfirmSwitch);
    EXPECT_TRUE(m_Dialog->m_bIndivSwitchConfirmArray[4]);  // the train's own flag, not the collective one
    EXPECT_FALSE(m_Dialog->m_bIndivSwitchConfirmArray[3]);
    EXPECT_FALSE(CurveShown(0));
    EXPECT_TRUE(CurveShown(1));
    EXPECT_TRUE(m_Dialog->m_CollectCurve->ActiveSelf());
    EXPECT_FALSE(m_Dialog->m_IndivButtonOff->ActiveSelf());
    EXPECT_TRUE(m_Dialog->m_DialogObjects[0]->ActiveSelf());
    EXPECT_FALSE(m_Dialog->m_DialogObjects[1]->ActiveSelf());
    // Of the four passenger trains only id 4 is set to branch, hence 1 and 4. The flag of id 1 is
    // also set but belongs to no passenger train here.
    EXPECT_EQ(
        m_Dialog->m_PassengerNumText->GetText(),
        text::Format(uikit::GetString(static_cast<int>(CStringParam::eSTRING::UI_PASSENGER_NUM)), {1, 4}));
    EXPECT_TRUE(m_Dialog->m_ButtonPointSp->ActiveSelf());
}

// Follows an edit through its stages: a branch turned on the first page, two more in the list, the
// list's OK, and finally the OK that writes to the rail. Ids 0, 3 and 5 are turned by clicks and
// 11 was set beforehand, so exactly these four must be true.
TEST_F(CGIndSwitchDialogTest, OkWritesAllTwelveFlagsBothCollectiveValuesAndTheStatistic) {
    m_Rail->SetSwitchPoint(SX, SY, 11, true);  // the Velmo train's flag rides through unchanged
    m_Dialog->Open(SX, SY);
    m_Dialog->OnClick_InvdivStraightToCurveButton(0);
    m_Dialog->OnClick_Individual();
    // One row is shown for each passenger train created in SetUp; the rest of the rows stay
    // hidden.
    for (std::size_t i = 0; i < m_Dialog->m_SwitchGameObjectArray.size(); ++i)
        EXPECT_EQ(m_Dialog->m_SwitchGameObjectArray[i]->ActiveSelf(), i < 4) << i;
    m_Dialog->OnClick_InvdivStraightToCurveButton(3);
    m_Dialog->OnClick_InvdivStraightToCurveButton(5);
    m_Dialog->OnClick_IndivOk();
    // Confirming the list switches the window from the collective setting to the individual one,
    // but the rail is not touched yet.
    EXPECT_FALSE(m_Dialog->m_bCollectConfirmFlag);
    EXPECT_TRUE(m_Dialog->m_IndivButtonOff->ActiveSelf());
    EXPECT_EQ(m_Rail->IsSwitchPoint(SX, SY, 3, true), false);  // nothing stored before OK
    m_Dialog->OnClick_CollectOkButton();

    std::array<bool, 12> expected{};
    expected[0] = expected[3] = expected[5] = expected[11] = true;
    EXPECT_EQ(Stored(), expected);
    EXPECT_FALSE(m_Rail->IsSwitchPointCollect(SX, SY, 0));
    EXPECT_FALSE(m_Rail->IsSwitchPointCollect(SX, SY, 1));
    // Checked first, so the comparison with the statistic cannot pass merely because both are
    // zero.
    EXPECT_GT(m_Rail->SwitchPointNum(), 0);
    EXPECT_FLOAT_EQ(CSceneManager::Mission()->GetStatistics(CMissionParam::eTYPE::SWITCH_TOTAL),
                    static_cast<float>(m_Rail->SwitchPointNum()));
    // The time scale is checked only after the window has finished closing.
    UntilClosed(*m_Dialog);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // A collective branch goes in as both values.
    m_Dialog->Open(SX, SY);
    m_Dialog->OnClick_CollectStraightToCurveButton();
    m_Dialog->OnClick_CollectOkButton();
    EXPECT_TRUE(m_Rail->IsSwitchPointCollect(SX, SY, 0));
    EXPECT_TRUE(m_Rail->IsSwitchPointCollect(SX, SY, 1));
    EXPECT_EQ(Stored(), expected);
}

// Edits the window in three ways and leaves through Return. The list's OK moves an edit into the
// window's confirmed flags, its Return drops it, and in neither case may the rail change.
TEST_F(CGIndSwitchDialogTest, LeavingWithoutOkStoresNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; the window
        // is passed in as the argument.
        void (*edit)(CGIndSwitchDialog&);
        bool confirmCurve3;
    };
    const Case cases[] = {
        {"special branch, then return",
         [](CGIndSwitchDialog& d) { d.OnClick_InvdivStraightToCurveButton(0); }, false},
        {"list edits, list return",
         [](CGIndSwitchDialog& d) {
             d.OnClick_Individual();
             d.OnClick_InvdivStraightToCurveButton(3);
             d.OnClick_IndivReturnButton();
         },
         false},
        {"list edits, list OK, then return",
         [](CGIndSwitchDialog& d) {
             d.OnClick_Individual();
             d.OnClick_InvdivStraightToCurveButton(3);
             d.OnClick_IndivOk();
         },
         true},
    };
    // Taken before the first case and compared after each, so the collective value may have either
    // setting at the start.
    const bool collect = m_Rail->IsSwitchPointCollect(SX, SY, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Dialog->Open(SX, SY);
        c.edit(*m_Dialog);
        EXPECT_EQ(m_Dialog->m_bIndivSwitchConfirmArray[3], c.confirmCurve3);
        m_Dialog->OnClick_CollectReturnButton();
        UntilClosed(*m_Dialog);
        EXPECT_EQ(Stored(), (std::array<bool, 12>{}));
        EXPECT_EQ(m_Rail->IsSwitchPointCollect(SX, SY, 0), collect);
    }
}

// Taps the objects of the layout instead of calling handlers, so the wiring of the buttons is
// tested too. Settle comes first so that the window is ready for input.
TEST_F(CGIndSwitchDialogTest, PlayerTurnsTheCargoBranchByTapping) {
    m_Dialog->Open(SX, SY);
    Settle(m_Dialog->m_CanvasGroup.Get());
    Tap(m_Dialog->m_IndivStraightArray[1]->Find("Button_Off"));
    EXPECT_TRUE(CurveShown(1));
    Tap(m_Dialog->GetObject().Find("Panel/Page_Collect/Button_Ok"));
    UntilClosed(*m_Dialog);
    EXPECT_TRUE(m_Rail->IsSwitchPoint(SX, SY, 1, true));
}

// Opens the car-change window on one train with three cars, then one, then three again. The length
// the train does not have is offered as a button and the present one is shown as an image. The
// last round leaves through Back and must order nothing.
TEST_F(CGIndSwitchDialogTest, CarChangeOffersTheOtherLengthAndOrdersIt) {
    CGIndTrainSwitchingVehicles* w = CGIndTrainSwitchingVehicles::Instance();
    ASSERT_NE(w, nullptr);
    // Without a train the window stays closed.
    w->Open(nullptr);
    EXPECT_FALSE(w->IsRuning());
    struct Case {
        int cars;
        bool change;
    };
    for (const Case c : {Case{3, true}, Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.cars);
        CTrainBase* train = m_Trains->GetTrain(3);
        // The same train serves all rounds, so its length is set anew and the order left by the
        // previous round is cleared.
        train->ChangeTowNum(c.cars);
        train->isChangeTowNumRev(false);
        w->Open(train);
        EXPECT_EQ(Shown(w->m_T1Button.Get()), c.cars == 3);
        EXPECT_EQ(Shown(w->m_T3Button.Get()), c.cars == 1);
        EXPECT_EQ(Shown(w->m_T1Image.Get()), c.cars == 1);
        EXPECT_EQ(Shown(w->m_T3Image.Get()), c.cars == 3);
        // The number shown is not the id: passenger ids start at 2 here, so the train with id 3 is
        // number 2.
        EXPECT_EQ(w->m_NoText->GetText(), "2");
        EXPECT_EQ(w->m_PassengerMax->GetText(), std::to_string(train->GetPassengerMax()));
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        // With three cars the one-car button is pressed, with one car the three-car button.
        c.change ? (c.cars == 3 ? w->m_T1Button : w->m_T3Button)->Press() : w->OnClick_Back();
        UntilClosed(*w);
        EXPECT_EQ(train->isChangeTowNumRev(), c.change);
        EXPECT_EQ(train->m_Num, c.cars);  // carried out at the next stop, not here
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

}  // namespace

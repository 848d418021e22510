// The riding view's train choice lists the map's trains and closes with the one tapped.
#include "screens/hud/CGIndViewModeTrainSelectDialog.h"

#include <gtest/gtest.h>

#include "screens/windows/CGIndTrainSelectDialogBase.h"
#include "support/ServiceWindowFixture.h"

namespace {

// Puts two passenger trains, ids 2 and 3, and one special train, id 0, on the line, and reaches
// the rows through the shared list that the window refers to.
class CGIndViewModeTrainSelectDialogTest : public ServiceWindowFixture {
  protected:
    void SetUp() override {
        ServiceWindowFixture::SetUp();
        Running(TT::PASSENGER, 2, 1, 3, 8, 4, 8);
        Running(TT::PASSENGER, 3, 1, 6, 8, 7, 8);
        Running(TT::SPECIAL, 0, 1, 9, 8, 10, 8);
        m_Dialog = CGIndViewModeTrainSelectDialog::Instance();
        ASSERT_NE(m_Dialog, nullptr);
        // An assertion, because the tests go through this list and could not continue on a null
        // one.
        ASSERT_NE(m_Dialog->m_TrainSelectDialogBase.Get(), nullptr) << "the layout wires the shared list";
        m_List = m_Dialog->m_TrainSelectDialogBase.Get();
    }
    CGIndViewModeTrainSelectDialog* m_Dialog = nullptr;
    CGIndTrainSelectDialogBase* m_List = nullptr;
};

TEST_F(CGIndViewModeTrainSelectDialogTest, ARowTappedIsTheTrainRiddenAndReturnIsNone) {
    m_Dialog->Open(nullptr);
    // Waits for the window to settle before a row is tapped.
    Settle(m_Dialog->m_CanvasGroup.Get());
    ASSERT_TRUE(CGIndViewModeTrainSelectDialog::IsRuning());
    // Two passenger trains, then the special train; the rest of the list stays hidden.
    for (std::size_t a = 0; a < m_List->m_TrainButtonBases.size(); ++a)
        EXPECT_EQ(Shown(m_List->m_TrainButtonBases[a].Get()), a < 3) << a;
    // Row 1 holds the train with id 3, the second passenger train, so it shows number 2. The
    // special train in row 2 has a text object of its own.
    EXPECT_EQ(m_List->m_TrainNoTexts[1]->GetText(), "2");
    EXPECT_TRUE(Shown(m_List->m_TrainSpNoTexts[2].Get()));

    Tap(m_List->m_TrainButtonArray[1]);
    UntilClosed(*m_Dialog);
    EXPECT_FALSE(CGIndViewModeTrainSelectDialog::IsRuning());
    // The tapped row is turned into the train's id, which can still be read after the window has
    // closed.
    EXPECT_EQ(m_Dialog->GetEditTrainId(), 3);

    m_Dialog->Open(nullptr);
    EXPECT_EQ(m_Dialog->GetEditTrainId(), -1) << "a new choice starts with none";
    Settle(m_Dialog->m_CanvasGroup.Get());
    // Return closes the window with the id still at -1, so a caller can tell that no train was
    // chosen.
    m_Dialog->OnClick_Return();
    UntilClosed(*m_Dialog);
    EXPECT_EQ(m_Dialog->GetEditTrainId(), -1);
}

}  // namespace

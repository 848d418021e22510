/*
 * Drives the station window on a line laid out by the fixture and checks what it offers and what
 * it adds to the construction plan. A test opens the window with a station, or with null for a
 * free site, together with the line cell and the cell beside it. The choice then goes through a
 * button press or a direct handler call, and the result is read from the rail's step list, the
 * map's placeholders, the HUD and the sounds played. An accepted choice closes the window, while a
 * refused one leaves it open. Planning must have been started with StartAt before the window is
 * opened.
 */
#include "screens/windows/CGIndStaitionBuildDialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/CNavi.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "support/ServiceWindowFixture.h"

namespace {

using B = CGIndStaitionBuildDialog::eBUTTON;
using T = CStaition::eTYPE;

// Starts a plan at (2, 8) for each test and fetches the window, which must exist and still be
// closed.
class CGIndStaitionBuildDialogTest : public ServiceWindowFixture {
  protected:
    void SetUp() override {
        ServiceWindowFixture::SetUp();
        // Starts the plan the window appends its steps to; the sites used below lie further along
        // the same row, y = 8.
        StartAt(2, 8);
        m_Dialog = CGIndStaitionBuildDialog::Instance();
        ASSERT_NE(m_Dialog, nullptr);
        ASSERT_FALSE(m_Dialog->IsRuning());
    }
    engine::Button* Button(B b) const { return m_Dialog->m_Buttons[static_cast<std::size_t>(b)].Get(); }
    // Collects the visible buttons into a set, so one comparison also catches a button that is
    // shown but should not be.
    std::set<B> ShownButtons() const {
        std::set<B> out;
        for (int i = 0; i < 5; ++i)
            if (Shown(Button(static_cast<B>(i)))) out.insert(static_cast<B>(i));
        return out;
    }
    // A rail on the station cell's side blocks a big station there.
    void BlockBigAt(int sx, int sy) { Lay(sx + 1, sy, sx + 2, sy); }
    CGIndStaitionBuildDialog* m_Dialog = nullptr;
};

TEST_F(CGIndStaitionBuildDialogTest, FirstFrameWritesPricesAndLabels) {
    EXPECT_EQ(m_Dialog->m_MoneyTexts[0]->GetText(), "1000");
    EXPECT_EQ(m_Dialog->m_MoneyTexts[1]->GetText(), "1000");
    EXPECT_EQ(m_Dialog->m_MoneyTexts[2]->GetText(), "400");
    EXPECT_EQ(m_Dialog->m_MoneyTexts[3]->GetText(), "700");
    EXPECT_EQ(m_Dialog->m_MoneyTexts[4]->GetText(), "300");
    // Compared with the string table and not with literal words, so a changed text does not break
    // the test.
    EXPECT_EQ(m_Dialog->m_Title->GetText(),
              uikit::GetString(static_cast<int>(CStringParam::eSTRING::UI_STAITION_DIALOG_TITLE)));
    EXPECT_EQ(m_Dialog->m_PassengerStaitionButtonText->GetText(),
              uikit::GetString(static_cast<int>(CStringParam::eSTRING::PASSENGER_STAITION_BUTTON_TEXT)));
}

// Opens the window on six sites in turn and leaves each time with Return. The buttons shown depend
// on the station's type; whether they take a press depends on the space for a big station and on
// the station's number.
TEST_F(CGIndStaitionBuildDialogTest, ButtonsAndGreyingFollowTheSite) {
    // For sites where a button is hidden, upgradeTakes is still expected to be true, so a greyed
    // state must not be carried over from another site. Station number 200 stands for one that
    // cannot be removed, number 3 for an ordinary one.
    struct Case {
        const char* what;
        T type;  // NONE: a free site
        int no;
        bool blockBig;
        std::set<B> shown;
        bool upgradeTakes;
        bool removeTakes;
    };
    const Case cases[] = {
        {"free site", T::NONE, 0, false, {B::STAITION, B::CARGO}, true, true},
        {"small, big fits", T::SML, 3, false, {B::REMOVE, B::UPGRADE}, true, true},
        {"big", T::BIG, 3, false, {B::REMOVE, B::DOWNGRADE}, true, true},
        {"cargo", T::CARGO, 3, false, {B::REMOVE}, true, true},
        {"fixed small", T::SML, 200, false, {B::REMOVE, B::UPGRADE}, true, false},
        {"small, big blocked", T::SML, 3, true, {B::REMOVE, B::UPGRADE}, false, true},
    };
    // The stations are not taken away between cases, so each needs cells of its own: x runs from 4
    // to 9. The blocked case comes last, at x = 9, and its rail from (10, 9) to (11, 9) stays
    // clear of the earlier sites.
    int x = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 1;  // each case on its own site along the line
        if (c.blockBig) BlockBigAt(x, 9);
        CStaition* st = c.type == T::NONE ? nullptr : Station(c.type, c.no, x, 8, x, 9);
        m_Dialog->Open(st, x, 8, x, 9);
        EXPECT_TRUE(m_Dialog->IsRuning());
        EXPECT_EQ(ShownButtons(), c.shown);
        EXPECT_EQ(Button(B::UPGRADE)->Interactable(), c.upgradeTakes);
        // The greyed picture belongs to a small station whose enlargement is blocked; for the
        // other types it stays hidden.
        EXPECT_EQ(Shown(m_Dialog->m_UpgradeOffObject.Get()), c.type == T::SML && !c.upgradeTakes);
        // A free site has nothing to remove and does not show that button, so its state is left
        // unchecked.
        if (st != nullptr) {
            EXPECT_EQ(Button(B::REMOVE)->Interactable(), c.removeTakes);
            EXPECT_EQ(Shown(m_Dialog->m_RemoveOffObject.Get()), !c.removeTakes);
        }
        m_Dialog->OnClick_ReturnButton();
        UntilClosed(*m_Dialog);
        EXPECT_FALSE(m_Dialog->IsRuning());
    }
    EXPECT_TRUE(Steps().empty());  // looking and going back plans nothing
}

// Presses one button per case and checks the single step it adds. Building and resizing record the
// type that will stand there afterwards, so enlarging a small station gives BIG, while removing
// records the type that goes. A removal leaves no placeholder on the map.
TEST_F(CGIndStaitionBuildDialogTest, ChoicesAppendTheirStepAndPlaceholder) {
    struct Case {
        const char* what;
        T staition;  // NONE: a free site
        bool blockBig;
        B button;
        bool planned;
        MODE mode;
        T stepType;
        bool placeholder;
    };
    const Case cases[] = {
        {"build small", T::NONE, false, B::STAITION, true, MODE::STAITION, T::SML, true},
        {"build cargo", T::NONE, false, B::CARGO, true, MODE::STAITION, T::CARGO, true},
        {"enlarge", T::SML, false, B::UPGRADE, true, MODE::STAITION_EXTENSION, T::BIG, true},
        {"shrink", T::BIG, false, B::DOWNGRADE, true, MODE::STAITION_EXTENSION, T::SML, true},
        {"remove", T::SML, false, B::REMOVE, true, MODE::STAITION_ERASE, T::SML, false},
        {"remove cargo", T::CARGO, false, B::REMOVE, true, MODE::STAITION_ERASE, T::CARGO, false},
        {"enlarge blocked", T::SML, true, B::UPGRADE, false, MODE::NONE, T::NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the step planned by the previous case before a new plan starts, otherwise the
        // check for exactly one step would fail.
        m_Rail->CancelVelmoMode();
        StartAt(2, 8);
        if (c.blockBig) BlockBigAt(6, 9);
        CStaition* st = c.staition == T::NONE ? nullptr : Station(c.staition, 3, 6, 8, 6, 9);
        m_Dialog->Open(st, 6, 8, 6, 9);
        Frames(1);
        // Emptied after opening, so the list holds only what the press itself plays.
        uikit::PlayedSE().clear();
        engine::Object* railButton = CGIndMainIndicator::Instance()->m_RailButtonObject.Get();
        ASSERT_NE(railButton, nullptr);
        // Hidden by hand first, so that its being active afterwards can only come from the choice
        // made.
        railButton->SetActive(false);
        // A greyed choice does not take the press at all.
        Button(c.button)->Press();
        EXPECT_EQ(railButton->ActiveSelf(), c.planned) << "the HUD's rail button follows the plan";
        // A refused press leaves the window open, so it is closed through Return. The continue
        // also skips the removal of the station below, which is why this case must stay last: the
        // next one would find the station and the rail still on the site.
        if (!c.planned) {
            EXPECT_TRUE(Steps().empty());
            EXPECT_TRUE(m_Dialog->IsRuning());
            EXPECT_TRUE(uikit::PlayedSE().empty());
            m_Dialog->OnClick_ReturnButton();
            UntilClosed(*m_Dialog);
            continue;
        }
        // Stops the test on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(m_Rail->m_VelmoStepList.size(), 1u);
        const auto& step = *m_Rail->m_VelmoStepList.front();
        EXPECT_EQ(step.m_Mode, c.mode);
        EXPECT_EQ(step.m_StaitionType, c.stepType);
        EXPECT_EQ(std::make_tuple(step.m_X, step.m_Y, step.m_Nx, step.m_Ny), std::make_tuple(6, 8, 6, 9));
        EXPECT_EQ(step.m_BuildMaterial, 0);
        EXPECT_FLOAT_EQ(step.m_Progress, 0.0f);
        // The placeholder is looked up by the cell beside the line, (6, 9), not by the line cell
        // (6, 8).
        EXPECT_EQ(m_Map->FindDumyStaitionFromStaitionPos(6, 9) != nullptr, c.placeholder);
        EXPECT_EQ(uikit::PlayedSE(), std::vector<std::int32_t>{uikit::SE_OK});
        UntilClosed(*m_Dialog);
        EXPECT_FALSE(m_Dialog->IsRuning());
        if (st != nullptr) {
            // The next case uses the same cells. The station leaves the map while its object still
            // exists, and only then is the object destroyed.
            m_Map->RemoveStaition(st);
            engine::Object::Destroy(&st->GetObject());
        }
    }
}

// Calls the handler directly, since a cargo station does not show the resize buttons and a press
// could not reach it. The handler has to refuse by itself and leave the window open.
TEST_F(CGIndStaitionBuildDialogTest, ACargoStationCannotChangeSize) {
    CStaition* st = Station(T::CARGO, 3, 6, 8, 6, 9);
    m_Dialog->Open(st, 6, 8, 6, 9);
    m_Dialog->OnClick_Extension();
    EXPECT_TRUE(Steps().empty());
    EXPECT_TRUE(m_Dialog->IsRuning());
}

TEST_F(CGIndStaitionBuildDialogTest, TheTenthStationStepAsksTheNavigator) {
    // Looks through the navigator's requests for the one about the station limit; it can be called
    // repeatedly because it changes nothing.
    const auto asked = [] {
        for (const CNavi::eLABEL l : CSceneManager::Navi()->Requests())
            if (l == CNavi::eLABEL::NAVI_ONCE_STAITION_BUILD_MAX) return true;
        return false;
    };
    ASSERT_NE(CSceneManager::Navi(), nullptr);
    // The check at the top of each round proves that nine steps are not enough: at i = 9 nine are
    // planned and nothing has been asked yet.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(asked());
        // Sites on both sides of the line, alternately below and above it.
        const int x = 3 + i / 2;
        // Two sites share each x: i = 0 gives (3, 9) and i = 1 gives (3, 7), up to i = 9 with (7,
        // 7), so ten stations fit on five line cells.
        const int sy = i % 2 == 0 ? 9 : 7;
        m_Dialog->Open(nullptr, x, 8, x, sy);
        m_Dialog->OnClick_SmlStaition();
        UntilClosed(*m_Dialog);
    }
    EXPECT_EQ(m_Rail->GetVelmoStepListStaitionNum(), 10);
    EXPECT_TRUE(asked());
}

}  // namespace

/*
 * Opens the shared dialog in its eight panel types and checks buttons, texts, answers, sounds and
 * pausing. A window goes through an opening, during which touches are blocked, then a touchable
 * stage, then a closing animation that an answer handler starts; Close skips that last stage. The
 * answer outlives the window, so a caller can read it afterwards, and neither Open nor an Ok press
 * changes it. A dialog opened with a pause holds the engine's time scale at 0 until it is hidden.
 * The last test covers the manager's canvas scalers instead.
 */
#include "screens/dialogs/CGIndCommonDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/GameTables.h"
#include "screens/dialogs/CGIndManager.h"
#include "support/ScreensFixture.h"

namespace {

using eFLAG = CGIndCommonDialog::eFLAG;
using eRESULT = CGIndCommonDialog::eRESULT;
using eTYPE = CGIndCommonDialog::eTYPE;

// Lets a test pass combined bits as a plain number, such as 3 for YESNO with BUY.
eFLAG Flags(const int bits) {
    return static_cast<eFLAG>(bits);
}

class CommonDialogTest : public screenstest::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        LoadScene("indicator_ruxo");
        dialog = CGIndManager::CommonDialog();
        ASSERT_NE(dialog, nullptr);
        // Each test counts on starting with no window open.
        ASSERT_FALSE(dialog->IsRuning());
    }
    // Panels are stored in the order of eTYPE, so the enum value is the index.
    CGIndCommonDialogBase* Panel(eTYPE type) const {
        return dialog->m_DialogObjects[static_cast<std::size_t>(type)].Get();
    }
    // Looks at the whole parent chain, so a button counts as hidden when its panel is hidden, even
    // if its own flag is on.
    static bool Shown(engine::Button* b) { return b != nullptr && b->GetObject().ActiveInHierarchy(); }
    // Frames until the panel takes touches again (its opening has ended).
    int FramesUntilTouchable(eTYPE type, int limit = 200) {
        // Gives 0 when the panel already takes touches. The limit keeps a panel that never opens
        // from hanging the run; in that case the result equals the limit.
        int frames = 0;
        while (!Panel(type)->CanvasGroup()->BlocksRaycasts() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    CGIndCommonDialog* dialog = nullptr;
};

TEST_F(CommonDialogTest, ShippedLayoutHasEveryPanelAndWidget) {
    for (int i = 0; i < CGIndCommonDialog::TYPE_NUM; ++i) {
        CGIndCommonDialogBase* panel = Panel(static_cast<eTYPE>(i));
        ASSERT_NE(panel, nullptr) << "panel " << i;
        EXPECT_NE(panel->Animator(), nullptr) << "panel " << i;
        EXPECT_NE(panel->CanvasGroup(), nullptr) << "panel " << i;
        EXPECT_NE(panel->Title(), nullptr) << "panel " << i;
        EXPECT_NE(panel->Text(), nullptr) << "panel " << i;
    }
    // These two parts are required only on the panel named here, unlike the ones checked in the
    // loop.
    EXPECT_NE(Panel(eTYPE::SAVELOAD)->SaveLoadHeader(), nullptr);
    EXPECT_NE(Panel(eTYPE::NORMAL)->KelbrinAnimator(), nullptr);
    // The result labels are written from the string table on the first frame.
    const CStringParam& strings = GameTables::Get().m_StringParam;
    EXPECT_EQ(dialog->m_ResultContinueText->GetText(),
              strings.GetString(CStringParam::eSTRING::RESLUT_CONTINUE_BUTTON));
    EXPECT_EQ(dialog->m_ResultReturnText->GetText(), strings.GetString(CStringParam::eSTRING::RESULT_RETURN));
}

TEST_F(CommonDialogTest, ButtonTableFollowsTheFlags) {
    struct Case {
        int flag;
        bool yesNo;
        bool ok;
    };
    // NBUTTON wins over the other bits and hides all three buttons. Without it YESNO picks the Yes
    // and No pair, and anything else gets Ok. BUY changes none of these buttons: 2 behaves like 0
    // and 3 like 1.
    const std::vector<Case> cases{
        {0, false, true},   // NONE
        {1, true, false},   // YESNO
        {2, false, true},   // BUY
        {3, true, false},   // YESNO + BUY
        {4, false, false},  // NBUTTON
        {5, false, false},  // YESNO + NBUTTON
        {6, false, false},  // BUY + NBUTTON
    };
    for (const Case& c : cases) {
        dialog->Open(eTYPE::NORMAL, Flags(c.flag), "タイトル", "本文", false, false);
        CGIndCommonDialogBase* panel = Panel(eTYPE::NORMAL);
        EXPECT_EQ(Shown(panel->YesButton()), c.yesNo) << "flag " << c.flag;
        EXPECT_EQ(Shown(panel->NoButton()), c.yesNo) << "flag " << c.flag;
        EXPECT_EQ(Shown(panel->OkButton()), c.ok) << "flag " << c.flag;
        EXPECT_EQ(dialog->m_Flag, Flags(c.flag));
        // Closing between rows makes each row a new opening, not a change to a window already
        // showing.
        dialog->Close();
    }
}

TEST_F(CommonDialogTest, OpenShowsOnlyItsPanelWithTitleAndText) {
    dialog->Open(eTYPE::WARNING, eFLAG::NONE, "警告", "お金が足りません", false, false);
    EXPECT_TRUE(dialog->IsRuning());
    for (int i = 0; i < CGIndCommonDialog::TYPE_NUM; ++i) {
        // Index 1 is WARNING, the type opened above; the other seven panels must be off.
        EXPECT_EQ(Panel(static_cast<eTYPE>(i))->GetObject().ActiveSelf(), i == 1) << "panel " << i;
    }
    EXPECT_EQ(Panel(eTYPE::WARNING)->Title()->GetText(), "警告");
    EXPECT_EQ(Panel(eTYPE::WARNING)->Text()->GetText(), "お金が足りません");
    EXPECT_EQ(dialog->m_CurrentDialog.Get(), Panel(eTYPE::WARNING));
}

TEST_F(CommonDialogTest, PanelWithoutATitleFromItsOpenerShowsItsOwn) {
    const auto text = [](CStringParam::eSTRING id) {
        return uikit::GetString(static_cast<std::int32_t>(id));
    };
    using S = CStringParam::eSTRING;
    // NORMAL expects a fixed text, while the other types take their title from the string table.
    const std::vector<std::pair<eTYPE, std::string>> cases{
        {eTYPE::NORMAL, "お知らせ"},
        {eTYPE::WARNING, text(S::DIALOG_TITLE_WARNING)},
        {eTYPE::BUY, text(S::MATERIAL_BUY_DIALOG_TITLE)},
        {eTYPE::SAVELOAD, text(S::SLIDE_MENU_TITLE_SAVELOAD)},
        {eTYPE::RESULT_RECORD, text(S::RESULT_NOW_RECORD)},
        {eTYPE::RESULT, text(S::RESULT_BEST_RECORD)},
        {eTYPE::PLAYERSCORE, text(S::PLAYER_RECORD_TITLE)},
        {eTYPE::MISSION, text(S::SLIDE_MENU_TITLE_MISSION)},
    };
    for (const auto& [type, title] : cases) {
        dialog->Open(type, eFLAG::NONE, "", "本文", false, false);
        // Without this check a missing table entry could match a blank title and the comparison
        // below would still pass.
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(Panel(type)->Title()->GetText(), title) << "panel " << static_cast<int>(type);
    }
    // A title from the opener still wins, also after an untitled opening.
    dialog->Open(eTYPE::MISSION, eFLAG::NONE, "今月の目標", "本文", false, false);
    EXPECT_EQ(Panel(eTYPE::MISSION)->Title()->GetText(), "今月の目標");
}

TEST_F(CommonDialogTest, AnswerHandlersStoreTheirAnswerAndSound) {
    struct Case {
        std::function<void(CGIndCommonDialog&)> handler;
        eRESULT result;
        int se;
    };
    // The rows share one dialog and run in order. The Ok row expects RETURN only because the row
    // before it stored that, so reordering the rows breaks it.
    const std::vector<Case> cases{
        {[](CGIndCommonDialog& d) { d.OnClick_Yes(); }, eRESULT::YES, uikit::SE_OK},
        {[](CGIndCommonDialog& d) { d.OnClick_No(); }, eRESULT::NO, uikit::SE_NO},
        {[](CGIndCommonDialog& d) { d.OnClick_Continue(); }, eRESULT::CONTINUE, uikit::SE_OK},
        {[](CGIndCommonDialog& d) { d.OnClick_Retry(); }, eRESULT::RETRY, uikit::SE_OK},
        {[](CGIndCommonDialog& d) { d.OnClick_Next(); }, eRESULT::NEXT, uikit::SE_OK},
        {[](CGIndCommonDialog& d) { d.OnClick_Return(); }, eRESULT::RETURN, uikit::SE_OK},
        // Ok answers nothing: the answer before it stays.
        {[](CGIndCommonDialog& d) { d.OnClick_Ok(); }, eRESULT::RETURN, uikit::SE_OK},
    };
    for (const Case& c : cases) {
        dialog->Open(eTYPE::RESULT, eFLAG::NBUTTON, "", "", false, false);
        FramesUntilTouchable(eTYPE::RESULT);
        // Opening a window can add sounds of its own, so the list is emptied just before the
        // handler; the single entry checked below is then the handler's.
        uikit::PlayedSE().clear();
        c.handler(*dialog);
        EXPECT_EQ(dialog->GetResult(), c.result);
        ASSERT_EQ(uikit::PlayedSE().size(), 1u);
        EXPECT_EQ(uikit::PlayedSE()[0], c.se);
        EXPECT_TRUE(dialog->IsRuning());  // closing runs its "out" first
        // The handler only starts the closing, so frames must pass before the window is gone. The
        // cap of 60 turns a stuck closing into a failed check below, not an endless loop.
        for (int i = 0; i < 60 && dialog->IsRuning(); ++i)
            Frame();
        EXPECT_FALSE(dialog->IsRuning());
    }
}

TEST_F(CommonDialogTest, TapOnYesStoresTheAnswerBeforeOutAndUnpausesOnlyWhenHidden) {
    // Starts from the opposite answer, so a tap that got through too early would show up as YES.
    dialog->SetReuslt(eRESULT::NO);
    dialog->Open(eTYPE::NORMAL, eFLAG::YESNO, "確認", "セーブしますか？", true, false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::Object* yes = &Panel(eTYPE::NORMAL)->YesButton()->GetObject();

    // Touches are off while "in" plays: a tap now reaches nothing.
    Tap(Centre(yes));
    EXPECT_EQ(dialog->GetResult(), eRESULT::NO);
    EXPECT_TRUE(dialog->IsRuning());
    // More than zero frames were still needed, which proves the first tap really fell within the
    // opening.
    EXPECT_GT(FramesUntilTouchable(eTYPE::NORMAL), 0);

    Tap(Centre(yes));
    EXPECT_EQ(dialog->GetResult(), eRESULT::YES);
    EXPECT_TRUE(dialog->IsRuning());
    // Answering blocks touches at once, so a second tap during the closing cannot replace the
    // answer.
    EXPECT_FALSE(Panel(eTYPE::NORMAL)->CanvasGroup()->BlocksRaycasts());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    int frames = 0;
    // The pause is checked before each frame, so the time scale may change only in the same frame
    // that hides the window. Lifting it earlier would let the game move behind a visible dialog.
    while (dialog->IsRuning() && frames < 100) {
        // Still paused on every frame the window shows.
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "frame " << frames;
        Frame();
        ++frames;
    }
    EXPECT_FALSE(dialog->IsRuning());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_LT(frames, 30);  // the "out" ended; no time-out was needed
}

TEST_F(CommonDialogTest, NoticeClosedWithOkKeepsTheEarlierAnswer) {
    dialog->Open(eTYPE::NORMAL, eFLAG::YESNO, "", "質問", false, false);
    FramesUntilTouchable(eTYPE::NORMAL);
    Tap(Centre(&Panel(eTYPE::NORMAL)->NoButton()->GetObject()));
    for (int i = 0; i < 30 && dialog->IsRuning(); ++i)
        Frame();
    ASSERT_EQ(dialog->GetResult(), eRESULT::NO);
    // Stores a value that differs from the one the tap left, so the checks below can tell a kept
    // answer from a leftover NO.
    dialog->SetReuslt(eRESULT::YES);

    dialog->Open(eTYPE::NORMAL, eFLAG::NONE, "", "お知らせ", false, false);
    EXPECT_EQ(dialog->GetResult(), eRESULT::YES);  // Open leaves it alone
    FramesUntilTouchable(eTYPE::NORMAL);
    Tap(Centre(&Panel(eTYPE::NORMAL)->OkButton()->GetObject()));
    for (int i = 0; i < 30 && dialog->IsRuning(); ++i)
        Frame();
    EXPECT_FALSE(dialog->IsRuning());
    EXPECT_EQ(dialog->GetResult(), eRESULT::YES);
}

TEST_F(CommonDialogTest, UnpausedDialogLeavesTheCallersPauseAlone) {
    engine::Time::SetTimeScale(0);  // the caller paused the game itself
    // The fifth argument is false, so this dialog does not own the pause. If closing always set
    // the scale to 1, it would restart a game that its caller had stopped.
    dialog->Open(eTYPE::NORMAL, eFLAG::YESNO, "", "", false, false);
    FramesUntilTouchable(eTYPE::NORMAL);
    dialog->OnClick_Yes();
    for (int i = 0; i < 30 && dialog->IsRuning(); ++i)
        Frame();
    EXPECT_FALSE(dialog->IsRuning());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // The same rule is checked for the immediate Close, which does not go through the closing
    // animation.
    dialog->Open(eTYPE::NORMAL, eFLAG::NONE, "", "", false, false);
    dialog->Close();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(CommonDialogTest, CloseHidesAtOnceAndLiftsItsPause) {
    dialog->Open(eTYPE::MISSION, eFLAG::NONE, "ミッション", "1. 駅を3つ作る", true, false);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    dialog->SetReuslt(eRESULT::RETRY);
    dialog->Close();
    // No frame has run since Close, so hiding and unpausing must both happen inside the call.
    EXPECT_FALSE(dialog->IsRuning());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Close gives no answer of its own and keeps the one set just before it.
    EXPECT_EQ(dialog->GetResult(), eRESULT::RETRY);
}

TEST_F(CommonDialogTest, DecorativeOpeningRunsOnRealTimeWhilePaused) {
    // The last argument asks for the mascot opening and the one before it for the pause. With the
    // time scale at 0, an animation on game time would never advance and the panel would stay
    // untouchable.
    dialog->Open(eTYPE::NORMAL, eFLAG::NONE, "ようこそ", "", true, true);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::Animator* kelbrin = Panel(eTYPE::NORMAL)->KelbrinAnimator();
    ASSERT_NE(kelbrin, nullptr);

    bool sawMascotIn = false;
    int frames = 0;
    while (!Panel(eTYPE::NORMAL)->CanvasGroup()->BlocksRaycasts() && frames < 200) {
        Frame();
        ++frames;
        // Read after the frame, so the state belongs to the same moment as the touch check below.
        const auto info = kelbrin->GetCurrentAnimatorStateInfo(0);
        if (info.IsName("in")) {
            sawMascotIn = true;
            // Touches stay off until the mascot's "in" has ended.
            EXPECT_FALSE(Panel(eTYPE::NORMAL)->CanvasGroup()->BlocksRaycasts() && info.normalizedTime < 1.0f);
        }
    }
    // Guards the check inside the loop, which would pass without testing anything if the mascot's
    // state never came up.
    EXPECT_TRUE(sawMascotIn);
    EXPECT_LT(frames, 60);  // "in", 0.2 s and the mascot's "in": well under two seconds
    // The bounds follow from 30 frames a second: 0.2 s is 6 frames, and 60 frames are two seconds.
    EXPECT_GE(frames, 6);   // and not before the 0.2 s wait
    ASSERT_FALSE(uikit::PlayedSE().empty());
    EXPECT_EQ(uikit::PlayedSE().back(), uikit::SE_MENUOPEN);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(CommonDialogTest, FreeNumShowsThePriceOrTheFreeNote) {
    dialog->SetFreeNum(3);  // before any Open: nothing
    EXPECT_EQ(dialog->m_MaterialPriceText->GetText(), "0");
    // The label must not have picked up the 3 passed in above, so the early call wrote nothing.
    EXPECT_FALSE(dialog->m_FreeMaterialText->GetText().find('3') != std::string::npos);

    dialog->Open(eTYPE::BUY, eFLAG::YESNO, "資材", "", true, false);
    dialog->SetFreeNum(0);
    // The expected price is read from the table, so a change of price does not break the test.
    const int price = GameTables::Get().m_PaymentParam.GetCost(CPaymentParam::eTYPE::BUYBUILDMATERIAL);
    EXPECT_EQ(dialog->m_MaterialPriceText->GetText(), std::to_string(price));
    // With no free purchases left the real price shows and the free note is hidden; with two left,
    // the price reads 0 and the note appears.
    EXPECT_FALSE(dialog->m_FreeMaterialObject->ActiveSelf());

    dialog->SetFreeNum(2);
    EXPECT_EQ(dialog->m_MaterialPriceText->GetText(), "0");
    EXPECT_TRUE(dialog->m_FreeMaterialObject->ActiveSelf());
    const std::string& format =
        GameTables::Get().m_StringParam.GetString(CStringParam::eSTRING::MATERIAL_FREE_BUY_INFO);
    ASSERT_NE(format.find("{0}"), std::string::npos);
    // Rebuilds the expected text by hand: what stands before the placeholder, then the count, then
    // what follows. The 3 is the length of "{0}".
    EXPECT_EQ(dialog->m_FreeMaterialText->GetText(),
              format.substr(0, format.find("{0}")) + "2" + format.substr(format.find("{0}") + 3));
}

TEST_F(CommonDialogTest, YesButtonNameSkipsAPanelWithoutYes) {
    dialog->SetYesButtonName("買う");  // before any Open: nothing
    dialog->Open(eTYPE::BUY, eFLAG::YESNO, "", "", false, false);
    dialog->SetYesButtonName("買う");
    // The search includes inactive children, so the label is found whether or not it is showing.
    EXPECT_EQ(
        Panel(eTYPE::BUY)->YesButton()->GetObject().GetComponentInChildren<engine::Text>(true)->GetText(),
        "買う");
    // Cuts the panel's link to its Yes button to create the case under test. The call below then
    // has to cope with a null button, and the window must stay open.
    Panel(eTYPE::RESULT)->m_YesButton.Reset();
    dialog->Open(eTYPE::RESULT, eFLAG::NBUTTON, "", "", false, false);
    dialog->SetYesButtonName("上書き");  // no Yes button on this panel: skipped
    EXPECT_TRUE(dialog->IsRuning());
}

TEST_F(CommonDialogTest, ReopeningWhileClosingStartsAFreshWindow) {
    dialog->Open(eTYPE::NORMAL, eFLAG::YESNO, "", "一つ目", true, false);
    FramesUntilTouchable(eTYPE::NORMAL);
    dialog->OnClick_Yes();
    // One frame puts the first window in the middle of its closing when the second is opened.
    Frame();
    dialog->Open(eTYPE::WARNING, eFLAG::NONE, "", "二つ目", true, false);
    // Sixty frames are far more than a closing takes, since the tap test expects under 30. A
    // leftover closing sequence would have done its damage by now.
    Frame(60);
    // The old closing sequence neither hid the new window nor lifted its pause.
    EXPECT_TRUE(dialog->IsRuning());
    EXPECT_TRUE(Panel(eTYPE::WARNING)->CanvasGroup()->BlocksRaycasts());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(CommonDialogTest, PanelOutsideTheEightIsRefused) {
    // Made before Open, so that the message about the refused type is caught.
    const engine::LogCapture capture;
    // Valid types run from 0 to 7, so 8 is the first value past the end. A pause is asked for as
    // well, and the time scale must still be 1 afterwards: the refusal has to come before the
    // pause.
    dialog->Open(static_cast<eTYPE>(8), eFLAG::NONE, "", "", true, false);
    EXPECT_FALSE(dialog->IsRuning());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(capture.Lines().empty());
}

TEST_F(CommonDialogTest, ReferenceResolutionFlipsEveryScaler) {
    CGIndManager* manager = CGIndManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->m_CanvasScalers.empty());
    // Reads the values again on each call, so every check sees the scalers as they are at that
    // moment.
    const auto resolutions = [&] {
        std::vector<engine::Vec2> out;
        for (auto& s : manager->m_CanvasScalers)
            out.push_back(s->ReferenceResolution());
        return out;
    };
    EXPECT_EQ(manager->m_CurrentResolutionMode, CGIndManager::eRESOLUTIONMODE::NORMAL);
    // The same mode touches nothing, not even a scaler someone changed.
    manager->m_CanvasScalers[0]->SetReferenceResolution({1, 1});
    manager->SetReferenceResolution(CGIndManager::eRESOLUTIONMODE::NORMAL);
    EXPECT_EQ(resolutions()[0].x, 1.0f);
    // Puts the portrait size back by hand, because the repeated mode did not.
    manager->m_CanvasScalers[0]->SetReferenceResolution({1080, 1920});

    // VIEW swaps the sides to landscape, 1920 by 1080, and NORMAL swaps them back. Both loops go
    // through all the scalers, so one left behind would fail.
    manager->SetReferenceResolution(CGIndManager::eRESOLUTIONMODE::VIEW);
    for (const engine::Vec2 r : resolutions()) {
        EXPECT_EQ(r.x, 1920.0f);
        EXPECT_EQ(r.y, 1080.0f);
    }
    manager->SetReferenceResolution(CGIndManager::eRESOLUTIONMODE::NORMAL);
    for (const engine::Vec2 r : resolutions()) {
        EXPECT_EQ(r.x, 1080.0f);
        EXPECT_EQ(r.y, 1920.0f);
    }
}

}  // namespace

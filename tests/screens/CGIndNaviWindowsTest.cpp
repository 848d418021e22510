// The navigator's windows as the game lays them out: window A's queue, taps, pause rule,
// banner, pictures and arrows; window B's toast timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/input/CInputManager.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/hud/CGIndNaviTypeB.h"
#include "support/ScreensFixture.h"

namespace {

using eSTEP = CGIndNaviTypeA::eSTEP;

// Loads both navigator windows from the real layout and sets them up with the game running. Tests
// queue messages, step frames and read the windows' members directly.
class NaviWindowsTest : public screenstest::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::Object::Create("InputManager")->AddComponent<CInputManager>();
        engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
        LoadScene("indicator_ruxo");
        scene = CSceneManager::Instance();
        a = CGIndNaviTypeA::Instance();
        b = CGIndNaviTypeB::Instance();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // The pause tests compare the time scale before and after a run, so every test has to
        // start unpaused.
        scene->SetGamePause(false);
        a->Setup();
        b->Setup();
    }
    void TearDown() override {
        // The orientation is static state, and the mission test ends with rotation allowed; it is
        // put back for whichever test comes next.
        engine::Screen::SetOrientation(engine::Orientation::Portrait);
        ScreensFixture::TearDown();
    }
    // Queues a line for window A. By default it holds the game and has no picture, mission banner
    // or arrow, -1 standing for none.
    void Add(const std::string& text, bool bNotPause = false, int imageNo = -1, int missionIdx = -1,
             int arrow = -1) {
        a->AddMessage(text, 0, 0, 0, imageNo, missionIdx, bNotPause, -1, arrow);
    }
    // Frames until window A waits for a tap (its "in" has played).
    void UntilMain() {
        for (int i = 0; i < 40 && a->m_Step != eSTEP::NAVI_MAIN; ++i)
            Frame();
        // On failure this returns from the helper only; the calling test carries on and is likely
        // to report more errors.
        ASSERT_EQ(a->m_Step, eSTEP::NAVI_MAIN);
    }
    std::string Text() const { return a->m_Message->GetText(); }
    // Name of the state now playing on the animator's first layer, such as "wait" or "out".
    std::string StateA() const { return a->m_Animator->GetCurrentAnimatorStateInfo(0).name; }
    static int Touches() {
        int n = 0;
        for (const std::int32_t se : uikit::PlayedSE())
            n += se == static_cast<std::int32_t>(CSoundManager::eID::TOUCH) ? 1 : 0;
        return n;
    }

    CSceneManager* scene = nullptr;
    CGIndNaviTypeA* a = nullptr;
    CGIndNaviTypeB* b = nullptr;
};

// Lines queued together form one run: the window opens once, each tap moves on by one line, and
// the tap on the last line closes it.
TEST_F(NaviWindowsTest, TwoMessagesOneInTwoTapsOneOut) {
    EXPECT_FALSE(a->IsRunning());
    Add("first");
    Add("second");
    // Queued text appears at the next frame, not inside AddMessage.
    Frame();
    EXPECT_TRUE(a->IsRunning());
    EXPECT_EQ(Text(), "first");
    UntilMain();
    Tap({540, 400});
    EXPECT_EQ(Text(), "second");
    EXPECT_EQ(a->m_Step, eSTEP::NAVI_MAIN) << "the next line shows without a new opening";
    EXPECT_EQ(StateA(), "wait");
    Tap({540, 400});
    EXPECT_EQ(a->m_Step, eSTEP::NAVI_EXIT);
    EXPECT_EQ(StateA(), "out");
    EXPECT_TRUE(a->IsRunning()) << "still up while it closes";
    Frame(20);
    EXPECT_FALSE(a->IsRunning());
    EXPECT_FALSE(a->m_ClickMask->ActiveSelf());
    EXPECT_EQ(Touches(), 2);
    // A line queued while one shows comes after it.
    Add("third");
    Frame();
    // Queued while "third" is still opening; it must neither replace that line nor get lost.
    Add("fourth");
    UntilMain();
    EXPECT_EQ(Text(), "third");
    Tap({540, 400});
    EXPECT_EQ(Text(), "fourth");
}

// The first line of a run decides whether the game is paused, and the run gives back only a pause
// that it took itself.
TEST_F(NaviWindowsTest, ARunReleasesOnlyThePauseItTook) {
    struct Case {
        const char* what;
        bool firstNotPause;
        bool lastNotPause;
        bool pausedBefore;
        bool pausedDuring;
        bool pausedAfter;
    };
    // In the second case the later line would hold, yet the game keeps running because the first
    // did not. In the third the last line asks for no pause, but the one taken at the start is
    // still released. In the fourth the pause was there before and has to survive.
    const Case cases[] = {
        {"both hold", false, false, false, true, false},
        {"first does not hold", true, false, false, false, false},
        {"last would not release", false, true, false, true, false},
        {"someone else's pause", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        scene->SetGamePause(c.pausedBefore);
        Add("one", c.firstNotPause);
        Add("two", c.lastNotPause);
        UntilMain();
        Tap({540, 400});
        // Read after the first tap, so line two is showing and its own flag would have had its
        // chance to act.
        EXPECT_EQ(scene->GameTimeScale() == 0.0f, c.pausedDuring) << c.what;
        Tap({540, 400});
        Frame(20);
        ASSERT_FALSE(a->IsRunning()) << c.what;
        EXPECT_EQ(scene->GameTimeScale() == 0.0f, c.pausedAfter) << c.what;
        // The last case leaves the game paused on purpose, so the pause is dropped here.
        scene->SetGamePause(false);
    }
}

// Clear works at once, without an out animation: the window is down and time runs again before
// another frame passes.
TEST_F(NaviWindowsTest, ClearEndsTheRunAndItsPause) {
    Add("one");
    UntilMain();
    ASSERT_EQ(scene->GameTimeScale(), 0.0f);
    a->Clear();
    EXPECT_FALSE(a->IsRunning());
    EXPECT_EQ(scene->GameTimeScale(), 1.0f);
    Frame(3);
    EXPECT_FALSE(a->IsRunning()) << "the queue went with it";
}

TEST_F(NaviWindowsTest, MissionBannerHoldsTheRidingViewUpright) {
    // Mission index 0 needs a row to point at. The tables are shared between tests, so the rows
    // are removed again at the end.
    GameTables::Mutable().m_MissionParam.m_Param.resize(1);
    GameTables::Mutable().m_MissionParam.m_Param[0].m_Name = "駅を3つ作ろう";
    scene->SetMode(CSceneManager::eMODE::VIEW, CSceneManager::eSTEP::MAIN, false, false);
    engine::Screen::SetOrientation(engine::Orientation::AutoRotation);
    Add("done!", false, -1, 0);
    Frame();
    EXPECT_TRUE(a->m_MissionGameObject->ActiveSelf());
    EXPECT_EQ(a->m_MissionText->GetText(), "駅を3つ作ろう");
    // The banner is shown upright even in the riding view. The orientation found at the start of
    // the run comes back when the last line is tapped away.
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::Portrait);
    EXPECT_EQ(a->m_Step, eSTEP::MISSION_WAIT) << "a banner delays the opening by a frame";
    UntilMain();
    Tap({540, 400});
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::AutoRotation);
    GameTables::Mutable().m_MissionParam.m_Param.clear();
}

// Changing from one picture to the next swaps the sprite inside an open frame. Picture number 99
// has no sprite but keeps the frame, while a line with no picture at all sends the frame out.
TEST_F(NaviWindowsTest, PicturesKeepTheirFrameAndChangeSprite) {
    engine::Animator* frame = a->m_DialogAnimator.Get();
    Add("pic 0", false, 0);
    Add("pic 1", false, 1);
    Add("pic 99", false, 99);
    Add("no pic");
    UntilMain();
    EXPECT_TRUE(frame->GetObject().ActiveSelf());
    EXPECT_EQ(a->m_DialogImage->GetSprite()->name, "tutorial_ss_00_kb");
    Tap({540, 400});
    EXPECT_EQ(a->m_DialogImage->GetSprite()->name, "tutorial_ss_01_kb");
    // Shows that the frame was not closed and opened again between two pictures.
    EXPECT_NE(frame->GetCurrentAnimatorStateInfo(0).name, "out");
    Tap({540, 400});
    EXPECT_EQ(a->m_DialogImage->GetSprite(), nullptr) << "a number without a picture shows an empty frame";
    Tap({540, 400});
    EXPECT_EQ(frame->GetCurrentAnimatorStateInfo(0).name, "out");
    EXPECT_FALSE(a->m_bDialogOn);
}

TEST_F(NaviWindowsTest, ArrowsPointAtTheirHudParts) {
    struct Case {
        int type;
        engine::Vec2 pos;
        engine::Vec2 anchor;
        std::size_t frame;
    };
    // Positions are offsets from the anchor: {0, 1} is the top left corner, {1, 1} the top right
    // and {0.5, 0} the middle of the bottom edge. Types 3 and 4 share sprite 3 and differ only in
    // height, -317 against -461.
    const Case cases[] = {{0, {272, -279}, {0, 1}, 0},  {1, {-574, -219}, {1, 1}, 1},
                          {2, {-288, -244}, {1, 1}, 2}, {3, {267, -317}, {0, 1}, 3},
                          {4, {267, -461}, {0, 1}, 3},  {5, {0, 491}, {0.5f, 0}, 4},
                          {6, {-230, -280}, {1, 1}, 5}};
    engine::RectTransform* arrow = a->m_ArrowTransfrom.Get();
    for (const Case& c : cases) {
        a->SetArrowPos(c.type);
        EXPECT_TRUE(arrow->GetObject().ActiveSelf()) << c.type;
        EXPECT_EQ(arrow->AnchoredPosition().x, c.pos.x) << c.type;
        EXPECT_EQ(arrow->AnchoredPosition().y, c.pos.y) << c.type;
        EXPECT_EQ(arrow->AnchorMin().x, c.anchor.x) << c.type;
        EXPECT_EQ(arrow->AnchorMax().y, c.anchor.y) << c.type;
        EXPECT_EQ(a->m_Forcus->GetSprite(), a->m_ForcusSprites[c.frame]) << c.type;
    }
    // -1 asks for no arrow, 7 is the first number past the last type and 42 lies far beyond. The
    // loop above left an arrow showing, so the first of these really has to hide it.
    for (const int hidden : {-1, 7, 42}) {
        a->SetArrowPos(hidden);
        EXPECT_FALSE(arrow->GetObject().ActiveSelf()) << hidden;
        EXPECT_FALSE(a->m_Forcus->GetObject().ActiveSelf()) << hidden;
    }
}

// A plain toast is replaced as soon as another arrives; one flagged as an achievement, by the
// fourth argument, keeps its two seconds and makes the next wait.
TEST_F(NaviWindowsTest, ToastsReplaceEachOtherUnlessAnAchievementShows) {
    b->AddMessage("plain", 0, 0, false, -1);
    Frame(2);
    EXPECT_TRUE(b->IsRunning());
    EXPECT_EQ(b->m_Message->GetText(), "plain");
    Frame(10);
    b->AddMessage("next", 0, 0, false, -1);
    Frame();
    EXPECT_EQ(b->m_Message->GetText(), "next") << "a plain toast gives way at once";
    // Starts window B afresh, so the achievement does not meet the plain toast still on show.
    b->Clear();
    b->Setup();

    b->AddMessage("achieved", 0, 0, true, -1);
    Frame(10);
    b->AddMessage("waits", 0, 0, false, -1);
    Frame(30);  // about 1.3 s shown
    EXPECT_EQ(b->m_Message->GetText(), "achieved");
    // Now 70 frames in all, about 2.3 s at 30 a second, which leaves time for the change of toast.
    Frame(30);  // past 2 s: it goes out and the next comes in
    EXPECT_EQ(b->m_Message->GetText(), "waits");
}

TEST_F(NaviWindowsTest, ALastToastHidesOnlyOnceItsOutHasPlayed) {
    b->AddMessage("bye", 0, 0, false, -1);
    int frames = 0;
    // Steps until the toast begins to leave; the limit of 200 frames keeps a stuck window from
    // hanging the test.
    while (b->m_Step != CGIndNaviTypeB::eSTEP::EXIT && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(b->m_Step, CGIndNaviTypeB::eSTEP::EXIT);
    // 60 frames at 30 a second are the two seconds. Only a lower bound is checked, as the way in
    // takes frames too.
    EXPECT_GE(frames, 60) << "shown for two seconds";
    EXPECT_TRUE(b->IsRunning()) << "still up while its out plays";
    Frame(20);
    EXPECT_FALSE(b->IsRunning());
}

}  // namespace

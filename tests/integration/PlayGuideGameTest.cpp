// The slide menu's play guide in the shipped game: whatever comes while it is open or opening,
// its Return button takes it off the screen.
#include <functional>
#include <string>

#include "screens/slidemenu/CGIndInfoWindows.h"
#include "support/ShippedGame.h"

namespace {

constexpr const char* kReturn = "PlayGuide/Window/Button_Return";
constexpr const char* kOpen = "SlideHelp/Button_PlayGuide";

class PlayGuideGameTest : public testsupport::ShippedGame {
  protected:
    static bool GuideShown() {
        const CGIndPlayGuide* guide = CGIndPlayGuide::Instance();
        return guide != nullptr && guide->GetObject().ActiveInHierarchy();
    }
    // A finger down and up at the item's place, whether or not it takes taps now.
    static void TapAt(const std::string& path) {
        const std::vector<testsupport::UiItem> ui = OnScreen();
        const testsupport::UiItem* item = testsupport::FindByPath(ui, path);
        ASSERT_NE(item, nullptr) << path;
        engine::InputQueue::Push({engine::InputEvent::Kind::Down, item->CenterX(), item->CenterY(), 0});
        Frames(2);
        engine::InputQueue::Push({engine::InputEvent::Kind::Up, item->CenterX(), item->CenterY(), 0});
        Frames(1);
    }
};

TEST_F(PlayGuideGameTest, ReturnClosesTheGuideWhateverCameWhileItOpened) {
    Boot("play-guide");
    StartService(1);
    ASSERT_TRUE(TapWhenShown("SlideMenuButton"));
    ASSERT_TRUE(TapWhenShown("Button_Tab_4"));
    const struct {
        const char* name;
        std::function<void()> meanwhile;  // runs at once after the guide's button is tapped
    } cases[] = {
        {"nothing", [] {}},
        {"Return tapped while it opens", [] { TapAt(kReturn); }},
        {"opened again while it opens", [] { TapAt(kOpen); }},
        {"a navigator line over it",
         [] {
             Frames(30);
             CGIndNaviTypeA::Instance()->AddMessage("line", 0, 0, 0, -1, -1, false, -1, -1);
             Frames(30);
             TapAt(kReturn);  // reads the line
             EXPECT_TRUE(RunPlain([] { return !CGIndNaviTypeA::Instance()->IsRunning(); }, 120));
         }},
        {"a message dialog over it",
         [] {
             Frames(30);
             CGIndManager::CommonDialog()->Open(CGIndCommonDialog::eTYPE::NORMAL,
                                                CGIndCommonDialog::eFLAG::NONE, "", "message", true, false);
             Frames(30);
             CGIndManager::CommonDialog()->Close();
         }},
        // Last: the menu under the guide closes and the game runs on.
        {"the menu closed under it while it opens", [] { TapAt("SlideMenu/Panel/Button_Close"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TapWhenShown(kOpen));
        ASSERT_TRUE(GuideShown());
        c.meanwhile();
        ASSERT_TRUE(TapWhenShown(kReturn));
        EXPECT_TRUE(RunPlain([] { return !GuideShown(); }, 60));
    }
    EXPECT_FALSE(CGameManager::TstPauseReal()) << "play goes on";
}

}  // namespace

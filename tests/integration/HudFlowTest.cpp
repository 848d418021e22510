// The HUD played as a player with the mouse: a new game's gauges, the speed button, route
// planning opened and left, and pictures of the HUD in service and in planning.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/MenuPath.h"
#include "support/RunGame.h"
#include "support/Screenshot.h"
#include "support/TempPath.h"
#include "support/UiTree.h"

namespace {

namespace fs = std::filesystem;
using testsupport::UiItem;

std::string Tap(const int frame, const float x, const float y) {
    return std::to_string(frame) + " tap " + std::to_string(static_cast<int>(x)) + " " +
           std::to_string(static_cast<int>(y)) + "\n";
}

class HudFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Dir = testsupport::TempPath("hudflow");
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    // Runs the game at 1080 x 1920 and returns the UI of frame shot.
    std::vector<UiItem> Ui(const std::string& script, const int shot) {
        fs::remove_all(m_Dir / "data");
        std::ofstream(m_Dir / "input.txt") << script;
        const std::string args = "--headless --frames " + std::to_string(shot + 2) + " --data-dir " +
                                 m_Dir.string() + " --input " + (m_Dir / "input.txt").string() +
                                 " --ui-tree " + std::to_string(shot);
        return testsupport::ParseUiTree(testsupport::RunGame(args, false).out);
    }
    // Start a game from the menu, read the tutorial and close the missions; m_Play is the
    // frame after which the game runs.
    std::string IntoPlay() {
        const testsupport::PlayFn play = [this](int frames, const std::string& script,
                                                const std::string& extra) {
            fs::remove_all(m_Dir / "data");
            std::ofstream(m_Dir / "play.txt") << script;
            return testsupport::RunGame("--headless --frames " + std::to_string(frames) + " --data-dir " +
                                            m_Dir.string() + " --input " + (m_Dir / "play.txt").string() +
                                            " " + extra,
                                        false);
        };
        testsupport::MenuPath path = testsupport::PlayThenBackground(play, testsupport::NewGamePath(play));
        EXPECT_FALSE(path.script.empty()) << path.error;
        // Everything up to the missions' OK; the background line is left out.
        const std::size_t cut = path.script.rfind("\n", path.script.size() - 2);
        // The OK is at the Yes + TUTORIAL_READ_FRAMES + 1; play runs a little after it.
        m_Play = path.lastTap - 240 + 164 + 60;
        return path.script.substr(0, cut + 1);
    }
    static std::string TextOf(const std::vector<UiItem>& ui, const char* path) {
        const UiItem* item = testsupport::FindByPath(ui, path);
        return item != nullptr ? item->text : "<none>";
    }

    fs::path m_Dir;
    int m_Play = 0;
};

TEST_F(HudFlow, GaugesSpeedAndPlanningByMouse) {
    const std::string play = IntoPlay();
    const auto ui = Ui(play, m_Play);
    EXPECT_EQ(TextOf(ui, "Gauge_Time/Text_Day"), "1");
    EXPECT_EQ(TextOf(ui, "Gauge_Time/Text_Time").substr(0, 3), "07:");
    EXPECT_EQ(TextOf(ui, "Gauge_Money/Text_Money"), "300000");
    const UiItem* speed = testsupport::FindByPath(ui, "SpeedButton/Speed");
    const UiItem* vmode = testsupport::FindByPath(ui, "Footer_Service/Button_VMode");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(vmode, nullptr);

    // The speed button: x1 to x4.
    std::string script = play + Tap(m_Play + 10, speed->CenterX(), speed->CenterY());
    EXPECT_EQ(TextOf(Ui(script, m_Play + 20), "Speed/Text_Speed"), "×4");

    // Route planning: its footer replaces the service footer; cancel on an empty plan leaves.
    script += Tap(m_Play + 30, vmode->CenterX(), vmode->CenterY());
    // The navigator explains planning first; a tap each reads its lines.
    for (int f = m_Play + 50; f <= m_Play + 90; f += 10)
        script += Tap(f, 540, 400);
    const auto planning = Ui(script, m_Play + 110);
    EXPECT_NE(testsupport::FindByPath(planning, "Footer_Velmo/Button_Rail"), nullptr);
    EXPECT_EQ(testsupport::FindByPath(planning, "Footer_Service/Button_VMode"), nullptr);
    EXPECT_EQ(testsupport::FindByPath(planning, "Footer_Velmo/Button_OK"), nullptr)
        << "no steps, no decision";
    const UiItem* cancel = testsupport::FindByPath(planning, "Footer_Velmo/Button_Cancel");
    ASSERT_NE(cancel, nullptr);
    script += Tap(m_Play + 120, cancel->CenterX(), cancel->CenterY());
    const auto back = Ui(script, m_Play + 170);
    EXPECT_NE(testsupport::FindByPath(back, "Footer_Service/Button_VMode"), nullptr);
    EXPECT_EQ(testsupport::FindByPath(back, "Footer_Velmo/Button_Rail"), nullptr);
}

TEST_F(HudFlow, PicturesOfServiceAndPlanningAtBothSizes) {
    const std::string play = IntoPlay();
    const auto ui = Ui(play, m_Play);
    const UiItem* vmode = testsupport::FindByPath(ui, "Footer_Service/Button_VMode");
    ASSERT_NE(vmode, nullptr);
    struct Case {
        int w, h;
        bool planning;
    };
    for (const Case c :
         {Case{540, 960, false}, Case{1080, 1920, false}, Case{540, 960, true}, Case{1080, 1920, true}}) {
        // Taps were found at 1080 x 1920; the canvas scales with the window.
        const float k = static_cast<float>(c.w) / 1080.0f;
        std::string script;
        std::istringstream lines(play);
        for (std::string line; std::getline(lines, line);) {
            int frame = 0;
            float x = 0;
            float y = 0;
            if (std::sscanf(line.c_str(), "%d tap %f %f", &frame, &x, &y) == 3)
                script += Tap(frame, x * k, y * k);
        }
        if (c.planning) script += Tap(m_Play + 10, vmode->CenterX() * k, vmode->CenterY() * k);
        std::ofstream(m_Dir / "shot.txt") << script;
        const std::string args = "--size " + std::to_string(c.w) + "x" + std::to_string(c.h) + " --input " +
                                 (m_Dir / "shot.txt").string();
        const testsupport::Picture p = testsupport::TakeScreenshot(args, m_Play + 62, m_Play + 60);
        ASSERT_TRUE(p.ok) << p.log;
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
        // The top bar's navy is at the top and the footer's at the bottom, whatever the size.
        const std::uint8_t* top = p.At(c.w / 2, c.h / 100);
        const std::uint8_t* bottom = p.At(c.w / 2, c.h - c.h / 200);
        EXPECT_LT(top[0], 60) << c.w;
        EXPECT_GT(top[2], top[0]) << c.w;
        EXPECT_LT(bottom[0], 60) << c.w;
    }
}

}  // namespace

// The HUD played as a player with the mouse: a new game's gauges, the speed button, route
// planning opened and left, and pictures of the HUD in service and in planning.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    // Start a game, read the tutorial and close the missions: the first frame of play is 320.
    std::string IntoPlay() {
        std::string script = Tap(30, 540, 960);
        for (int f = 150; f <= 270; f += 8)
            script += Tap(f, 540, 400);
        const auto missions = Ui(script, 300);
        const UiItem* ok = testsupport::FindByPath(missions, "Mission/Button_Ok");
        EXPECT_NE(ok, nullptr);
        if (ok != nullptr) script += Tap(310, ok->CenterX(), ok->CenterY());
        return script;
    }
    static std::string TextOf(const std::vector<UiItem>& ui, const char* path) {
        const UiItem* item = testsupport::FindByPath(ui, path);
        return item != nullptr ? item->text : "<none>";
    }

    fs::path m_Dir;
};

TEST_F(HudFlow, GaugesSpeedAndPlanningByMouse) {
    const std::string play = IntoPlay();
    const auto ui = Ui(play, 400);
    EXPECT_EQ(TextOf(ui, "Gauge_Time/Text_Day"), "1");
    EXPECT_EQ(TextOf(ui, "Gauge_Time/Text_Time").substr(0, 3), "07:");
    EXPECT_EQ(TextOf(ui, "Gauge_Money/Text_Money"), "300000");
    const UiItem* speed = testsupport::FindByPath(ui, "SpeedButton/Speed");
    const UiItem* vmode = testsupport::FindByPath(ui, "Footer_Service/Button_VMode");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(vmode, nullptr);

    // The speed button: x1 to x4.
    std::string script = play + Tap(410, speed->CenterX(), speed->CenterY());
    EXPECT_EQ(TextOf(Ui(script, 420), "Speed/Text_Speed"), "×4");

    // Route planning: its footer replaces the service footer; cancel on an empty plan leaves.
    script += Tap(430, vmode->CenterX(), vmode->CenterY());
    // The navigator explains planning first; a tap each reads its lines.
    for (int f = 450; f <= 490; f += 10) script += Tap(f, 540, 400);
    const auto planning = Ui(script, 510);
    EXPECT_NE(testsupport::FindByPath(planning, "Footer_Velmo/Button_Rail"), nullptr);
    EXPECT_EQ(testsupport::FindByPath(planning, "Footer_Service/Button_VMode"), nullptr);
    EXPECT_EQ(testsupport::FindByPath(planning, "Footer_Velmo/Button_OK"), nullptr)
        << "no steps, no decision";
    const UiItem* cancel = testsupport::FindByPath(planning, "Footer_Velmo/Button_Cancel");
    ASSERT_NE(cancel, nullptr);
    script += Tap(520, cancel->CenterX(), cancel->CenterY());
    const auto back = Ui(script, 570);
    EXPECT_NE(testsupport::FindByPath(back, "Footer_Service/Button_VMode"), nullptr);
    EXPECT_EQ(testsupport::FindByPath(back, "Footer_Velmo/Button_Rail"), nullptr);
}

TEST_F(HudFlow, PicturesOfServiceAndPlanningAtBothSizes) {
    const std::string play = IntoPlay();
    const auto ui = Ui(play, 400);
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
        if (c.planning) script += Tap(410, vmode->CenterX() * k, vmode->CenterY() * k);
        std::ofstream(m_Dir / "shot.txt") << script;
        const std::string args = "--size " + std::to_string(c.w) + "x" + std::to_string(c.h) + " --input " +
                                 (m_Dir / "shot.txt").string();
        const testsupport::Picture p = testsupport::TakeScreenshot(args, 462, 460);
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

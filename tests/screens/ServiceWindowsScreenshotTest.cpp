// Each service window drawn by the real program offscreen at 1080 x 1920, over its preview map.
#include <gtest/gtest.h>

#include <string>

#include "support/Screenshot.h"

namespace {

TEST(ServiceWindowsScreenshotTest, EveryWindowDrawsItsFrameOnPaper) {
    for (const char* name : {"build_site", "build_station", "landmark", "timetable", "slot", "switch",
                             "switch_list", "car_change"}) {
        SCOPED_TRACE(name);
        const testsupport::Picture p = testsupport::TakeScreenshot(
            std::string("--scene service_preview_") + name + " --size 1080x1920", 40, 38);
        ASSERT_TRUE(p.ok) << p.log;
        ASSERT_EQ(p.w, 1080);
        ASSERT_EQ(p.h, 1920);
        // The window's navy title bar across the upper middle and its cream paper below it.
        int navy = 0;
        int paper = 0;
        for (int y = 200; y < 1700; y += 10) {
            const std::uint8_t* px = p.At(540, y);
            navy += (px[2] > px[0] + 50 && px[0] < 60) ? 1 : 0;
            paper += (px[0] > 235 && px[1] > 225 && px[2] > 200) ? 1 : 0;
        }
        EXPECT_GT(navy, 5);
        EXPECT_GT(paper, 20);
        EXPECT_EQ(p.log.find("ERROR"), std::string::npos) << p.log;
    }
}

}  // namespace

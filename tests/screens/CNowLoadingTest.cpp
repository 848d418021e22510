/*
 * Drives the loading overlay through its setters, Open and Close, and reads the result back from
 * its gauge, its text and its active state. The fixture loads the scene before each test and
 * fetches the singleton, so a scene without the overlay fails in SetUp. Progress is set as a
 * maximum followed by a current value, and both the fill and the percentage come from that pair.
 * Closing also involves CFade, whose static state is checked afterwards.
 */
#include "screens/overlays/CNowLoading.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "screens/overlays/CFade.h"
#include "support/ScreensFixture.h"

namespace {

class NowLoadingTest : public screenstest::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        LoadScene("indicator_ruxo");
        loading = CNowLoading::Instance();
        ASSERT_NE(loading, nullptr);
    }
    CNowLoading* loading = nullptr;
};

TEST_F(NowLoadingTest, HiddenUntilOpenedAndOpensAtZero) {
    EXPECT_FALSE(loading->GetObject().ActiveSelf());
    // Values set before Open do not survive it: 7 of 10 would show 70, yet the overlay opens with
    // a maximum of 1, an empty gauge and "0".
    loading->SetMax(10);
    loading->SetProgres(7);
    loading->Open();
    EXPECT_TRUE(loading->GetObject().ActiveSelf());
    EXPECT_EQ(loading->Max(), 1);
    EXPECT_EQ(loading->m_Gauge->FillAmount(), 0.0f);
    EXPECT_EQ(loading->m_Text->GetText(), "0");
    loading->Close();
    EXPECT_FALSE(loading->GetObject().ActiveSelf());
}

TEST_F(NowLoadingTest, ProgressFillAndPercentage) {
    struct Case {
        int max;
        int now;
        float fill;
        const char* text;
    };
    // The text drops the fraction, so 199 of 200 fills 0.995 and shows "99". The fill stays within
    // 0 and 1: 25 of 10 gives 1 and -4 of 10 gives 0.
    const std::vector<Case> cases{
        {200, 50, 0.25f, "25"}, {200, 199, 0.995f, "99"},  {200, 200, 1.0f, "100"},
        {100, 29, 0.29f, "29"}, {3, 1, 1.0f / 3.0f, "33"}, {10, 25, 1.0f, "100"},
        {10, -4, 0.0f, "0"},    {0, 1, 1.0f, "100"},  // a maximum of 0 counts as 1
        {0, 0, 0.0f, "0"},
    };
    loading->Open();
    for (const Case& c : cases) {
        loading->SetMax(c.max);
        loading->SetProgres(c.now);
        EXPECT_NEAR(loading->m_Gauge->FillAmount(), c.fill, 1e-5f) << c.now << " of " << c.max;
        EXPECT_EQ(loading->m_Text->GetText(), c.text) << c.now << " of " << c.max;
    }
    loading->SetMax(0);
    EXPECT_EQ(loading->Max(), 1);
}

TEST_F(NowLoadingTest, PercentSignClearsTheFigureAndTheMascotShows) {
    loading->Open();
    // 1 of 1 gives "100", the longest figure the text can show.
    loading->SetMax(1);
    loading->SetProgres(1);
    Frame(30);
    engine::Object* sign = loading->GetObject().Find("Text_Percent");
    ASSERT_NE(sign, nullptr);
    const engine::Rect figure =
        loading->m_Text->GetObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect percent = sign->GetComponent<engine::RectTransform>()->ScreenRect();
    // The figure is right-aligned in its box, the sign left-aligned in its own.
    EXPECT_LT(figure.x + figure.w, percent.x);
    EXPECT_LE(loading->m_Text->PreferredWidth(), figure.w) << "\"100\" fits its box";

    engine::Object* badge = loading->GetObject().Find("Kelbrin/Badge");
    ASSERT_NE(badge, nullptr);
    const engine::Rect r = badge->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GT(r.w, 100.0f);
    EXPECT_GT(r.h, 100.0f);
}

TEST_F(NowLoadingTest, CloseLeavesTheScreenBlackForTheFadeIn) {
    loading->Open();
    loading->Close();
    EXPECT_TRUE(CFade::IsFadeOut());
    EXPECT_FALSE(CFade::IsFade());
    const engine::Color c = CFade::GetColor();
    EXPECT_EQ(c.r + c.g + c.b, 0.0f);
    Frame();
    EXPECT_TRUE(CFade::IsFadeOut()) << "the cover holds until the next fade";
}

}  // namespace

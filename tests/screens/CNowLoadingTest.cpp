#include "screens/overlays/CNowLoading.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace

/*
 * Drives the landmark window through its public calls and checks what it shows for a table row,
 * which links reach the platform and where its logo popups stand. The fixture hands the map a
 * parameter table of its own, so a test can edit a row and see the edit at the next Open. Links
 * end in a recording launcher instead of a browser. Each Open must be closed and waited for before
 * the next one, since closing takes time and the game is held meanwhile.
 */
#include "screens/windows/CGIndLandmarkDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Url.h"
#include "foundation/sprites/CPopupSprite.h"
#include "support/ServiceWindowFixture.h"
#include "world/map/CMapObjectParamData.h"

namespace {

constexpr int PARK = 18;  // a landmark row of the shipped table

class CGIndLandmarkDialogTest : public ServiceWindowFixture {
  protected:
    void SetUp() override {
        ServiceWindowFixture::SetUp();
        m_Table = m_Map->ObjectParam();
        auto* data = engine::Object::Create("MapObjectParamK", &m_Map->GetObject())
                         ->AddComponent<CMapObjectParamData>();
        // The component keeps a pointer to the fixture's member, so later edits to m_Table reach
        // the window without registering anything again.
        data->m_ObjectParam = &m_Table;
        m_Map->SetMapObjectParamData(data);
        engine::Url::SetLauncherForTests([this](const std::string& url) {
            m_Opened.push_back(url);
            return true;
        });
        m_Dialog = CGIndLandmarkDialog::Instance();
        ASSERT_NE(m_Dialog, nullptr);
    }
    void TearDown() override {
        // The launcher captured this, so it is removed before the fixture goes away.
        engine::Url::SetLauncherForTests(nullptr);
        ServiceWindowFixture::TearDown();
    }
    CObjectParam m_Table;
    std::vector<std::string> m_Opened;
    CGIndLandmarkDialog* m_Dialog = nullptr;
};

TEST_F(CGIndLandmarkDialogTest, OpenShowsTheRowsTextAndLogoAndHoldsTheGame) {
    const CObjectParamData& row = m_Table.m_Param[PARK];
    m_Dialog->Open(PARK);
    EXPECT_TRUE(m_Dialog->IsRuning());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(m_Dialog->m_InfoText->GetText(), row.GetInfText());
    EXPECT_EQ(m_Dialog->m_LogoImage->GetSprite(),
              m_Dialog->GetLogoLrgSprite(CGIndLandmarkDialog::LogoName(row.m_LogSprite, true)));
    // The expected sprite above comes from the same lookup, so two nulls would compare equal; this
    // rules that out.
    EXPECT_NE(m_Dialog->m_LogoImage->GetSprite(), nullptr);
    m_Dialog->OnClick_Close();
    UntilClosed(*m_Dialog);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // A logo number without a picture leaves the image empty; a row the table lacks opens nothing.
    m_Table.m_Param[PARK].m_LogSprite = 77;
    m_Dialog->Open(PARK);
    EXPECT_EQ(m_Dialog->m_LogoImage->GetSprite(), nullptr);
    m_Dialog->OnClick_Close();
    UntilClosed(*m_Dialog);
    // The two indices just outside the valid range, 0 to size - 1.
    for (const int bad : {-1, static_cast<int>(m_Table.m_Param.size())}) {
        m_Dialog->Open(bad);
        EXPECT_FALSE(m_Dialog->IsRuning()) << bad;
    }
}

TEST_F(CGIndLandmarkDialogTest, LinksOpenOnlyWebAddressesThroughThePlatform) {
    struct Case {
        std::string link;
        bool opened;
    };
    const Case cases[] = {
        {"-", false},
        {"", false},
        {"https://example.org/park", true},
        {"http://example.org/park?a=1&b=2", true},
        {"file:///etc/passwd", false},
        {"https://example.org/; rm -rf ~", false},  // not an address: refused, never run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        m_Opened.clear();
        m_Table.m_Param[PARK].m_LinkUrl = c.link;
        m_Dialog->Open(PARK);
        // Drops any sound made by opening, so the check below concerns the click alone.
        uikit::PlayedSE().clear();
        m_Dialog->OnClick_LinkUrl();
        // Comparing the whole list proves both that there was one launch and that the link, query
        // string included, arrived unchanged.
        EXPECT_EQ(m_Opened, c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        EXPECT_TRUE(m_Dialog->IsRuning());  // the window stays open, silently
        EXPECT_TRUE(uikit::PlayedSE().empty());
        m_Dialog->OnClick_Close();
        UntilClosed(*m_Dialog);
    }
}

TEST_F(CGIndLandmarkDialogTest, LogoPopupsStandAtTheirOffsetWithTheSmallLogo) {
    engine::Object* piece = engine::Object::Create("Landmark");
    piece->GetTransform().SetPosition({4, 0, -6});
    CPopupSprite* popup = m_Dialog->CreateLandMarkPopup(3, PARK, {0.5f, 2, 1}, {}, &piece->GetTransform());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetObject().Parent(), piece);
    const engine::Vec3 at = popup->GetTransform().Position();
    // The offset is added to the piece's position: 4 + 0.5 = 4.5 and -6 + 1 = -5.
    EXPECT_FLOAT_EQ(at.x, 4.5f);
    EXPECT_FLOAT_EQ(at.z, -5.0f);
    EXPECT_EQ(popup->ObjIdx(), PARK);
    EXPECT_NE(m_Dialog->GetLogoSmlSprite("r-logo03s"), nullptr);
    EXPECT_EQ(m_Dialog->GetLogoSmlSprite("r-logo99s"), nullptr);
}

}  // namespace

// The sky: where its day clip stands for a time of day, the moon's phases, which models
// show, and the title start-up, on the shipped "sky_dome" scene.
#include "world/sky/CSkyDome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/CSceneManager.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class CSkyDomeTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Scenes::LoadAsync("sky_dome");
        engine::Engine::Frame(kFrame);
        engine::Engine::Frame(kFrame);
        m_Sky = CSkyDome::Instance();
    }

    bool Shown(const engine::Ref<engine::Object>& o) const { return o.Get() != nullptr && o->ActiveSelf(); }

    CSkyDome* m_Sky = nullptr;
};

// Dawn and dusk go through clear colours, never through the brown-grey of a straight blend of
// navy night and orange sunset.
TEST_F(CSkyDomeTest, TwilightSkyStaysClear) {
    m_Sky->Open(CSkyDome::eMODE::TITLE);
    engine::Engine::Frame(kFrame);
    engine::ClipPlayer* player = m_Sky->m_Animation.Get();
    ASSERT_NE(player, nullptr);
    player->Play("Default");
    engine::ClipPlayer::ClipState* state = player->GetState("Default");
    ASSERT_NE(state, nullptr);
    // The sky's own clock would move the clip on; here the test sets the hour.
    m_Sky->SetEnabled(false);
    engine::Object* dome = m_Sky->GetObject().Find("Dome");
    ASSERT_NE(dome, nullptr);
    const auto material = dome->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    const float length = state->Length();
    for (const auto& [from, to] : {std::pair{3.8f, 6.8f}, std::pair{16.8f, 19.8f}}) {
        for (float hour = from; hour <= to; hour += 0.1f) {
            state->SetTime(CSkyDome::CLIP_OFFSET + hour * length / 24.0f);
            player->Sample();
            engine::Engine::Frame(0);
            const engine::Color c = material->GetColor("_Color");
            const float hi = std::max({c.r, c.g, c.b});
            const float lo = std::min({c.r, c.g, c.b});
            // Pale is fine (a bright morning); dim and grey is mud.
            EXPECT_TRUE(hi >= 0.7f || (hi - lo) / hi >= 0.3f)
                << "hour " << hour << ": " << c.r << "," << c.g << "," << c.b;
        }
    }
}

}  // namespace

TEST(CSkyDomeFormulaTest, ClipPositionsAndMoonPhases) {
    struct Clip {
        float length, dayTime, expected;
    };
    const Clip clips[] = {
        {144, 0, 5},            // midnight stands at 5 s
        {144, 48, 77},          // noon
        {144, 92, 143},         // just before the end
        {144, 93, 0.5f},        // wraps past the end to the start
        {144, 95.99f, 4.985f},  // the last moment of the day
    };
    for (const Clip& c : clips)
        EXPECT_NEAR(CSkyDome::SceneClipTime(c.length, c.dayTime), c.expected, 1e-3f) << c.dayTime;
    EXPECT_FLOAT_EQ(CSkyDome::HourClipTime(144, 0), 5);
    EXPECT_FLOAT_EQ(CSkyDome::HourClipTime(144, 23), 143);  // not wrapped: the clip is long enough

    struct Moon {
        int day, phase;
        float offsetY;
    };
    // Day 29 is phase 7 by the formula (29 / 3.75 = 7.7): the offset is 0.125.
    const Moon moons[] = {{0, 0, 1.0f},    {3, 0, 1.0f},  {4, 1, 0.875f},  {8, 2, 0.75f},
                          {29, 7, 0.125f}, {30, 0, 1.0f}, {34, 1, 0.875f}, {364, 1, 0.875f}};
    for (const Moon& m : moons) {
        EXPECT_EQ(CSkyDome::MoonPhase(m.day), m.phase) << m.day;
        EXPECT_FLOAT_EQ(CSkyDome::MoonOffset(m.day).y, m.offsetY) << m.day;
        EXPECT_FLOAT_EQ(CSkyDome::MoonOffset(m.day).x, 0.0f);
    }
}

TEST_F(CSkyDomeTest, HiddenUntilOpenedAndTheModelsBySetModel) {
    ASSERT_NE(m_Sky, nullptr);
    EXPECT_FALSE(m_Sky->GetObject().ActiveSelf());  // closed on its first frame
    m_Sky->Open(CSkyDome::eMODE::SCENE);
    EXPECT_TRUE(m_Sky->GetObject().ActiveSelf());
    ASSERT_NE(m_Sky->m_State, nullptr);
    EXPECT_GE(m_Sky->m_State->Length(), 120.0f);
    EXPECT_TRUE(Shown(m_Sky->m_Suns[0]) && Shown(m_Sky->m_Moons[0]));
    EXPECT_FALSE(Shown(m_Sky->m_Suns[1]) || Shown(m_Sky->m_Moons[1]));
    m_Sky->SetModel(1);
    EXPECT_FALSE(Shown(m_Sky->m_Suns[0]) || Shown(m_Sky->m_Moons[0]));
    EXPECT_TRUE(Shown(m_Sky->m_Suns[1]) && Shown(m_Sky->m_Moons[1]));
    m_Sky->SetModel(2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(Shown(m_Sky->m_Suns[i]) || Shown(m_Sky->m_Moons[i]));
    m_Sky->Close();
    EXPECT_FALSE(m_Sky->GetObject().ActiveSelf());
}

TEST_F(CSkyDomeTest, InAGameTheClipFollowsTheClockAndTheMoonTheDay) {
    auto* scene = engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
    ASSERT_EQ(CSceneManager::Instance(), scene);
    scene->SetDay(4);
    m_Sky->Open(CSkyDome::eMODE::SCENE);
    engine::Engine::Frame(kFrame);
    // Time of day 0: the clip stands at 5 s, and the fog and ambient are the clip's.
    EXPECT_NEAR(m_Sky->m_State->Time(), 5.0f + kFrame, 1e-3f);  // the player moved on after sampling
    EXPECT_EQ(engine::RenderSettings::FogColor(), m_Sky->m_FogColor);
    EXPECT_EQ(engine::RenderSettings::AmbientColor(), m_Sky->m_AmbientColor);
    EXPECT_LT(m_Sky->m_FogColor.b, 0.5f);  // midnight
    // The phase is taken when opened, and not again before noon comes round.
    EXPECT_FLOAT_EQ(m_Sky->m_MoonMaterial->GetTextureOffset("_MainTex").y, 0.875f);
    scene->SetDay(8);
    engine::Engine::Frame(kFrame);
    EXPECT_FLOAT_EQ(m_Sky->m_MoonMaterial->GetTextureOffset("_MainTex").y, 0.875f);
    m_Sky->Open(CSkyDome::eMODE::SCENE);
    engine::Engine::Frame(kFrame);
    EXPECT_FLOAT_EQ(m_Sky->m_MoonMaterial->GetTextureOffset("_MainTex").y, 0.75f);
}

TEST_F(CSkyDomeTest, TheTitleShowsNoSunAndPlaysItsClipOnTheSecondFrame) {
    m_Sky->Open(CSkyDome::eMODE::TITLE);
    EXPECT_FALSE(Shown(m_Sky->m_Suns[0]) || Shown(m_Sky->m_Suns[1]));
    EXPECT_TRUE(Shown(m_Sky->m_Moons[0]));
    engine::ClipPlayer* player = m_Sky->m_Animation.Get();
    ASSERT_NE(player, nullptr);
    engine::Engine::Frame(kFrame);
    EXPECT_TRUE(player->IsPlaying("Default"));
    engine::Engine::Frame(kFrame);
    EXPECT_TRUE(player->IsPlaying("Title"));
    EXPECT_FALSE(player->IsPlaying("Default"));
}

/*
 * Follows one music channel through starts, cross-fades, fade-outs and volume changes. Calls go
 * through the static CSoundManager functions, and the tests then inspect the CSoundBgmInstance
 * behind channel 0, running frames to move the fades on. A cross-fade puts a new instance on the
 * channel while the old one fades out and deletes itself, so pointers to the old one are held in a
 * Ref that reads false once it is gone. Fade times are in frame units of about a sixtieth of a
 * second, so one frame at 30 fps covers two.
 */
#include "foundation/audio/CSoundBgmInstance.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "foundation/support/SoundFixture.h"
#include "game/CSystemData.h"

namespace {

using BGM = CSoundManager::eBGM;
using CH = CSoundManager::eBGMCHANNEL;
using TYPE = CSoundBgmInstance::eTYPE;

class CSoundBgmInstanceTest : public testsupport::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before m_Manager is used.
        if (HasFatalFailure()) return;
        // Short stand-ins for the tunes keep the tests quick; the content's own tunes are
        // checked apart.
        for (auto& clip : m_Manager->m_BgmClip) {
            // The name is kept, and the clip becomes one second of mono samples at a constant 0.5,
            // a value the playback test can recognise in the output.
            const std::string name = clip->Name();
            clip = engine::AudioClip::FromGenerator(
                name, 1, [] { return engine::AudioSamples(engine::kAudioSampleRate, 0.5f); }, false);
        }
    }
    float Volume(CSoundBgmInstance* bgm) { return bgm->m_AudioSource->Volume(); }
    // Counts the channel objects that will outlive this frame. More than one means that a replaced
    // channel was left behind.
    int LiveChannelObjects() {
        int n = 0;
        for (engine::Object* c : m_Manager->GetObject().Children())
            if (c->Name() == "PlayBGM_0" && !c->IsDestroyed()) ++n;
        return n;
    }
};

// A cross-fade of 30 frame units (half a second) at 30 fps, with the game paused: both
// fades run on real time. A change of the BGM option mid-fade is heard on the next frame.
TEST_F(CSoundBgmInstanceTest, CrossFadeFrameByFrameWhilePaused) {
    CSoundManager::PlayBGM(CH::BGM_0, BGM::TITLE, 1.0f, true, true, 30.0f);
    Frames(2);
    engine::Ref<CSoundBgmInstance> oldChannel = Channel0();
    EXPECT_FLOAT_EQ(Volume(oldChannel.Get()), 1.0f);

    // Stops the game clock but not real time, so only a fade on real time can move on below.
    engine::Time::SetTimeScale(0.0f);
    CSoundManager::PlayBGM(CH::BGM_0, BGM::MENU, 1.0f, true, false, 30.0f);
    CSoundBgmInstance* next = Channel0();
    ASSERT_NE(next, oldChannel.Get());
    EXPECT_EQ(oldChannel->m_Type, TYPE::FADEOUT_DEL);
    EXPECT_EQ(next->m_Type, TYPE::FADEIN);
    EXPECT_EQ(next->m_Id, BGM::MENU);
    EXPECT_EQ(Volume(next), 0.0f);
    EXPECT_TRUE(CSoundManager::IsBGMFade(CH::BGM_0));

    struct Row {
        int bgmVol;      // option set before the frame
        float incoming;  // new channel's volume after the frame
        float outgoing;  // old channel's, or -1 once it is gone
    };
    // Each frame adds 2 of 30 units, about 0.0667. At frame 5 the fade is a third done and the
    // option is 5 of 10, so the volumes are 0.3333 * 0.5 = 0.1667 and 0.6667 * 0.5 = 0.3333. The
    // option does not disturb the progress: frame 7 is back at 7 * 0.0667 = 0.4667. At frame 15
    // the fade ends and the old channel is gone.
    const Row table[] = {
        {10, 0.0667f, 0.9333f}, {10, 0.1333f, 0.8667f}, {10, 0.2000f, 0.8000f}, {10, 0.2667f, 0.7333f},
        {5, 0.1667f, 0.3333f},  {5, 0.2000f, 0.3000f},  {10, 0.4667f, 0.5333f}, {10, 0.5333f, 0.4667f},
        {10, 0.6000f, 0.4000f}, {10, 0.6667f, 0.3333f}, {10, 0.7333f, 0.2667f}, {10, 0.8000f, 0.2000f},
        {10, 0.8667f, 0.1333f}, {10, 0.9334f, 0.0666f}, {10, 1.0000f, -1.0f},   {10, 1.0000f, -1.0f},
    };
    int frame = 0;
    for (const Row& row : table) {
        ++frame;
        m_System.SetBgmVol(row.bgmVol);
        Frames(1);
        EXPECT_NEAR(Volume(next), row.incoming, 1e-3) << "frame " << frame;
        if (row.outgoing < 0.0f)
            EXPECT_FALSE(oldChannel) << "frame " << frame;
        else if (oldChannel)
            EXPECT_NEAR(Volume(oldChannel.Get()), row.outgoing, 1e-3) << "frame " << frame;
        else
            ADD_FAILURE() << "old channel gone at frame " << frame;
    }
    EXPECT_EQ(next->m_Type, TYPE::NONE);
    EXPECT_FALSE(CSoundManager::IsBGMFade(CH::BGM_0));
    EXPECT_TRUE(CSoundManager::IsPlayBGM(CH::BGM_0));
    EXPECT_EQ(LiveChannelObjects(), 1);
}

TEST_F(CSoundBgmInstanceTest, FadeOutOnTheGameClockWaitsForTheGameToRun) {
    CSoundManager::PlayBGM(CH::BGM_0, BGM::STG1, 1.0f, true, false, 30.0f);
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    CSoundManager::StopBGMFade(CH::BGM_0, 0.0f, false);
    CSoundBgmInstance* bgm = Channel0();
    EXPECT_EQ(bgm->m_Id, BGM::NONE);  // cleared at once
    // A fade time of 0 is raised to 1 unit, which keeps the progress division from dividing by
    // zero.
    EXPECT_EQ(bgm->m_MaxTime, 1.0f);
    // The last argument of StopBGMFade was false, so the fade follows the stopped game clock and
    // 20 frames bring it no further.
    Frames(20);
    EXPECT_EQ(bgm->m_Type, TYPE::FADEOUT);
    EXPECT_TRUE(CSoundManager::IsPlayBGM(CH::BGM_0));
    engine::Time::SetTimeScale(1.0f);
    // One running frame covers two units, more than the one needed. A plain FADEOUT stops the
    // music but keeps the channel object for the next tune.
    Frames(1);
    EXPECT_EQ(bgm->m_Type, TYPE::NONE);
    EXPECT_FALSE(CSoundManager::IsPlayBGM(CH::BGM_0));
    EXPECT_EQ(Channel0(), bgm);
}

TEST_F(CSoundBgmInstanceTest, PlayDuringAFadeOutReusesTheChannelAtFullVolume) {
    CSoundManager::PlayBGM(CH::BGM_0, BGM::TITLE, 1.0f, true, true, 30.0f);
    Frames(3);
    CSoundBgmInstance* bgm = Channel0();
    // Holds on to the clip so its loaded state can still be read after the channel has moved to
    // another tune.
    auto title = bgm->m_AudioSource->Clip();
    CSoundManager::StopBGMFade(CH::BGM_0, 30.0f, true);
    Frames(2);
    // The fade-out has already cleared the channel's tune, so there is nothing to cross-fade from:
    // the same object takes the new tune at once and the running fade is dropped.
    CSoundManager::PlayBGM(CH::BGM_0, BGM::MENU, 0.8f, true, false, 30.0f);
    EXPECT_EQ(Channel0(), bgm);
    EXPECT_EQ(bgm->m_Type, TYPE::NONE);
    EXPECT_FLOAT_EQ(Volume(bgm), 0.8f);
    EXPECT_FALSE(title->IsLoaded());  // the old tune's samples were dropped
    Frames(1);
    EXPECT_TRUE(CSoundManager::IsPlayBGM(CH::BGM_0));
    EXPECT_EQ(LiveChannelObjects(), 1);
}

TEST_F(CSoundBgmInstanceTest, SameMusicOnlyResetsTheVolumeUnlessForced) {
    CSoundManager::PlayBGM(CH::BGM_0, BGM::STG1, 1.0f, true, false, 30.0f);
    Frames(1);
    CSoundBgmInstance* bgm = Channel0();
    CSoundManager::SetBGMTmpVolume(CH::BGM_0, 0.5f);
    EXPECT_FLOAT_EQ(Volume(bgm), 0.5f);
    m_System.SetBgmVol(5);
    // The tune is already playing and the fifth argument, which forces a restart, is false, so
    // only the volume is set: 0.8 * 0.5 from the option = 0.4.
    CSoundManager::PlayBGM(CH::BGM_0, BGM::STG1, 0.8f, true, false, 30.0f);
    EXPECT_EQ(Channel0(), bgm);
    EXPECT_FLOAT_EQ(bgm->m_Vol, 0.8f);
    EXPECT_FLOAT_EQ(Volume(bgm), 0.4f);  // the temporary factor is not applied here
    EXPECT_FLOAT_EQ(bgm->m_TmpVol, 0.5f);

    // Forced, the tune cross-fades with itself on a new channel object.
    CSoundManager::PlayBGM(CH::BGM_0, BGM::STG1, 1.0f, true, true, 30.0f);
    ASSERT_NE(Channel0(), bgm);
    EXPECT_EQ(bgm->m_Type, TYPE::FADEOUT_DEL);
    EXPECT_EQ(Channel0()->m_Id, BGM::STG1);
    EXPECT_EQ(Channel0()->m_Type, TYPE::FADEIN);
}

TEST_F(CSoundBgmInstanceTest, ZeroFadeTimeCrossFadesOverOneUnit) {
    CSoundManager::PlayBGM(CH::BGM_0, BGM::STG1, 1.0f, true, false, 30.0f);
    Frames(1);
    engine::Ref<CSoundBgmInstance> old = Channel0();
    // Two units pass in the first frame, so a cross-fade of one unit is over after it: the old
    // channel is gone and the new one is at full volume.
    CSoundManager::PlayBGM(CH::BGM_0, BGM::GAMECLEAR, 1.0f, false, false, 0.0f);
    EXPECT_EQ(Channel0()->m_MaxTime, 1.0f);
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_FLOAT_EQ(Volume(Channel0()), 1.0f);
    EXPECT_FALSE(Channel0()->m_AudioSource->Loop());
}

TEST_F(CSoundBgmInstanceTest, SilentMusicIsReplacedAtOnceAndLeavesNothingBehind) {
    m_System.SetBgmVol(0);
    CSoundManager::PlayBGM(CH::BGM_0, BGM::TITLE, 1.0f, true, true, 30.0f);
    Frames(1);
    EXPECT_EQ(Volume(Channel0()), 0.0f);
    // With the option at 0 there is nothing to hear fading, so the old channel is stopped inside
    // PlayBGM and removed by the next frame. MENU and STG1 alternate so that no request repeats
    // the current tune, which would only reset the volume.
    for (int i = 0; i < 10; ++i) {
        engine::Ref<CSoundBgmInstance> old = Channel0();
        CSoundManager::PlayBGM(CH::BGM_0, i % 2 ? BGM::STG1 : BGM::MENU, 1.0f, true, false, 30.0f);
        EXPECT_FALSE(old->m_AudioSource->IsPlaying());
        EXPECT_EQ(old->m_Id, BGM::NONE);
        Frames(1);
        EXPECT_FALSE(old);
    }
    EXPECT_EQ(LiveChannelObjects(), 1);
}

TEST_F(CSoundBgmInstanceTest, VolumeSettersClampAndCombine) {
    CSoundManager::PlayBGM(CH::BGM_0, BGM::MENU, 1.0f, true, false, 30.0f);
    m_System.SetBgmVol(5);
    // 1.5 is clamped to 1, and the option halves what the source plays. GetBGMVolume gives the
    // value without the option.
    CSoundManager::SetBGMVolume(CH::BGM_0, 1.5f);
    EXPECT_FLOAT_EQ(CSoundManager::GetBGMVolume(CH::BGM_0), 1.0f);
    EXPECT_FLOAT_EQ(Volume(Channel0()), 0.5f);
    CSoundManager::SetBGMTmpVolumeAll(-1.0f);
    EXPECT_FLOAT_EQ(Channel0()->m_TmpVol, 0.0f);
    EXPECT_FLOAT_EQ(Volume(Channel0()), 0.0f);
    CSoundManager::SetBGMTmpVolume(CH::BGM_0, 0.4f);
    CSoundManager::SetBGMVolume(CH::BGM_0, 0.5f);
    // Channel volume 0.5, temporary factor 0.4 and option 0.5 multiply to 0.1.
    EXPECT_FLOAT_EQ(Volume(Channel0()), 0.1f);
    CSoundManager::StopBGMAll();
    EXPECT_FALSE(CSoundManager::IsPlayBGM(CH::BGM_0));
    EXPECT_EQ(Channel0()->m_Id, BGM::NONE);
}

// What the null device reports is what a speaker would have played.
TEST_F(CSoundBgmInstanceTest, NullDeviceReportsTheTitleTuneAsPlaying) {
    CSoundManager::PlayBGM(CH::BGM_0, BGM::TITLE, 1.0f, true, true, 30.0f);
    // 15 frames at 30 fps are 0.5 s, the playback position expected below.
    Frames(15);
    engine::AudioSource* s = Channel0()->m_AudioSource.Get();
    EXPECT_TRUE(CSoundManager::IsPlayBGM(CH::BGM_0));
    EXPECT_NEAR(s->Time(), 0.5f, 1e-3);
    std::array<float, 512> out{};
    s->GetOutputData(out, 0);
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
}

}  // namespace

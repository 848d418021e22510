/*
 * Exercises the static interface of CSoundManager: effects, one-shots, voices and its behaviour
 * when no manager exists. PlaySE creates a child object of the manager that carries a
 * CSoundSeInstance, and the tests read its source, volume and fade state directly. One-shots share
 * a single source on the manager and create no object. Frames must run for fades to advance and
 * for ended or stopped sounds to disappear. An effect's volume is built up from the table entry,
 * the caller's rate, a fixed 0.65 and the effect option.
 */
#include "foundation/audio/CSoundManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/audio/CSoundBgmInstance.h"
#include "foundation/audio/CSoundData.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "foundation/support/SoundFixture.h"
#include "game/CSystemData.h"

namespace {

using ID = CSoundManager::eID;
using BGM = CSoundManager::eBGM;
using CH = CSoundManager::eBGMCHANNEL;

constexpr float kUnit = (1.0f / 30.0f) / 0.0166666f;  // frame units per frame at 30 fps

// A clip of known length and level, so a test can work out in which frame it ends.
std::shared_ptr<engine::AudioClip> Constant(float seconds, float value) {
    return engine::AudioClip::FromSamples(
        "c", 1, engine::AudioSamples(static_cast<size_t>(seconds * engine::kAudioSampleRate), value));
}

// Sets the table volume of the two most used effects to 1, so their expected volumes start from a
// plain 0.65.
class CSoundManagerTest : public testsupport::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(CSoundManager::Instance(), m_Manager);
        m_Manager->m_AudioVolume[static_cast<size_t>(ID::TOUCH)] = 1.0f;
        m_Manager->m_AudioVolume[static_cast<size_t>(ID::PASSENGER_MOVE)] = 1.0f;
    }
    engine::AudioSource* Source(CSoundSeInstance* se) { return se->m_AudioSource.Get(); }
    // Leaves out objects already marked destroyed, which can remain among the children until the
    // frame ends.
    int ChildrenNamed(const std::string& name) {
        int n = 0;
        for (engine::Object* c : m_Manager->GetObject().Children())
            if (c->Name() == name && !c->IsDestroyed()) ++n;
        return n;
    }
};

TEST_F(CSoundManagerTest, SetUpFindsItsPartsAndMakesThreeIdleChannels) {
    EXPECT_TRUE(m_Manager->m_OneShotSeSource);
    ASSERT_TRUE(m_Manager->m_AdditiveAudioData);
    // An index without a clip must give null, which lets one-shots of unknown ids be ignored.
    EXPECT_EQ(m_Manager->m_AdditiveAudioData->GetAudioClip(20), nullptr);
    for (int ch = 0; ch < 3; ++ch) {
        CSoundBgmInstance* bgm = m_Manager->m_BgmData[static_cast<size_t>(ch)].Get();
        ASSERT_NE(bgm, nullptr);
        EXPECT_EQ(bgm->GetObject().Name(), "PlayBGM_" + std::to_string(ch));
        EXPECT_EQ(bgm->m_Id, BGM::NONE);
        EXPECT_FALSE(CSoundManager::IsPlayBGM(static_cast<CH>(ch)));
    }
}

TEST_F(CSoundManagerTest, EffectVolumeFollowsOptionRateCallerRateAndTable) {
    struct Case {
        int seVol;
        float volRate;
        float table;
        float expected;
    };
    // The volume is option / 10 * caller's rate * table * 0.65. The third case gives 1 * 0.5 * 0.8
    // * 0.65 = 0.26. The last gives 2 * 0.65 = 1.3, which the source limits to 1.
    const Case cases[] = {
        {10, 1.0f, 1.0f, 0.65f}, {5, 1.0f, 1.0f, 0.325f}, {10, 0.5f, 0.8f, 0.26f},
        {0, 1.0f, 1.0f, 0.0f},   {20, 1.0f, 1.0f, 1.0f},  // an out-of-range option is stored as is; the
                                                          // source clamps
    };
    for (const Case& c : cases) {
        m_System.SetSeVol(c.seVol);
        m_Manager->m_AudioVolume[static_cast<size_t>(ID::OK)] = c.table;
        CSoundSeInstance* se = CSoundManager::PlaySE(ID::OK, {}, c.volRate, false, false, false);
        ASSERT_NE(se, nullptr);
        EXPECT_NEAR(Source(se)->Volume(), c.expected, 1e-6) << c.seVol << " " << c.volRate;
        // The stored volume leaves out the option, so a later change of the option can be applied
        // to it afresh.
        EXPECT_NEAR(se->m_Vol, c.table * c.volRate * 0.65f, 1e-6);
        EXPECT_EQ(se->m_Type, CSoundSeInstance::eTYPE::SE);
        EXPECT_EQ(se->m_FrameCount, engine::Time::FrameCount());
        EXPECT_EQ(se->GetObject().Name(), "PlaySE");
        // Clears the sound before the next case, so the cases do not add up to several live sounds
        // of one id.
        CSoundManager::StopSEAll();
        Frames(1);
    }
}

TEST_F(CSoundManagerTest, RepeatedEffectLowersEachOlderSoundOnce) {
    // The last argument asks for older sounds of the same id to be lowered when a new one starts.
    CSoundSeInstance* first = CSoundManager::PlaySE(ID::TOUCH, {}, 1.0f, false, false, true);
    EXPECT_NEAR(Source(first)->Volume(), 0.65f, 1e-6);
    CSoundSeInstance* second = CSoundManager::PlaySE(ID::TOUCH, {}, 1.0f, false, false, true);
    // Lowering multiplies by 0.35: 0.65 * 0.35 = 0.2275.
    EXPECT_NEAR(Source(first)->Volume(), 0.2275f, 1e-6);
    EXPECT_NEAR(Source(second)->Volume(), 0.65f, 1e-6);
    CSoundSeInstance* third = CSoundManager::PlaySE(ID::TOUCH, {}, 1.0f, false, false, true);
    // The first sound was lowered already and must not be lowered again, which would take it to
    // about 0.08.
    EXPECT_NEAR(Source(first)->Volume(), 0.2275f, 1e-6);
    EXPECT_NEAR(Source(second)->Volume(), 0.2275f, 1e-6);
    EXPECT_NEAR(Source(third)->Volume(), 0.65f, 1e-6);
    EXPECT_EQ(CSoundManager::GetPlaySENumFromId(ID::TOUCH), 3);
    // With several live sounds of one id, the earliest is returned.
    EXPECT_EQ(CSoundManager::GetSeInstanceFromId(ID::TOUCH), first);
}

TEST_F(CSoundManagerTest, FourthSoundOfAnIdReplacesTheOldestWithoutLowering) {
    std::vector<CSoundSeInstance*> live;
    for (int i = 0; i < 3; ++i) {
        live.push_back(CSoundManager::PlaySE(ID::PASSENGER_MOVE, {}, 1.0f, true, false, true));
        // A frame between the starts gives the sounds different ages, so it is clear which one is
        // the oldest.
        Frames(1);
    }
    const float thirdBefore = Source(live[2])->Volume();
    engine::Ref<CSoundSeInstance> oldest = live[0];
    // Three sounds of one id is the limit. The fourth start destroys the oldest and, although the
    // last argument is true, leaves the remaining ones at their volume.
    CSoundSeInstance* fourth = CSoundManager::PlaySE(ID::PASSENGER_MOVE, {}, 1.0f, true, false, true);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(oldest->GetObject().IsDestroyed());
    EXPECT_FLOAT_EQ(Source(live[2])->Volume(), thirdBefore);
    EXPECT_FALSE(live[2]->m_bVolumeDown);
    // Until the end of the frame the doomed one still counts.
    EXPECT_EQ(CSoundManager::GetPlaySENumFromId(ID::PASSENGER_MOVE), 4);
    Frames(1);
    EXPECT_FALSE(oldest);
    EXPECT_EQ(CSoundManager::GetPlaySENumFromId(ID::PASSENGER_MOVE), 3);
}

TEST_F(CSoundManagerTest, SameFrameCheckRefusesASecondStartInOneFrame) {
    // The fifth argument turns on the same-frame check: a second start of the id in one frame
    // gives null, and the next frame allows it again.
    EXPECT_NE(CSoundManager::PlaySE(ID::SELECT, {}, 1.0f, false, true, false), nullptr);
    EXPECT_EQ(CSoundManager::PlaySE(ID::SELECT, {}, 1.0f, false, true, false), nullptr);
    Frames(1);
    EXPECT_NE(CSoundManager::PlaySE(ID::SELECT, {}, 1.0f, false, true, false), nullptr);
}

TEST_F(CSoundManagerTest, UnknownOrEmptyIdsPlayNothing) {
    // A valid id whose clip is missing must be treated like an unknown one.
    m_Manager->m_AudioClip[static_cast<size_t>(ID::NG)] = nullptr;
    EXPECT_EQ(CSoundManager::PlaySE(ID::NONE, {}, 1.0f, false, false, true), nullptr);
    EXPECT_EQ(CSoundManager::PlaySE(ID::NG, {}, 1.0f, false, false, true), nullptr);
    // Ids beyond either end of the clip table must be refused before they are used as an index.
    EXPECT_EQ(CSoundManager::PlaySE(static_cast<ID>(41), {}, 1.0f, false, false, true), nullptr);
    EXPECT_EQ(CSoundManager::PlaySE(static_cast<ID>(-7), {}, 1.0f, false, false, true), nullptr);
    CSoundManager::PlayOneShotSE(static_cast<ID>(99));
    CSoundManager::PlayOneShotSE(ID::NG);
    CSoundManager::PlayOneShotSE(static_cast<CSoundManager::eADDID>(20));
    CSoundManager::PlayBGM(CH::BGM_0, static_cast<BGM>(9), 1.0f, true, false, 30.0f);
    CSoundManager::PlayBGM(static_cast<CH>(3), BGM::TITLE, 1.0f, true, false, 30.0f);
    CSoundManager::PlayVoice(0, {});
    EXPECT_EQ(m_Manager->m_OneShotSeSource->OneShotCount(), 0);
    EXPECT_FALSE(CSoundManager::IsPlayBGM(CH::BGM_0));
    // The child count proves that none of the refused calls left an object behind.
    EXPECT_EQ(m_Manager->GetObject().Children().size(), 4u);  // SoundDataK and the channels
}

TEST_F(CSoundManagerTest, EffectObjectGoesWhenItsClipEndsButALoopStays) {
    // 0.15 s is 4.5 frames at 30 fps, so the sound is still there after 3 frames and gone after 6.
    m_Manager->m_AudioClip[static_cast<size_t>(ID::EXP)] = Constant(0.15f, 0.5f);
    engine::Ref<CSoundSeInstance> once = CSoundManager::PlaySE(ID::EXP, {}, 1.0f, false, false, true);
    engine::Ref<CSoundSeInstance> loop = CSoundManager::PlaySE(ID::VELMO_MOVE, {}, 1.0f, true, false, true);
    Frames(3);
    EXPECT_TRUE(once);
    Frames(3);
    EXPECT_FALSE(once);
    EXPECT_TRUE(loop);
    EXPECT_TRUE(Source(loop.Get())->IsPlaying());
}

TEST_F(CSoundManagerTest, EffectFadesRunOnGameTimeAndFadeOutOfALoopLeavesItStopped) {
    CSoundSeInstance* a = CSoundManager::PlaySE(ID::VELMO_MOVE, {}, 1.0f, true, false, false);
    engine::Ref<CSoundSeInstance> b = CSoundManager::PlaySE(ID::PASSENGER_MOVE, {}, 1.0f, true, false, false);
    a->SetFade(CSoundSeInstance::eFADETYPE::FADEOUT, 10.0f);
    // Reaches every live effect of the type, so it also replaces the fade just set on the first
    // sound. That is why the plain FADEOUT is set again below, leaving the two sounds with
    // different fade types.
    CSoundManager::SetSeInstanceFadeOutAll(static_cast<int>(CSoundSeInstance::eTYPE::SE), 10.0f);
    EXPECT_EQ(a->m_FadeType, CSoundSeInstance::eFADETYPE::FADEOUT_STOP);
    a->SetFade(CSoundSeInstance::eFADETYPE::FADEOUT, 10.0f);

    engine::Time::SetTimeScale(0.0f);
    // Effect fades follow the game clock, so ten paused frames must leave the fade time at 0.
    Frames(10);
    EXPECT_EQ(a->m_Time, 0.0f);
    EXPECT_TRUE(b);
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    // Two frames are about 4 of the 10 units, so about 0.6 of the volume is left.
    const float share = 1.0f - 2.0f * kUnit / 10.0f;
    EXPECT_NEAR(Source(a)->Volume(), a->m_Vol * share, 1e-5);
    // Six frames in all make about 12 units, past the end of both fades. FADEOUT_STOP removes its
    // object, while FADEOUT only stops the source and resets the fade type.
    Frames(4);
    EXPECT_FALSE(b);  // FADEOUT_STOP removed it
    ASSERT_FALSE(a->GetObject().IsDestroyed());
    EXPECT_EQ(a->m_FadeType, CSoundSeInstance::eFADETYPE::NONE);
    EXPECT_FALSE(Source(a)->IsPlaying());
    Frames(3);
    EXPECT_FALSE(a->GetObject().IsDestroyed());  // a looping sound waits for its owner
}

TEST_F(CSoundManagerTest, TemporaryVolumesAndLoweringAll) {
    CSoundSeInstance* se = CSoundManager::PlaySE(ID::PASSENGER_MOVE, {}, 1.0f, true, false, true);
    m_System.SetSeVol(5);
    se->SetTmpVolume(0.5f);
    // Base 0.65, temporary factor 0.5 and option 5 / 10. The second temporary factor multiplies in
    // as well and does not replace the first.
    EXPECT_NEAR(Source(se)->Volume(), 0.65f * 0.5f * 0.5f, 1e-6);
    se->SetTmpVolume2(0.5f);
    EXPECT_NEAR(Source(se)->Volume(), 0.65f * 0.25f * 0.5f, 1e-6);

    CSoundManager::SetSeInstanceVolume(0.5f);  // started this frame: left alone
    EXPECT_FALSE(se->m_bVolumeDown);
    Frames(1);
    // A frame later the sound is no longer exempt. The call lowers it but still returns null, so
    // the result does not tell whether anything was changed.
    EXPECT_EQ(CSoundManager::SetSeInstanceVolume(0.5f), nullptr);
    EXPECT_TRUE(se->m_bVolumeDown);
    EXPECT_NEAR(se->m_Vol, 0.325f, 1e-6);
    // The new stored volume 0.325 times the option 0.5. The two temporary factors are not applied
    // here, or the result would be about 0.04.
    EXPECT_NEAR(Source(se)->Volume(), 0.65f * 0.5f * 0.5f, 1e-6);
}

TEST_F(CSoundManagerTest, OneShotsUseTheManagersSourceAtTheEffectRate) {
    m_System.SetSeVol(7);
    CSoundManager::PlayOneShotSE(ID::TOUCH);
    CSoundManager::PlayOneShotSE(CSoundManager::eADDID::BELL_01);
    engine::AudioSource* s = m_Manager->m_OneShotSeSource.Get();
    EXPECT_EQ(s->OneShotCount(), 2);
    // One-shots play at the option's share alone, 7 / 10, without the 0.65 used for effect
    // objects.
    EXPECT_NEAR(s->Volume(), 0.7f, 1e-6);
    EXPECT_EQ(CSoundManager::GetPlaySENumFromId(ID::TOUCH), 0);  // no object is made
}

// The camera-distance rate: 1 inside minRange, then falling over maxRange (not over
// maxRange - minRange), measured on x and y only.
TEST_F(CSoundManagerTest, CameraDistanceVolumeRate) {
    engine::Object* cam = engine::Object::Create("Main Camera");
    // The manager finds the listening position through this tag, so the camera needs it as well as
    // the component.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->GetTransform().SetPosition({10.0f, 16.0f, -14.0f});
    struct Case {
        engine::Vec3 pos;
        float expected;
    };
    // At (17, 16) the distance is 7, so the rate is 1 - (7 - 2) / 10 = 0.5. At (13, 20) the
    // offsets 3 and 4 make 5, giving 0.7. From distance 12 on, the rate stays at 0. The first case
    // is 64 away in z and still gets 1.
    const Case cases[] = {
        {{10, 16, 50}, 1.0f}, {{11, 16, 0}, 1.0f}, {{12, 16, 0}, 1.0f},  {{17, 16, 0}, 0.5f},
        {{10, 23, 0}, 0.5f},  {{22, 16, 0}, 0.0f}, {{100, 16, 0}, 0.0f}, {{13, 20, 0}, 0.7f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CSoundManager::CalcCameraRangeSeVolRate(c.pos, 2.0f, 10.0f), c.expected, 1e-6)
            << c.pos.x << "," << c.pos.y;
}

TEST_F(CSoundManagerTest, VoicesPauseResumeAndReportSilence) {
    // Half a second in which the first half is a tone and the second half zeros, so silence can be
    // told apart from the end of the clip.
    engine::AudioSamples samples(static_cast<size_t>(0.5f * engine::kAudioSampleRate), 0.0f);
    for (size_t i = 0; i < samples.size() / 2; ++i)
        samples[i] = 0.5f * std::sin(0.07f * static_cast<float>(i));
    m_Manager->m_VoiceClip = {engine::AudioClip::FromSamples("voice", 1, samples)};
    // IsVoice reports sound being heard, yet it is also true when there is no voice at all;
    // IsPlayVoice tells whether one exists.
    EXPECT_TRUE(CSoundManager::IsVoice());  // no voice is live
    EXPECT_FALSE(CSoundManager::IsPlayVoice());
    CSoundManager::PlayVoice(0, {});
    CSoundManager::PlayVoice(1, {});  // outside the voice clips
    EXPECT_TRUE(CSoundManager::IsPlayVoice());
    Frames(2);
    EXPECT_TRUE(CSoundManager::IsVoice());

    CSoundManager::SetVoicePause(true);
    // Paused frames do not use up the clip, so the frame counts below only add up the frames that
    // were played.
    Frames(4);
    EXPECT_TRUE(CSoundManager::IsPlayVoice());  // a paused voice is kept
    EXPECT_FALSE(CSoundManager::IsVoice());     // and is silent
    CSoundManager::SetVoicePause(false);
    Frames(2);
    EXPECT_TRUE(CSoundManager::IsVoice());
    // About 10 played frames, 0.33 s, are past the tone's end at 0.25 s.
    Frames(6);  // into the silent second half
    EXPECT_FALSE(CSoundManager::IsVoice());
    // About 16 played frames, 0.53 s, are past the clip's 0.5 s, so the voice is removed.
    Frames(6);  // past the clip's end
    EXPECT_FALSE(CSoundManager::IsPlayVoice());
}

TEST_F(CSoundManagerTest, StopSEAllRemovesEverySoundObject) {
    // A looping sound never ends by itself, so it shows that StopSEAll does the removing.
    CSoundManager::PlaySE(ID::PASSENGER_MOVE, {}, 1.0f, true, false, true);
    CSoundManager::PlaySE(ID::TOUCH, {}, 1.0f, false, false, true);
    CSoundManager::StopSEAll();
    Frames(1);
    EXPECT_EQ(ChildrenNamed("PlaySE"), 0);
}

TEST(CSoundManagerAbsentTest, EveryOperationIsHarmlessWithoutTheManager) {
    // This test uses no fixture, so it resets the engine itself to be sure that no manager from an
    // earlier test is still bound.
    engine::Engine::Reset();
    ASSERT_EQ(CSoundManager::Instance(), nullptr);
    CSoundManager::PlayBGM(CH::BGM_0, BGM::TITLE, 1.0f, true, true, 30.0f);
    CSoundManager::StopBGM(CH::BGM_0);
    CSoundManager::StopBGMFade(CH::BGM_0, 10.0f, true);
    CSoundManager::StopBGMAll();
    CSoundManager::SetBGMVolume(CH::BGM_0, 1.0f);
    CSoundManager::SetBGMTmpVolumeAll(0.5f);
    CSoundManager::PlayOneShotSE(ID::TOUCH);
    CSoundManager::PlayOneShotSE(CSoundManager::eADDID::BELL_01);
    CSoundManager::PlayVoice(0, {});
    CSoundManager::SetVoicePause(true);
    CSoundManager::SetSeInstanceFadeOutAll(-1, 10.0f);
    CSoundManager::StopSEAll();
    // Without a manager, queries fall back to null, zero or false, so callers need no check of
    // their own before calling.
    EXPECT_EQ(CSoundManager::PlaySE(ID::TOUCH, {}, 1.0f, false, false, true), nullptr);
    EXPECT_EQ(CSoundManager::CreateBgmInstance(0), nullptr);
    EXPECT_EQ(CSoundManager::SetSeInstanceVolume(0.5f), nullptr);
    EXPECT_EQ(CSoundManager::GetSeInstanceFromId(ID::TOUCH), nullptr);
    EXPECT_EQ(CSoundManager::GetPlaySENumFromId(ID::TOUCH), 0);
    EXPECT_FALSE(CSoundManager::IsBGMFade(CH::BGM_0));
    EXPECT_FALSE(CSoundManager::IsPlayBGM(CH::BGM_0));
    // False here, although a manager with no live voice answers true.
    EXPECT_FALSE(CSoundManager::IsVoice());
    EXPECT_EQ(CSoundManager::GetBGMVolume(CH::BGM_0), 0.0f);
}

}  // namespace

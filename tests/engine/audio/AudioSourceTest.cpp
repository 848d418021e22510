/*
 * Runs AudioSource through whole engine frames on the null audio backend and checks what it
 * reports and what it can be heard to play. Sound is observed through the source's own recent
 * output, mostly with clips of one constant value, so that the level read back is simply that
 * value times the volumes in force. The sample rate is 44100, so a frame of 1/30 s is 1470
 * samples. A source has one clip slot, which can be paused and looped, and any number of one-shots
 * beside it.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 30.0f;

std::shared_ptr<AudioClip> Constant(float seconds, float value) {
    return AudioClip::FromSamples("const", 1,
                                  AudioSamples(static_cast<size_t>(seconds * kAudioSampleRate), value));
}

float RecentLevel(const AudioSource& s) {
    std::array<float, 256> out{};
    s.GetOutputData(out, 0);
    // The output is ordered oldest first, so the last entry is the newest sample.
    return out.back();
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine is reset before and after each test, so no source or voice is carried over
        // from one to the next. m_Source is only borrowed: its object is never deleted here.
        Engine::Reset();
        Audio::Init(Audio::eBackend::Null);
        m_Source = Object::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { Engine::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Frame(kDt);
    }
    AudioSource* m_Source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthThenStopsAndRewinds) {
    m_Source->SetClip(Constant(0.25f, 0.5f));  // 7.5 frames at 30 fps
    m_Source->Play();
    EXPECT_TRUE(m_Source->IsPlaying());
    Frames(3);
    EXPECT_TRUE(m_Source->IsPlaying());
    EXPECT_NEAR(m_Source->Time(), 3 * kDt, 1e-3);
    EXPECT_FLOAT_EQ(RecentLevel(*m_Source), 0.5f);
    Frames(5);  // 8 frames have passed
    EXPECT_FALSE(m_Source->IsPlaying());
    // A clip that runs out goes back to 0, whereas a paused one keeps its place.
    EXPECT_EQ(m_Source->Time(), 0.0f);
    Frames(1);
    EXPECT_EQ(RecentLevel(*m_Source), 0.0f);
    EXPECT_EQ(Audio::Device().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndPauseHoldsThePosition) {
    m_Source->SetClip(Constant(0.1f, 0.5f));
    m_Source->SetLoop(true);
    m_Source->Play();
    Frames(10);  // 0.333 s: three times round plus 0.0333 s
    EXPECT_TRUE(m_Source->IsPlaying());
    EXPECT_NEAR(m_Source->Time(), 10 * kDt - 0.3f, 1e-3);

    m_Source->Pause();
    // Paused counts as not playing, so code that waits for a clip to finish has to look at
    // IsPaused too.
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_TRUE(m_Source->IsPaused());
    const float held = m_Source->Time();
    Frames(4);
    EXPECT_FLOAT_EQ(m_Source->Time(), held);
    EXPECT_EQ(RecentLevel(*m_Source), 0.0f);

    m_Source->Play();  // goes on from the pause
    Frames(1);
    EXPECT_TRUE(m_Source->IsPlaying());
    EXPECT_NEAR(m_Source->Time(), held + kDt, 1e-3);
}

TEST_F(AudioSourceTest, OneShotsFollowLaterVolumeChangesAndStopWithTheSource) {
    m_Source->SetVolume(1.0f);
    m_Source->PlayOneShot(Constant(1.0f, 0.8f), 0.5f);
    m_Source->PlayOneShot(nullptr, 1.0f);  // nothing to play
    EXPECT_EQ(m_Source->OneShotCount(), 1);
    EXPECT_FALSE(m_Source->IsPlaying());  // the clip slot is not busy
    Frames(1);
    // The level is the clip's value times the one-shot's own scale times the source's volume: 0.8
    // * 0.5 * 1 = 0.4. Halving the volume gives 0.2 in a sound that is already running, so the
    // volume is not fixed at the start.
    EXPECT_FLOAT_EQ(RecentLevel(*m_Source), 0.4f);
    m_Source->SetVolume(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(RecentLevel(*m_Source), 0.2f);
    m_Source->SetVolume(2.0f);  // clamped
    EXPECT_EQ(m_Source->Volume(), 1.0f);
    m_Source->Stop();
    EXPECT_EQ(m_Source->OneShotCount(), 0);
    Frames(1);
    EXPECT_EQ(RecentLevel(*m_Source), 0.0f);
}

TEST_F(AudioSourceTest, FinishedOneShotsAreForgotten) {
    // Each lasts 0.05 s, one and a half frames, so both are still there after one frame and gone
    // after three.
    m_Source->PlayOneShot(Constant(0.05f, 0.3f));
    m_Source->PlayOneShot(Constant(0.05f, 0.3f));
    Frames(1);
    EXPECT_EQ(m_Source->OneShotCount(), 2);
    Frames(2);
    EXPECT_EQ(m_Source->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, SpectrumShowsWhatTheSourcePlaysAndNothingOnceItStops) {
    // One second of 1000 Hz is a whole number of cycles, so the loop joins without a jump that
    // would spread energy into other bands.
    AudioSamples tone(kAudioSampleRate);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * i / kAudioSampleRate));
    m_Source->SetClip(AudioClip::FromSamples("tone", 1, std::move(tone)));
    m_Source->SetLoop(true);
    m_Source->Play();
    Frames(3);
    std::vector<float> bands(1024);
    m_Source->GetSpectrumData(bands, 0, FFTWindow::BlackmanHarris);
    const auto peak = std::max_element(bands.begin(), bands.end()) - bands.begin();
    // The 1024 bands come from a window of 2048 samples, so each is 44100 / 2048, about 21.5 Hz,
    // wide. The tone belongs near band 46.4, and one band either way is accepted.
    EXPECT_NEAR(static_cast<double>(peak), 1000.0 / (kAudioSampleRate / 2048.0), 1.0);

    m_Source->Stop();
    // Three frames are 4410 samples, so none of the tone is left in the window.
    Frames(3);  // longer than the 2048-sample window
    m_Source->GetSpectrumData(bands, 0, FFTWindow::BlackmanHarris);
    float sum = 0.0f;
    for (float b : bands)
        sum += std::fabs(b);
    EXPECT_LT(sum / 1024.0f, 1e-5f);
}

// A generated clip costs nothing until it is first played. Music (not preloaded) is dropped
// by its player after use and made again for the next play; an effect (preloaded) is kept.
TEST_F(AudioSourceTest, GeneratedClipsAreMadeOnFirstPlayAndMusicAgainAfterADrop) {
    for (const bool preload : {false, true}) {
        SCOPED_TRACE(preload);
        // Counts the runs of the generator, which shows exactly when the samples are made.
        int made = 0;
        auto clip = AudioClip::FromGenerator(
            "gen", 1,
            [&made] {
                ++made;
                return AudioSamples(4410, 0.25f);
            },
            preload);
        EXPECT_EQ(made, 0);
        EXPECT_FALSE(clip->IsLoaded());
        m_Source->SetClip(clip);
        m_Source->Play();
        EXPECT_EQ(made, 1);
        if (!clip->PreloadAudioData()) clip->UnloadAudioData();  // the playing voice keeps its own samples
        Frames(1);
        EXPECT_FLOAT_EQ(RecentLevel(*m_Source), 0.25f);
        m_Source->Play();
        // The preloaded clip kept its samples, so it needs no second run. The other one dropped
        // them after the first Play and has to make them again.
        EXPECT_EQ(made, preload ? 1 : 2);
        EXPECT_NEAR(clip->Length(), 0.1f, 1e-6);
        EXPECT_TRUE(clip->IsLoaded());
    }
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectSilencesIt) {
    m_Source->SetClip(Constant(1.0f, 0.5f));
    m_Source->Play();
    Frames(1);
    m_Source->GetObject().SetActive(false);
    // No frame has run since the object was switched off, so the source must stop at once and not
    // at the next update.
    EXPECT_FALSE(m_Source->IsPlaying());
    m_Source->GetObject().SetActive(true);
    m_Source->Play();
    Frames(1);
    // Exactly one voice shows that the one from before the deactivation was not left running
    // beside the new one.
    EXPECT_EQ(Audio::Device().ActiveVoiceCount(), 1);
    Object::Destroy(&m_Source->GetObject());
    Frames(2);
    EXPECT_EQ(Audio::Device().ActiveVoiceCount(), 0);
    // The destroyed source must leave the list of sources as well as fall silent. m_Source points
    // to nothing usable by now and is not touched again.
    EXPECT_TRUE(Audio::Sources().empty());
}

}  // namespace
}  // namespace engine

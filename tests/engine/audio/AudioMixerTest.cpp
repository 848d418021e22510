/*
 * Feeds commands to an AudioMixer and checks the samples it writes, the state of its voices and
 * the recent output it keeps for each source. A command goes in through Apply and is heard from
 * the next Mix, which fills an interleaved stereo buffer, so a buffer of 2 * n floats is n frames.
 * A voice is one playback; several voices may share a source, and the history is kept by source.
 * Advance moves the same state on without writing any output, and the last test holds it to the
 * results of Mix.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Every sample differs from the others and none is zero, so an output value tells which frame and
// channel it came from and can't be mistaken for silence. With two channels the values are
// interleaved: frame 0 holds 0.001 and 0.002.
std::shared_ptr<const AudioSamples> Ramp(int frames, int channels) {
    auto s = std::make_shared<AudioSamples>();
    for (int i = 0; i < frames * channels; ++i)
        s->push_back(0.001f * static_cast<float>(i + 1));
    return s;
}

AudioCommand PlayCmd(std::uint32_t voice, std::uint32_t source, std::shared_ptr<const AudioSamples> s,
                     int channels, float gain, bool loop) {
    AudioCommand c;
    c.kind = AudioCommand::eKind::Play;
    c.voice = voice;
    c.source = source;
    c.samples = std::move(s);
    c.channels = channels;
    c.gain = gain;
    c.loop = loop;
    return c;
}

// Only kind, voice and gain are filled in. A command that needs a frame or a loop flag gets it
// from the caller afterwards, as the seek below does.
AudioCommand Cmd(AudioCommand::eKind kind, std::uint32_t voice, float gain = 1.0f) {
    AudioCommand c;
    c.kind = kind;
    c.voice = voice;
    c.gain = gain;
    return c;
}

TEST(AudioMixerTest, MonoVoiceFeedsBothChannelsAtItsGainAndEndsAtItsLastFrame) {
    AudioMixer mixer;
    mixer.Apply(PlayCmd(1, 10, Ramp(5, 1), 1, 0.5f, false));
    std::vector<float> out(2 * 8);
    mixer.Mix(out);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.0005f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(out[2 * i + 1], out[2 * i]);
    }
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(out[2 * i], 0.0f);
    // A voice that has run out no longer counts as active but can still be asked about, and its
    // position rests at the clip's length.
    const auto st = mixer.Voice(1);
    EXPECT_TRUE(st.known);
    EXPECT_TRUE(st.ended);
    EXPECT_EQ(st.position, 5);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST(AudioMixerTest, VoiceThatEndsExactlyAtBlockEndIsReportedEnded) {
    AudioMixer mixer;
    // Four frames of clip fill a block of four, so nothing is left over to reveal the end. It must
    // be reported by this Mix and not by the next one.
    mixer.Apply(PlayCmd(1, 10, Ramp(4, 1), 1, 1.0f, false));
    std::vector<float> out(2 * 4);
    mixer.Mix(out);
    EXPECT_TRUE(mixer.Voice(1).ended);
}

TEST(AudioMixerTest, StereoLoopWrapsPauseHoldsAndGainChangesApply) {
    AudioMixer mixer;
    mixer.Apply(PlayCmd(1, 10, Ramp(3, 2), 2, 1.0f, true));
    std::vector<float> out(2 * 7);
    mixer.Mix(out);
    // Frames 0,1,2,0,1,2,0: left samples 1,3,5 and right 2,4,6 (x 0.001).
    const float left[] = {1, 3, 5, 1, 3, 5, 1};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.001f * left[i]);
        EXPECT_FLOAT_EQ(out[2 * i + 1], 0.001f * (left[i] + 1));
    }
    // Seven frames round a clip of three leave the voice at 7 mod 3 = 1, the next frame to be
    // played.
    EXPECT_EQ(mixer.Voice(1).position, 1);
    EXPECT_FALSE(mixer.Voice(1).ended);

    mixer.Apply(Cmd(AudioCommand::eKind::Pause, 1));
    // The buffer still holds the previous block, so a zero here also shows that Mix overwrites its
    // output and does not add to it.
    mixer.Mix(out);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(mixer.Voice(1).position, 1);

    mixer.Apply(Cmd(AudioCommand::eKind::Resume, 1));
    mixer.Apply(Cmd(AudioCommand::eKind::SetGain, 1, 2.0f));
    // Two floats are a single frame, just enough to hear where the voice goes on.
    mixer.Mix(std::span<float>(out.data(), 2));
    EXPECT_FLOAT_EQ(out[0], 0.006f);  // frame 1 left (0.003) doubled
}

TEST(AudioMixerTest, HistoryKeepsEachSourcesOutputAndTurnsToSilenceAfterItStops) {
    AudioMixer mixer;
    auto one = std::make_shared<AudioSamples>(100, 1.0f);
    mixer.Apply(PlayCmd(1, 10, one, 1, 0.25f, true));
    mixer.Apply(PlayCmd(2, 10, one, 1, 0.5f, true));  // a one-shot on the same source
    mixer.Apply(PlayCmd(3, 20, one, 1, 0.1f, true));
    std::vector<float> out(2 * 64);
    mixer.Mix(out);
    std::vector<float> h(16);
    // The two voices of source 10 add up to 0.25 + 0.5 = 0.75, and the 0.1 of source 20 must not
    // leak in.
    mixer.CopyHistory(10, 0, h);
    for (float v : h)
        EXPECT_FLOAT_EQ(v, 0.75f);
    mixer.CopyHistory(20, 1, h);
    for (float v : h)
        EXPECT_FLOAT_EQ(v, 0.1f);
    mixer.CopyHistory(99, 0, h);  // unknown source
    for (float v : h)
        EXPECT_EQ(v, 0.0f);

    mixer.Apply(Cmd(AudioCommand::eKind::Stop, 1));
    mixer.Apply(Cmd(AudioCommand::eKind::Stop, 2));
    mixer.Mix(std::span<float>(out.data(), 2 * 8));
    std::vector<float> recent(16);
    mixer.CopyHistory(10, 0, recent);
    // History is copied oldest first. Of the last 16 frames, 8 come from before the stop and 8
    // from the silent block after it.
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(recent[i], 0.75f) << i;
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(recent[i], 0.0f) << i;
}

TEST(AudioMixerTest, OutputIsClippedAndLoudVoicesSum) {
    AudioMixer mixer;
    auto one = std::make_shared<AudioSamples>(10, 0.8f);
    mixer.Apply(PlayCmd(1, 1, one, 1, 1.0f, false));
    mixer.Apply(PlayCmd(2, 2, one, 1, 1.0f, false));
    std::vector<float> out(2 * 4);
    mixer.Mix(out);
    // The sum is 0.8 + 0.8 = 1.6, held to 1. The peak is taken from the clipped output, so it
    // reads 1 as well.
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(mixer.LastBlockPeak(), 1.0f);
}

TEST(AudioMixerTest, EmptyClipEndsAtOnceEvenWhenLooping) {
    AudioMixer mixer;
    // A loop over no frames could never move forward, so the loop flag must not keep this voice
    // alive.
    mixer.Apply(PlayCmd(1, 1, std::make_shared<AudioSamples>(), 1, 1.0f, true));
    std::vector<float> out(2 * 4);
    mixer.Mix(out);
    EXPECT_TRUE(mixer.Voice(1).ended);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Letting time pass unheard gives the same positions, endings, recent output and peak as
// mixing it, whatever the voices do on the way.
TEST(AudioMixerTest, UnheardAdvanceMatchesTheMix) {
    struct Step {
        std::vector<AudioCommand> commands;
        std::int64_t frames;
    };
    using K = AudioCommand::eKind;
    AudioCommand seek = Cmd(K::Seek, 2);
    seek.frame = 30;
    AudioCommand noLoop = Cmd(K::SetLoop, 2);
    noLoop.loop = false;
    // Voice 1 runs out inside the first block, while voice 2 wraps to 1470 mod 90 = 30. The seek
    // then makes it (30 + 1471) mod 90 = 61. When looping is turned off, voice 2 plays its current
    // round to the end, and voice 3 runs out in the same block. Some commands thus reach voices
    // that have already ended: the gain for voice 1 and the stop for voice 3.
    const std::vector<Step> steps = {
        {{PlayCmd(1, 10, Ramp(700, 1), 1, 0.5f, false), PlayCmd(2, 20, Ramp(90, 2), 2, 1.0f, true)}, 1470},
        {{Cmd(K::Pause, 2)}, 100},
        {{Cmd(K::Resume, 2), Cmd(K::SetGain, 1, 2.0f), seek}, 1471},
        {{PlayCmd(3, 10, Ramp(4000, 1), 1, 400.0f, false)}, 2048},  // loud: the peak clips
        {{noLoop}, 3000},
        {{Cmd(K::Stop, 3)}, 5000},  // the history turns to silence
    };
    AudioMixer mixed, unheard;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (const AudioCommand& c : steps[i].commands) {
            mixed.Apply(c);
            unheard.Apply(c);
        }
        std::vector<float> out(static_cast<size_t>(steps[i].frames) * 2);
        mixed.Mix(out);
        unheard.Advance(steps[i].frames);
        EXPECT_EQ(unheard.FramesMixed(), mixed.FramesMixed());
        EXPECT_EQ(unheard.ActiveVoiceCount(), mixed.ActiveVoiceCount());
        for (std::uint32_t v = 1; v <= 3; ++v) {
            EXPECT_EQ(unheard.Voice(v).known, mixed.Voice(v).known) << v;
            EXPECT_EQ(unheard.Voice(v).ended, mixed.Voice(v).ended) << v;
            EXPECT_EQ(unheard.Voice(v).position, mixed.Voice(v).position) << v;
        }
        EXPECT_FLOAT_EQ(unheard.LastBlockPeak(), mixed.LastBlockPeak());
        for (const std::uint32_t source : {10u, 20u, 99u})
            for (const int channel : {0, 1}) {
                // The filler lies outside the clipped range, so a stretch that only one of the
                // mixers writes shows up as a difference. The length also exceeds the first block,
                // which asks for history from before anything was mixed.
                std::vector<float> a(5000, 9.0f), b(5000, 9.0f);
                mixed.CopyHistory(source, channel, a);
                unheard.CopyHistory(source, channel, b);
                for (size_t k = 0; k < a.size(); ++k)
                    ASSERT_FLOAT_EQ(b[k], a[k])
                        << "source " << source << " channel " << channel << " at " << k;
            }
    }
}

}  // namespace
}  // namespace engine

// The synthesised clips the content gives the sound manager, and the title tune played
// through SDL's disk driver as the game plays it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/audio/CSoundBgmInstance.h"
#include "foundation/audio/CSoundData.h"
#include "foundation/audio/CSoundManager.h"
#include "content/sounds/SoundCache.h"
#include "engine/platform/Paths.h"
#include "support/TempPath.h"

namespace {

using ID = CSoundManager::eID;
using BGM = CSoundManager::eBGM;

// The defaults are what an empty clip yields: silent and finite.
struct Stats {
    float peak = 0.0f;
    float rms = 0.0f;
    bool finite = true;
};

// Takes peak, RMS and finiteness in one pass over all samples. It asks the clip for its data
// itself, so the caller need not load the clip first.
Stats Measure(engine::AudioClip& clip) {
    Stats s;
    const auto data = clip.Data();
    double sum = 0.0;
    for (float v : *data) {
        // NaN needs its own flag: std::max keeps the old peak when the comparison with NaN is
        // false, so a broken sample would not show in the peak.
        if (!std::isfinite(v)) s.finite = false;
        s.peak = std::max(s.peak, std::fabs(v));
        // The squares are summed in double because a long tune adds up many small terms, which a
        // float total would gradually round away.
        sum += static_cast<double>(v) * v;
    }
    // An empty clip would divide zero by zero and give NaN, so it reports 0 instead.
    s.rms = data->empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(data->size())));
    return s;
}

class SoundContentTest : public ::testing::Test {
  protected:
    // The engine is reset first so that nothing from an earlier test remains, then audio starts,
    // and last the manager is created from its template. The tests read the manager's clip lists
    // straight after this, without running a frame.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Audio::Init(engine::Audio::eBackend::Null);
        m_Manager = engine::Templates::Instantiate("SoundManager")->GetComponent<CSoundManager>();
        ASSERT_NE(m_Manager, nullptr);
    }
    void TearDown() override { engine::Engine::Reset(); }
    CSoundManager* m_Manager = nullptr;
};

TEST_F(SoundContentTest, EveryEffectHasACleanClipAndAVolumeScale) {
    // These are assertions, not expectations, because the loop indexes both lists by effect id and
    // a short list would be read past its end.
    ASSERT_EQ(m_Manager->m_AudioClip.size(), static_cast<size_t>(CSoundManager::ID_NUM));
    ASSERT_EQ(m_Manager->m_AudioVolume.size(), static_cast<size_t>(CSoundManager::ID_NUM));
    for (int i = 0; i < CSoundManager::ID_NUM; ++i) {
        const auto& clip = m_Manager->m_AudioClip[static_cast<size_t>(i)];
        ASSERT_NE(clip, nullptr) << i;
        // Effects must report true from the preload; the tunes in the next test must report false
        // from the same call.
        EXPECT_TRUE(clip->PreloadAudioData()) << clip->Name();
        const Stats s = Measure(*clip);
        EXPECT_TRUE(s.finite) << clip->Name();
        // Effects share one peak level, 0.899 to 0.901 with the tolerance, so their relative
        // loudness comes from the volume scale checked below.
        EXPECT_NEAR(s.peak, 0.9f, 1e-3) << clip->Name();
        EXPECT_GT(clip->Length(), 0.04f) << clip->Name();
        EXPECT_LT(clip->Length(), 2.5f) << clip->Name();
        const float v = m_Manager->m_AudioVolume[static_cast<size_t>(i)];
        EXPECT_GT(v, 0.0f) << clip->Name();
        EXPECT_LE(v, 1.0f) << clip->Name();
    }
    // The running sounds loop: the step from their last sample to their first is no
    // bigger than the steps inside, so the seam is not heard as a click.
    for (ID id : {ID::VELMO_MOVE, ID::PASSENGER_MOVE}) {
        const auto data = m_Manager->m_AudioClip[static_cast<size_t>(id)]->Data();
        float inner = 0.0f;
        // Starts at 1 because each step is measured against the sample before it. The largest step
        // becomes the limit for the seam: with an inner maximum of 0.05, a jump of 0.04 passes and
        // one of 0.06 fails.
        for (size_t i = 1; i < data->size(); ++i)
            inner = std::max(inner, std::fabs((*data)[i] - (*data)[i - 1]));
        EXPECT_LE(std::fabs(data->front() - data->back()), inner) << static_cast<int>(id);
    }
}

TEST_F(SoundContentTest, TunesLoopOrRingOutAndAnnouncementsAreComplete) {
    ASSERT_EQ(m_Manager->m_BgmClip.size(), static_cast<size_t>(CSoundManager::BGM_NUM));
    for (int i = 0; i < CSoundManager::BGM_NUM; ++i) {
        auto& clip = *m_Manager->m_BgmClip[static_cast<size_t>(i)];
        // A false result is the expected one for a tune and does not mean that it has no samples:
        // Measure still gets them through Data() on the next line.
        EXPECT_FALSE(clip.PreloadAudioData()) << clip.Name();
        const Stats s = Measure(clip);
        EXPECT_TRUE(s.finite) << clip.Name();
        EXPECT_NEAR(s.peak, 0.8f, 1e-3) << clip.Name();
        // The peak alone could be met by a single loud sample. One sample of 0.8 among 44100
        // silent ones has an RMS of about 0.004, so this floor demands sustained sound.
        EXPECT_GT(s.rms, 0.05f) << clip.Name();
        // These three tunes get an upper limit on their length, and the other tunes a lower one. A
        // new short tune has to be added here or it is held to the 1.5 s minimum.
        const bool jingle = i == static_cast<int>(BGM::GAMECLEAR) || i == static_cast<int>(BGM::GAMEOVER) ||
                            i == static_cast<int>(BGM::PAYMENT);
        if (jingle)
            EXPECT_LT(clip.Length(), 8.0f) << clip.Name();
        else
            EXPECT_GT(clip.Length(), 1.5f) << clip.Name();
        // Unloading after each measurement keeps the decoded tunes from piling up in memory, and
        // the clip must then admit that it is no longer loaded.
        clip.UnloadAudioData();
        EXPECT_FALSE(clip.IsLoaded());
    }
    CSoundData* data = m_Manager->m_AdditiveAudioData.Get();
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < CSoundManager::ADDID_NUM; ++i) {
        auto clip = data->GetAudioClip(i);
        ASSERT_NE(clip, nullptr) << i;
        const Stats s = Measure(*clip);
        EXPECT_TRUE(s.finite) << clip->Name();
        // Announcements have a lower loudness floor than the tunes and no fixed peak.
        EXPECT_GT(s.rms, 0.02f) << clip->Name();
        clip->UnloadAudioData();
    }
    // The loop has unloaded these clips, so Data() must bring the samples back here. Clip 0 is
    // compared with 1 and 2, which catches ids that all lead to the same sound.
    EXPECT_NE(*data->GetAudioClip(0)->Data(), *data->GetAudioClip(1)->Data());
    EXPECT_NE(*data->GetAudioClip(0)->Data(), *data->GetAudioClip(2)->Data());
}

// The game's first music, started as the title does it, reaches the sound device.
TEST(SoundOutputTest, TitleMusicWritesSamplesThroughTheDiskDriver) {
    // The process id keeps test processes running at the same time from writing to one file.
    const auto file =
        std::filesystem::temp_directory_path() / ("kelbrin-title-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    // The environment must be set before Init, because SDL reads it when it chooses and opens the
    // audio driver.
    engine::Engine::Reset();
    ASSERT_TRUE(engine::Audio::Init(engine::Audio::eBackend::Sdl));
    ASSERT_NE(engine::Templates::Instantiate("SoundManager"), nullptr);
    CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, BGM::TITLE, 1.0f, true, true, 30.0f);
    // The disk driver runs ahead of real time; wait for a second of output after the start.
    const std::int64_t from = engine::Audio::Device().FramesMixed();
    // The deadline turns a stalled device into a failed check instead of a hang. The steady clock
    // is unaffected by changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::Audio::Device().FramesMixed() < from + engine::kAudioSampleRate &&
           std::chrono::steady_clock::now() < until) {
        // Each pass sleeps about 2 ms but moves the engine on by a 30th of a second, so game time
        // runs well ahead of the wall clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine::Engine::Frame(1.0f / 30.0f);
    }
    EXPECT_TRUE(CSoundManager::IsPlayBGM(CSoundManager::eBGMCHANNEL::BGM_0));
    // The engine and then the audio are shut down before the file is opened, so the output is
    // complete when it is read.
    engine::Engine::Reset();
    engine::Audio::Shutdown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // The raw bytes are read as floats, so this depends on the device format being float. The
    // division drops an incomplete value at the end.
    const auto* samples = reinterpret_cast<const float*>(bytes.data());
    const size_t count = bytes.size() / sizeof(float);
    // Counts single floats, not frames. It also stops the test on a missing or empty file, which
    // would otherwise look like silence.
    ASSERT_GT(count, static_cast<size_t>(engine::kAudioSampleRate));
    float peak = 0.0f;
    for (size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    EXPECT_GT(peak, 0.1f);
}

// A clip is made once and read back from the cache after; a damaged cache file reads as
// missing, so the clip is made again, the same, and the file is whole again.
TEST(SoundCacheTest, ClipsAreMadeOnceAndADamagedFileIsMadeAgain) {
    // The directory is emptied first, since a file left by an earlier run would satisfy the first
    // call and the maker would not run.
    const auto dir = testsupport::TempPath("sound-cache");
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    int made = 0;
    // The maker counts its own runs, which is how the test tells a generated clip from one read
    // back. Its ramp from 0 to 0.999 gives nearly every sample a different value, so shifted or
    // lost data shows.
    const auto make = sounds::Cached("se/probe", [&made] {
        ++made;
        engine::AudioSamples s(1000);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<float>(i) * 0.001f;
        return s;
    });
    const engine::AudioSamples first = make();
    EXPECT_EQ(make(), first);
    EXPECT_EQ(made, 1);
    std::filesystem::path file;
    // The slash in the clip name becomes an underscore in the file name. The recursive search
    // keeps the test independent of the folder the cache uses.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().filename() == "se_probe") file = e.path();
    ASSERT_FALSE(file.empty());
    const auto size = std::filesystem::file_size(file);
    // Flips the lowest bit of one byte and leaves the size alone, so a length check cannot notice
    // it. The seek between get and put is required when a file stream changes from reading to
    // writing, and it also returns to the byte just read.
    const auto flip = [&file](const std::streamoff at) {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekg(at);
        const char c = static_cast<char>(f.get() ^ 1);
        f.seekp(at);
        f.put(c);
    };
    // The entries rely on their order: each one damages the file that the round before it made
    // whole again, so the size taken above still fits.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"cut short", [&] { std::filesystem::resize_file(file, size - 1); }},
        {"a sample flipped", [&] { flip(100); }},
        {"emptied", [&] { std::filesystem::resize_file(file, 0); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        damage();
        const int before = made;
        // The first call after the damage must run the maker once more; the second must not, which
        // proves that the file was rewritten and not just bypassed.
        EXPECT_EQ(make(), first);
        EXPECT_EQ(made, before + 1);
        EXPECT_EQ(make(), first);  // and read back whole
        EXPECT_EQ(made, before + 1);
    }
    // The root is global, so it is put back before the directory it points to is deleted.
    engine::Paths::SetRoot({});
    std::filesystem::remove_all(dir);
}

}  // namespace

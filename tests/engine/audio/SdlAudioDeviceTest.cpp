#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// SDL's disk driver writes the device's output to a file, so what the callback thread
// mixed can be read back without a sound card.
TEST(SdlAudioDeviceTest, DiskDriverReceivesTheMixedClip) {
    const auto file =
        std::filesystem::temp_directory_path() / ("kelbrin-audio-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    Engine::Reset();
    ASSERT_TRUE(Audio::Init(Audio::eBackend::Sdl));
    EXPECT_FALSE(Audio::IsNull());
    EXPECT_STREQ(Audio::Device().DriverName(), "disk");

    auto* source = Object::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples("c", 1, AudioSamples(kAudioSampleRate, 0.5f)));
    source->SetLoop(true);
    source->Play();
    // The disk driver runs ahead of real time; wait for output after the start.
    const std::int64_t from = Audio::Device().FramesMixed();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Audio::Device().FramesMixed() < from + 8192 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Engine::Frame(1.0f / 30.0f);
    }
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(source->TimeSamples(), 0);
    Engine::Reset();
    Audio::Shutdown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ASSERT_GE(bytes.size(), 8192u * 8u);
    const auto* samples = reinterpret_cast<const float*>(bytes.data());
    int loud = 0;
    for (size_t i = 0; i < bytes.size() / sizeof(float); ++i)
        if (samples[i] > 0.49f && samples[i] < 0.51f) ++loud;
    EXPECT_GT(loud, 8192);
}

}  // namespace
}  // namespace engine

/*
 * Runs the capture task on a bare host component and plays the renderer's part by writing the
 * awaited file itself. Start launches the task with a callback that counts its calls and keeps the
 * timeout flag, while Frame advances the engine in fixed steps. A run ends either when the file
 * appears, reported as false, or when the time limit passes, reported as true. Engine state, time
 * scale and data root are global, so the fixture sets them up and restores them around each test.
 */
#include "screens/overlays/CScreenshotCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/ScreenCapture.h"
#include "support/TempPath.h"

namespace {

constexpr float FRAME_SEC = 1.0f / 30.0f;

struct Host : engine::Component {};

class ScreenshotCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1);
        root = testsupport::TempPath("data");
        std::filesystem::remove_all(root);
        engine::Paths::SetRoot(root);
        // The result is thrown away, so a request left pending by an earlier test cannot be
        // mistaken for this one's.
        engine::ScreenCapture::TakePending();
        host = engine::Object::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1);
        engine::Paths::SetRoot({});
        std::filesystem::remove_all(root);
    }
    void Start(const std::string& name) {
        host->StartTask(CScreenshotCapture::Capture(name, [this](const bool timedOut) {
            ++calls;
            result = timedOut;
        }));
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Frame(FRAME_SEC);
    }
    static void WriteFile(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << "png";
    }

    std::filesystem::path root;
    Host* host = nullptr;
    int calls = 0;
    // Empty until the callback has run, which keeps "not called yet" apart from "finished without
    // a timeout".
    std::optional<bool> result;
};

TEST_F(ScreenshotCaptureTest, CapturesIntoTheDataFolderAndReportsOnceTheFileIsWritten) {
    const std::string path = CScreenshotCapture::CapturePath("shot.png");
    EXPECT_EQ(std::filesystem::path(path), engine::Paths::DataDir() / "shot.png");
    Start("shot.png");
    Frame();
    // The renderer is asked for exactly the file that is waited for.
    EXPECT_EQ(engine::ScreenCapture::TakePending(), std::optional<std::string>(path));
    Frame(5);
    EXPECT_EQ(calls, 0);
    // Five frames without a file brought no callback, so it is this write that ends the wait.
    WriteFile(path);
    Frame(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, std::optional<bool>(false));
    Frame(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScreenshotCaptureTest, GivesUpAfterFiveRealSecondsWhenNoPixelsComeEvenAtTimeScaleZero) {
    // A file left by an earlier capture must not count as this one.
    const std::string path = CScreenshotCapture::CapturePath("old.png");
    WriteFile(path);
    engine::Time::SetTimeScale(0);
    Start("old.png");
    Frame();
    EXPECT_FALSE(engine::Files::Exists(path));
    // Headless, nothing is ever written: 5 s at 30 frames a second.
    const int limitFrames = static_cast<int>(CScreenshotCapture::TIMEOUTLIMIT / FRAME_SEC);
    // The limit is about 150 frames, and the cast may round down to 149. Stopping five frames
    // short and then running ten more keeps both checks clear of that edge.
    Frame(limitFrames - 5);
    EXPECT_EQ(calls, 0);
    Frame(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(ScreenshotCaptureTest, RunsWithoutACallback) {
    host->StartTask(CScreenshotCapture::Capture("none.png", nullptr));
    // Running past the limit takes the task to its end, where a callback would be due.
    Frame(static_cast<int>(CScreenshotCapture::TIMEOUTLIMIT / FRAME_SEC) + 5);
    SUCCEED();
}

}  // namespace

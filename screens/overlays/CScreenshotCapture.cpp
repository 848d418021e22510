#include "screens/overlays/CScreenshotCapture.h"

#include <filesystem>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/ScreenCapture.h"

std::string CScreenshotCapture::CapturePath(const std::string& fileName) {
    return (engine::Paths::DataDir() / fileName).string();
}

engine::Task CScreenshotCapture::Capture(std::string fileName, std::function<void(bool)> callback) {
    const std::string path = CapturePath(fileName);
    // An old file of that name would read as this capture finished.
    engine::Files::Delete(path);
    // Captured straight into the path that is watched, so the wait below sees the very file.
    engine::ScreenCapture::CaptureScreenshot(path);
    float waited = 0.0f;
    co_await engine::NextFrame{};
    while (waited < TIMEOUTLIMIT && !engine::Files::Exists(path)) {
        waited += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    if (callback) callback(waited >= TIMEOUTLIMIT);
}

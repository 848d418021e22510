/*
 * Keeps a single pending capture path; a newer request replaces it, and taking it empties the
 * slot.
 */
#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {
std::optional<std::string>& Pending() {
    static std::optional<std::string> pending;
    return pending;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    Pending() = path;
}

std::optional<std::string> ScreenCapture::TakePending() {
    std::optional<std::string> p = std::move(Pending());
    // A moved-from optional still counts as holding a value, so without this the next take would
    // report a request again.
    Pending().reset();
    return p;
}

}  // namespace engine

#pragma once
// Saves a screenshot into the data folder and tells the caller once the file is there, or
// that it gave up waiting. Run Capture as a task of any component.
#include <functional>
#include <string>

#include "engine/core/Task.h"

class CScreenshotCapture {
  public:
    // Seconds of real time to wait for the file.
    static inline const float TIMEOUTLIMIT = 5.0f;

    // Where a capture named fileName is written.
    static std::string CapturePath(const std::string& fileName);
    // Captures the screen into CapturePath(fileName); callback(true) when the file did not
    // appear within TIMEOUTLIMIT, callback(false) once it is written.
    static engine::Task Capture(std::string fileName, std::function<void(bool)> callback);
};

#pragma once
// Scratch paths that no other test run on the machine shares (several checkouts may test at once).
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

inline std::filesystem::path TempPath(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
    return std::filesystem::path(::testing::TempDir()) /
           ("kelbrin-" + std::to_string(::getpid()) + "-" + test + "-" + name);
}

}  // namespace testsupport

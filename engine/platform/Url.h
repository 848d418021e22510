#pragma once
// Opens a web address in the desktop's browser.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Url {
  public:
    // Only http and https addresses are opened; anything else is refused and logged.
    // The address goes to xdg-open as one argument, never through a shell.
    static bool Open(std::string_view url);
    static bool IsOpenable(std::string_view url);
    // Test hook: called instead of starting a process; null restores the real launcher.
    static void SetLauncherForTests(std::function<bool(const std::string&)> launcher);
};

}  // namespace engine

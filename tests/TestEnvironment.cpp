// Linked into every test program: the tests run headless, and under the address sanitizer with
// the leak checker's tracking of dynamic thread-locals off, since it trips over the GL driver's
// and crashes at exit (the leak check itself stays on). Set here rather than as ctest
// properties so that a program started by hand or by a bare ctest behaves the same; variables
// already set in the environment win.
#include <cstdlib>

extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:intercept_tls_get_addr=0";
}

namespace {

const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace

#pragma once
// Platform libraries (the GL driver, fontconfig) keep allocations for the life of the
// process and free them after the leak checker has run. Allocations made while a guard
// lives are not reported, so the checker still watches everything of ours.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class LeakGuard {
  public:
#if defined(__SANITIZE_ADDRESS__)
    LeakGuard() {
        __lsan_disable();
    }
    ~LeakGuard() {
        __lsan_enable();
    }
#else
    LeakGuard() {}  // user-provided, so a guard is never an 'unused variable'
    ~LeakGuard() {}
#endif
    LeakGuard(const LeakGuard&) = delete;
    LeakGuard& operator=(const LeakGuard&) = delete;
};

}  // namespace engine

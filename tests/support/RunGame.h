#pragma once
// Runs the real game program from a test and collects what it printed and its exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct RunResult {
    int code = -1;  // exit code, or -1 when it did not exit normally
    std::string out;
};

// Runs a shell command line and collects its standard output.
inline RunResult RunCommand(const std::string& cmd) {
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// args go to the program as they are; env (e.g. "SDL_VIDEODRIVER=offscreen") is set for it alone.
// stderr is collected too unless withStderr is false (the UI tree is on stdout alone).
inline RunResult RunGame(const std::string& args, bool withStderr = true, const std::string& env = {}) {
    std::string cmd = env.empty() ? std::string() : env + " ";
    cmd += std::string(KELBRIN_BINARY) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    return RunCommand(cmd);
}

}  // namespace testsupport

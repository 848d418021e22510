/*
 * Checks a web address and hands it to the desktop: Open asks IsOpenable first, then calls the
 * test launcher if one is set, or else Spawn. Spawn does not wait for its child, so true means the
 * process started, not that a page appeared.
 */
#include "engine/platform/Url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
std::function<bool(const std::string&)> g_Launcher;
std::vector<pid_t> g_Children;

void ReapChildren() {
    std::erase_if(g_Children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs. Its pid (ended) and -1 (error) both drop the
        // entry.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool Spawn(const std::string& url) {
    ReapChildren();
    std::string prog = "xdg-open";
    std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    g_Children.push_back(pid);
    return true;
}
}  // namespace

bool Url::IsOpenable(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    const size_t schemeLen = startsWithNoCase("https://") ? 8 : startsWithNoCase("http://") ? 7 : 0;
    if (schemeLen == 0 || url.size() == schemeLen) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false;
    return true;
}

bool Url::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Info("Refused to open an address that is not a web page: " + std::string(url));
        return false;
    }
    const std::string u(url);
    return g_Launcher ? g_Launcher(u) : Spawn(u);
}

void Url::SetLauncherForTests(std::function<bool(const std::string&)> launcher) {
    g_Launcher = std::move(launcher);
}

}  // namespace engine

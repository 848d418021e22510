#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {
// The hooks are read by the save writer's thread too.
std::atomic<std::int64_t> g_FailAfter{-1};
std::atomic<std::int64_t> g_FakeFreeSpace{-1};
std::atomic<std::int64_t> g_FaultStep{0};
std::atomic<std::int64_t> g_StepsCounted{0};
std::atomic<Files::eFault> g_Fault{Files::eFault::FAIL};
std::atomic<bool> g_FailAll{false};

// True when the next write step may go ahead.
bool Step() {
    if (g_FailAll) return false;
    if (g_FaultStep == 0) return true;
    if (++g_StepsCounted != g_FaultStep) return true;
    if (g_Fault == Files::eFault::KILL) ::_exit(86);
    return false;
}

// The folder's entry for a renamed file is durable only once the folder itself is synced.
bool SyncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a temporary file and writes the bytes into it; its descriptor, or -1 with nothing
// left behind.
int WriteTemp(const std::filesystem::path& tmp, const std::span<const std::uint8_t> bytes) {
    if (!Step()) return -1;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    bool ok;
    if (const std::int64_t failAfter = g_FailAfter.exchange(-1); failAfter >= 0) {
        const std::size_t part = std::min(static_cast<std::size_t>(failAfter), bytes.size());
        WriteAll(fd, bytes.data(), part);
        ok = false;
    } else if (g_FaultStep != 0 && g_StepsCounted + 1 == g_FaultStep) {
        WriteAll(fd, bytes.data(), bytes.size() / 2);  // torn: half the bytes, then the fault
        ok = Step();
    } else {
        ok = Step() && WriteAll(fd, bytes.data(), bytes.size());
    }
    if (!ok) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return -1;
    }
    // Writeback starts now, so the flushes of a batch's files overlap on the disk.
    static_cast<void>(::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE));
    return fd;
}

// Runs work(i) for every i in [0, n) at once: each on a thread of its own but the last, which
// runs on the caller's. Flushes waited for together can share the file system's journal commit
// and the disk's cache flush, where one after another each pays a device flush of its own.
template <class Work>
void RunTogether(const std::size_t n, const Work& work) {
    std::vector<std::thread> threads;
    threads.reserve(n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i + 1 < n; ++i)
        threads.emplace_back([&work, i] { work(i); });
    if (n > 0) work(n - 1);
    for (std::thread& thread : threads)
        thread.join();
}

enum class eState { WAIT, DONE, FAILED };

// Flushes and closes the temporary files that were written (fds[i] >= 0): WAIT for those now
// whole on disk, FAILED (and removed) for the others. The fault steps are taken in the batch's
// order before the flushes run together, so a test's fault lands on the same file every run.
std::vector<eState> FlushTemps(const std::vector<std::filesystem::path>& tmps, const std::vector<int>& fds) {
    const std::size_t n = fds.size();
    std::vector<std::size_t> flush;
    for (std::size_t i = 0; i < n; ++i)
        if (fds[i] >= 0 && Step()) flush.push_back(i);
    // Only the data and its length must be on disk: the rename's durability is the folder
    // sync's job. One byte per file, as the threads write them side by side.
    std::vector<std::uint8_t> flushed(n, 0);
    RunTogether(flush.size(),
                [&](const std::size_t k) { flushed[flush[k]] = ::fdatasync(fds[flush[k]]) == 0 ? 1 : 0; });
    std::vector<eState> states(n, eState::FAILED);
    for (std::size_t i = 0; i < n; ++i) {
        if (fds[i] < 0) continue;
        const bool closed = ::close(fds[i]) == 0;
        if (Step() && closed && flushed[i] != 0)
            states[i] = eState::WAIT;
        else
            ::unlink(tmps[i].c_str());
    }
    return states;
}

// Syncs each folder, all at once; whether each sync went through.
std::vector<std::uint8_t> SyncFolders(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::size_t> sync;
    for (std::size_t f = 0; f < folders.size(); ++f)
        if (Step()) sync.push_back(f);
    std::vector<std::uint8_t> synced(folders.size(), 0);
    RunTogether(sync.size(),
                [&](const std::size_t k) { synced[sync[k]] = SyncFolder(folders[sync[k]]) ? 1 : 0; });
    return synced;
}

// Rounds of renames, each made durable by one sync of every folder it touched; a write that
// comes after another is renamed only in a round after that one's sync.
void RenameInRounds(const std::span<Files::AtomicWrite> writes,
                    const std::vector<std::filesystem::path>& tmps, std::vector<eState>& states) {
    const std::size_t n = writes.size();
    for (bool bProgress = true; bProgress;) {
        bProgress = false;
        std::vector<std::size_t> renamed;
        for (std::size_t i = 0; i < n; ++i) {
            if (states[i] != eState::WAIT) continue;
            const std::int32_t after = writes[i].after;
            const bool bAfterOk = after < 0 || (static_cast<std::size_t>(after) < i &&
                                                states[static_cast<std::size_t>(after)] == eState::DONE);
            const bool bAfterFailed =
                after >= 0 && (static_cast<std::size_t>(after) >= i ||
                               states[static_cast<std::size_t>(after)] == eState::FAILED);
            // Its earlier write is still on the way: it and every later write wait for the next
            // round, so the files land in the batch's order.
            if (!bAfterOk && !bAfterFailed) break;
            bProgress = true;
            if (bAfterOk && Step() && ::rename(tmps[i].c_str(), writes[i].path.c_str()) == 0) {
                renamed.push_back(i);
                continue;
            }
            ::unlink(tmps[i].c_str());
            states[i] = eState::FAILED;
        }
        std::vector<std::filesystem::path> folders;
        for (const std::size_t i : renamed) {
            const std::filesystem::path folder = writes[i].path.parent_path();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        }
        const std::vector<std::uint8_t> synced = SyncFolders(folders);
        for (const std::size_t i : renamed) {
            const auto f = static_cast<std::size_t>(
                std::find(folders.begin(), folders.end(), writes[i].path.parent_path()) - folders.begin());
            states[i] = synced[f] != 0 ? eState::DONE : eState::FAILED;
        }
    }
}
}  // namespace

bool Files::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buf[65536];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    AtomicWrite write{path, bytes};
    WriteAtomicBatch({&write, 1});
    return write.ok;
}

void Files::WriteAtomicBatch(const std::span<AtomicWrite> writes) {
    const std::size_t n = writes.size();
    std::vector<std::filesystem::path> tmps(n);
    std::vector<int> fds(n, -1);
    // Every temporary file is written before the first flush, so the disk sees them together.
    for (std::size_t i = 0; i < n; ++i) {
        AtomicWrite& write = writes[i];
        write.ok = false;
        if (write.path.has_parent_path() && !CreateDirectories(write.path.parent_path())) continue;
        tmps[i] = write.path;
        tmps[i] += ".tmp";
        fds[i] = WriteTemp(tmps[i], write.bytes);
    }
    std::vector<eState> states = FlushTemps(tmps, fds);
    RenameInRounds(writes, tmps, states);
    for (std::size_t i = 0; i < n; ++i)
        writes[i].ok = states[i] == eState::DONE;
}

void Files::RemoveStaleTemps(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".tmp" && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !ec && !Exists(path);
}

bool Files::CreateDirectories(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec);
}

std::int64_t Files::FreeSpaceMiB(const std::filesystem::path& dir) {
    if (const std::int64_t fake = g_FakeFreeSpace; fake >= 0) return fake;
    struct statvfs st {};
    if (::statvfs(dir.c_str(), &st) != 0) return -1;
    const unsigned long long bytes = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
    return static_cast<std::int64_t>(bytes >> 20);
}

void Files::SetFreeSpaceForTests(const std::int64_t mib) {
    g_FakeFreeSpace = mib;
}

void Files::FailAllWritesForTests(const bool fail) {
    g_FailAll = fail;
}

void Files::FailNextWriteAfter(std::size_t bytes) {
    g_FailAfter = static_cast<std::int64_t>(bytes);
}

void Files::FaultWriteStep(std::int64_t step, eFault fault) {
    g_FaultStep = step;
    g_Fault = fault;
    g_StepsCounted = 0;
}

std::int64_t Files::WriteStepsCounted() {
    return g_StepsCounted;
}

}  // namespace engine

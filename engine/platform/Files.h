#pragma once
// File storage: whole-file reads, crash-safe writes, deletes, folders, free space.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

class Files {
  public:
    static bool Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out);
    // Writes a temporary file in the same folder, flushes it and renames it over the old
    // file, so a failed write leaves the old file whole. Creates the folder if needed.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // One file of a batch of crash-safe writes.
    struct AtomicWrite {
        std::filesystem::path path;
        std::span<const std::uint8_t> bytes;
        // Index of an earlier write of the batch that must be whole on disk before this one
        // replaces its file; -1 for none. When that write fails, this one fails too.
        std::int32_t after = -1;
        bool ok = false;  // the outcome
    };
    // The same guarantees as WriteAtomic for each file, with fewer waits for the disk: every
    // temporary file is written, then all are flushed at once, then the renames and the syncs
    // of their folders (also at once) follow, in rounds so that a write never lands before the
    // write it comes after. Files land in the batch's order. The paths of one batch must differ.
    static void WriteAtomicBatch(std::span<AtomicWrite> writes);
    static bool Exists(const std::filesystem::path& path);
    static bool Delete(const std::filesystem::path& path);  // true when nothing is left there
    static bool CreateDirectories(const std::filesystem::path& dir);
    // Whole MiB free for an unprivileged writer on the folder's file system, or -1.
    static std::int64_t FreeSpaceMiB(const std::filesystem::path& dir);

    // Removes the temporary files that a write cut off by a kill left in the folder.
    static void RemoveStaleTemps(const std::filesystem::path& dir);

    // Test hook: the next write fails after writing this many bytes of its temporary file.
    static void FailNextWriteAfter(std::size_t bytes);
    // Test hook: while set, every write fails as on a full disk or a read-only folder.
    static void FailAllWritesForTests(bool fail);
    // Test hook: FreeSpaceMiB answers this figure while it is >= 0; a negative one ends it.
    static void SetFreeSpaceForTests(std::int64_t mib);
    // Test hook for crash tests: the steps of every write (open, write, sync, close, rename,
    // folder sync) are counted from 1 once it is set, and the step numbered step fails, or
    // ends the process at once as a kill would (a cut-off write has written half its bytes).
    // A step of 0 clears it.
    enum class eFault : std::int32_t { FAIL = 0, KILL = 1 };
    static void FaultWriteStep(std::int64_t step, eFault fault);
    static std::int64_t WriteStepsCounted();
};

}  // namespace engine

#pragma once
// Crash-safe file writes (Files::WriteAtomic) run on a worker thread, so a large save costs the
// frame only the hand-over of its bytes. What is queued when the worker turns to it goes to disk
// as one batch (Files::WriteAtomicBatch), sharing the waits for the disk. Files land in the order
// they were queued; the process waits for the queue before it ends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class BackgroundWriter {
  public:
    using Ticket = std::uint64_t;

    // Queues a write of the bytes (the writer keeps them). With onlyAfter set, the write runs
    // only if that earlier write succeeded, and otherwise counts as failed.
    static Ticket Submit(std::filesystem::path path, std::vector<std::uint8_t> bytes, Ticket onlyAfter = 0);
    // The outcome of a finished write, handed out once; nullopt while it is queued or running.
    static std::optional<bool> TakeOutcome(Ticket ticket);
    static bool IsIdle();
    // Blocks until every queued write has finished.
    static void WaitIdle();

    // While one is alive, writes handed over wait for its end, so they go to disk as one batch
    // (a file and the write that must come after it). WaitIdle does not wait for its end.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Test hook: every write the worker runs waits this long first (0 ends it).
    static void SetDelayForTests(int milliseconds);
};

}  // namespace engine

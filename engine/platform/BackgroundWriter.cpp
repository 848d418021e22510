#include "engine/platform/BackgroundWriter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"

namespace engine {
namespace {

struct Job {
    BackgroundWriter::Ticket ticket = 0;
    BackgroundWriter::Ticket onlyAfter = 0;
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

std::atomic<int> g_DelayMs{0};

// Everything the worker shares with the main thread sits behind one mutex.
class Worker {
  public:
    ~Worker() {
        {
            const std::lock_guard lock(m_Mutex);
            m_bStop = true;
        }
        m_Wake.notify_all();
        // The queue is drained before the thread ends: nothing handed over is lost on quitting.
        if (m_Thread.joinable()) m_Thread.join();
    }

    BackgroundWriter::Ticket Submit(Job job) {
        std::unique_lock lock(m_Mutex);
        job.ticket = ++m_LastTicket;
        const BackgroundWriter::Ticket ticket = job.ticket;
        m_Queue.push_back(std::move(job));
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
        lock.unlock();
        m_Wake.notify_one();
        return ticket;
    }

    std::optional<bool> TakeOutcome(const BackgroundWriter::Ticket ticket) {
        const std::lock_guard lock(m_Mutex);
        const auto it = m_Outcomes.find(ticket);
        if (it == m_Outcomes.end()) return std::nullopt;
        const bool ok = it->second;
        m_Outcomes.erase(it);
        return ok;
    }

    bool IsIdle() {
        const std::lock_guard lock(m_Mutex);
        return m_Queue.empty() && !m_bBusy;
    }

    void WaitIdle() {
        std::unique_lock lock(m_Mutex);
        ++m_Waiters;  // a batch being gathered is written now
        m_Wake.notify_one();
        m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_bBusy; });
        --m_Waiters;
    }

    void Hold(const bool hold) {
        {
            const std::lock_guard lock(m_Mutex);
            // Writes queued before the hold are not held: they may already be on their way.
            if (hold && m_Holds++ == 0) m_HeldFrom = m_LastTicket + 1;
            if (!hold) --m_Holds;
        }
        m_Wake.notify_one();
    }

  private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [this] { return m_bStop || (!m_Queue.empty() && !IsHeld(m_Queue.front())); });
            if (m_Queue.empty()) return;  // stopping, and nothing is left to write
            std::vector<Job> jobs = TakeBatch();
            m_bBusy = true;
            // Where each job's earlier write is: in this batch, or finished before it.
            std::vector<std::int32_t> after(jobs.size(), -1);
            std::vector<bool> go(jobs.size(), true);
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                if (jobs[i].onlyAfter == 0) continue;
                go[i] = false;
                for (std::size_t j = 0; j < i; ++j)
                    if (jobs[j].ticket == jobs[i].onlyAfter) {
                        go[i] = go[j];
                        after[i] = static_cast<std::int32_t>(j);
                    }
                if (after[i] < 0) go[i] = Succeeded(jobs[i].onlyAfter);
            }
            lock.unlock();
            const std::vector<bool> written = Write(jobs, after, go);
            lock.lock();
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                m_Outcomes[jobs[i].ticket] = written[i];
                // Kept apart from the outcomes, which the main thread may take before a later
                // write that depends on this one runs.
                m_Recent.emplace_back(jobs[i].ticket, written[i]);
                if (m_Recent.size() > kRecentNum) m_Recent.pop_front();
            }
            m_bBusy = false;
            if (m_Queue.empty()) m_Idle.notify_all();
        }
    }

    // The jobs at the front of the queue up to one whose file is already in the batch (one
    // batch writes a file once). Called with the mutex held.
    std::vector<Job> TakeBatch() {
        std::vector<Job> jobs;
        while (!m_Queue.empty() && (m_bStop || !IsHeld(m_Queue.front()))) {
            const std::filesystem::path& path = m_Queue.front().path;
            if (std::any_of(jobs.begin(), jobs.end(), [&path](const Job& job) { return job.path == path; }))
                break;
            jobs.push_back(std::move(m_Queue.front()));
            m_Queue.pop_front();
        }
        return jobs;
    }

    // Runs the batch without the mutex; whether each job's file was written.
    static std::vector<bool> Write(const std::vector<Job>& jobs, const std::vector<std::int32_t>& after,
                                   const std::vector<bool>& go) {
        std::vector<Files::AtomicWrite> writes;
        std::vector<std::int32_t> slot(jobs.size(), -1);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (!go[i]) continue;
            if (const int delay = g_DelayMs.load(); delay > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            slot[i] = static_cast<std::int32_t>(writes.size());
            const std::int32_t earlier = after[i] >= 0 ? slot[static_cast<std::size_t>(after[i])] : -1;
            writes.push_back(Files::AtomicWrite{jobs[i].path, jobs[i].bytes, earlier});
        }
        Files::WriteAtomicBatch(writes);
        std::vector<bool> written(jobs.size(), false);
        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (slot[i] >= 0) written[i] = writes[static_cast<std::size_t>(slot[i])].ok;
        return written;
    }

    // Whether a queued job waits for the end of a batch. Called with the mutex held.
    bool IsHeld(const Job& job) const { return m_Holds > 0 && m_Waiters == 0 && job.ticket >= m_HeldFrom; }

    // Called with the mutex held.
    bool Succeeded(const BackgroundWriter::Ticket ticket) const {
        for (const auto& [t, ok] : m_Recent)
            if (t == ticket) return ok;
        return false;
    }

    static constexpr std::size_t kRecentNum = 16;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<Job> m_Queue;
    std::unordered_map<BackgroundWriter::Ticket, bool> m_Outcomes;
    std::deque<std::pair<BackgroundWriter::Ticket, bool>> m_Recent;
    BackgroundWriter::Ticket m_LastTicket = 0;
    int m_Holds = 0;
    BackgroundWriter::Ticket m_HeldFrom = 0;
    int m_Waiters = 0;
    bool m_bBusy = false;
    bool m_bStop = false;
    std::thread m_Thread;
};

Worker& TheWorker() {
    static Worker s_Worker;
    return s_Worker;
}

}  // namespace

BackgroundWriter::Ticket BackgroundWriter::Submit(std::filesystem::path path, std::vector<std::uint8_t> bytes,
                                                  const Ticket onlyAfter) {
    return TheWorker().Submit(Job{0, onlyAfter, std::move(path), std::move(bytes)});
}

std::optional<bool> BackgroundWriter::TakeOutcome(const Ticket ticket) {
    return TheWorker().TakeOutcome(ticket);
}

bool BackgroundWriter::IsIdle() {
    return TheWorker().IsIdle();
}

void BackgroundWriter::WaitIdle() {
    TheWorker().WaitIdle();
}

BackgroundWriter::Batch::Batch() {
    TheWorker().Hold(true);
}

BackgroundWriter::Batch::~Batch() {
    TheWorker().Hold(false);
}

void BackgroundWriter::SetDelayForTests(const int milliseconds) {
    g_DelayMs = milliseconds;
}

}  // namespace engine

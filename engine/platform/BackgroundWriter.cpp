#include "engine/platform/BackgroundWriter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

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
        m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_bBusy; });
    }

  private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [this] { return m_bStop || !m_Queue.empty(); });
            if (m_Queue.empty()) return;  // stopping, and nothing is left to write
            Job job = std::move(m_Queue.front());
            m_Queue.pop_front();
            m_bBusy = true;
            bool ok = true;
            if (job.onlyAfter != 0) ok = Succeeded(job.onlyAfter);
            lock.unlock();
            if (ok) {
                if (const int delay = g_DelayMs.load(); delay > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                ok = Files::WriteAtomic(job.path, job.bytes);
            }
            lock.lock();
            m_Outcomes[job.ticket] = ok;
            // Kept apart from the outcomes, which the main thread may take before a later
            // write that depends on this one runs.
            m_Recent.emplace_back(job.ticket, ok);
            if (m_Recent.size() > kRecentNum) m_Recent.pop_front();
            m_bBusy = false;
            if (m_Queue.empty()) m_Idle.notify_all();
        }
    }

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

void BackgroundWriter::SetDelayForTests(const int milliseconds) {
    g_DelayMs = milliseconds;
}

}  // namespace engine

/*
 * Runs queued jobs on worker threads and lets a loop sleep until one finishes. mutex_ guards the
 * queue, the stop flag and the exit hook, finishedMutex_ the finish count. A waiter may run a job
 * that is still queued, so TryRun's claim decides who executes it.
 */
#include "engine/platform/Jobs.h"

#include <sched.h>

#include <algorithm>

namespace engine {

// A process held to one core gains nothing from workers that only take turns with it there.
unsigned JobSystem::UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

JobSystem& JobSystem::Ins() {
    // Half the usable processors, held to 1 through 4: 1 gives 1, 6 gives 3, 16 gives 4.
    static JobSystem jobs(std::clamp(UsableProcessors() / 2, 1u, 4u));
    return jobs;
}

JobSystem::JobSystem(unsigned workers) {
    threads_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) {
        threads_.emplace_back([this] { WorkerLoop(); });
    }
}

JobSystem::~JobSystem() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        thread.join();
    }
    // Jobs still queued run here, so no waiter is left hanging.
    for (auto& job : queue_) {
        job->TryRun();
    }
}

void JobSystem::Enqueue(std::shared_ptr<internal::JobBase> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void JobSystem::JobFinished() {
    {
        std::lock_guard lock(finishedMutex_);
        ++finishedCount_;
        // Lowered under the lock, so WaitForAny cannot see a pending job and then miss its finish
        // before it sleeps.
        pending_.fetch_sub(1);
    }
    finished_.notify_all();
}

void JobSystem::WaitForAny(std::chrono::milliseconds limit) {
    std::unique_lock lock(finishedMutex_);
    if (pending_.load() == 0) {
        return;
    }
    // The finish count only grows, whereas pending_ could look unchanged when one job ends as
    // another is scheduled.
    const uint64_t seen = finishedCount_;
    finished_.wait_for(lock, limit, [&] { return finishedCount_ != seen; });
}

void JobSystem::SetWorkerExit(std::function<void()> atExit) {
    std::lock_guard lock(mutex_);
    atExit_ = std::move(atExit);
}

void JobSystem::WorkerLoop() {
    for (;;) {
        std::shared_ptr<internal::JobBase> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Empty here means stopping_ is set: workers drain the queue before they leave.
            if (queue_.empty()) {
                auto atExit = atExit_;
                lock.unlock();
                if (atExit) {
                    atExit();
                }
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->TryRun();
    }
}

}  // namespace engine

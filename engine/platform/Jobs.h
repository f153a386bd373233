// Worker jobs: run a piece of work off the caller's stack and wait for its result. A pool of worker
// threads runs queued jobs; waiting on a job nobody has started yet runs it on the waiting thread, so
// "start two jobs and wait at once" never deadlocks and a pool of zero workers runs everything inline.
// A job's exception is rethrown by Wait.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class JobSystem;

namespace internal {

struct JobBase {
    virtual ~JobBase() = default;
    // Runs the job unless someone else already has; its system hears of it once its result is set.
    void TryRun();
    virtual void Execute() = 0;
    std::atomic<bool> claimed{false};
    JobSystem* system = nullptr;
};

template <class R>
struct Job : JobBase {
    explicit Job(std::function<R()> work) : task(std::move(work)), future(task.get_future().share()) {}
    void Execute() override { task(); }
    std::packaged_task<R()> task;
    std::shared_future<R> future;
};

}  // namespace internal

template <class R>
class JobHandle {
  public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<internal::Job<R>> job) : job_(std::move(job)) {}

    bool valid() const { return job_ != nullptr; }
    bool isDone() const {
        return job_ && job_->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // The same, under the name routines await.
    bool IsDone() const { return isDone(); }
    // Blocks until the job ran (running it here if it has not started) and gives its result.
    decltype(auto) Wait() const {
        job_->TryRun();
        return job_->future.get();
    }

  private:
    std::shared_ptr<internal::Job<R>> job_;
};

class JobSystem {
  public:
    // The engine's pool: a few workers.
    static JobSystem& Ins();
    // The processors this process may run on (its affinity), not the machine's.
    static unsigned UsableProcessors();

    // `workers` threads; 0 runs every job inline when scheduled.
    explicit JobSystem(unsigned workers);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    template <class F, class R = std::invoke_result_t<F&>>
    JobHandle<R> Schedule(F work) {
        auto job = std::make_shared<internal::Job<R>>(std::function<R()>(std::move(work)));
        job->system = this;
        pending_.fetch_add(1);
        if (threads_.empty()) {
            job->TryRun();
        } else {
            Enqueue(job);
        }
        return JobHandle<R>(std::move(job));
    }

    // Schedules and waits: the result, as if called here.
    template <class F, class R = std::invoke_result_t<F&>>
    R Run(F work) {
        return Schedule(std::move(work)).Wait();
    }

    unsigned WorkerCount() const { return static_cast<unsigned>(threads_.size()); }
    // Jobs scheduled whose result is not there yet (a program that paces itself with the wall clock
    // waits while work it started is still running).
    bool Busy() const { return pending_.load() > 0; }

    // Runs on each worker thread as it ends, for libraries that keep per-thread state which a thread
    // must give back itself. Set it before the pool is destroyed.
    void SetWorkerExit(std::function<void()> atExit);

    // How many: scheduled, result not there yet.
    size_t Pending() const { return pending_.load(); }
    // For a loop with nothing to do but wait for its jobs: returns once a job has finished or `limit`
    // has passed; at once when none is pending.
    void WaitForAny(std::chrono::milliseconds limit);

  private:
    friend struct internal::JobBase;
    void Enqueue(std::shared_ptr<internal::JobBase> job);
    void WorkerLoop();
    void JobFinished();

    std::atomic<size_t> pending_{0};
    std::mutex finishedMutex_;
    std::condition_variable finished_;
    uint64_t finishedCount_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<internal::JobBase>> queue_;
    bool stopping_ = false;
    std::function<void()> atExit_;
    std::vector<std::thread> threads_;
};

inline void internal::JobBase::TryRun() {
    bool expected = false;
    if (claimed.compare_exchange_strong(expected, true)) {
        Execute();
        if (system) {
            system->JobFinished();
        }
    }
}

}  // namespace engine

// Hands work from other threads to the frame loop. Platform SDKs finish their tasks (sign-in, push
// events) on threads of their own; game code expects its handlers on the main thread, in the order
// the tasks finished. Any thread may Post; the frame loop calls Drain once a frame.
// This is the only locked structure of the engine: everything else runs on the main thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    // The process-wide queue that the frame loop drains.
    static MainThreadQueue& Main();

    // Queues a task; safe from any thread.
    void Post(Task task);

    // Runs, on the calling (main) thread, the tasks queued before the call, oldest first. Tasks that
    // they post wait for the next Drain, so a task that re-posts itself cannot stall a frame.
    // Returns how many ran.
    std::size_t Drain();

    std::size_t Pending() const;

    // Drops queued tasks without running them (a test's reset).
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
};

}  // namespace engine

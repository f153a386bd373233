// How a local service hands its asynchronous results to the game: always through the main-thread
// queue, so handlers run on the frame loop in completion order. Tests choose how the result
// reaches the queue: at once from the calling thread, from a worker thread (as a platform SDK
// does), or held until the test releases it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/services/MainThreadQueue.h"

namespace engine {

enum class Delivery {
    Queued,      // posted to the queue from the calling thread; runs at the next drain
    FromThread,  // posted from a worker thread of its own
    Held,        // kept until ReleaseHeld
};

class Completions {
  public:
    explicit Completions(MainThreadQueue& queue = MainThreadQueue::Main());
    ~Completions();
    Completions(const Completions&) = delete;
    Completions& operator=(const Completions&) = delete;

    void SetDelivery(Delivery delivery) { delivery_ = delivery; }
    Delivery GetDelivery() const { return delivery_; }

    // Hands `task` to the main thread by the current delivery. A task still queued when this
    // object is destroyed is dropped, so it never reaches a service that no longer exists.
    void Deliver(std::function<void()> task);

    // Passes the held tasks on, oldest first: from this thread, or together from one worker thread.
    std::size_t ReleaseHeld(bool fromThread = false);
    std::size_t HeldCount() const { return held_.size(); }

    // Waits for the worker threads, so everything they post is in the queue.
    void JoinWorkers();

  private:
    std::function<void()> Guard(std::function<void()> task) const;

    MainThreadQueue& queue_;
    Delivery delivery_ = Delivery::Queued;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::deque<std::function<void()>> held_;
    std::vector<std::thread> workers_;
};

}  // namespace engine

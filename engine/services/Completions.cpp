/*
 * Wraps result handlers so that they lapse with their owner, and posts them to a queue directly,
 * from a worker thread or after being held. Deliver picks the route; ReleaseHeld later sends the
 * held ones on.
 */
#include "engine/services/Completions.h"

#include <utility>

namespace engine {

Completions::Completions(MainThreadQueue& queue) : queue_(queue) {}

Completions::~Completions() {
    // Workers use this object's queue reference, so they must end before its members go. Resetting
    // the token then turns the tasks still queued into no-ops.
    JoinWorkers();
    alive_.reset();
}

std::function<void()> Completions::Guard(std::function<void()> task) const {
    // A weak reference lets the task see the owner's end without prolonging its life.
    std::weak_ptr<bool> alive = alive_;
    return [alive, task = std::move(task)] {
        if (alive.lock()) {
            task();
        }
    };
}

void Completions::Deliver(std::function<void()> task) {
    auto guarded = Guard(std::move(task));
    switch (delivery_) {
        case Delivery::Queued:
            queue_.Post(std::move(guarded));
            break;
        case Delivery::FromThread:
            // One worker at a time, like an SDK's callback thread: results keep their order.
            JoinWorkers();
            workers_.emplace_back(
                [this, guarded = std::move(guarded)]() mutable { queue_.Post(std::move(guarded)); });
            break;
        case Delivery::Held:
            held_.push_back(std::move(guarded));
            break;
    }
}

std::size_t Completions::ReleaseHeld(bool fromThread) {
    std::deque<std::function<void()>> batch;
    // Swapping empties the held list first, so the batch can move into the worker whole.
    batch.swap(held_);
    const std::size_t count = batch.size();
    if (fromThread) {
        JoinWorkers();
        workers_.emplace_back([this, batch = std::move(batch)]() mutable {
            for (auto& task : batch) {
                queue_.Post(std::move(task));
            }
        });
    } else {
        for (auto& task : batch) {
            queue_.Post(std::move(task));
        }
    }
    return count;
}

void Completions::JoinWorkers() {
    for (auto& worker : workers_) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    workers_.clear();
}

}  // namespace engine

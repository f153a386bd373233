// OnExit: runs an action when it leaves its scope, however that happens. In a routine that covers a
// stopped routine too, whose frame is destroyed at a suspension point: what marks a call as on its
// way is cleared on every way out.
#pragma once

#include <utility>

namespace engine {

template <class Action>
class OnExit {
  public:
    explicit OnExit(Action action) : action_(std::move(action)) {}
    ~OnExit() { action_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

  private:
    Action action_;
};

}  // namespace engine

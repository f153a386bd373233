// The pause between attempts of a retry loop: the first pause, then twice the last one, up to a cap,
// so a server that stays away is asked less and less often and one that comes back is noticed soon.
#pragma once

#include <algorithm>

namespace engine {

class RetryPause {
  public:
    RetryPause(float first, float max) : first_(first), max_(std::max(first, max)), next_(first) {}

    // The pause to wait now (seconds); the one after it doubles, up to the cap.
    float Next() {
        const float now = next_;
        next_ = std::min(next_ * 2.0f, max_);
        return now;
    }
    // After a success: the next pause is the first one again.
    void Reset() { next_ = first_; }
    float first() const { return first_; }

  private:
    float first_;
    float max_;
    float next_;
};

}  // namespace engine

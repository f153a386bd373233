// One press at a time for a button whose press starts a call that changes the account: Take gives a
// hold while none is out and nothing while one is, so a second press before the answer does nothing.
// The hold frees the button when it goes, at the routine's end or when the routine is stopped with its
// screen; it may outlive the screen.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace engine::kit {

class OnePress {
  public:
    class Hold {
      public:
        explicit Hold(std::shared_ptr<bool> busy) : busy_(std::move(busy)) { *busy_ = true; }
        Hold(Hold&& other) noexcept : busy_(std::move(other.busy_)) {}
        Hold& operator=(Hold&&) = delete;
        Hold(const Hold&) = delete;
        ~Hold() {
            if (busy_)
                *busy_ = false;
        }

      private:
        std::shared_ptr<bool> busy_;
    };
    std::optional<Hold> Take() {
        if (*busy_)
            return std::nullopt;
        return std::optional<Hold>(std::in_place, busy_);
    }
    bool busy() const { return *busy_; }

  private:
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};

}  // namespace engine::kit

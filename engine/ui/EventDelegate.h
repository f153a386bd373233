// A list of callbacks the widgets fire (button clicks, toggle and slider changes, input submit...).
// Set replaces the whole list, Add appends; a one-shot entry removes itself after it has run once.
// A callback may take the sending object or nothing.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class EventDelegate {
  public:
    using Callback = std::function<void(GameObject*)>;

    EventDelegate() = default;
    template <class F>
    EventDelegate(F f, bool oneShot = false)
        : oneShot(oneShot), id_(NextId()) {  // NOLINT: implicit on purpose
        if constexpr (std::is_invocable_v<F&, GameObject*>) {
            callback_ = std::move(f);
        } else {
            callback_ = [g = std::move(f)](GameObject*) mutable { g(); };
        }
    }

    bool oneShot = false;
    int id() const { return id_; }
    explicit operator bool() const { return static_cast<bool>(callback_); }
    void operator()(GameObject* sender) const {
        if (callback_)
            callback_(sender);
    }

    using List = std::vector<EventDelegate>;

    template <class F>
    static int Set(List& list, F f) {
        list.clear();
        return Add(list, std::move(f));
    }
    template <class F>
    static int Add(List& list, F f, bool oneShot = false) {
        list.emplace_back(std::move(f), oneShot);
        return list.back().id();
    }
    static bool Remove(List& list, int id);

    // Runs every entry in order. Entries added or removed while it runs take effect on the next call.
    static void Execute(List& list, GameObject* sender);

  private:
    static int NextId();
    Callback callback_;
    int id_ = 0;
};

}  // namespace engine

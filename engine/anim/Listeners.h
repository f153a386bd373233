// A list of callbacks that can be added to and removed from while it is being called (the new ones are
// called from the next call on; removed ones are skipped at once).
#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Fn fn) {
        items_.push_back({++lastId_, true, std::move(fn)});
        return lastId_;
    }
    int operator+=(Fn fn) { return Add(std::move(fn)); }
    void Remove(int id) {
        for (auto& item : items_) {
            if (item.id == id)
                item.live = false;
        }
        if (depth_ == 0)
            Compact();
    }
    void Clear() {
        for (auto& item : items_)
            item.live = false;
        if (depth_ == 0)
            items_.clear();
    }
    bool Empty() const {
        for (const auto& item : items_) {
            if (item.live)
                return false;
        }
        return true;
    }
    void operator()(Args... args) {
        if (items_.empty())
            return;
        ++depth_;
        size_t n = items_.size();
        for (size_t i = 0; i < n && i < items_.size(); ++i) {
            // A deque keeps this element in place while the call adds listeners.
            if (items_[i].live && items_[i].fn)
                items_[i].fn(args...);
        }
        if (--depth_ == 0)
            Compact();
    }

  private:
    struct Item {
        int id;
        bool live;
        Fn fn;
    };
    void Compact() {
        std::erase_if(items_, [](const Item& i) { return !i.live; });
    }

    std::deque<Item> items_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine

// A list of callbacks that can be added to and removed from while it is being called (the new ones are
// called from the next call on; removed ones are skipped at once).
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Listeners added on this thread: whatever was reckoned on who listens holds while it stays the same.
inline constinit thread_local unsigned listenerAdds = 0;
}  // namespace detail

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Fn fn) {
        ++detail::listenerAdds;
        // While a call runs, its list stays where it is: the callback being called lives in it.
        (depth_ == 0 ? items_ : added_).push_back({++lastId_, true, std::move(fn)});
        return lastId_;
    }
    int operator+=(Fn fn) { return Add(std::move(fn)); }
    void Remove(int id) {
        for (auto* list : {&items_, &added_})
            for (auto& item : *list)
                if (item.id == id)
                    item.live = false;
        if (depth_ == 0)
            Compact();
    }
    void Clear() {
        for (auto* list : {&items_, &added_})
            for (auto& item : *list)
                item.live = false;
        if (depth_ == 0)
            items_.clear();
    }
    bool Empty() const {
        for (const auto* list : {&items_, &added_})
            for (const auto& item : *list)
                if (item.live)
                    return false;
        return true;
    }
    void operator()(Args... args) {
        if (items_.empty() && added_.empty())
            return;
        ++depth_;
        struct Leave {
            Listeners& l;
            ~Leave() {
                if (--l.depth_ == 0)
                    l.Compact();
            }
        } leave{*this};
        const size_t n = items_.size();
        // Added by an outer call that is still running: this call is the next one for them.
        const size_t m = added_.size();
        for (size_t i = 0; i < n; ++i) {
            if (items_[i].live && items_[i].fn)
                items_[i].fn(args...);
        }
        // Their list may grow (and move) while one of them runs, so each runs from a place of its own.
        for (size_t i = 0; i < m; ++i) {
            if (!added_[i].live || !added_[i].fn)
                continue;
            Fn fn = std::move(added_[i].fn);
            struct Back {
                std::vector<Item>& list;
                size_t at;
                Fn& fn;
                ~Back() { list[at].fn = std::move(fn); }
            };
            Back back{added_, i, fn};
            fn(args...);
        }
    }

  private:
    struct Item {
        int id;
        bool live;
        Fn fn;
    };
    void Compact() {
        if (!added_.empty()) {
            for (Item& item : added_)
                items_.push_back(std::move(item));
            added_.clear();
        }
        std::erase_if(items_, [](const Item& i) { return !i.live; });
    }

    std::vector<Item> items_;
    std::vector<Item> added_;  // while a call runs
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine

// What a walk over a unit's buffs walks: a copy, since a buff may end (and leave the list) or come while
// it is told. Kept on the stack while the list is short, as a unit's list nearly always is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

class IBuff;

class BuffSnapshot {
  public:
    explicit BuffSnapshot(const std::vector<IBuff*>& list) : size_(list.size()) {
        if (size_ <= kInline) {
            std::copy(list.begin(), list.end(), inline_);
            data_ = inline_;
        } else {
            heap_ = list;
            data_ = heap_.data();
        }
    }
    BuffSnapshot(const BuffSnapshot&) = delete;
    BuffSnapshot& operator=(const BuffSnapshot&) = delete;

    IBuff* const* begin() const { return data_; }
    IBuff* const* end() const { return data_ + size_; }
    std::size_t size() const { return size_; }

  private:
    static constexpr std::size_t kInline = 16;
    IBuff* inline_[kInline];
    std::vector<IBuff*> heap_;
    IBuff* const* data_ = nullptr;
    std::size_t size_;
};

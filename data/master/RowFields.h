// Helpers for the numbered columns of master rows ("reward1".."reward5", "field_npc1_level", ...).
#pragma once

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "boot/RowReader.h"

namespace master {

// "<prefix><n><suffix>" for n = first, first + 1, ...
inline std::string NumberedKey(std::string_view prefix, int n, std::string_view suffix) {
    std::string key(prefix);
    key += std::to_string(n);
    key += suffix;
    return key;
}

// The same keys made one after another in one buffer of the caller's stack: a row reads many numbered
// columns, and a key made as a string of its own is an allocation when it is long.
class NumberedKeys {
  public:
    NumberedKeys(std::string_view prefix, std::string_view suffix) : prefix_(prefix), suffix_(suffix) {
        if (prefix.size() + suffix.size() + kDigits <= sizeof(buffer_)) {
            std::memcpy(buffer_, prefix.data(), prefix.size());
        }
    }
    std::string_view operator()(int n) {
        if (prefix_.size() + suffix_.size() + kDigits > sizeof(buffer_)) {
            long_ = NumberedKey(prefix_, n, suffix_);
            return long_;
        }
        char* at = buffer_ + prefix_.size();
        at = std::to_chars(at, at + kDigits, n).ptr;
        std::memcpy(at, suffix_.data(), suffix_.size());
        return std::string_view(buffer_, static_cast<size_t>(at - buffer_) + suffix_.size());
    }

  private:
    static constexpr size_t kDigits = 11;  // an int's digits and sign
    std::string_view prefix_;
    std::string_view suffix_;
    char buffer_[64];
    std::string long_;
};

template <size_t N>
std::array<int, N> IntSlots(const rows::Row& row, std::string_view prefix, std::string_view suffix = "",
                            int first = 1) {
    std::array<int, N> out{};
    NumberedKeys key(prefix, suffix);
    for (size_t i = 0; i < N; ++i) {
        out[i] = row.Int(key(first + static_cast<int>(i)));
    }
    return out;
}

template <size_t N>
std::array<float, N> FloatSlots(const rows::Row& row, std::string_view prefix, std::string_view suffix = "",
                                int first = 1) {
    std::array<float, N> out{};
    NumberedKeys key(prefix, suffix);
    for (size_t i = 0; i < N; ++i) {
        out[i] = row.Float(key(first + static_cast<int>(i)));
    }
    return out;
}

template <class E>
E Enum(const rows::Row& row, std::string_view key) {
    return static_cast<E>(row.Int(key));
}

}  // namespace master

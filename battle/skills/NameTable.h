// A table of rows or slots by class name ("SP_261037", "PF_BS_Skill_261037"), hashed: a thousand
// names share their first characters, which a sorted map compares at every step of every look-up,
// and each battle looks up its skills' names anew. Nodes stay put, so a found entry keeps its address.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class T>
using NameTable = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// A name of a prefix, an id and a suffix ("A_261037Skill"), written in place: the set-up names several
// for each skill of each unit, and most are only looked up. The id is written as std::to_string does.
class IdName {
  public:
    IdName(std::string_view prefix, int id, std::string_view suffix = {}) {
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, id).ptr;
        const std::string_view number(digits, static_cast<std::size_t>(end - digits));
        size_ = prefix.size() + number.size() + suffix.size();
        if (size_ > sizeof text_) {
            long_ = std::string(prefix).append(number).append(suffix);
            return;
        }
        char* at = std::copy(prefix.begin(), prefix.end(), text_);
        at = std::copy(number.begin(), number.end(), at);
        std::copy(suffix.begin(), suffix.end(), at);
    }
    std::string_view view() const { return long_.empty() ? std::string_view(text_, size_) : long_; }
    std::string str() const { return std::string(view()); }

  private:
    char text_[96];
    std::size_t size_ = 0;
    std::string long_;
};

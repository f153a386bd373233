// A table of rows or slots by class name ("SP_261037", "PF_BS_Skill_261037"), hashed: a thousand
// names share their first characters, which a sorted map compares at every step of every look-up,
// and each battle looks up its skills' names anew. Nodes stay put, so a found entry keeps its address.
#pragma once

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

// Helpers for the numbered columns of master rows ("reward1".."reward5", "field_npc1_level", ...).
#pragma once

#include <array>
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

template <size_t N>
std::array<int, N> IntSlots(const rows::Row& row, std::string_view prefix, std::string_view suffix = "",
                            int first = 1) {
    std::array<int, N> out{};
    for (size_t i = 0; i < N; ++i) {
        out[i] = row.Int(NumberedKey(prefix, first + static_cast<int>(i), suffix));
    }
    return out;
}

template <size_t N>
std::array<float, N> FloatSlots(const rows::Row& row, std::string_view prefix, std::string_view suffix = "",
                                int first = 1) {
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        out[i] = row.Float(NumberedKey(prefix, first + static_cast<int>(i), suffix));
    }
    return out;
}

template <class E>
E Enum(const rows::Row& row, std::string_view key) {
    return static_cast<E>(row.Int(key));
}

}  // namespace master

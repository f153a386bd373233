/*
 * Translates defines to names and back by searching one table built from BUFF_DEFINES, so a define
 * added to that list needs no edit here.
 */
#include "battle/buffs/BuffTypes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct NamedDefine {
    BuffDefine define;
    std::string_view name;
};

constexpr std::array kDefines = {
#define X(name, value) NamedDefine{BuffDefine::name, #name},
    BUFF_DEFINES(X)
#undef X
};

}  // namespace

std::string_view BuffDefineName(BuffDefine define) {
    auto it = std::find_if(kDefines.begin(), kDefines.end(),
                           [&](const NamedDefine& d) { return d.define == define; });
    return it == kDefines.end() ? std::string_view{} : it->name;
}

std::optional<BuffDefine> BuffDefineFromName(std::string_view name) {
    // The match is exact and case-sensitive; the numeric value written as text finds nothing.
    auto it =
        std::find_if(kDefines.begin(), kDefines.end(), [&](const NamedDefine& d) { return d.name == name; });
    if (it == kDefines.end())
        return std::nullopt;
    return it->define;
}

// What makes a request a repeat for a path with an "again" variant: its whole form, except for the
// shop's purchase, which repeats only when it carries the order id of a store purchase sent before
// (goods paid with diamonds or gold may be bought again and again).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// None: the request is never a repeat.
std::optional<std::string> RepeatKey(const std::string& apiPath, const nlohmann::json& form);

}  // namespace devserver

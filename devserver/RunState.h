// What an accepted change leaves for the later replies of the same run: the name of a state, used
// like a scenario after the active ones, whose variants ("<Action>.<state>.json") show the change.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// "bought_<shop_id>" after the shop's purchase was answered 1 (a refusal changes nothing); none for
// every other request.
std::optional<std::string> StateAfter(const std::string& apiPath, const nlohmann::json& form,
                                      const nlohmann::json& reply);

}  // namespace devserver

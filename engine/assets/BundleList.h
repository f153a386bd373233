// The server's list of bundles: (number, name, version, size in MB) per row, every value given as text
// or number. A row that cannot be read fails the whole list (nothing is taken from a half-read reply).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct BundleListEntry {
    int number = 0;
    std::string name;
    int version = 0;
    float mb = 0;
};

// Reads rows {"assetbundle_no", "assetbundle_name", "version_no", "mb"}; nullopt and `error` when the
// list is not an array or a row lacks or garbles a value. Names are not checked here: that happens
// where a name becomes a path.
std::optional<std::vector<BundleListEntry>> ParseBundleList(const nlohmann::json& rows, std::string* error);

}  // namespace engine

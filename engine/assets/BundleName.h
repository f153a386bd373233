// Checks a bundle name that came from the server before any path is built from it. Only a plain file
// name passes: letters, digits, '_', '-', '.', not starting with '.', at most 128 bytes. Anything that
// could climb out of the cache folder ("../x", "/abs", "a/b", "a\\b", "C:x") is refused.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct BundleNameCheck {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

// Pure check, no log line.
BundleNameCheck CheckBundleName(std::string_view name);
// The check plus an error log line naming the refused name; what every path-building caller uses.
BundleNameCheck ValidateBundleName(std::string_view name);

}  // namespace engine

/*
 * Decides by a short list of allowed bytes whether a bundle name may become part of a path, and
 * logs the refusals in a printable form.
 */
#include "engine/assets/BundleName.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr std::size_t kMaxNameLength = 128;

bool Allowed(char c) {
    // Explicit ranges keep the answer independent of the locale; ':', spaces and non-ASCII bytes
    // fall outside them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Quotes a refused name for the log without letting control bytes into the line.
std::string Printable(std::string_view name) {
    std::string out;
    // A name may be refused for its length, so the log shows at most its first 128 bytes.
    for (char c : name.substr(0, kMaxNameLength)) {
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    return out;
}

}  // namespace

BundleNameCheck CheckBundleName(std::string_view name) {
    if (name.empty()) {
        return {false, "empty bundle name"};
    }
    if (name.size() > kMaxNameLength) {
        return {false, "bundle name too long"};
    }
    if (name.front() == '.') {
        return {false, "bundle name starts with '.'"};
    }
    for (char c : name) {
        // Allowed would refuse separators too; testing them first only gives a more exact error.
        if (c == '/' || c == '\\') {
            return {false, "bundle name holds a path separator"};
        }
        if (!Allowed(c)) {
            return {false, "bundle name holds a character outside [A-Za-z0-9_.-]"};
        }
    }
    return {true, {}};
}

BundleNameCheck ValidateBundleName(std::string_view name) {
    auto check = CheckBundleName(name);
    if (!check) {
        Debug::LogError("AssetBundle: refused bundle name \"" + Printable(name) + "\": " + check.error);
    }
    return check;
}

}  // namespace engine

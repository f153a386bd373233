#include "devserver/SafePath.h"

#include <system_error>

namespace devserver {
namespace {

bool PlainSegment(std::string_view segment) {
    if (segment.empty() || segment.front() == '.') {
        return false;
    }
    for (char c : segment) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> FileBelow(const std::filesystem::path& root, std::string_view relative) {
    namespace fs = std::filesystem;
    if (relative.empty()) {
        return std::nullopt;
    }
    fs::path path = root;
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string_view segment =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!PlainSegment(segment)) {
            return std::nullopt;
        }
        path /= std::string(segment);
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    // A second guard against links that lead out of the folder.
    std::error_code ec;
    fs::path real_root = fs::weakly_canonical(root, ec);
    if (ec) {
        return std::nullopt;
    }
    if (real_root.filename().empty()) {
        real_root = real_root.parent_path();
    }
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) {
        return std::nullopt;
    }
    auto r = real_root.begin();
    auto p = real.begin();
    for (; r != real_root.end(); ++r, ++p) {
        if (p == real.end() || *p != *r) {
            return std::nullopt;
        }
    }
    return real;
}

}  // namespace devserver

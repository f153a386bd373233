#include "devserver/SafePath.h"

#include <map>
#include <mutex>
#include <system_error>
#include <vector>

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

// The root's real path, looked up once a root: the roots are the operator's folders, named on the
// command line, while what lies below them is looked at on every request.
std::optional<std::filesystem::path> RealRoot(const std::filesystem::path& root) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::filesystem::path> known;
    std::lock_guard lock(mutex);
    if (const auto it = known.find(root); it != known.end())
        return it->second;
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(root, ec);
    if (ec)
        return std::nullopt;
    if (real.filename().empty())
        real = real.parent_path();
    return known[root] = real;
}

}  // namespace

std::optional<std::filesystem::path> FileBelow(const std::filesystem::path& root, std::string_view relative) {
    namespace fs = std::filesystem;
    if (relative.empty()) {
        return std::nullopt;
    }
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string_view segment =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!PlainSegment(segment)) {
            return std::nullopt;
        }
        segments.push_back(segment);
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    const auto real_root = RealRoot(root);
    if (!real_root) {
        return std::nullopt;
    }
    // Plain segments below the real root stay below it unless one of them is a link: the path is
    // walked a segment at a time, and only a link sends it through the full resolution and check.
    std::error_code ec;
    fs::path real = *real_root;
    bool linked = false;
    bool missing = false;
    for (const std::string_view segment : segments) {
        real /= std::string(segment);
        if (missing)
            continue;
        const fs::file_status status = fs::symlink_status(real, ec);
        if (fs::is_symlink(status)) {
            linked = true;
            break;
        }
        missing = !fs::exists(status);
    }
    if (!linked)
        return real;
    // A second guard against links that lead out of the folder.
    fs::path path = root;
    for (const std::string_view segment : segments)
        path /= std::string(segment);
    real = fs::weakly_canonical(path, ec);
    if (ec) {
        return std::nullopt;
    }
    auto r = real_root->begin();
    auto p = real.begin();
    for (; r != real_root->end(); ++r, ++p) {
        if (p == real.end() || *p != *r) {
            return std::nullopt;
        }
    }
    return real;
}

}  // namespace devserver

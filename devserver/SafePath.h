// Turns a path taken from a request into a file below a root folder, or refuses it. Only plain
// segments of letters, digits, '_', '-' and '.' are accepted; "." and ".." segments, empty segments,
// hidden names and anything that resolves outside the root are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace devserver {

std::optional<std::filesystem::path> FileBelow(const std::filesystem::path& root, std::string_view relative);

}  // namespace devserver

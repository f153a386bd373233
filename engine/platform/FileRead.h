// Reads a whole file of the program's own (assets, configuration, fixtures) into memory.
// Files of the data folder go through DataFolder, which checks their names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// The same into `out`; false (and `out` untouched) when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace engine

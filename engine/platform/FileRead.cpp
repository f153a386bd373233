/*
 * Copies the file through a binary stream, so bytes arrive unchanged; the bool overload wraps the
 * optional one.
 */
#include "engine/platform/FileRead.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty string, as only `in` is checked afterwards.
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    auto text = ReadWholeFile(file);
    if (!text) {
        return false;
    }
    out = std::move(*text);
    return true;
}

}  // namespace engine

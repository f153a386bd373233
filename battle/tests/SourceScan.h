// Reading the battle's own sources, for the tests that check what a folder includes.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace battle_test {

// The file's bytes; empty when it cannot be read.
inline std::string ReadSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `source` with its comments blanked out (kept in length and lines); string and character literals stay.
inline std::string StripComments(const std::string& source) {
    std::string out = source;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c && out[i] != '\n'; ++i) {
                if (out[i] == '\\')
                    ++i;
            }
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i)
                out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i) {
                if (out[i] != '\n')
                    out[i] = ' ';
            }
            if (i + 1 < out.size())
                out[i] = out[i + 1] = ' ';
            ++i;
        }
    }
    return out;
}

// The paths `code` (comments stripped) includes, quoted or in angle brackets, in order.
inline std::vector<std::string> IncludedPaths(const std::string& code) {
    std::vector<std::string> paths;
    std::istringstream lines(code);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#')
            continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0)
            continue;
        const size_t open = line.find_first_of("\"<", at + 7);
        if (open == std::string::npos)
            continue;
        const size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
        if (close == std::string::npos)
            continue;
        paths.push_back(line.substr(open + 1, close - open - 1));
    }
    return paths;
}

}  // namespace battle_test

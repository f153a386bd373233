// Reading a file whole, for the client tests that check what a run wrote or what the sources say.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace client_test {

// The file's bytes; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `source` with its comments blanked out (kept in length and lines), string and character literals left.
inline std::string WithoutComments(const std::string& source) {
    std::string out = source;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c; ++i) {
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

}  // namespace client_test

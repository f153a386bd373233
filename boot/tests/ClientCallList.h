// The server paths the client posts, read from the client's own sources, so that a table over every
// call (the server's rules, the lost-reply road) cannot miss a call that is added later.
//
// A path is an "api/<Area>/<Action>" literal in code (comments left out), or a path a call builder
// puts together: a function taking `const char* NAME` whose body makes `std::string("api/<Area>/") +
// NAME` (with an optional `+ "SUFFIX"`), or hands NAME on to such a builder; each call of a builder
// with a literal, `Builder("Action"`, is the path "api/<Area>/Action" + SUFFIX. The sources are every
// .cpp and .h below the source folder but the tests, fuzz and testing folders, the build folders and
// the development server.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace client_calls {

struct ClientCall {
    std::string path;  // "api/Shop/Buying_ShoppingEx"
    std::string file;  // the first source that names it, relative to the source folder
};

// The text of a source with its comments blanked (string literals kept), so a path named in a comment
// is not taken for a call.
inline std::string WithoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t start = i++;
            while (i < text.size() && text[i] != c) {
                if (text[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
            out.append(text, start, std::min(i, text.size()) - start);
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

inline bool SkippedFolder(const std::filesystem::path& relative) {
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (name == "tests" || name == "fuzz" || name == "testing" || name == "devserver" ||
            name.starts_with("build") || name.starts_with("."))
            return true;
    }
    return false;
}

// Every path the client's sources post, once each, in path order.
inline std::vector<ClientCall> ClientCallList(const std::filesystem::path& source_dir = CLIENT_SOURCE_DIR) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> found;
    static const std::regex literal(R"rx("(api/[A-Za-z0-9_]+/[A-Za-z0-9_]+)")rx");
    // A function's head with a `const char*` parameter, up to its body's brace.
    static const std::regex head(
        R"rx(\b([A-Za-z_]\w*)\s*\(\s*const\s+char\s*\*\s*([A-Za-z_]\w*)[^;{]*?\)\s*\{)rx");
    for (auto it = fs::recursive_directory_iterator(source_dir); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path relative = fs::relative(it->path(), source_dir);
        if (it->is_directory()) {
            if (SkippedFolder(relative))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::ifstream in(it->path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = WithoutComments(buffer.str());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
            found.try_emplace((*m)[1].str(), relative.string());
        // The builders of this source: name -> (prefix, suffix).
        std::map<std::string, std::pair<std::string, std::string>> builders;
        struct Head {
            std::string name, param;
            size_t body;
        };
        std::vector<Head> heads;
        for (std::sregex_iterator m(text.begin(), text.end(), head), end; m != end; ++m)
            heads.push_back({(*m)[1], (*m)[2], static_cast<size_t>(m->position() + m->length())});
        auto bodyOf = [&](const Head& h) {
            // Up to the brace that closes it.
            int depth = 1;
            size_t i = h.body;
            while (i < text.size() && depth > 0) {
                depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
                ++i;
            }
            return text.substr(h.body, i - h.body);
        };
        for (const Head& h : heads) {
            const std::regex makes("std::string\\(\"(api/[A-Za-z0-9_]+/)\"\\)\\s*\\+\\s*" + h.param +
                                   "\\b(\\s*\\+\\s*\"([A-Za-z0-9_]*)\")?");
            const std::string body = bodyOf(h);
            if (std::smatch m; std::regex_search(body, m, makes))
                builders[h.name] = {m[1], m[3]};
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (const Head& h : heads) {
                if (builders.contains(h.name))
                    continue;
                const std::string body = bodyOf(h);
                for (const auto& [name, shape] : builders) {
                    if (std::regex_search(body, std::regex("\\b" + name + "\\s*\\(\\s*" + h.param + "\\b"))) {
                        builders[h.name] = shape;
                        grew = true;
                        break;
                    }
                }
            }
        }
        for (const auto& [name, shape] : builders) {
            const std::regex call("\\b" + name + "\\s*\\(\\s*\"([A-Za-z0-9_]+)\"");
            for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
                found.try_emplace(shape.first + (*m)[1].str() + shape.second, relative.string());
        }
    }
    std::vector<ClientCall> calls;
    for (const auto& [path, file] : found)
        calls.push_back({path, file});
    return calls;
}

}  // namespace client_calls

// The step options scripts/run gives the client for one of its roads (its --print-steps), so the
// tests play the script's own road.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace client_test {

// One argument a line; empty when the script could not be run. `mode` is "" or "--prologue".
inline std::vector<std::string> ScriptSteps(const std::string& mode) {
    const std::string command =
        "bash '" + std::string(CLIENT_SOURCE_DIR) + "/scripts/run' " + mode + " --print-steps";
    std::vector<std::string> steps;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return steps;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    if (pclose(pipe) != 0)
        return {};
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        steps.push_back(line);
    return steps;
}

}  // namespace client_test

// The step options scripts/run gives the client for one of its roads (its --print-steps), so the
// tests play the script's own road.
#pragma once

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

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

// One road of scripts/run: its option ("" for the play road, "--units") and the development server's
// scenario it starts (empty for none).
struct ScriptRoad {
    std::string mode;
    std::string scenario;
};

// The roads of the script text `script`, read from the branches that choose them
// (`elif [ "${1:-}" = "--units" ]; then` and the `scenario=NAME` under it), the play road first.
inline std::vector<ScriptRoad> RoadsOf(const std::string& script) {
    std::vector<ScriptRoad> roads = {{"", ""}};
    static const std::regex branch(R"re(^\s*(if|elif) \[ "\$\{1:-\}" = "(--[\w-]+)" \]; then)re");
    static const std::regex scenario(R"(^\s*scenario=(\S+)\s*$)");
    static const std::regex end(R"(^\s*(elif|fi|if)\b)");
    std::istringstream in(script);
    bool inRoad = false;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, branch)) {
            inRoad = !m[2].str().starts_with("--print");
            if (inRoad)
                roads.push_back({m[2].str(), ""});
        } else if (inRoad && std::regex_search(line, m, scenario)) {
            roads.back().scenario = m[1].str();
        } else if (std::regex_search(line, end)) {
            inRoad = false;
        }
    }
    return roads;
}

// The roads scripts/run plays.
inline std::vector<ScriptRoad> ScriptRoads() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/scripts/run");
    std::stringstream text;
    text << in.rdbuf();
    return RoadsOf(text.str());
}

// The day-of-week dungeon's continent and stage open on the server's day (its clock is the real one):
// quest 362101 opens on Mondays and Thursdays, 362102 on Tuesdays and Fridays, 362103 on the other three.
struct DungeonStage {
    std::string continent;  // the continent's tag
    std::string stage;      // the stage's row on its area page
};
inline DungeonStage TodaysDungeonStage() {
    using D = engine::DayOfWeek;
    const D today = engine::DateTime::UtcNow().DayOfWeek();
    const int number = today == D::Monday || today == D::Thursday  ? 1
                       : today == D::Tuesday || today == D::Friday ? 2
                                                                   : 3;
    const std::string name = number == 1 ? "DeepForest" : number == 2 ? "WaterSource" : "Plateau";
    return {
        "UI Root/Dungeon_Page/ContinentSprite/ContinentPanel/Continent_" + std::to_string(number) + "/Tag",
        "UI Root/Dungeon_Page/" + name + "_Page/" + name + "_Scroll View/" + name +
            "_Table/pf_Dungeon_List(Clone)"};
}

}  // namespace client_test

// One of scripts/run's roads played in this process: a fresh data folder, a configuration whose every
// server set points at the test's development server, and the script's own steps.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/tests/RoadSteps.h"
#include "client/tests/TestFiles.h"

namespace client_test {

struct RoadRun {
    std::filesystem::path dir;
    std::optional<client::RunSettings> settings;
    std::string message;  // why there are no settings
};

// `name` names the data folder, `mode` is the script's road option ("--supply").
inline RoadRun PrepareRoad(const std::string& name, const std::string& serverBaseUrl, const std::string& mode,
                           int maxGameSeconds) {
    namespace fs = std::filesystem;
    RoadRun run;
    run.dir = fs::temp_directory_path() / ("client_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);
    nlohmann::json config = nlohmann::json::parse(Slurp(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"));
    for (auto& [setName, set] : config["serverSets"].items()) {
        set["web"] = serverBaseUrl;
        set["content"] = serverBaseUrl + "content/";
    }
    const fs::path configFile = run.dir / "client.json";
    std::ofstream(configFile) << config.dump();

    const std::vector<std::string> road = ScriptSteps(mode);
    if (road.empty()) {
        run.message = "scripts/run " + mode + " --print-steps";
        return run;
    }
    std::vector<std::string> args = {"--config",           configFile.string(),
                                     "--data-dir",         (run.dir / "data").string(),
                                     "--max-game-seconds", std::to_string(maxGameSeconds)};
    args.insert(args.end(), road.begin(), road.end());
    client::ParsedCommandLine parsed = client::ParseCommandLine(args);
    if (!parsed.options) {
        run.message = parsed.message;
        return run;
    }
    client::RunSettings settings;
    settings.options = std::move(*parsed.options);
    settings.assetsRoot = client::FindAssetsRoot("");
    run.settings = std::move(settings);
    return run;
}

}  // namespace client_test

// One of scripts/run's roads (or a test's own steps) played in this process: a data folder, a
// configuration whose every server set points at the test's development server, and the steps; what
// the run did, and the transcript's mentions in order.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/Transcript.h"
#include "client/tests/RoadSteps.h"
#include "client/tests/TestFiles.h"
#include "engine/platform/Http.h"

namespace client_test {

// The game time a test's road run may take before it counts as stuck: scripts/run's bound. While a
// request or a worker job is under way a frame lasts the wall time that passed, so a loaded machine
// stretches a run's game time; a run that waits on nothing ends at its quiet period long before.
inline constexpr int kRoadSeconds = 900;

struct RoadRun {
    std::filesystem::path dir;
    std::optional<client::RunSettings> settings;
    std::string message;  // why there are no settings
};

// A client run of `steps` against `serverBaseUrl`, in the data folder `dir / "data"` (a second run on
// the same folder is the next start of the same install).
inline RoadRun PrepareSteps(const std::filesystem::path& dir, const std::string& serverBaseUrl,
                            const std::vector<std::string>& steps, int maxGameSeconds) {
    namespace fs = std::filesystem;
    RoadRun run;
    run.dir = dir;
    fs::create_directories(run.dir);
    nlohmann::json config = nlohmann::json::parse(Slurp(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"));
    for (auto& [setName, set] : config["serverSets"].items()) {
        set["web"] = serverBaseUrl;
        set["content"] = serverBaseUrl + "content/";
    }
    const fs::path configFile = run.dir / "client.json";
    std::ofstream(configFile) << config.dump();
    std::vector<std::string> args = {"--config",           configFile.string(),
                                     "--data-dir",         (run.dir / "data").string(),
                                     "--max-game-seconds", std::to_string(maxGameSeconds)};
    args.insert(args.end(), steps.begin(), steps.end());
    // As scripts/run does: the run's battles, visits and room characters are the same every time.
    if (std::find(steps.begin(), steps.end(), "--battle-seed") == steps.end())
        args.insert(args.end(), {"--battle-seed", "1"});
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

// A fresh folder for the test's runs, named by `name` and the process.
inline std::filesystem::path FreshRunFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("client_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// `name` names the data folder, `mode` is the script's road option ("--supply").
inline RoadRun PrepareRoad(const std::string& name, const std::string& serverBaseUrl, const std::string& mode,
                           int maxGameSeconds) {
    const std::vector<std::string> road = ScriptSteps(mode);
    if (road.empty()) {
        RoadRun run;
        run.dir = FreshRunFolder(name);
        run.message = "scripts/run " + mode + " --print-steps";
        return run;
    }
    return PrepareSteps(FreshRunFolder(name), serverBaseUrl, road, maxGameSeconds);
}

// The road's steps up to the first step that names `last` (that step included); empty when the road
// has none.
inline std::vector<std::string> RoadStepsUpTo(const std::string& mode, const std::string& last) {
    std::vector<std::string> steps = ScriptSteps(mode);
    const auto at = std::find(steps.begin(), steps.end(), last);
    if (at == steps.end())
        return {};
    steps.erase(at + 1, steps.end());
    return steps;
}

// What one run did: its exit code, its transcript and the forms it posted, by path, as the server
// read them from their envelopes.
struct Played {
    int code = 1;
    std::string transcript;
    std::map<std::string, std::vector<nlohmann::json>> posted;
    std::string message;  // why it did not run

    size_t Posts(const std::string& path) const {
        const auto found = posted.find(path);
        return found == posted.end() ? 0 : found->second.size();
    }
};

// Runs a prepared client in this process, with the program's own wiring.
inline Played Play(RoadRun& run) {
    Played played;
    if (!run.settings) {
        played.message = run.message;
        return played;
    }
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&played](const engine::HttpRequest& request) {
             nlohmann::json form;
             try {
                 form = Common::OpenEnvelope(request.Body()).form;
             } catch (const std::exception&) {
                 // Not an envelope: a download.
             }
             played.posted[client::Transcript::UrlPath(request.Url())].push_back(std::move(form));
         },
         {}});
    std::ostringstream out;
    std::ostringstream err;
    played.code = client::RunClient(*run.settings, out, err);
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    played.transcript = out.str();
    return played;
}

// One of scripts/run's roads whole, in a fresh data folder removed afterwards.
inline Played PlayRoad(const std::string& name, const std::string& serverBaseUrl, const std::string& mode,
                       int maxGameSeconds) {
    RoadRun run = PrepareRoad(name, serverBaseUrl, mode, maxGameSeconds);
    Played played = Play(run);
    std::filesystem::remove_all(run.dir);
    return played;
}

// `steps` played against a development server started with `serverArgs`, in a fresh data folder
// removed afterwards.
inline Played PlaySteps(const std::string& name, const std::vector<std::string>& serverArgs,
                        const std::vector<std::string>& steps, int maxGameSeconds) {
    boot_test::DevServerProcess server(serverArgs);
    if (server.port() <= 0)
        return {.message = "the development server did not start"};
    RoadRun prepared = PrepareSteps(FreshRunFolder(name), server.base_url(), steps, maxGameSeconds);
    Played played = Play(prepared);
    server.Stop();
    std::filesystem::remove_all(prepared.dir);
    return played;
}

// Each mention is in the transcript, after the one before it.
inline void ExpectInOrder(const std::string& transcript, const std::vector<std::string>& mentions) {
    size_t at = 0;
    for (const std::string& mention : mentions) {
        const size_t found = transcript.find(mention, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << transcript;
        if (found != std::string::npos)
            at = found;
    }
}

}  // namespace client_test

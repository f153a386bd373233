// The development server for the unit page tests: the client pointed at a server process on the
// shipped fixtures (with a scenario and extra options), or at a port where nothing listens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Http.h"

namespace unit_server {

// The configuration and the frame's HTTP polling; the signed-in player.
inline void Connect(engine::Engine& engine) {
    Define::Configure(boot_test::DevConfigPath());
    engine.AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    UserDataManager::Ins()->player_uid = 1042;
}

inline std::unique_ptr<boot_test::DevServerProcess> Serve(const std::string& scenario,
                                                          const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
    if (!scenario.empty())
        args.insert(args.end(), {"--scenario", scenario});
    args.insert(args.end(), extra.begin(), extra.end());
    auto server = std::make_unique<boot_test::DevServerProcess>(args);
    EXPECT_GT(server->port(), 0);
    Define::Ins().SetWebServerPath(server->base_url());
    return server;
}

// Nothing listens there: the request never reaches a server.
inline void ServeNothing() {
    ServerCallHooks::Ins().network_check = nullptr;
    Define::Ins().SetWebServerPath("http://127.0.0.1:9/");
}

// The server on the scenario, or nothing listening for a lost request.
inline std::unique_ptr<boot_test::DevServerProcess> ServeOrLose(bool lost, const std::string& scenario) {
    if (!lost)
        return Serve(scenario);
    ServeNothing();
    return nullptr;
}

}  // namespace unit_server

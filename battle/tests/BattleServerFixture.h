// A battle fixture with the development server as a process: Serve() starts it with the shipped
// fixtures and scenarios and points the client at it; ServeNothing() points the client at a port
// where nothing listens (a transport error); the server-call hooks and the battle scene's services
// are restored after each case.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/tests/BattleFixture.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"

namespace battletest {

class BattleServerFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine::AttachPlatformServices(engine());
        hooks_ = ServerCallHooks::Ins();
        services_ = BattleSceneServices::Ins();
        SceneManager::Ins();  // plugs in its network check and the popups
        UserDataManager::Ins()->player_uid = 1042;
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        engine::DateTime::SetClock(nullptr);
        engine::DateTime::ResetLocalOffset();
        BattleSceneServices::Ins() = services_;
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        BattleFixture::TearDown();
    }

    std::unique_ptr<boot_test::DevServerProcess> Serve(const std::vector<std::string>& scenarios = {},
                                                       const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        for (const auto& s : scenarios)
            if (!s.empty())
                args.insert(args.end(), {"--scenario", s});
        args.insert(args.end(), extra.begin(), extra.end());
        auto server = std::make_unique<boot_test::DevServerProcess>(args);
        EXPECT_GT(server->port(), 0);
        Define::Ins().SetWebServerPath(server->base_url());
        return server;
    }

    // Makes `scenario` the running server's only scenario ("" for none).
    static void Script(const boot_test::DevServerProcess& server, const std::string& scenario) {
        EXPECT_TRUE(server.SetScenarios(scenario));
    }

    // The network check would catch a dead server first; here the call itself is lost.
    void ServeNothing() {
        ServerCallHooks::Ins().network_check = nullptr;
        Define::Ins().SetWebServerPath("http://127.0.0.1:9/");
    }

    // The client's clock an hour ahead of the server's: the server refuses the request time.
    static void SkewClock() {
        const std::int64_t base = engine::DateTime::UtcNow().Ticks() + engine::TimeSpan::FromHours(1).Ticks();
        const auto start = std::chrono::steady_clock::now();
        engine::DateTime::SetClock([base, start] {
            auto passed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now() - start);
            return base + passed.count() / 100;
        });
    }

    // Runs a routine on the battle data's object to its end.
    bool Run(engine::Routine routine) {
        auto handle = battleData().StartCoroutine(std::move(routine));
        return StepUntil([&] { return !handle.IsRunning(); });
    }

  private:
    ServerCallHooks hooks_;
    BattleSceneServices services_;
};

}  // namespace battletest

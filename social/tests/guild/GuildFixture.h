// What the guild tests share: an engine on a virtual clock, the development configuration pointed at
// a development server of its own (its scenarios chosen by the test), the popups collected,
// a signed-in player (uid 1042, the server's sample player) and a way to run a guild call to its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "social/guild/GuildDataManager.h"

namespace guild_test {

inline constexpr int kPlayer = 1042;

// Makes `names` ("a,b"; empty: none) the server's active scenarios; false when it did not answer.
bool SetScenarios(int port, const std::string& names);
// Arms the server's reply faults ("lose:api/Guild/Create_p_guild"; empty: none); false when refused.
bool SetFaults(int port, const std::string& faults);
// Starts the server's player again from the fixtures; false when it did not answer.
bool ResetPlayer(int port);
// Posts `form` to `path` under `cookie` as another device of the server's would, for a player the
// test moves itself; the opened reply, null when none came.
nlohmann::json PostAs(int port, const std::string& path, const Form& form, const std::string& cookie);
// A field of the first row of the reply's `list`, as text; "none" without it.
std::string FieldOf(const nlohmann::json& reply, const char* list, const char* field);

class GuildFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A server of its own per test: what one test was granted once is not another's.
        server_ = std::make_unique<boot_test::DevServerProcess>();
        ASSERT_GT(server_->port(), 0);
        Define::Configure(boot_test::DevConfigPath());
        Use(true);
        Scenario("");
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { popups.push_back(p.text); };
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            sent.push_back({call.path, call.form});
        };
        users = UserDataManager::Ins();
        users->player_uid = kPlayer;
        users->userData.emplace();
        users->userData->player_nickName = "Tester";
        guild = GuildDataManager::Ins();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
        server_.reset();
    }
    // false: the calls go where nothing listens, so each one is lost.
    void Use(bool server) {
        Define::Ins().SetWebServerPath(server ? server_->base_url() : "http://127.0.0.1:1/");
    }
    // The server's active scenarios, "a,b" (empty: the plain fixtures).
    void Scenario(const std::string& names) { ASSERT_TRUE(SetScenarios(server_->port(), names)); }
    // The server acts on the next call of `path` and then loses its reply.
    void LoseReply(const std::string& path) { ASSERT_TRUE(SetFaults(server_->port(), "lose:" + path)); }
    // The server forgets what the test's earlier calls made of its player (a guild founded, a ticket).
    void ResetPlayer() { ASSERT_TRUE(guild_test::ResetPlayer(server_->port())); }
    // Runs `routine` on the manager's object until it has ended.
    bool Run(engine::Routine routine) {
        auto finished = std::make_shared<bool>(false);
        auto wrap = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(inner);
            *flag = true;
        };
        guild->StartCoroutine(wrap(std::move(routine), finished));
        return StepUntil([finished] { return *finished; });
    }
    // The player in a guild: the server's in-guild data loaded.
    void JoinGuild() {
        Scenario("in_guild");
        ASSERT_TRUE(Run(guild->GetGuildData()));
        ASSERT_TRUE(guild->MyGuild());
        sent.clear();
    }

    struct Sent {
        std::string path;
        nlohmann::ordered_json form;
    };
    std::unique_ptr<boot_test::DevServerProcess> server_;
    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    GuildDataManager* guild = nullptr;
    std::vector<std::string> popups;
    std::vector<Sent> sent;
};

}  // namespace guild_test

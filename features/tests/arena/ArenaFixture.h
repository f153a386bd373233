// What the arena tests share: an engine, the development configuration, the scene and popup
// managers, a signed-in player with two owned units, the development server when a case wants it
// (or a port where nothing listens), and an arena controller whose start loads nothing by itself.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/GameTimeManager.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaSceneManager.h"
#include "units/UnitDataManager.h"

namespace arena_test {

class ArenaFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine::AttachPlatformServices(engine());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        SceneManager::Ins();
        users = UserDataManager::Ins();
        users->player_uid = 1042;
        users->userData.emplace();
        users->userData->p_point = 3;
        units = UnitDataManager::Ins();
        for (int uid : {5001, 5002}) {
            p_unit u;
            u.unit_uid = uid;
            u.player_uid = 1042;
            u.unit_id = 111001;
            units->p_Unit_List.push_back(u);
        }
        ServeNothing();
        // The game clock, as the start-up sets it from the server.
        const int64_t now = GameTimeManager::PosixTime();
        ASSERT_TRUE(GameTimeManager::Ins()->ApplyServerTime(
            {{"PosixTime", std::to_string(now)}, {"UTC", engine::DateTime::UtcNow().ToString("s")}}, now,
            engine::DateTime::UtcNow()));
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        engine::DateTime::SetClock(nullptr);
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }

    void Serve(const std::vector<std::string>& scenarios = {}, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        for (const auto& s : scenarios)
            args.insert(args.end(), {"--scenario", s});
        args.insert(args.end(), extra.begin(), extra.end());
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    // The network check would catch a dead server first; here the call itself is lost.
    void ServeNothing() {
        ServerCallHooks::Ins().network_check = nullptr;
        Define::Ins().SetWebServerPath("http://127.0.0.1:9/");
    }
    // The client's clock an hour ahead of the server's, which then refuses the request time.
    void ServeWithSkewedClock() {
        Serve({}, {"--time-tolerance", "60"});
        const std::int64_t base = engine::DateTime::UtcNow().Ticks() + engine::TimeSpan::FromHours(1).Ticks();
        const auto start = std::chrono::steady_clock::now();
        engine::DateTime::SetClock([base, start] {
            auto passed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now() - start);
            return base + passed.count() / 100;
        });
    }

    // An arena controller on a bare "UI Root" (or on `root`), its start flow off.
    ArenaSceneManager* MakeArena(engine::GameObject* root = nullptr) {
        if (!root)
            root = engine::GameObject::Create("UI Root");
        auto* arena = root->AddComponent<ArenaSceneManager>();
        arena->runStartFlow = false;
        return arena;
    }

    bool Run(engine::Component* on, engine::Routine routine) {
        auto handle = on->StartCoroutine(std::move(routine));
        return StepUntil([&] { return !handle.IsRunning(); });
    }
    bool Run(engine::Component* on, ServerCall call) { return Run(on, RunServerCall(std::move(call))); }

    // The texts of the open touch popup's labels, joined; empty when none is open.
    static std::string TouchPopupText() {
        PopUpManager* popups = PopUpManager::Instance();
        engine::GameObject* popup = popups ? popups->popupObject.get() : nullptr;
        if (!popup)
            return {};
        std::string text;
        for (auto* label : popup->GetComponentsInChildren<engine::UILabel>(true))
            text += label->text() + "|";
        return text;
    }
    static bool TouchThePopup() {
        PopUpManager* popups = PopUpManager::Instance();
        engine::GameObject* popup = popups ? popups->popupObject.get() : nullptr;
        if (!popup)
            return false;
        engine::UIEventListener::Get(popup)->onClick(popup);
        return true;
    }
    static bool NetworkPopupShown() { return SceneManager::Ins()->popups().NetworkPopupShown(); }

    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    UnitDataManager* units = nullptr;
    std::unique_ptr<boot_test::DevServerProcess> server_;
};

}  // namespace arena_test

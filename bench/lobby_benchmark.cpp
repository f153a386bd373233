// The lobby: one idle frame with its five figures, banner rotation and top bar after the start-up,
// and the synchronisation merge of a large reply.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/LobbySync.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "boot/Define.h"
#include "boot/RowDocument.h"
#include "boot/ServerCall.h"
#include "data/LabelTranslationCtr.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"

namespace {

const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path();

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.assetsRoot = kRoot / "assets";
    return options;
}

nlohmann::json ShippedReply() {
    std::ifstream in(kRoot / "devserver/fixtures/api/MainScene/ServerCommunicationIntegrationEX.json");
    nlohmann::json reply = nlohmann::json::parse(in);
    for (auto& [key, list] : reply.items()) {
        for (nlohmann::json& row : list) {
            for (auto& [field, value] : row.items()) {
                if (value == "{{form.player_uid}}") value = "7";
            }
        }
    }
    return reply;
}

void BM_IdleLobbyFrame(benchmark::State& state) {
    engine::Engine engine{Options()};
    RegisterDataClasses();
    RegisterSceneClasses();
    RegisterPopupClasses();
    RegisterLobbyClasses();
    Define::Configure((kRoot / "config/dev.json").string());
    // No server: the synchronisation ends on a transport error and the start-up goes on.
    Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    SceneManager::Ins();
    // No network check: the scene manager's would wait for a server.
    ServerCallHooks::Ins().network_check = {};
    engine.AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    UserDataManager* users = UserDataManager::Ins();
    users->player_uid = 7;
    users->userData.emplace();
    users->userData->player_level = 45;
    lobby::LobbyServices& services = lobby::Services();
    const lobby::LobbyServices saved = services;
    services.mainDeckSlots = [] { return std::vector<int>{1, 2, 3, 4, 5}; };
    services.mainUnit1Uid = [] { return 1; };
    services.ownedUnit = [](int uid) { return std::optional<lobby::LobbyUnit>(lobby::LobbyUnit{uid, 111000 + uid, 111000 + uid, 0, 0}); };
    services.bannerEventIds = [] { return std::vector<int>{1, 2, 3, 4, 5}; };
    engine.scenes().LoadSceneNow("MainScene");
    csLoadMainPage* page = csLoadMainPage::Ins();
    for (int i = 0; i < 600 && page && page->state() != csLoadMainPage::State::Ready; ++i) engine.Step(1.0 / 60);
    if (!page || page->state() != csLoadMainPage::State::Ready) {
        state.SkipWithError("the lobby did not start");
        return;
    }
    for (auto _ : state) engine.Step(1.0 / 60);
    state.counters["figures"] = static_cast<double>(page->mainUnitObjList.size());
    services = saved;
    engine::HttpClient::Ins().AbortAll();
    csLoadMainPage::release();
    Define::shutdown();
}

void BM_LobbySyncMergeOfALargeReply(benchmark::State& state) {
    engine::Engine engine{Options()};
    UserDataManager* users = UserDataManager::Ins();
    const nlohmann::json shipped = ShippedReply();
    nlohmann::json reply = shipped;
    const int rows = static_cast<int>(state.range(0));
    auto grow = [&](const char* key) {
        if (!reply.contains(key) || reply[key].empty()) return;
        const nlohmann::json first = reply[key][0];
        for (int i = 1; i < rows; ++i) reply[key].push_back(first);
    };
    for (const char* key : {"p_daily_complete", "p_DailyMission", "p_mail", "p_event", "p_myRoom_product", "p_guild_list"}) grow(key);
    nlohmann::json achieve = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        achieve.push_back({{"achieve_kind", "1"}, {"achieve_id", std::to_string(i)}, {"get_reward", "0"}});
    }
    reply["p_achieve"] = achieve;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lobby::MergeLobbySync(*users, reply));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The synchronisation reply from its decrypted text, both ways: parsed into a tree and merged from
// it, and read by simdjson into a row document (as the call does) and merged from that.
std::string LargeSyncText(int rows) {
    nlohmann::json reply = ShippedReply();
    for (const char* key : {"p_daily_complete", "p_DailyMission", "p_mail", "p_event", "p_myRoom_product", "p_guild_list"}) {
        if (!reply.contains(key) || reply[key].empty()) continue;
        const nlohmann::json first = reply[key][0];
        for (int i = 1; i < rows; ++i) reply[key].push_back(first);
    }
    return reply.dump();
}

void BM_LobbySyncReadTree(benchmark::State& state) {
    engine::Engine engine{Options()};
    UserDataManager* users = UserDataManager::Ins();
    const std::string text = LargeSyncText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const nlohmann::json reply = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(lobby::MergeLobbySync(*users, reply));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_LobbySyncReadDocument(benchmark::State& state) {
    engine::Engine engine{Options()};
    UserDataManager* users = UserDataManager::Ins();
    const std::string text = LargeSyncText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rows::RowDocument reply(std::string(text), "reply");
        benchmark::DoNotOptimize(lobby::MergeLobbySync(*users, rows::Tables(reply)));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_IdleLobbyFrame);
BENCHMARK(BM_LobbySyncMergeOfALargeReply)->Arg(10000);
BENCHMARK(BM_LobbySyncReadTree)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbySyncReadDocument)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

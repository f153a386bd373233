// The lobby: one idle frame with its five figures, banner rotation and top bar after the start-up
// (the engine's, the client program's around it, and the client's over the engine's), and the
// synchronisation merge of a large reply.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/LobbySync.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "bench/OverFloor.h"
#include "boot/Define.h"
#include "boot/RowDocument.h"
#include "boot/ServerCall.h"
#include "client/BattleTranscript.h"
#include "client/ClientRun.h"
#include "client/RunMonitor.h"
#include "client/Transcript.h"
#include "data/LabelTranslationCtr.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"

namespace {

// The repository, wherever the program runs from.
const std::filesystem::path kRoot = CLIENT_SOURCE_DIR;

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
                if (value == "{{form.player_uid}}")
                    value = "7";
            }
        }
    }
    return reply;
}

// The lobby after its start-up, with no server: the synchronisation ends on a transport error and
// the start-up goes on.
class IdleLobby {
  public:
    IdleLobby() : engine_(Options()) {
        RegisterDataClasses();
        RegisterSceneClasses();
        RegisterPopupClasses();
        RegisterLobbyClasses();
        Define::Configure((kRoot / "config/dev.json").string());
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        SceneManager::Ins();
        // No network check and no retry popup: the scene manager's would wait for a server (the lobby's
        // synchronisation, lost here, goes on with what the lobby holds).
        ServerCallHooks::Ins().network_check = {};
        ServerCallHooks::Ins().retry_popup = {};
        engine_.AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        users->userData->player_level = 45;
        lobby::LobbyServices& services = lobby::Services();
        saved_ = services;
        services.mainDeckSlots = [] { return std::vector<int>{1, 2, 3, 4, 5}; };
        services.mainUnit1Uid = [] { return 1; };
        services.ownedUnit = [](int uid) {
            return std::optional<lobby::LobbyUnit>(lobby::LobbyUnit{uid, 111000 + uid, 111000 + uid, 0, 0});
        };
        services.bannerEventIds = [] { return std::vector<int>{1, 2, 3, 4, 5}; };
        engine_.scenes().LoadSceneNow("MainScene");
        page_ = csLoadMainPage::Ins();
        for (int i = 0; i < 600 && page_ && page_->state() != csLoadMainPage::State::Ready; ++i)
            Step();
    }
    ~IdleLobby() {
        lobby::Services() = saved_;
        engine::HttpClient::Ins().AbortAll();
        csLoadMainPage::release();
        Define::shutdown();
    }
    bool ready() const { return page_ && page_->state() == csLoadMainPage::State::Ready; }
    void Step() { engine_.Step(1.0 / 60); }
    csLoadMainPage* page() const { return page_; }

  private:
    engine::Engine engine_;
    lobby::LobbyServices saved_;
    csLoadMainPage* page_ = nullptr;
};

void BM_IdleLobbyFrame(benchmark::State& state) {
    IdleLobby lobby;
    if (!lobby.ready()) {
        state.SkipWithError("the lobby did not start");
        return;
    }
    for (auto _ : state)
        lobby.Step();
    state.counters["figures"] = static_cast<double>(lobby.page()->mainUnitObjList.size());
}

// The same frame as the client program makes it: after the engine's frame, its transcript (watching
// every path of the play road), the battle lines, the pending step (the continent, which the lobby
// does not show yet) and the run's end.
class ClientFrame {
  public:
    explicit ClientFrame(IdleLobby& lobby)
        : lobby_(lobby),
          transcript_(out_, [this] { return gameSeconds_; }),
          battleLines_(transcript_),
          until_{client::UntilTarget::Kind::Scene, "MainStoryScene", "scene:MainStoryScene"},
          monitor_(until_.text, 1e9, 1e9),
          untilLookup_(until_.value) {
        const std::string anchor = "UI Root/AnchorCenter";
        const std::vector<std::string> presses = {
            anchor + "/PF_ContinentPanel/ScrollView/ContinentSprite/ContinentRoot/Continent_1/Tag",
            "UI Root/StationPanel/ScrollView/StationBGSprite/Station1",
            "UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101",
            "UI Root/ReadyToBattle/BattleStartButton_l",
            "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton",
            anchor + "/BattleResult/PF_BattleResult(Clone)/Panel/ConfirmButton",
        };
        std::vector<client::RunStep> steps;
        for (const std::string& path : presses) {
            steps.push_back({client::RunStep::Kind::Press, path, std::nullopt});
            transcript_.Watch(path);
        }
        transcript_.Watch(anchor + "/MainBtns");
        transcript_.Watch(anchor + "/MainBtns/buttonCamaign");
        queue_.emplace(steps);
        transcript_.Attach();
    }
    ~ClientFrame() { transcript_.Detach(); }
    ClientFrame(const ClientFrame&) = delete;
    ClientFrame& operator=(const ClientFrame&) = delete;

    void Step() {
        gameSeconds_ += 1.0 / 60;
        lobby_.Step();
        transcript_.AfterFrame();
        battleLines_.AfterFrame();
        queue_->Poll(gameSeconds_);
        client::RunObservation seen;
        seen.gameSeconds = gameSeconds_;
        seen.requestInFlight = transcript_.requestsInFlight() > 0;
        seen.untilReached = queue_->pending().empty() && client::UntilReached(until_, untilLookup_);
        seen.pendingPress = queue_->pending();
        benchmark::DoNotOptimize(monitor_.Check(seen));
    }
    bool pressed() const { return out_.str().find("press") != std::string::npos; }

  private:
    IdleLobby& lobby_;
    std::ostringstream out_;
    double gameSeconds_ = 0;
    client::Transcript transcript_;
    client::BattleTranscript battleLines_;
    std::optional<client::PressQueue> queue_;
    const client::UntilTarget until_;
    client::RunMonitor monitor_;
    client::PathLookup untilLookup_;
};

void BM_ClientIdleLobbyFrame(benchmark::State& state) {
    IdleLobby lobby;
    if (!lobby.ready()) {
        state.SkipWithError("the lobby did not start");
        return;
    }
    bool pressed = false;
    {
        ClientFrame frame(lobby);
        for (auto _ : state)
            frame.Step();
        pressed = frame.pressed();
    }
    if (pressed)
        state.SkipWithError("the pending step was pressed");
}

// The client's frame over its floor, the engine's idle frame over the same tree: the least an idle
// lobby frame does, what the client adds nothing to. Frames of each, one run right after the other in
// each iteration. Goal: within 3 times. The time shown is the client's frames'.
constexpr int kFramesEach = 256;  // so that reading the clocks weighs nothing beside the frames

void BM_ClientIdleLobbyFrameOverFloor(benchmark::State& state) {
    IdleLobby lobby;
    if (!lobby.ready()) {
        state.SkipWithError("the lobby did not start");
        return;
    }
    overfloor::Ratios ratios;
    bool pressed = false;
    {
        ClientFrame frame(lobby);
        for (auto _ : state) {
            const overfloor::Clocks start = overfloor::Now();
            for (int i = 0; i < kFramesEach; ++i)
                lobby.Step();
            const overfloor::Clocks floored = overfloor::Now();
            for (int i = 0; i < kFramesEach; ++i)
                frame.Step();
            const overfloor::Clocks done = overfloor::Now();
            state.SetIterationTime(done.wall - floored.wall);
            ratios.Add(start, floored, kFramesEach, done, kFramesEach);
        }
        pressed = frame.pressed();
    }
    if (pressed)
        state.SkipWithError("the pending step was pressed");
    ratios.Report(state, "engine");
}

void BM_LobbySyncMergeOfALargeReply(benchmark::State& state) {
    engine::Engine engine{Options()};
    UserDataManager* users = UserDataManager::Ins();
    const nlohmann::json shipped = ShippedReply();
    nlohmann::json reply = shipped;
    const int rows = static_cast<int>(state.range(0));
    auto grow = [&](const char* key) {
        if (!reply.contains(key) || reply[key].empty())
            return;
        const nlohmann::json first = reply[key][0];
        for (int i = 1; i < rows; ++i)
            reply[key].push_back(first);
    };
    for (const char* key :
         {"p_daily_complete", "p_DailyMission", "p_mail", "p_event", "p_myRoom_product", "p_guild_list"})
        grow(key);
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
    for (const char* key :
         {"p_daily_complete", "p_DailyMission", "p_mail", "p_event", "p_myRoom_product", "p_guild_list"}) {
        if (!reply.contains(key) || reply[key].empty())
            continue;
        const nlohmann::json first = reply[key][0];
        for (int i = 1; i < rows; ++i)
            reply[key].push_back(first);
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
BENCHMARK(BM_ClientIdleLobbyFrame);
BENCHMARK(BM_ClientIdleLobbyFrameOverFloor)->UseManualTime();
BENCHMARK(BM_LobbySyncMergeOfALargeReply)->Arg(10000);
BENCHMARK(BM_LobbySyncReadTree)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbySyncReadDocument)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// Shared by the world tests: a fresh engine with the popup and scene managers, the sample master data,
// the world's classes, the player's progress handed in as a reply hands it, and the development
// server as a process when a test talks to it.
#pragma once

#include <regex>
#include <string>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/popup/PopupTestFixture.h"
#include "battle/BattleClasses.h"
#include "battle/data/BattleDataManager.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UICamera.h"
#include "units/UnitClasses.h"
#include "world/WorldClasses.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"

namespace world_test {

using Json = nlohmann::json;

// `expected` as the screen shows it: every text key in it replaced by its text (the longest key
// that starts at each place of a run of capitals, digits and underscores), so a case reads the same
// with or without the sample texts.
inline std::string Texts(const std::string& expected) {
    static const std::regex run("[A-Z][A-Z0-9_]*");
    std::string out;
    auto last = expected.cbegin();
    for (std::sregex_iterator it(expected.begin(), expected.end(), run), end; it != end; ++it) {
        out.append(last, expected.cbegin() + it->position());
        const std::string word = it->str();
        for (size_t at = 0; at < word.size();) {
            size_t length = word.size() - at;
            for (; length > 1; --length) {
                const std::string key = word.substr(at, length);
                if (TextTranslator::GetText(key) != key)
                    break;
            }
            const std::string key = word.substr(at, length);
            out += length > 1 ? TextTranslator::GetText(key) : key;
            at += length;
        }
        last = expected.cbegin() + it->position() + it->length();
    }
    out.append(last, expected.cend());
    return out;
}

inline Json AreaRow(int continent, int station, int area, int m1, int m2 = 0, int m3 = 0) {
    return {{"player_uid", "7"},
            {"continent_id", std::to_string(continent)},
            {"station_id", std::to_string(station)},
            {"area_id", std::to_string(area)},
            {"mission1", std::to_string(m1)},
            {"mission2", std::to_string(m2)},
            {"mission3", std::to_string(m3)},
            {"sub_story_reward", "0"},
            {"explore_reward", "0"}};
}

inline Json StarRow(int continent, int mode, int need, int state) {
    return {{"player_uid", "7"},
            {"continent_id", std::to_string(continent)},
            {"continent_type", std::to_string(mode)},
            {"reward_star_count", std::to_string(need)},
            {"reward_id", "10001"},
            {"reward_amount", "1"},
            {"state", std::to_string(state)}};
}

// One answer of the battle entry a ready screen's start button sends, as its road tests play it.
struct EntryRoad {
    const char* name;
    const char* scenario;  // "" for none
    const char* fault;     // "" for none
    int touches;           // the network popup touched this often
    const char* told;      // the failure popup's key; "" for none
    bool starts;
    int capsules;  // as the player is shown afterwards
};

class WorldFixture : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::AttachPlatformServices(engine());
        Define::Configure(boot_test::DevConfigPath());
        // Nothing listens there unless a test starts the server: calls end on a transport error.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) {
            failures.push_back((p.is_key ? "key:" : "text:") + p.text);
        };
        RegisterUnitClasses();
        RegisterBattleClasses();
        RegisterWorldClasses();
        LoadSampleMasterData();
        users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        users->userData->power_capsule = 60;
        users->userData->player_level = 10;
        missions = MissionDataManager::Ins();
        // The continent the map last showed outlives scenes: each test starts with none chosen.
        MainStorySceneManager::LastPlayContinetID = 0;
    }
    void TearDown() override {
        // Requests first, so the server has no connection to wait for when it stops.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        ServerCallHooks::Ins() = hooks_;
        PopupFixture::TearDown();
    }

    void LoadSampleMasterData() {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto loader = InitGameManager::Ins()->MakeLoader(buffer.str());
        while (loader->Step()) {
        }
        ASSERT_EQ(loader->state(), MasterDataLoader::State::Succeeded) << loader->errorMessage();
    }

    // The player's rows as the player-data replies hand them on.
    void HandProgress(const Json& areas, const Json& stars = Json::array()) {
        users->handoff.at("p_area")(areas);
        users->handoff.at("p_star_reward")(stars);
    }

    // Loads "MainStoryScene" and steps until its entry has run (the content-open call ends at once).
    MainStorySceneManager* OpenMainStoryScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("MainStoryScene", &error)) << error;
        Step();
        MainStorySceneManager* scene = MainStorySceneManager::Ins();
        EXPECT_NE(scene, nullptr);
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        return scene;
    }

    // Starts the server for the rest of the test and points the calls at it.
    void Serve(std::vector<std::string> scenarios = {}, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        for (const auto& s : scenarios)
            args.insert(args.end(), {"--scenario", s});
        args.insert(args.end(), extra.begin(), extra.end());
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }

    // Starts the server with the road's scenario and fault.
    void ServeRoad(const EntryRoad& road) {
        std::vector<std::string> extra;
        if (*road.fault)
            extra = {"--fault", road.fault};
        Serve(*road.scenario ? std::vector<std::string>{road.scenario} : std::vector<std::string>{}, extra);
    }

    // Touches the network popup `touches` times, each once it shows; `meanwhile` checks each time
    // that nothing went ahead.
    void TouchTheNetworkPopup(int touches, const std::function<void()>& meanwhile = {}) {
        for (int t = 0; t < touches; ++t) {
            ASSERT_TRUE(StepUntil([&] { return pm->popupObject2.get() != nullptr; })) << "touch " << t;
            if (meanwhile)
                meanwhile();
            TouchAt(pm->popupObject2.get());
            ASSERT_TRUE(StepUntil([&] { return pm->popupObject2.get() == nullptr; }));
        }
    }

    // The failure popups shown: the one `told` key, or none.
    void ExpectTold(const char* told) const {
        EXPECT_EQ(failures,
                  *told ? std::vector<std::string>{std::string("key:") + told} : std::vector<std::string>{});
    }

    // Reads the player as the battle's own screens do later.
    void ReadThePlayer() {
        bool read = false;
        users->StartCoroutine(users->UpdateData([&read] { read = true; }));
        ASSERT_TRUE(StepUntil([&] { return read; }));
    }

    // Runs `call` with `reply` as the server's answer, without the network.
    ServerCallResult Answer(ServerCall call, const Json& reply) {
        ServerCallFlow flow(std::move(call));
        const auto request = flow.Prepare();
        return flow.Complete(false, "", "\"" + Common::EncryptPacket(reply.dump(), request.time) + "\"");
    }

    UserDataManager* users = nullptr;
    MissionDataManager* missions = nullptr;
    std::vector<std::string> failures;
    ServerCallHooks hooks_;
    std::unique_ptr<boot_test::DevServerProcess> server_;
};

}  // namespace world_test

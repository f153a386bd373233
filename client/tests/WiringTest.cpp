// The program's own wiring against the development server, in this process: the run signs a new
// guest in and enters the main scene exactly as `client` does, then the test looks at the managers
// it left behind and drives the calls that go through them. No hook is filled by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene/SceneManager.h"
#include "app/startup/LoginDataManager.h"
#include "battle/result/BattleResultCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/GameWiring.h"
#include "client/Transcript.h"
#include "client/tests/TestFiles.h"
#include "client/tests/WireClient.h"
#include "data/NotificationManager.h"
#include "data/UserDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/LocalPushService.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "skills/A_0Skill.h"
#include "units/UnitDataManager.h"
#include "world/map/MissionDataManager.h"

// Last: a system header below it defines names the player records use.
#include <httplib.h>

namespace {

namespace fs = std::filesystem;

using client_test::Slurp;

// Frames until `done`, for waits on the server process: bounded in real seconds, a millisecond a frame.
bool StepUntil(engine::Engine& engine, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

std::vector<int> UnitUids(const std::vector<p_unit>& units) {
    std::vector<int> uids;
    for (const p_unit& unit : units)
        uids.push_back(unit.unit_uid);
    return uids;
}

// Every request the game sends from now on: its path, and the form of the envelope it carried.
class SentRequests {
  public:
    SentRequests() {
        previous_ = engine::HttpClient::Ins().SetObserver(
            {[this](const engine::HttpRequest& request) {
                 if (previous_.sent)
                     previous_.sent(request);
                 paths.push_back(client::Transcript::UrlPath(request.Url()));
                 forms.push_back(request.Method() == engine::HttpMethod::Post
                                     ? Common::OpenEnvelope(request.Body()).form
                                     : nlohmann::json());
             },
             [this](const engine::HttpRequest& request) {
                 if (previous_.done)
                     previous_.done(request);
             }});
    }
    ~SentRequests() { engine::HttpClient::Ins().SetObserver(std::move(previous_)); }

    // The forms sent to `path`, in order.
    std::vector<nlohmann::json> To(const std::string& path) const {
        std::vector<nlohmann::json> found;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (paths[i] == path)
                found.push_back(forms[i]);
        }
        return found;
    }

    std::vector<std::string> paths;
    std::vector<nlohmann::json> forms;

  private:
    engine::HttpClient::Observer previous_;
};

TEST(ClientWiring, ARealRunHandsThePlayerUnitsToTheUnitManagerAndSendsTheirPower) {
    const fs::path dir = fs::temp_directory_path() / ("client_wiring_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    nlohmann::json config = nlohmann::json::parse(Slurp(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"));
    for (auto& [name, set] : config["serverSets"].items()) {
        set["web"] = server.base_url();
        set["content"] = server.base_url() + "content/";
    }
    const fs::path configFile = dir / "client.json";
    std::ofstream(configFile) << config.dump();

    const std::string login = "UI Root/AnchorCenter/login";
    const std::string center = "UI Root/AnchorCenter";
    const std::string downloadOk =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/CommonPopUp/"
        "yes_button";
    client::ParsedCommandLine parsed =
        client::ParseCommandLine({"--config",   configFile.string(),
                                  "--data-dir", (dir / "data").string(),
                                  "--press",    login + "/buttonGameStart",
                                  "--press",    center + "/Terms/Check1",
                                  "--press",    center + "/Terms/buttonConfirm",
                                  "--press",    center + "/Permission/LockSprite",
                                  "--press",    login + "/Login/buttonGuest",
                                  "--press",    center + "/GuestLogin/buttonConfirm",
                                  "--press",    downloadOk,
                                  "--until",    "scene:MainScene"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    client::RunSettings settings;
    settings.options = std::move(*parsed.options);
    settings.assetsRoot = client::FindAssetsRoot("");

    bool inspected = false;
    settings.atEnd = [&](engine::Engine& engine) {
        inspected = true;
        // The start-scene data's rows, taken by the unit manager the program made.
        UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
        ASSERT_NE(units, nullptr) << "the program makes the unit manager";
        EXPECT_EQ(UnitUids(units->p_Unit_List), (std::vector<int>{5001, 5002}));
        EXPECT_EQ(units->playerDeckList.size(), 3u);
        ASSERT_EQ(units->player_MainDeckList.size(), 1u);
        EXPECT_EQ(units->player_MainDeckList[0].slot[1], 5002);
        EXPECT_EQ(units->gveDeckList.size(), 1u);
        ASSERT_EQ(units->p_Team_List.size(), 1u);
        EXPECT_TRUE(units->p_Team_List[0].buff_on);
        ASSERT_TRUE(units->p_Main_Unit.has_value());
        EXPECT_EQ(units->p_Main_Unit->unit1_uid, 5001);

        int power = 0;
        for (const p_unit& unit : units->p_Unit_List)
            power += static_cast<int>(std::trunc(units->AttackPowerValue(&unit)));
        EXPECT_GT(power, 0);

        // The full network check before the next scene switch sends that power.
        SentRequests sent;
        SceneManager* scene = SceneManager::Ins();
        ASSERT_NE(scene, nullptr);
        engine::Coroutine check = scene->StartCoroutine(scene->VerifyNetworkStateAndServerState());
        ASSERT_TRUE(StepUntil(engine, [&] { return check.IsDone(); }));
        const auto checks = sent.To("api/Common/verifyNetworkStateAndServerStateEX");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0]["totalattackpower"], power);
        EXPECT_EQ(checks[0]["pi"], UserDataManager::CurrentPlayerUid());

        // An enhancement refreshes the player data (whose rows reach the unit manager again) before
        // its completion, with the wait indicator up until it ends. The lobby's own calls (the day's
        // attendance and the account read after it) have ended first.
        int quiet = 0;
        ASSERT_TRUE(StepUntil(engine, [&] {
            quiet = engine::HttpClient::Ins().ActiveCount() == 0 ? quiet + 1 : 0;
            return quiet >= 120;
        }));
        SentRequests growth;
        units->p_Unit_List.clear();
        bool completed = false;
        engine::Coroutine enhance = units->StartCoroutine(units->UnitEnhanceExcute(
            5001, 1, 0, 0, 0,
            [&](int code, const p_unit& fresh) { completed = code == 1 && fresh.unit_uid == 5001; }));
        ASSERT_TRUE(scene->connectionWait);
        EXPECT_TRUE(scene->connectionWait->activeSelf()) << "the wait indicator shows while the call runs";
        ASSERT_TRUE(StepUntil(engine, [&] { return enhance.IsDone(); }));
        EXPECT_TRUE(completed);
        EXPECT_FALSE(scene->connectionWait->activeSelf());
        const std::vector<std::string> expected = {"api/Unit/UnitEnhanceExcuteEX",
                                                   "api/Common/getUserDataNeoEX"};
        std::vector<std::string> calls;
        for (const std::string& path : growth.paths) {
            if (path.starts_with("api/Unit/") || path.starts_with("api/Common/getUserData"))
                calls.push_back(path);
        }
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(UnitUids(units->p_Unit_List), (std::vector<int>{5001, 5002})) << "the refresh's rows";

        // A refused growth call gives the page its input back: the scene manager's busy flag is released.
        httplib::Client control("127.0.0.1", server.port());
        ASSERT_TRUE(control.Put("/devserver/scenario", "error", "text/plain"));
        scene->loadingCheck = true;
        engine::Coroutine refused = units->StartCoroutine(units->UnitEnhanceExcute(5001, 1, 0, 0, 0, {}));
        ASSERT_TRUE(StepUntil(engine, [&] { return refused.IsDone(); }));
        EXPECT_FALSE(scene->loadingCheck);
    };

    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    server.Stop();
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_TRUE(inspected);
    EXPECT_NE(out.str().find("call api/Common/StartSceneDataEX: result 1"), std::string::npos) << out.str();
    fs::remove_all(dir);
}

// The program's wiring on an engine of its own, without a server: what it plugs in before any scene.
class GameWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        locals_ = &client_test::WireClient(engine());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Define::shutdown();
    }
    const engine::LocalServices* locals_ = nullptr;
};

TEST_F(GameWiringTest, APushMessageIsHandledOnceHoweverOftenTheSignInIsSetUp) {
    // Every start scene sets the platform sign-in up again, and with it push messaging.
    for (int scene = 0; scene < 3; ++scene) {
        LoginDataManager::Ins()->init();
        Step(3);
    }
    SceneManager::Ins()->s_currentScene = "MainScene";  // the start screen ignores push messages
    engine::PushMessage message;
    message.from = "sender-7";
    message.data = {{"Notice", "maintenance at noon"}};
    locals_->push->InjectMessage(message);
    Step(2);
    int handled = 0;
    for (const auto& [level, text] : LogLines())
        handled += level == engine::LogLevel::Debug && text == "PushManager: message from sender-7";
    EXPECT_EQ(handled, 1);
}

TEST_F(GameWiringTest, TheNotificationsMeasureAgainstTheServerClock) {
    NotificationManager* notifications = engine::Singleton<NotificationManager>::Existing();
    ASSERT_NE(notifications, nullptr);
    ASSERT_TRUE(notifications->environment.serverTime);
    SceneManager* scene = SceneManager::Ins();
    scene->server_Time = engine::DateTime(2031, 5, 6, 7, 8, 9, engine::DateTimeKind::Local);
    EXPECT_EQ(notifications->environment.serverTime().Ticks(), scene->server_Time.Ticks());
}

// The battle scene's result hook opens the result screen under the scene's "BattleResult" object,
// once however many results a scene shows.
TEST_F(GameWiringTest, TheBattleResultOpensTheResultScreenInTheBattleScene) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    engine::GameObject* center = engine::GameObject::Create("AnchorCenter", root->transform());
    engine::GameObject* holder = engine::GameObject::Create("BattleResult", center->transform());
    BattleSceneManager* scene = root->AddComponent<BattleSceneManager>();
    scene->anchorCenter = center;
    auto& services = BattleSceneServices::Ins();
    ASSERT_TRUE(services.initBattleResult);
    ASSERT_TRUE(services.itemBoxDrop);
    ASSERT_TRUE(services.previousWorkInBattle);
    r_area area;
    area.area_id = 1201;
    area.area_type = r_area::AreaType::STORY_HARD;
    services.initBattleResult(area, 2);
    services.initBattleResult(area, 2);
    ASSERT_EQ(holder->transform()->childCount(), 1);
    BattleResultCtr* screen = holder->transform()->GetChild(0)->gameObject()->GetComponent<BattleResultCtr>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->resultArea.area_id, 1201);
    EXPECT_EQ(screen->starCount, 2);
    // The next-area button tells the missions where the player came from and that the next opens.
    r_area next = area;
    next.area_id = 1202;
    screen->nextArea = next;
    screen->OnClickNext(nullptr);
    MissionDataManager* missions = MissionDataManager::Ins();
    EXPECT_EQ(missions->clickNextArea, 1);
    ASSERT_TRUE(missions->LastPlayedMainStoryAreaInfo.has_value());
    EXPECT_EQ(missions->LastPlayedMainStoryAreaInfo->area_id, 1201);
}

// The program's class list holds the skill classes: a skill slot made on the substitute row of a first
// skill without master data gets its logic, A_0Skill, by the slot's own lookup.
TEST_F(GameWiringTest, ASkillSlotOnTheSubstituteRowFindsTheDefaultNormalAttack) {
    engine::GameObject* holder = engine::GameObject::Create("unit");
    auto* slot = holder->AddComponent<ActiveSkillInfoBG>();
    const r_skill* substitute = ActiveSkillInfoBG::EmptyNormalAttackSkill();
    slot->Init(nullptr, substitute, substitute->levels, 1, false);
    ASSERT_NE(slot->skillBG, nullptr);
    EXPECT_NE(dynamic_cast<A_0Skill*>(slot->skillBG), nullptr);
    EXPECT_EQ(slot->skillBG->gameObject(), holder);
}

// The family tables are in the program's class list too: a skill's logic, its play and its effects.
TEST_F(GameWiringTest, TheSkillFamiliesLogicPlaysAndEffectsResolveByName) {
    const auto& registry = engine::ComponentRegistry::Global();
    for (const char* name : {"A_271001Skill", "A_271084Skill", "A_281024Skill", "SP_271008", "SP_271084",
                             "B_Active_271001", "B_Active_271084A", "B_Active_271084B", "A_211001Skill",
                             "A_211064Skill", "A_241001Skill", "SP_211064", "SP_213001", "SP_231002_old",
                             "B_Active_211017", "B_Active_211036_A", "B_Active_211099"})
        EXPECT_TRUE(registry.Contains(name)) << name;
}

}  // namespace

// The two ends of a battle against the development server: what a victory records and shows, and
// what happens when a result does not reach the server.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/BattleWatch.h"
#include "battle/result/BattleResultCtr.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/tests/BattleFixture.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/TextTranslator.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace {

class BattleEndFlowTest : public battletest::BattleFixture {
  protected:
    // A story area of the sample world: the server opens battles only of areas it knows.
    static constexpr int kArea = 32110101;

    void SetUp() override {
        BattleFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine::AttachPlatformServices(engine());
        hooks_ = ServerCallHooks::Ins();
        services_ = BattleSceneServices::Ins();
        auto& s = BattleSceneServices::Ins();
        s.initBattleResult = [this](const r_area& area, int stars) { result = {area.area_id, stars}; };
        s.setMissionEndState = [this](int state) { endState = state; };
        s.playerAreaList = [this] { return areaRows; };
        UserDataManager::Ins()->player_uid = 1042;
        AddMasterUnit(110001, 100, 50, 1000, 120);
        AddMasterUnit(110002, 100, 50, 1000, 110);
        AddMasterUnit(190001, 80, 40, 500, 100);
        AddArea(kArea, AreaType::STORY_NORMAL);
        AddField(kArea, 51011, {{190001, 1}});
        OwnUnit(110001, 1);
        OwnUnit(110002, 2);
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        BattleSceneServices::Ins() = services_;
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        BattleFixture::TearDown();
    }

    // The server the case plays against; a plain one started when the battle was entered while the
    // client reached none is the one served next, so it holds the battle it opened.
    std::unique_ptr<boot_test::DevServerProcess> Serve(std::vector<std::string> scenarios = {},
                                                       std::vector<std::string> more = {}) {
        std::unique_ptr<boot_test::DevServerProcess> server;
        if (standby_ && scenarios.empty() && more.empty()) {
            server = std::move(standby_);
        } else {
            std::vector<std::string> args = {"--fixtures",
                                             std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
            for (const auto& s : scenarios)
                args.insert(args.end(), {"--scenario", s});
            args.insert(args.end(), more.begin(), more.end());
            server = std::make_unique<boot_test::DevServerProcess>(args);
        }
        EXPECT_GT(server->port(), 0);
        Define::Ins().SetWebServerPath(server->base_url());
        servedUrl_ = server->base_url();
        return server;
    }

    // Posts an entry to the server the client reaches now, or else to one standing by for the case;
    // the number its reply names (`list`'s first row's `key`), 0 when it names none.
    int EnterOnServer(const std::string& path, const nlohmann::json& form, const char* list,
                      const char* key) {
        const std::string reached = Define::Ins().GET_WEB_SERVER_PATH();
        std::string target = servedUrl_;
        if (target != reached) {
            if (!standby_)
                standby_ = std::make_unique<boot_test::DevServerProcess>(std::vector<std::string>{
                    "--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"});
            target = standby_->base_url();
        }
        Define::Ins().SetWebServerPath(target);
        auto check = std::move(ServerCallHooks::Ins().network_check);
        ServerCallHooks::Ins().network_check = nullptr;
        ServerCall call("BattleEndFlowTest", path);
        call.form = form;
        call.result = ResultForm::None();
        int uid = 0;
        call.copy = [&uid, list, key](nlohmann::json& reply) {
            const nlohmann::json& rows = reply.value(list, nlohmann::json::array());
            if (rows.is_array() && !rows.empty() && rows[0].contains(key))
                uid = std::atoi(rows[0][key].is_string() ? rows[0][key].get<std::string>().c_str()
                                                         : rows[0][key].dump().c_str());
        };
        auto entry = battleData().StartCoroutine(RunServerCall(std::move(call)));
        EXPECT_TRUE(StepUntil([&] { return !entry.IsRunning(); }));
        ServerCallHooks::Ins().network_check = std::move(check);
        Define::Ins().SetWebServerPath(reached);
        return uid;
    }

    // The battle's entry, which the server opened: the results name its uid. An entry the server
    // refuses leaves the client's own number, so the result still goes out and is refused.
    void Entered() {
        const int uid = EnterOnServer("api/Battle/PreviousWork_inBattleEX",
                                      {{"player_uid", 1042}, {"area_id", kArea}}, "npc_reward", "battle_uid");
        npc_reward entry;
        entry.battle_uid = uid > 0 ? uid : 70010;
        battleData().battle_npc_reward_List = {entry};
        battleData().battleEntered = true;
    }

    // Starts the battle and wins its only field, with `lost` of the two player units fallen.
    void WinWithLosses(int lost) {
        Entered();
        StartBattle(kArea, {1, 2}, 5);
        ASSERT_TRUE(RunUntil(
            [&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; }, 120));
        for (int i = 0; i < lost; ++i) {
            BattleUnitCtr* u = scene()->battleUnitCtrList_Player[static_cast<size_t>(i)];
            u->unit.hp_ratio = 0;
            u->unit.is_dead = true;
        }
        for (BattleUnitCtr* e : scene()->battleUnitCtrList_Enemy)
            if (e)
                e->unit.hp_ratio = 0;
    }

    // Starts a counted attack on the guild boss (its entry's uid 88001); false if it never got going.
    bool StartGuildBossBattle() {
        constexpr int kGuildArea = 9101;
        AddArea(kGuildArea, AreaType::GUILDBOSS);
        AddField(kGuildArea, 91011, {{190001, 1}});
        battleData().gve_challenge = 1;
        const int uid =
            EnterOnServer("api/Battle/PreviousWork_inBattle_GvEEX",
                          {{"player_uid", 1042}, {"area_id", kGuildArea}, {"guild_uid", 700}}, "data", "rt");
        battleData().gve_battle_uid = uid > 0 ? uid : 88001;
        StartBattle(kGuildArea, {1, 2}, 5);
        return RunUntil([&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; },
                        120);
    }

    // Starts the battle with a lose panel of its own and loses it; the panel is returned.
    engine::GameObject* LoseWithAPanel() {
        Entered();
        StartBattle(kArea, {1, 2}, 5);
        EXPECT_TRUE(RunUntil(
            [&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; }, 120));
        if (!scene())
            return nullptr;
        engine::GameObject* panel = engine::GameObject::Create("BattleLose", scene()->transform());
        panel->SetActive(false);
        scene()->goBattleLose = panel;
        for (BattleUnitCtr* u : scene()->battleUnitCtrList_Player)
            if (u)
                u->unit.hp_ratio = 0;
        return panel;
    }

    // The sample master data's text row for `key`, as the client's text table holds it; "" if none.
    static std::string SampleText(const std::string& key) {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        for (const auto& [name, rows] : doc.items())
            if (rows.is_array())
                for (const auto& row : rows)
                    if (row.is_object() && row.value("keyword", "") == key) {
                        r_translation text;
                        text.keyword = key;
                        text.kr = row.value("kr", "");
                        InitGameManager::Ins()->RefTranslationDic[key] = text;
                        return text.kr;
                    }
        return "";
    }

    struct Result {
        int area = 0;
        int stars = 0;
    };
    std::optional<Result> result;
    std::optional<int> endState;
    std::vector<p_area> areaRows;

  private:
    ServerCallHooks hooks_;
    BattleSceneServices services_;
    std::string servedUrl_;  // the last server served
    std::unique_ptr<boot_test::DevServerProcess> standby_;
};

TEST_F(BattleEndFlowTest, AVictoryRecordsItsNewStarsAndOpensTheResult) {
    auto server = Serve();
    p_area before;
    before.area_id = kArea;
    before.mission1 = 1;  // one star from an earlier clear
    areaRows = {before};
    WinWithLosses(1);
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->area, kArea);
    EXPECT_EQ(result->stars, 2);
    EXPECT_EQ(scene()->starCount, 2);
    // Two stars now, one before: one new star is what the server is told.
    EXPECT_EQ(scene()->newStarCount, 1);
    EXPECT_EQ(battleData().battleResultReply.value("get_star", nlohmann::json()), 1);
    EXPECT_EQ(battleData().battleResult_rtType, 1);
    EXPECT_EQ(endState, 1);
}

// A victory or a loss the server refused (-1): the player reads why in words, not a bare code, and the
// touch leads to the lobby; no result is shown as recorded.
class RefusedResultTest : public BattleEndFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RefusedResultTest, SaysWhyInWordsAndLeadsToTheLobby) {
    const bool victory = GetParam();
    const std::string reason = SampleText("BATTLE_RESULT_REFUSED");
    ASSERT_FALSE(reason.empty()) << "a row of the sample's text table";
    PrefabManager::Ins()->LoadCommonPrefab();
    PopUpManager* popups = PopUpManager::Instance();
    SceneManager* sm = SceneManager::Ins();
    ServerCallHooks::Ins().network_check = nullptr;
    auto server = Serve({"error"});
    engine::GameObject* panel = nullptr;
    if (victory)
        WinWithLosses(0);
    else
        ASSERT_NE(panel = LoseWithAPanel(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return popups->popupObject.get() != nullptr; }, 60));
    std::string shown;
    for (engine::UILabel* label : popups->popupObject->GetComponentsInChildren<engine::UILabel>(true))
        shown += label->text() + "|";
    EXPECT_NE(shown.find(reason), std::string::npos) << shown;
    EXPECT_EQ(shown.find("-1"), std::string::npos) << shown;
    RunSeconds(4);  // the defeat banner has long ended
    EXPECT_FALSE(result.has_value());
    if (victory) {
        EXPECT_EQ(battleData().battleResult_rtType, -1);
        EXPECT_EQ(battleData().areaReward_gold, 0) << "a refused victory grants none of its reply's rewards";
        EXPECT_EQ(battleData().GetExpFromThisBattle(), 0);
        EXPECT_TRUE(battleData().battleEquipReward.empty());
    }
    if (panel) {
        EXPECT_FALSE(panel->activeSelf()) << "a refused loss is not shown as recorded";
    }
    auto toLobby = [sm] { return sm->requestedScene == "MainScene" || sm->s_nextScene == "MainScene"; };
    EXPECT_FALSE(toLobby()) << "the player reads it first";
    engine::GameObject* popup = popups->popupObject.get();
    ASSERT_NE(popup, nullptr);
    engine::UIEventListener::Get(popup)->onClick(popup);
    EXPECT_TRUE(StepUntil(toLobby));
}

INSTANTIATE_TEST_SUITE_P(Ends, RefusedResultTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Victory" : "Loss";
                         });

// A result the server recorded whose reply was lost or did not open: the network popup offers it, the
// retry is the first send's form (its battle time is the key the server knows a repeat by), and only
// the server's answer to it shows the result.
enum class End { Victory, Loss, GuildBossVictory };

struct LostResultCase {
    const char* name;
    const char* fault;  // the development server's reply fault
    End end;
};

class LostResultTest : public BattleEndFlowTest, public ::testing::WithParamInterface<LostResultCase> {};

TEST_P(LostResultTest, TheRetryIsTheFirstSendAndOnlyItsAnswerShowsTheResult) {
    const LostResultCase& c = GetParam();
    const std::string path = c.end == End::Victory ? "api/Battle/Arrange_BattleResultEX"
                             : c.end == End::Loss  ? "api/Battle/Defeat_BattleResultEX"
                                                   : "api/Battle/GvEResultEX";
    SceneManager* sm = SceneManager::Ins();
    ServerCallHooks::Ins().network_check = nullptr;
    auto server = Serve({}, {"--fault", std::string(c.fault) + ":" + path});
    std::vector<nlohmann::json> forms;
    std::vector<ServerCallResult::Outcome> ends;
    int refreshes = 0;
    ServerCallHooks::Ins().ended = [&](const ServerCall& call, const ServerCallResult& r) {
        if (call.path == path) {
            forms.push_back(call.form);
            ends.push_back(r.outcome);
        }
        if (call.path == "api/Common/getUserDataEndBattleEX" &&
            r.outcome == ServerCallResult::Outcome::Success)
            ++refreshes;
    };
    engine::GameObject* panel = nullptr;
    if (c.end == End::Victory) {
        WinWithLosses(0);
    } else if (c.end == End::Loss) {
        ASSERT_NE(panel = LoseWithAPanel(), nullptr);
    } else {
        ASSERT_TRUE(StartGuildBossBattle());
        for (BattleUnitCtr* e : scene()->battleUnitCtrList_Enemy)
            if (e)
                e->unit.hp_ratio = 0;
    }
    auto shown = [&] { return panel ? panel->activeSelf() : result.has_value(); };
    ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen; }));
    RunSeconds(4);  // the defeat banner has long ended
    EXPECT_FALSE(shown()) << "nothing shown before the server's answer is read";
    EXPECT_EQ(battleData().GetExpFromThisBattle(), 0);
    ASSERT_TRUE(sm->popups().TouchNetworkPopup());
    ASSERT_TRUE(StepUntil(shown));
    ASSERT_EQ(forms.size(), 2u) << "the first send and the one touch";
    EXPECT_TRUE(forms[0].contains(c.end == End::GuildBossVictory ? "gve_battle_uid" : "battle_time"));
    EXPECT_EQ(forms[1], forms[0]) << "the retry carries the first send's key";
    EXPECT_EQ(ends.back(), ServerCallResult::Outcome::Success);
    EXPECT_FALSE(sm->popups().networkPopupOpen);
    if (c.end == End::GuildBossVictory) {
        EXPECT_EQ(battleData().gve_kill, 0) << "the record's code";
    }
    if (c.end == End::Victory) {
        EXPECT_EQ(battleData().battleResult_rtType, 1);
        EXPECT_EQ(battleData().battleResultReply.value("get_star", nlohmann::json()), 3);
        EXPECT_EQ(refreshes, 1) << "the account is read again as the server holds it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, LostResultTest,
    ::testing::Values(LostResultCase{"VictoryLost", "lose", End::Victory},
                      LostResultCase{"VictoryUnreadable", "garble", End::Victory},
                      LostResultCase{"LossLost", "lose", End::Loss},
                      LostResultCase{"LossUnreadable", "garble", End::Loss},
                      LostResultCase{"GuildBossLost", "lose", End::GuildBossVictory},
                      LostResultCase{"GuildBossUnreadable", "garble", End::GuildBossVictory}),
    [](const ::testing::TestParamInfo<LostResultCase>& info) { return info.param.name; });

// A victory whose record never reached the server used to wait for ever behind the wait overlay.
TEST_F(BattleEndFlowTest, AVictoryLostInTransportIsOfferedAgain) {
    // The network check would catch a dead server first; here the record itself is lost.
    SceneManager::Ins();  // it plugs its network check in when it starts
    ServerCallHooks::Ins().network_check = nullptr;
    Define::Ins().SetWebServerPath("http://127.0.0.1:9/");  // nothing listens there
    WinWithLosses(0);
    SceneManager* sm = SceneManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen; }));
    EXPECT_FALSE(result.has_value());
    auto server = Serve();
    ASSERT_TRUE(sm->popups().TouchNetworkPopup());
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->stars, 3);
    EXPECT_EQ(battleData().battleResultReply.value("get_star", nlohmann::json()), 3);
}

// A loss that never reached the server used to show the lose panel as if it had been recorded.
TEST_F(BattleEndFlowTest, ALossLostInTransportIsNotShownAsRecorded) {
    SceneManager::Ins();  // it plugs its network check in when it starts
    ServerCallHooks::Ins().network_check = nullptr;
    Define::Ins().SetWebServerPath("http://127.0.0.1:9/");
    engine::GameObject* panel = LoseWithAPanel();
    ASSERT_NE(panel, nullptr);
    SceneManager* sm = SceneManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen; }));
    RunSeconds(4);  // the defeat banner has long ended
    EXPECT_FALSE(panel->activeSelf());
    auto server = Serve();
    ASSERT_TRUE(sm->popups().TouchNetworkPopup());
    ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }));
    EXPECT_TRUE(scene()->isBattleOver);
}

// A loss whose reply comes but cannot be read, however often it is offered, used to be offered on the
// network popup for ever: it is offered with its first form, then the player is told and leads to the
// lobby; the lose panel never shows a loss the server did not answer.
TEST_F(BattleEndFlowTest, ALossWhoseReplyNeverReadsEndsOnTheLobby) {
    PrefabManager::Ins()->LoadCommonPrefab();
    const std::string told = SampleText("NETWORK_ERROR");
    ASSERT_FALSE(told.empty());
    PopUpManager* popups = PopUpManager::Instance();
    SceneManager* sm = SceneManager::Ins();
    ServerCallHooks::Ins().network_check = nullptr;
    auto server = Serve({"defeat_unreadable"});
    std::vector<nlohmann::json> forms;
    ServerCallHooks::Ins().ended = [&forms](const ServerCall& call, const ServerCallResult& r) {
        if (call.path == "api/Battle/Defeat_BattleResultEX") {
            forms.push_back(call.form);
            EXPECT_EQ(r.outcome, ServerCallResult::Outcome::CopyFailed);
        }
    };
    engine::GameObject* panel = LoseWithAPanel();
    ASSERT_NE(panel, nullptr);
    auto touchPopup = [popups] { return popups->popupObject.get() != nullptr; };
    // Each offer is touched; a client that offers for ever never gets to its word.
    for (int offers = 0; offers < 10 && !touchPopup(); ++offers) {
        ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen || touchPopup(); }, 60));
        if (sm->popups().networkPopupOpen) {
            ASSERT_TRUE(sm->popups().TouchNetworkPopup());
        }
        Step(5);
    }
    ASSERT_TRUE(touchPopup()) << "still offered after " << forms.size() << " posts";
    std::string shown;
    for (engine::UILabel* label : popups->popupObject->GetComponentsInChildren<engine::UILabel>(true))
        shown += label->text() + "|";
    EXPECT_NE(shown.find(told), std::string::npos) << shown;
    ASSERT_GE(forms.size(), 2u);
    for (const nlohmann::json& form : forms)
        EXPECT_EQ(form, forms.front()) << "an offer again is the first send";
    RunSeconds(4);  // the defeat banner has long ended
    EXPECT_FALSE(panel->activeSelf());
    auto toLobby = [sm] { return sm->requestedScene == "MainScene" || sm->s_nextScene == "MainScene"; };
    EXPECT_FALSE(toLobby()) << "the player reads it first";
    engine::GameObject* popup = popups->popupObject.get();
    engine::UIEventListener::Get(popup)->onClick(popup);
    EXPECT_TRUE(StepUntil(toLobby));
}

// Counts how each call of one path ended.
struct CallCount {
    std::string path;
    std::vector<ServerCallResult::Outcome> ends;
    void Listen() {
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult& r) {
            if (call.path == path)
                ends.push_back(r.outcome);
        };
    }
};

// A victory whose code the server gave is its answer: an unreadable rest used to post the same
// battle again at every touch of the retry popup.
TEST_F(BattleEndFlowTest, AnAnsweredVictoryIsPostedOnceHoweverItsRewardsRead) {
    auto server = Serve({"victory_unreadable"});
    CallCount posts{"api/Battle/Arrange_BattleResultEX", {}};
    posts.Listen();
    WinWithLosses(0);
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(SceneManager::Ins()->popups().networkPopupOpen);
    EXPECT_EQ(posts.ends.size(), 1u);
    EXPECT_EQ(battleData().battleResult_rtType, 1);
    EXPECT_EQ(battleData().GetExpFromThisBattle(), 0) << "rewards that cannot be read are none";
    EXPECT_TRUE(battleData().battleEquipReward.empty());
}

// The refresh after an accepted victory that failed used to leave the battle end waiting for ever:
// now the network popup offers it again, and the victory is not posted a second time.
struct RefreshRoad {
    const char* name;
    const char* scenario;  // "": the plain fixtures
    bool lost;             // the refresh finds nothing listening
};

class VictoryRefreshTest : public BattleEndFlowTest, public ::testing::WithParamInterface<RefreshRoad> {};

TEST_P(VictoryRefreshTest, AFailedRefreshIsOfferedAgainAlone) {
    const RefreshRoad& road = GetParam();
    auto server =
        Serve(*road.scenario ? std::vector<std::string>{road.scenario} : std::vector<std::string>{});
    CallCount posts{"api/Battle/Arrange_BattleResultEX", {}};
    CallCount refreshes{"api/Common/getUserDataEndBattleEX", {}};
    ServerCallHooks::Ins().ended = [&](const ServerCall& call, const ServerCallResult& r) {
        if (call.path == posts.path) {
            posts.ends.push_back(r.outcome);
            if (road.lost) {
                ServerCallHooks::Ins().network_check = nullptr;
                Define::Ins().SetWebServerPath("http://127.0.0.1:9/");
            }
        }
        if (call.path == refreshes.path)
            refreshes.ends.push_back(r.outcome);
    };
    WinWithLosses(0);
    SceneManager* sm = SceneManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen; }));
    EXPECT_FALSE(result.has_value());
    auto served = Serve();
    ASSERT_TRUE(sm->popups().TouchNetworkPopup());
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(posts.ends, std::vector<ServerCallResult::Outcome>{ServerCallResult::Outcome::Success});
    ASSERT_EQ(refreshes.ends.size(), 2u);
    EXPECT_EQ(refreshes.ends.back(), ServerCallResult::Outcome::Success);
}

INSTANTIATE_TEST_SUITE_P(Roads, VictoryRefreshTest,
                         ::testing::Values(RefreshRoad{"Lost", "", true},
                                           RefreshRoad{"Unreadable", "refresh_unreadable", false}),
                         [](const ::testing::TestParamInfo<RefreshRoad>& info) { return info.param.name; });

// A counted guild boss attack that was lost: its loss used to be dropped without a word.
TEST_F(BattleEndFlowTest, ALostGuildBossLossIsOfferedAgainLikeAVictory) {
    SceneManager::Ins();
    ServerCallHooks::Ins().network_check = nullptr;
    Define::Ins().SetWebServerPath("http://127.0.0.1:9/");
    CallCount posts{"api/Battle/GvEResultEX", {}};
    posts.Listen();
    battleData().gve_kill = 99;
    ASSERT_TRUE(StartGuildBossBattle());
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Player)
        if (u)
            u->unit.hp_ratio = 0;
    SceneManager* sm = SceneManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen; }));
    EXPECT_EQ(battleData().gve_kill, 99);
    auto server = Serve();
    ASSERT_TRUE(sm->popups().TouchNetworkPopup());
    ASSERT_TRUE(StepUntil([&] { return posts.ends.size() == 2; }));
    EXPECT_EQ(posts.ends.back(), ServerCallResult::Outcome::Success);
    EXPECT_EQ(battleData().gve_kill, 0) << "the record's code";
    EXPECT_FALSE(sm->popups().networkPopupOpen);
}

// A guild boss attack the server refused (-1): the player reads why, and the touch leads back to the
// guild; a refused victory used to leave the battle scene with no result screen and no way out.
class RefusedGuildBossTest : public BattleEndFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RefusedGuildBossTest, SaysWhyAndLeadsBackToTheGuild) {
    const bool victory = GetParam();
    const std::string reason = SampleText("GVE_RESULT_FAIL1");
    ASSERT_FALSE(reason.empty()) << "a row of the sample's text table";
    PrefabManager::Ins()->LoadCommonPrefab();
    PopUpManager* popups = PopUpManager::Instance();
    SceneManager* sm = SceneManager::Ins();
    ServerCallHooks::Ins().network_check = nullptr;
    auto server = Serve({"error"});
    ASSERT_TRUE(StartGuildBossBattle());
    for (BattleUnitCtr* u : victory ? scene()->battleUnitCtrList_Enemy : scene()->battleUnitCtrList_Player)
        if (u)
            u->unit.hp_ratio = 0;
    ASSERT_TRUE(StepUntil([&] { return popups->popupObject.get() != nullptr; }, 60));
    std::string shown;
    for (engine::UILabel* label : popups->popupObject->GetComponentsInChildren<engine::UILabel>(true))
        shown += label->text() + "|";
    EXPECT_NE(shown.find(reason), std::string::npos) << shown;
    EXPECT_EQ(battleData().gve_kill, -1);
    auto toGuild = [sm] { return sm->requestedScene == "GuildScene" || sm->s_nextScene == "GuildScene"; };
    EXPECT_FALSE(toGuild());
    engine::GameObject* popup = popups->popupObject.get();
    engine::UIEventListener::Get(popup)->onClick(popup);
    EXPECT_TRUE(StepUntil(toGuild));
}

INSTANTIATE_TEST_SUITE_P(Ends, RefusedGuildBossTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Victory" : "Loss";
                         });

// A repeat series whose battle carried no rewards: the battle scene's countdown starts the next
// battle, or the series ends and the result screen gives the player its confirm button and back key
// (it used to keep neither when the next start was refused or nothing was left to play).
struct SeriesCase {
    const char* name;
    const char* scenario;  // "": the plain fixtures
    int played;            // battles of the series played before this one
    int capsules;          // the account's after the refresh; the area needs 5
    bool goesOn;
    const char* popup;  // the refusal shown, if any
};

class RepeatSeriesEndTest : public BattleEndFlowTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(RepeatSeriesEndTest, TheNextStartOrTheResultScreensWayOut) {
    const SeriesCase& c = GetParam();
    auto server = Serve(*c.scenario ? std::vector<std::string>{c.scenario} : std::vector<std::string>{});
    PrefabManager::Ins()->LoadCommonPrefab();
    PopUpManager* popups = PopUpManager::Instance();
    tables().data_r_area_list.back().need_capsule = 5;
    BattleResultCtr* screen = nullptr;
    BattleSceneServices::Ins().initBattleResult = [&](const r_area& area, int stars) {
        UserDataManager::Ins()->userData->power_capsule = c.capsules;
        screen = BattleResultCtr::Create(scene()->transform());
        ASSERT_NE(screen, nullptr);
        screen->InitBattleResult(area, stars);
    };
    BattleSceneServices::Ins().previousWorkInBattle = [] {
        return BattleDataManager::Ins()->PreviousWork_inBattle();
    };
    BattleSceneServices::Ins().battleEntered = [] { return BattleDataManager::Ins()->battleEntered; };
    battleData().isRepeat = true;
    battleData().curRepeatCount = c.played + 1;
    battleData().maxRepeatCount = 3;
    BattleResultCtr::backKeyEnabled = false;
    WinWithLosses(0);
    SceneManager* sm = SceneManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return screen != nullptr; }));
    auto nextBattle = [sm] {
        return sm->requestedScene == "BattleScene" || sm->s_nextScene == "BattleScene";
    };
    ASSERT_TRUE(StepUntil([&] { return nextBattle() || screen->resultFinished; }, 60));
    if (c.goesOn) {
        EXPECT_TRUE(nextBattle());
        EXPECT_TRUE(battleData().isRepeat);
        return;
    }
    EXPECT_FALSE(battleData().isRepeat) << "the series ends";
    engine::GameObject* confirm = engine::kit::Child(screen->gameObject(), "Panel/ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->activeInHierarchy());
    EXPECT_TRUE(BattleResultCtr::backKeyEnabled);
    EXPECT_FALSE(nextBattle());
    if (*c.popup) {
        ASSERT_NE(popups->popupObject.get(), nullptr);
        bool named = false;
        for (engine::UILabel* label : popups->popupObject->GetComponentsInChildren<engine::UILabel>(true))
            named = named || label->text() == TextTranslator::GetText(c.popup);
        EXPECT_TRUE(named) << c.popup;
    }
    BattleResultCtr::BackKeyAction();
    EXPECT_FALSE(BattleResultCtr::backKeyEnabled) << "the back key ran the confirm button";
}

INSTANTIATE_TEST_SUITE_P(Series, RepeatSeriesEndTest,
                         ::testing::Values(SeriesCase{"NextStartAccepted", "", 0, 25, true, ""},
                                           SeriesCase{"NextStartRefused", "entry_no_rows", 0, 25, false, ""},
                                           SeriesCase{"LastBattleOfTheSeries", "", 2, 25, false, ""},
                                           SeriesCase{"FoodRunOut", "", 0, 4, false,
                                                      "MAIN_FOOD_EMPTY_POPUP"}),
                         [](const ::testing::TestParamInfo<SeriesCase>& info) { return info.param.name; });

// The watch hears the outcome once, when the battle is decided: a win with its stars, or a loss.
struct WatchEndCase {
    const char* name;
    int lost;  // player units fallen; -1: all of them, a loss
    bool win;
    int stars;
};

class BattleWatchEndTest : public BattleEndFlowTest, public ::testing::WithParamInterface<WatchEndCase> {};

TEST_P(BattleWatchEndTest, HearsTheOutcomeOnceWhenTheBattleIsDecided) {
    const WatchEndCase& c = GetParam();
    auto server = Serve();
    Entered();
    StartBattle(kArea, {1, 2}, 5);
    ASSERT_TRUE(
        RunUntil([&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; }, 120));
    std::vector<std::pair<bool, int>> heard;
    BattleWatch* watch = CurrentBattleWatch();
    ASSERT_NE(watch, nullptr);
    watch->end = [&heard](bool win, int stars) { heard.emplace_back(win, stars); };
    if (c.lost < 0) {
        for (BattleUnitCtr* u : scene()->battleUnitCtrList_Player)
            if (u)
                u->unit.hp_ratio = 0;
        ASSERT_TRUE(StepUntil([&] { return scene()->isBattleOver; }));
    } else {
        for (int i = 0; i < c.lost; ++i) {
            BattleUnitCtr* u = scene()->battleUnitCtrList_Player[static_cast<size_t>(i)];
            u->unit.hp_ratio = 0;
            u->unit.is_dead = true;
        }
        for (BattleUnitCtr* e : scene()->battleUnitCtrList_Enemy)
            if (e)
                e->unit.hp_ratio = 0;
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    }
    RunSeconds(2);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, int>>{{c.win, c.stars}}));
    watch->end = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BattleWatchEndTest,
                         ::testing::Values(WatchEndCase{"WinWithOneFallen", 1, true, 2},
                                           WatchEndCase{"WinWithoutLosses", 0, true, 3},
                                           WatchEndCase{"Loss", -1, false, 0}),
                         [](const ::testing::TestParamInfo<WatchEndCase>& info) { return info.param.name; });

}  // namespace

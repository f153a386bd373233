// The calls that open and close a battle against the development server, each as a table of the
// reply forms it meets: success, the failure codes, several result rows, a lost request and a
// refused request time.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/popup/PopUpManager.h"
#include "battle/prep/AreaBattleReadyCtr.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/result/BattleResultContentsOpenCtr.h"
#include "battle/tests/BattleServerFixture.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/ui/UIEventListener.h"
#include "units/UnitDataManager.h"

namespace {

using Outcome = ServerCallResult::Outcome;

enum class Reply { Served, Lost, TimeRefused, Unreadable };

struct Case {
    const char* name;
    Reply reply;
    const char* scenario;
};

// How the calls of `path` ended as the program's observers (the transcript) hear them.
struct HeardEnds {
    explicit HeardEnds(std::string path) {
        ServerCallHooks::Ins().ended = [this, path = std::move(path)](const ServerCall& call,
                                                                      const ServerCallResult& r) {
            if (call.path == path)
                ends.emplace_back(r.outcome, r.code);
        };
    }
    ~HeardEnds() { ServerCallHooks::Ins().ended = nullptr; }
    std::vector<std::pair<Outcome, int>> ends;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class BattleDataCallsTest : public battletest::BattleServerFixture {
  protected:
    // A story area of the sample world: the server opens battles only of areas it knows.
    static constexpr int kArea = 32110101;
    static constexpr int kGuildBossArea = 9101;  // the sample guild boss's area
    static constexpr int kServedUid = 70010;     // the number of the server's first battle

    void SetUp() override {
        BattleServerFixture::SetUp();
        AddArea(kArea, AreaType::STORY_NORMAL);
        p_deck deck;
        deck.deck_no = 3;
        deck.deck_type = 1;
        battleData().SetBattleInfo(*Area(kArea), deck);
    }

    // The server as the case wants it; the returned process lives as long as the case.
    std::unique_ptr<boot_test::DevServerProcess> Prepare(const Case& c) {
        switch (c.reply) {
            case Reply::Served:
            case Reply::Unreadable:
                return Serve({c.scenario});
            case Reply::Lost:
                ServeNothing();
                return nullptr;
            case Reply::TimeRefused: {
                auto server = Serve({}, {"--time-tolerance", "60"});
                SkewClock();
                return server;
            }
        }
        return nullptr;
    }

    // The server as the case wants it, with the battle entered first: the server records results only
    // of battles it opened. A lost or refused request never reaches it, so there the entry is the
    // client's alone.
    std::unique_ptr<boot_test::DevServerProcess> PrepareEntered(const Case& c) {
        if (c.reply != Reply::Served && c.reply != Reply::Unreadable) {
            auto server = Prepare(c);
            EnteredEarlier(kServedUid);
            return server;
        }
        auto server = Serve();
        EXPECT_TRUE(Run(battleData().PreviousWork_inBattle()));
        EXPECT_EQ(battleData().CurrentBattleUid(), kServedUid);
        Script(*server, c.scenario);
        return server;
    }

    // An earlier battle's accepted entry.
    void EnteredEarlier(int uid) {
        npc_reward earlier;
        earlier.battle_uid = uid;
        battleData().battle_npc_reward_List = {earlier};
        battleData().battleEntered = true;
    }

    bool NetworkPopupOpen() { return SceneManager::Ins()->popups().networkPopupOpen; }
    // The touch popups shown so far, by their texts.
    std::vector<std::string> Touched() {
        std::vector<std::string> texts;
        for (const auto& shown : SceneManager::Ins()->popups().shown)
            if (shown.kind == "touch")
                texts.push_back(shown.text);
        return texts;
    }
    // An unreadable reply is offered again from the network popup until the call gives up.
    void TouchUntilGivenUp() {
        for (int attempt = 1; attempt < BattleDataManager::kUnreadTries; ++attempt) {
            ASSERT_TRUE(StepUntil([&] { return NetworkPopupOpen(); }));
            ASSERT_TRUE(SceneManager::Ins()->popups().TouchNetworkPopup());
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Entry
// ---------------------------------------------------------------------------------------------

struct EntryCase : Case {
    bool entered;
    size_t rewards;
    const char* shown;  // the touch popup's text key; "" for none
};

class BattleEntryTest : public BattleDataCallsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BattleEntryTest, OnlyAnAcceptedEntryNamesTheBattle) {
    const EntryCase& c = GetParam();
    auto server = Prepare(c);
    EnteredEarlier(555);
    battleData().SetExpFromThisBattle(40, 9);
    battleData().areaReward_gold = 300;
    std::optional<bool> heard;
    auto entry = battleData().StartCoroutine(
        battleData().PreviousWork_inBattle([&](bool entered) { heard = entered; }));
    if (c.reply == Reply::Lost) {
        // Offered again from the network popup; meanwhile no battle is named.
        ASSERT_TRUE(StepUntil([&] { return NetworkPopupOpen(); }));
        EXPECT_FALSE(heard.has_value());
        EXPECT_FALSE(battleData().CurrentBattleUid().has_value());
        EXPECT_FALSE(battleData().battleEntered);
        server = Serve({c.scenario});
        ASSERT_TRUE(SceneManager::Ins()->popups().TouchNetworkPopup());
    }
    if (c.reply == Reply::Unreadable)
        TouchUntilGivenUp();
    ASSERT_TRUE(StepUntil([&] { return !entry.IsRunning(); }));
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(*heard, c.entered);
    // The player hears why no battle starts (a refused entry used to show nothing).
    EXPECT_EQ(Touched(), *c.shown ? std::vector<std::string>{TextTranslator::GetText(c.shown)}
                                  : std::vector<std::string>{});
    EXPECT_EQ(battleData().battleEntered, c.entered);
    EXPECT_EQ(battleData().battle_npc_reward_List.size(), c.rewards);
    // Whatever the reply, the earlier battle's uid is gone.
    EXPECT_EQ(battleData().CurrentBattleUid(), c.entered ? std::optional<int>(kServedUid) : std::nullopt);
    EXPECT_EQ(battleData().GetExpFromThisBattle(), 0);
    EXPECT_EQ(battleData().areaReward_gold, 0);
    EXPECT_EQ(NetworkPopupOpen(), c.reply == Reply::TimeRefused);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BattleEntryTest,
    ::testing::Values(
        // The entry's rewards as the `entry_drops` scenario scripts them: three rows.
        EntryCase{{"accepted", Reply::Served, "entry_drops"}, true, 3, ""},
        EntryCase{{"refused", Reply::Served, "error"}, false, 0, "POPUP_ERROR"},
        EntryCase{{"accepted_without_rewards", Reply::Served, "entry_no_rows"}, false, 0, "POPUP_ERROR"},
        EntryCase{{"lost_then_served", Reply::Lost, "entry_drops"}, true, 3, ""},
        EntryCase{{"time_refused", Reply::TimeRefused, ""}, false, 0, ""},
        EntryCase{{"unreadable_given_up", Reply::Unreadable, "entry_unreadable"}, false, 0, "NETWORK_ERROR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleDataCallsTest, AnAcceptedEntryKeepsTheRewardsInReplyOrder) {
    auto server = Serve({"entry_drops"});
    ASSERT_TRUE(Run(battleData().PreviousWork_inBattle()));
    const auto& list = battleData().battle_npc_reward_List;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].npc_num, 1);
    EXPECT_EQ(list[0].npc_reward_id, 310001);
    EXPECT_EQ(list[0].npc_reward_count, 2);
    EXPECT_EQ(list[0].player_uid, 1042);
    EXPECT_EQ(list[2].npc_reward_id, 310002);
}

struct GvEEntryCase : Case {
    std::optional<int> code;
};

class GuildBossEntryTest : public BattleDataCallsTest, public ::testing::WithParamInterface<GvEEntryCase> {};

TEST_P(GuildBossEntryTest, HandsTheCodeOnAndStoresNothing) {
    const GvEEntryCase& c = GetParam();
    auto server = Prepare(c);
    EnteredEarlier(555);
    std::optional<int> heard;
    HeardEnds ends("api/Battle/PreviousWork_inBattle_GvEEX");
    auto entry = battleData().StartCoroutine(battleData().PreviousWork_inBattle_GvE(
        kGuildBossArea, 11, 12, 0, 0, [&](int code) { heard = code; }));
    if (c.reply == Reply::Lost) {
        ASSERT_TRUE(StepUntil([&] { return NetworkPopupOpen(); }));
        EXPECT_FALSE(heard.has_value());
        server = Serve();
        ASSERT_TRUE(SceneManager::Ins()->popups().TouchNetworkPopup());
    }
    if (c.reply == Reply::Unreadable)
        TouchUntilGivenUp();
    ASSERT_TRUE(StepUntil([&] { return !entry.IsRunning(); }));
    // Only a refused request time leaves its own popup (which restarts the client).
    EXPECT_EQ(NetworkPopupOpen(), c.reply == Reply::TimeRefused) << "the ready screen is the player's again";
    EXPECT_EQ(heard, c.code);
    if (c.code && *c.code < 0) {
        ASSERT_FALSE(ends.ends.empty());
        EXPECT_EQ(ends.ends.back(), std::make_pair(Outcome::Failure, *c.code)) << "heard as the refusal";
    }
    EXPECT_EQ(battleData().gve_battle_uid, 0);
    EXPECT_EQ(battleData().CurrentBattleUid(), 555);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GuildBossEntryTest,
    ::testing::Values(GvEEntryCase{{"opened", Reply::Served, ""}, 88001},
                      GvEEntryCase{{"no_boss", Reply::Served, "error"}, -2},
                      GvEEntryCase{{"lost_then_served", Reply::Lost, ""}, 88001},
                      GvEEntryCase{{"time_refused", Reply::TimeRefused, ""}, std::nullopt},
                      GvEEntryCase{{"unreadable_given_up", Reply::Unreadable, "entry_unreadable"},
                                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Victory and defeat records
// ---------------------------------------------------------------------------------------------

struct PostCase : Case {
    int doneCalls;                   // how often the post completed
    std::optional<Outcome> failure;  // what `failed` heard, if anything
    int code;                        // the code stored (victory) or heard (defeat refusal)
};

class VictoryPostTest : public BattleDataCallsTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(VictoryPostTest, StoresWhatTheReplyCarriesAndCompletesOnce) {
    const PostCase& c = GetParam();
    auto server = PrepareEntered(c);
    battleData().battleResult_rtType = 99;
    int done = 0;
    std::optional<Outcome> failure;
    HeardEnds heard("api/Battle/Arrange_BattleResultEX");
    ASSERT_TRUE(Run(battleData().Arrange_BattleResult(
        2, [&] { ++done; }, [&](const ServerCallResult& r) { failure = r.outcome; })));
    EXPECT_EQ(done, c.doneCalls);
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(battleData().battleResult_rtType, c.code);
    // A refusal reads as one to everyone who hears the call end, not as a result 1.
    if (failure == Outcome::Failure) {
        ASSERT_EQ(heard.ends.size(), 1u);
        EXPECT_EQ(heard.ends[0], std::make_pair(Outcome::Failure, c.code));
    }
    // Nothing granted unless the server recorded the victory, whatever rewards a refusal's reply lists.
    if (c.doneCalls == 0 || c.code != 1) {
        EXPECT_EQ(battleData().areaReward_gold, 0);
        EXPECT_EQ(battleData().GetExpFromThisBattle(), 0);
        EXPECT_EQ(battleData().GetExpPlayerFromThisBattle(), 0);
        EXPECT_TRUE(battleData().battleEquipReward.empty());
        return;
    }
    EXPECT_EQ(battleData().areaReward_gold, 1500);
    EXPECT_EQ(battleData().GetExpFromThisBattle(), 120);
    EXPECT_EQ(battleData().GetExpFromThisBattle(), 0);
    EXPECT_EQ(battleData().GetExpPlayerFromThisBattle(), 35);
    ASSERT_EQ(battleData().battleEquipReward.size(), 1u);
    EXPECT_EQ(battleData().battleEquipReward[0].equip_uid, 9001);
    EXPECT_EQ(battleData().battleResultReply.value("battle_uid", nlohmann::json()), kServedUid);
    EXPECT_EQ(battleData().battleResultReply.value("get_star", nlohmann::json()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, VictoryPostTest,
    // The victory's rewards as the `victory_rewards` scenario scripts them.
    ::testing::Values(PostCase{{"recorded", Reply::Served, "victory_rewards"}, 1, std::nullopt, 1},
                      PostCase{{"refused", Reply::Served, "error"}, 0, Outcome::Failure, -1},
                      PostCase{{"two_result_rows", Reply::Served, "result_rows"}, 0, Outcome::Failure, -3},
                      PostCase{{"lost", Reply::Lost, ""}, 0, Outcome::TransportError, 99},
                      PostCase{{"time_refused", Reply::TimeRefused, ""}, 0, Outcome::TimestampRefused, 99}),
    [](const auto& info) { return std::string(info.param.name); });

class DefeatPostTest : public BattleDataCallsTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(DefeatPostTest, CompletesOnceOrSaysWhy) {
    const PostCase& c = GetParam();
    auto server = PrepareEntered(c);
    int done = 0;
    std::optional<ServerCallResult> failure;
    HeardEnds heard("api/Battle/Defeat_BattleResultEX");
    ASSERT_TRUE(Run(battleData().Defeat_BattleResult(
        0, [&] { ++done; }, [&](const ServerCallResult& r) { failure = r; })));
    EXPECT_EQ(done, c.doneCalls);
    ASSERT_EQ(failure.has_value(), c.failure.has_value());
    if (failure) {
        EXPECT_EQ(failure->outcome, *c.failure);
        if (failure->outcome == Outcome::Failure) {
            EXPECT_EQ(failure->code, c.code);
            ASSERT_EQ(heard.ends.size(), 1u);
            EXPECT_EQ(heard.ends[0], std::make_pair(Outcome::Failure, c.code)) << "heard as the refusal";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DefeatPostTest,
    ::testing::Values(PostCase{{"recorded", Reply::Served, ""}, 1, std::nullopt, 0},
                      PostCase{{"refused", Reply::Served, "error"}, 0, Outcome::Failure, -1},
                      PostCase{{"two_result_rows", Reply::Served, "result_rows"}, 1, std::nullopt, 0},
                      // A recording row before a refusing one: the loss is recorded, once.
                      PostCase{{"rows_one_then_zero", Reply::Served, "defeat_rows"}, 1, std::nullopt, 0},
                      PostCase{{"lost", Reply::Lost, ""}, 0, Outcome::TransportError, 0},
                      PostCase{{"time_refused", Reply::TimeRefused, ""}, 0, Outcome::TimestampRefused, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleDataCallsTest, PostsNameTheEnteredBattleAndTheFirstTutorialBattleHasNoDeck) {
    auto server = Serve();
    ASSERT_TRUE(Run(battleData().PreviousWork_inBattle()));
    int done = 0;
    ASSERT_TRUE(Run(battleData().Arrange_BattleResult(0, [&] { ++done; })));
    EXPECT_EQ(battleData().battleResultReply.value("battle_uid", nlohmann::json()), kServedUid);

    // The defeat fixture echoes what it was sent.
    std::vector<nlohmann::json> sent;
    auto capture = [&](const ServerCall&, const ServerCallResult& r) {
        if (r.reply.is_object() && r.reply.contains("deck_no"))
            sent.push_back(r.reply);
    };
    ServerCallHooks::Ins().ended = capture;
    // Each loss is of a battle of its own: the server records one result an entry.
    ASSERT_TRUE(Run(battleData().PreviousWork_inBattle()));
    ASSERT_TRUE(Run(battleData().Defeat_BattleResult(891000, [&] { ++done; })));
    ASSERT_TRUE(Run(battleData().PreviousWork_inBattle()));
    const auto lastEntered = battleData().CurrentBattleUid();
    ASSERT_TRUE(Run(battleData().Defeat_BattleResult(891004, [&] { ++done; })));
    EXPECT_EQ(done, 3);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["deck_no"], 0);
    EXPECT_EQ(sent[1]["deck_no"], 3);
    ASSERT_TRUE(lastEntered.has_value());
    EXPECT_EQ(sent[1]["battle_uid"], *lastEntered);
}

// The posts of one battle carry one key: the entry the time of its first send, the results the time of
// the battle's first result post, however often the scene's retry builds them again; a new entry, a
// new key. The results are kept in the data folder until answered.
TEST_F(BattleDataCallsTest, OneBattlesPostsCarryOneBattleTimeAndANewEntryAnother) {
    auto server = Serve();
    std::int64_t now = engine::DateTime(2026, 5, 6, 7, 8, 9, engine::DateTimeKind::Utc).Ticks();
    engine::DateTime::SetClock([&now] { return now; });
    auto later = [&now](int seconds) { now += engine::TimeSpan::FromSeconds(seconds).Ticks(); };
    EXPECT_EQ(battleData().PreviousWork_inBattleCall().form["battle_time"], "2026-05-06T07:08:09Z");
    ASSERT_TRUE(Run(battleData().PreviousWork_inBattle()));
    later(30);
    const ServerCall first = battleData().Arrange_BattleResultCall(2, {});
    EXPECT_EQ(first.form["battle_time"], "2026-05-06T07:08:39Z");
    EXPECT_TRUE(first.keep);
    later(30);
    // The scene's retry of the same battle, and its defeat post.
    EXPECT_EQ(battleData().Arrange_BattleResultCall(2, {}).form, first.form);
    const ServerCall defeat = battleData().Defeat_BattleResultCall(0, {});
    EXPECT_EQ(defeat.form["battle_time"], "2026-05-06T07:08:39Z");
    EXPECT_TRUE(defeat.keep);
    // The next battle.
    ASSERT_TRUE(Run(battleData().PreviousWork_inBattle()));
    later(5);
    EXPECT_EQ(battleData().Arrange_BattleResultCall(2, {}).form["battle_time"], "2026-05-06T07:09:14Z");
    engine::DateTime::SetClock(nullptr);
}

// A result for a battle the server never opened would carry an earlier battle's uid or none.
// The area ready page's start, pressed again while its entry is on its way (the reply a second late),
// asks the server once; a refused entry is told in words and the start takes a press again.
TEST_F(BattleDataCallsTest, TheAreaReadyPagesStartAsksForOneEntryUntilItsAnswer) {
    const std::string path = "api/Battle/PreviousWork_inBattleEX";
    UnitDataManager* units = UnitDataManager::Ins();
    p_unit unit;
    unit.unit_uid = 501;
    unit.player_uid = 1042;
    units->p_Unit_List = {unit};
    p_deck deck;
    deck.deck_no = 1;
    deck.deck_type = 1;
    deck.slot = {501, 0, 0, 0, 0};
    units->player_MainDeckList = {deck};
    BattleSceneServices::Ins().dialogueOn = nullptr;
    RegisterPrepClasses();
    int answered = 0;
    ServerCallHooks::Ins().ended = [&](const ServerCall& call, const ServerCallResult&) {
        answered += call.path == path;
    };
    const struct {
        const char* road;
        std::vector<std::string> server;
        bool againAfterAnswer;  // the second press comes after the answer, else while it is on its way
        int posts;
        std::vector<std::string> told;
    } cases[] = {
        {"a press after a refusal", {"--scenario", "error"}, true, 2, {"POPUP_ERROR", "POPUP_ERROR"}},
        // Accepted: the battle loads, last.
        {"a second press on its way", {"--fault", "slow:" + path}, false, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        auto server = Serve({}, c.server);
        answered = 0;
        SceneManager::Ins()->popups().shown.clear();
        engine::GameObject* page = engine::InstantiateResource("Prefab/Common/PF_AreaBattleReady");
        ASSERT_NE(page, nullptr);
        auto* ready = page->GetComponent<AreaBattleReadyCtr>();
        ASSERT_NE(ready, nullptr);
        ready->Init_AreaBattleReady(*Area(kArea));
        Step();
        ASSERT_TRUE(PressAt(page, "BattleStartButton"));
        if (c.againAfterAnswer)
            ASSERT_TRUE(StepUntil([&] { return answered == 1 && !Touched().empty(); }));
        else
            ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() > 0; }));
        ASSERT_TRUE(PressAt(page, "BattleStartButton"));
        ASSERT_TRUE(StepUntil([&] { return answered == c.posts; }));
        Step(30);
        EXPECT_EQ(answered, c.posts);
        std::vector<std::string> told;
        for (const char* key : {"POPUP_ERROR"})
            for (const std::string& text : Touched())
                if (text == TextTranslator::GetText(key))
                    told.push_back(key);
        EXPECT_EQ(told, c.told);
        engine::Object::Destroy(page);
        Step();
    }
}

TEST_F(BattleDataCallsTest, APostWithoutAnAcceptedEntryIsNotSent) {
    auto server = Serve({"error"});
    EnteredEarlier(555);
    ASSERT_TRUE(Run(battleData().PreviousWork_inBattle()));
    int done = 0;
    std::vector<ServerCallResult> failures;
    int sentCalls = 0;
    ServerCallHooks::Ins().ended = [&](const ServerCall&, const ServerCallResult&) { ++sentCalls; };
    ASSERT_TRUE(Run(battleData().Arrange_BattleResult(
        1, [&] { ++done; }, [&](const ServerCallResult& r) { failures.push_back(r); })));
    ASSERT_TRUE(Run(battleData().Defeat_BattleResult(
        0, [&] { ++done; }, [&](const ServerCallResult& r) { failures.push_back(r); })));
    EXPECT_EQ(sentCalls, 0);
    EXPECT_EQ(done, 0);
    ASSERT_EQ(failures.size(), 2u);
    for (const auto& f : failures) {
        EXPECT_EQ(f.outcome, Outcome::Failure);
        EXPECT_EQ(f.code, 0);
    }
    // The victory flow reads a refusal back from the stored code.
    EXPECT_LT(battleData().battleResult_rtType, 0);
}

// A loss the server refused used to leave the lose panel waiting; it says so and leaves for the lobby.
class BattleLossRecordTest : public battletest::BattleServerFixture {
  protected:
    void SetUp() override {
        BattleServerFixture::SetUp();
        AddMasterUnit(110001, 100, 50, 1000, 120);
        AddMasterUnit(190001, 80, 40, 500, 100);
        AddArea(5101, AreaType::STORY_NORMAL);
        AddField(5101, 51011, {{190001, 1}});
        OwnUnit(110001, 1);
    }
};

TEST_F(BattleLossRecordTest, ARefusedLossShowsItsCodeAndLeavesForTheLobby) {
    auto server = Serve({"error"});
    npc_reward entry;
    entry.battle_uid = 70010;
    battleData().battle_npc_reward_List = {entry};
    StartBattle(5101, {1}, 5);
    ASSERT_TRUE(
        RunUntil([&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; }, 120));
    engine::GameObject* panel = engine::GameObject::Create("BattleLose", scene()->transform());
    panel->SetActive(false);
    scene()->goBattleLose = panel;
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Player)
        if (u)
            u->unit.hp_ratio = 0;
    SceneManager* sm = SceneManager::Ins();
    // The refusal is read first; its touch leads to the lobby.
    PopUpManager* popups = PopUpManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return popups->popupObject.get() != nullptr; }, 60));
    engine::GameObject* popup = popups->popupObject.get();
    engine::UIEventListener::Get(popup)->onClick(popup);
    ASSERT_TRUE(
        StepUntil([&] { return sm->requestedScene == "MainScene" || sm->s_nextScene == "MainScene"; }));
    EXPECT_FALSE(panel->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Guild boss and arena records
// ---------------------------------------------------------------------------------------------

TEST_F(BattleDataCallsTest, GuildBossRecordHandsOnTheLastRowOnce) {
    struct Row {
        const char* scenario;
        int code;
        int recorded;
    };
    for (const Row& row : {Row{"", 0, 4321}, Row{"error", -1, 0}, Row{"result_rows", 1, 4321}}) {
        SCOPED_TRACE(row.scenario);
        // The guild boss battle entered first: the server records results only of battles it opened.
        auto server = Serve();
        std::optional<int> entered;
        ASSERT_TRUE(Run(battleData().PreviousWork_inBattle_GvE(kGuildBossArea, 11, 12, 0, 0,
                                                               [&](int code) { entered = code; })));
        ASSERT_TRUE(entered && *entered > 0);
        battleData().gve_battle_uid = *entered;
        Script(*server, row.scenario);
        std::vector<std::pair<int, int>> heard;
        HeardEnds ends("api/Battle/GvEResultEX");
        ASSERT_TRUE(Run(battleData().GvEResult(
            4321, {11, 12}, [&](int code, int recorded) { heard.emplace_back(code, recorded); })));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], std::make_pair(row.code, row.recorded));
        EXPECT_EQ(battleData().gve_kill, row.code);
        ASSERT_EQ(ends.ends.size(), 1u);
        EXPECT_EQ(ends.ends[0].first, row.code < 0 ? Outcome::Failure : Outcome::Success);
    }
}

TEST_F(BattleDataCallsTest, ArenaRecordSendsTheUtcTimeTheOutcomeAndEveryUnit) {
    // The request time is far from the server's clock here, so the server does not check it.
    auto server = Serve({}, {"--time-tolerance", "-1"});
    engine::DateTime::SetLocalOffset(engine::TimeSpan::FromHours(9));
    const std::int64_t at =
        engine::DateTime(2021, 3, 4, 14, 6, 7, engine::DateTimeKind::Local).ToUniversalTime().Ticks();
    engine::DateTime::SetClock([at] { return at; });
    p_deck opponent;
    opponent.player_uid = 2077;
    battleData().arenaOpponetDeck = opponent;
    // The ticket spent on this opponent first: the server records only battles a ticket opened.
    ServerCall ticket("BattleDataCallsTest", "api/Arena/ArenaUseTicketEX");
    ticket.form["player_uid"] = 1042;
    ticket.form["enemy_player_uid"] = 2077;
    ticket.result = ResultForm::None();
    ASSERT_TRUE(Run(RunServerCall(std::move(ticket))));
    ArenaUnitResult first;
    first.slot_no = 1;
    first.unit_uid = 11;
    first.attack_point = 900;
    ArenaUnitResult enemy;
    enemy.unit_uid = 71;
    std::optional<nlohmann::json> log;
    int coins = -1;
    ASSERT_TRUE(Run(RunServerCall(battleData().ArenaBattleResultCall(1500, 1400, {first, enemy}, false,
                                                                     [&](const nlohmann::json& row, int c) {
                                                                         log = row;
                                                                         coins = c;
                                                                     }))));
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(coins, 30);
    EXPECT_EQ((*log)["battle_time"], "2021-03-04T05:06:07Z");
    EXPECT_EQ((*log)["battle_result"], 0);
    EXPECT_EQ((*log)["defence_player_uid"], 2077);
    EXPECT_EQ((*log)["attack_battle_power"], 1500);
    ASSERT_EQ((*log)["unit"].size(), 2u);
    EXPECT_EQ((*log)["unit"][0]["slot_no"], 1);
    EXPECT_EQ((*log)["unit"][0]["attack_point"], 900);
    EXPECT_EQ((*log)["unit"][1]["slot_no"], 0);
}

// An arena record the server keeps answering unreadably is given up after its tries: the failure
// is heard once, and the arena goes on without the fight's log (it used to be posted at every touch).
TEST_F(BattleDataCallsTest, AnUnreadableArenaRecordIsGivenUpAfterItsTries) {
    auto server = Serve({"arena_unreadable"});
    int posts = 0;
    ServerCallHooks::Ins().ended = [&posts](const ServerCall& call, const ServerCallResult&) {
        posts += call.path == "api/Arena/ArenaBattleResultEX";
    };
    bool logged = false;
    std::vector<Outcome> failures;
    battleData().ArenaBattleResult(
        1500, 1400, {}, true, [&](const nlohmann::json&, int) { logged = true; },
        [&](const ServerCallResult& r) { failures.push_back(r.outcome); });
    TouchUntilGivenUp();
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
    RunSeconds(1);
    EXPECT_EQ(failures, std::vector<Outcome>{Outcome::CopyFailed});
    EXPECT_EQ(posts, BattleDataManager::kUnreadTries);
    EXPECT_FALSE(logged);
    EXPECT_FALSE(NetworkPopupOpen());
    EXPECT_EQ(Touched(), std::vector<std::string>{TextTranslator::GetText("NETWORK_ERROR")});
}

// The content-open table: an empty form, no time-stamp test and no result code; whatever is not
// read keeps the table it had.
TEST_F(BattleDataCallsTest, ContentOpenTableIsReplacedOnlyByAReadReply) {
    struct Row {
        const char* name;
        Reply reply;
        bool done;
        size_t rows;
    };
    // The fixture's rows, in reply order.
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) +
                     "/devserver/fixtures/api/Mission/GetRefContensOpenEX.json");
    const nlohmann::json fixture = nlohmann::json::parse(in);
    const size_t served = fixture.at("r_content_open").size();
    ASSERT_GT(served, 1u);
    const Row rows[] = {{"served", Reply::Served, true, served},
                        {"lost", Reply::Lost, false, 1},
                        {"time refused", Reply::TimeRefused, false, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        r_content_open old;
        old.content = "gacha";
        BattleResultContentsOpenCtr::ContentOpenTable() = {old};
        auto server = Prepare(Case{row.name, row.reply, ""});
        std::vector<nlohmann::json> forms;
        bool done = false;
        ASSERT_TRUE(Run(RunServerCall([&] {
            ServerCall call = BattleResultContentsOpenCtr::GetRefContensOpenCall([&] { done = true; });
            forms.push_back(call.form);
            return call;
        }())));
        EXPECT_EQ(done, row.done);
        EXPECT_EQ(BattleResultContentsOpenCtr::ContentOpenTable().size(), row.rows);
        EXPECT_EQ(InitGameManager::Ins()->refContentOpen.size(), row.rows)
            << "one table serves the story map too";
        EXPECT_TRUE(forms.at(0).empty()) << "the form carries no player_uid";
        EXPECT_FALSE(NetworkPopupOpen()) << "a refused time is not tested for here";
        engine::DateTime::SetClock(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Records of the battle data
// ---------------------------------------------------------------------------------------------

TEST_F(BattleDataCallsTest, ArenaBattlePowerIsTheDecksOwnOrItsFirstFourUnits) {
    AddMasterUnit(110001, 300, 120, 1800, 100);
    AddMasterUnit(110002, 150, 240, 3600, 100);
    const p_unit mine = OwnUnit(110001, 1, 10);
    p_unit theirs = mine;
    theirs.unit_uid = 91;
    p_unit fifth = OwnUnit(110002, 2, 10);
    fifth.unit_uid = 95;
    p_deck user;
    user.slot = {1, 0, 0, 0, 0};
    user.deck_power = 4321;
    p_deck opponent;
    opponent.player_uid = 2077;
    opponent.slot = {91, 404, 0, 0, 95};  // an unknown uid adds nothing, the fifth slot is not read
    battleData().SetArenaBattleInfo(*Area(kArea), user, opponent, {theirs, fifth}, {}, "rival", 12, 3, 8, 4);
    EXPECT_TRUE(battleData().IsArenaMode);
    EXPECT_EQ(battleData().ArenaUserBP, 4321);
    EXPECT_EQ(battleData().ArenaOpponetBP, static_cast<int>(units().AttackPowerValue(&theirs)));
    EXPECT_GT(battleData().ArenaOpponetBP, 0);
    EXPECT_EQ(battleData().battleMainDeck->deck_no, 3) << "the main deck stays";
    battleData().InitArenaBattleInfo();
    EXPECT_FALSE(battleData().IsArenaMode);
    EXPECT_EQ(battleData().ArenaOpponetBP, 0);
}

// An opponent's stats come from a reply and may be any int: the arena power holds at int's bounds.
TEST_F(BattleDataCallsTest, ArenaBattlePowerOfExtremeStatsHoldsAtIntsBounds) {
    AddMasterUnit(110001, 300, 120, 1800, 100);
    struct Case {
        const char* name;
        int stat;
        int power;
    };
    const Case cases[] = {
        {"highest stats", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {"lowest stats", std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p_unit first = OwnUnit(110001, 1, 10);
        first.unit_uid = 91;
        first.attack = first.defence = first.hp = c.stat;
        p_unit second = first;
        second.unit_uid = 92;
        p_deck opponent;
        opponent.slot = {91, 92, 0, 0, 0};
        battleData().SetArenaBattleInfo(*Area(kArea), std::nullopt, opponent, {first, second}, {}, "rival",
                                        12, 3, 8, 4);
        EXPECT_EQ(battleData().ArenaOpponetBP, c.power);
        battleData().InitArenaBattleInfo();
    }
}

TEST_F(BattleDataCallsTest, TheMainDeckByNumberAndTypeExceptOnTheStoryBook) {
    p_deck second;
    second.deck_no = 2;
    second.deck_type = 1;
    second.slot[0] = 7;
    units().player_MainDeckList = {second};
    struct Row {
        const char* scene;
        int deck_no;
        std::optional<int> kept;  // the first slot of the deck after the call
    };
    const Row rows[] = {
        {"MainStoryScene", 2, 7}, {"MainStoryScene", 5, std::nullopt}, {"StoryBookScene", 2, 99}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.scene) + " " + std::to_string(row.deck_no));
        SceneManager::Ins()->s_currentScene = row.scene;
        p_deck page;
        page.slot[0] = 99;
        battleData().battleMainDeck = page;  // what a story-book page sets
        battleData().SetBattleInfo(*Area(kArea), row.deck_no, 1);
        EXPECT_EQ(battleData().battleArea->area_id, kArea);
        EXPECT_EQ(battleData().battleMainDeck ? std::optional<int>(battleData().battleMainDeck->slot[0])
                                              : std::nullopt,
                  row.kept);
    }
}

TEST_F(BattleDataCallsTest, RewardEntryLogFormPrintsEachFieldsOwnValue) {
    npc_reward r;
    r.battle_uid = 1;
    r.player_uid = 2;
    r.npc_num = 3;
    r.field_id = 4;
    r.npc_unit_id = 5;
    r.npc_reward_id = 6;
    r.npc_reward_count = 7;
    EXPECT_EQ(r.ToString(),
              "p_battle_npc_reward" + std::string(37, '=') +
                  "\nbattle_uid = 1\nplayer_uid = 2\nnpc_num = 3\nfield_id = 4\nnpc_unit_id = 5\n"
                  "npc_reward_id = 6\nnpc_reward_count = 7\n" +
                  std::string(58, '='));
}

}  // namespace

// The unit calls on the frame loop against the development server's fixtures.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "units/UnitDataManager.h"
// Last: the HTTP library it brings in defines names the client headers use.
#include "boot/tests/MisbehavingServer.h"

namespace {

// Runs the manager's server calls as coroutines on a stepped frame loop, mostly against a real
// development server process. A test points the client at a server, starts a call with Run and
// then compares the manager's lists, the codes passed to callbacks and the popups it recorded.
// Deck saves are followed through success, lost reply, server error and refusal, where the edited
// list and the last confirmed one part and meet again. The scenario given to the server decides
// whether growth calls are accepted or refused. Global hooks are swapped in SetUp and put back in
// TearDown.
class UnitCallsEndToEndTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Replies are handed out only when the client is polled, so without this hook no request
        // would finish however many frames are stepped.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // Kept first, then replaced by empty hooks, so the popup set below is the only one active.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { popups.push_back(p.text); };
        manager = engine::GameObject::Create("_UnitDataManager")->AddComponent<UnitDataManager>();
        manager->tables = &tables;
        manager->hooks.player_uid = [] { return 55; };
        manager->hooks.set_loading_check = [this](bool value) { loading_check = value; };
    }
    void TearDown() override {
        // Requests are dropped before the hooks and the configuration go, so no late reply calls
        // into a fixture that is being torn down.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    void Use(const boot_test::DevServerProcess& server) {
        // The assertion only leaves this helper; the test goes on with the old server path and
        // fails at its first call.
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
    }
    // Steps frames until the coroutine is done. A false result means it did not finish in the time
    // StepUntil allows, not that the server refused the call.
    bool Run(engine::Routine routine) {
        auto handle = manager->StartCoroutine(std::move(routine));
        return StepUntil([&] { return handle.IsDone(); });
    }

    ServerCallHooks hooks_;
    MasterTables tables;
    UnitDataManager* manager = nullptr;
    std::vector<std::string> popups;
    // Starts as true, so a false seen later can only have come through the hook.
    bool loading_check = true;
};

TEST_F(UnitCallsEndToEndTest, ListsLoadAndADeckSaveIsKept) {
    boot_test::DevServerProcess server;
    Use(server);
    ASSERT_TRUE(Run(manager->Get_p_unit_List()));
    ASSERT_EQ(manager->p_Unit_List.size(), 2u);
    // The server's player's units, as its account lists them.
    EXPECT_EQ(manager->p_Unit_List[0].unit_uid, 5001);
    EXPECT_EQ(manager->p_Unit_List[1].unit_uid, 5002);
    ASSERT_TRUE(Run(manager->LoadDeckInfo(UnitDataManager::DeckType::MAIN_DECK)));
    ASSERT_EQ(manager->player_MainDeckList.size(), 2u);

    // Unit 5002 of the server's player put in the second deck.
    auto edited = manager->player_MainDeckList;
    edited[1].slot[0] = 5002;
    bool done = false;
    manager->SaveDeck(edited, [&done] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(manager->player_MainDeckList, edited);
}

TEST_F(UnitCallsEndToEndTest, ASaveWithoutAReplyStaysHeldAndTheNetworkPopupSendsItAgain) {
    boot_test::DevServerProcess server;
    Use(server);
    ASSERT_TRUE(Run(manager->LoadDeckInfo(UnitDataManager::DeckType::MAIN_DECK)));
    const auto confirmed = manager->player_MainDeckList;
    std::function<void()> retry;
    // Stands in for the player's popup: it keeps the retry callback, and nothing is sent again
    // until the test calls it.
    manager->hooks.network_popup = [&retry](const std::string&, std::function<void()> again) {
        retry = std::move(again);
    };

    // Nothing listens there: the save never reaches the server.
    Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    auto edited = confirmed;
    edited[1].slot[0] = 5002;
    int completions = 0;
    manager->SaveDeck(edited, [&completions] { ++completions; });
    // The stored callback is the signal that the save has failed; the completion cannot serve for
    // this, as it must not run yet.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(retry); }));
    EXPECT_EQ(completions, 0) << "no reply was read";
    EXPECT_EQ(manager->player_MainDeckList, edited) << "the player's edit stays held";
    // The manager holds two lists now: the one the player edits and the one the server last
    // accepted.
    EXPECT_EQ(manager->ConfirmedMainDecks(), confirmed);

    // The popup's touch sends the same save again, and this time it is taken.
    Use(server);
    // Taken out of the variable before the call, which leaves the variable free for a callback
    // from a second popup.
    auto again = std::move(retry);
    again();
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    EXPECT_EQ(manager->ConfirmedMainDecks(), edited);
    EXPECT_FALSE(retry) << "no second popup";
}

// A server error page says nothing of whether the save was taken: the edit stays for the retry, as
// for a lost reply, and the retry that gets an answer confirms it.
TEST_F(UnitCallsEndToEndTest, ASaveAnsweredWithAServerErrorStaysHeldForTheRetry) {
    boot_test::DevServerProcess server;
    Use(server);
    ASSERT_TRUE(Run(manager->LoadDeckInfo(UnitDataManager::DeckType::MAIN_DECK)));
    const auto confirmed = manager->player_MainDeckList;
    std::function<void()> retry;
    manager->hooks.network_popup = [&retry](const std::string&, std::function<void()> again) {
        retry = std::move(again);
    };
    boot_test::MisbehavingServer failing;
    // The innermost braces make an object and the pair around it an array, so the reply is an
    // object whose "success" is a list with one entry of rt_type 1.
    const nlohmann::json taken = {{"success", {{{"rt_type", 1}}}}};
    // The answers are used in order: the first save gets status 500, and the retry gets the
    // accepted reply.
    failing.Answers("/api/Unit/SaveDeckEX", {boot_test::MisbehavingServer::Answer::Status(500),
                                             boot_test::MisbehavingServer::Answer::Reply(taken)});
    Define::Ins().SetWebServerPath(failing.BaseUrl());
    auto edited = confirmed;
    edited[1].slot[0] = 2;
    int completions = 0;
    manager->SaveDeck(edited, [&completions] { ++completions; });
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(retry); }))
        << "the network popup offers the save again";
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager->player_MainDeckList, edited) << "the player's edit stays held";
    EXPECT_EQ(manager->ConfirmedMainDecks(), confirmed);
    // A refusal would come through the failure popup and undo the edit; an error page has to go
    // through the network popup alone.
    EXPECT_TRUE(popups.empty()) << "no refusal is claimed";

    auto again = std::move(retry);
    again();
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    EXPECT_EQ(manager->ConfirmedMainDecks(), edited);
    // Exactly the first attempt and the retry, so nothing was sent again behind the player's back.
    EXPECT_EQ(failing.Requests("/api/Unit/SaveDeckEX"), 2);
}

TEST_F(UnitCallsEndToEndTest, RefusedSaveAndFailedGrowthLeaveNoStaleState) {
    boot_test::DevServerProcess server({"--scenario", "error"});
    Use(server);
    ASSERT_TRUE(Run(manager->LoadDeckInfo(UnitDataManager::DeckType::MAIN_DECK)));
    // The edit overwrites the manager's own list, so the old value of 0 can only come back from
    // the confirmed decks.
    manager->player_MainDeckList[1].slot[0] = 2;  // the editor's change in place
    bool done = false;
    manager->SaveDeck(manager->player_MainDeckList, [&done] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(manager->player_MainDeckList[1].slot[0], 0);
    EXPECT_EQ(popups, std::vector<std::string>{"POPUP_ERROR"}) << "the undone edit is explained";

    // A refused enhancement calls nothing, but the page takes input again.
    bool called = false;
    // The callback stays silent on a refusal, so the loading flag is the only sign that the call
    // has ended.
    ASSERT_TRUE(Run(manager->UnitEnhanceExcute(1, 1, 0, 0, 0, [&](int, const p_unit&) { called = true; })));
    EXPECT_FALSE(called);
    EXPECT_FALSE(loading_check);

    ASSERT_TRUE(Run(manager->SetUnitPiece(111009, {})));
    ASSERT_TRUE(Run(manager->Unit_Cavalier(1)));
    // One popup each for the save, the piece call and the pledge; the refused enhancement adds
    // none.
    EXPECT_EQ(popups, (std::vector<std::string>{"POPUP_ERROR", "POPUP_ERROR", "POPUP_ERROR"}));
    EXPECT_FALSE(manager->Get_Cavalier_Tue_False());
}

TEST_F(UnitCallsEndToEndTest, GrowthRepliesReplaceTheUnit) {
    // The server's player with the pieces, the ring and the affinity these steps need.
    boot_test::DevServerProcess server({"--scenario", "unit_growth"});
    Use(server);
    ASSERT_TRUE(Run(manager->Get_p_unit_List()));
    int code = 0;
    ASSERT_TRUE(Run(manager->UnitLimitBreakExcute(5001, [&code](int c) { code = c; })));
    EXPECT_EQ(code, 1);
    ASSERT_EQ(manager->p_Unit_List.size(), 2u);
    // The updated unit is moved to the end of the list: 5001 was first and is now last. Code that
    // holds an index or a pointer across a growth call would end up at another unit.
    EXPECT_EQ(manager->p_Unit_List.back().unit_uid, 5001);
    EXPECT_EQ(manager->p_Unit_List.back().rare_type, 4);

    p_unit fresh;
    // Unit 5001 of the server's player: nine attack points, and six more reach level 1.
    ASSERT_TRUE(Run(manager->UnitEnhanceExcute(5001, 1, 2, 3, 5, [&](int c, const p_unit& u) {
        code = c;
        fresh = u;
    })));
    EXPECT_EQ(fresh.unit_uid, 5001);
    EXPECT_EQ(fresh.enhance_attack, 1);
    ASSERT_TRUE(Run(manager->Unit_Cavalier(5002)));
    EXPECT_TRUE(manager->Get_Cavalier_Tue_False());
    // The pledged unit is now the last one, as 5001 was after its limit break.
    EXPECT_EQ(manager->p_Unit_List.back().cavalier, 1);
}

// The update hooks must return a coroutine, and this one ends at once, so a call that waits for it
// simply goes on.
engine::Routine Nothing() {
    co_return;
}

TEST_F(UnitCallsEndToEndTest, LinkSkillAndCostumeReplies) {
    // The server's player with the link stones, the books and the affinity these steps need.
    boot_test::DevServerProcess server({"--scenario", "unit_growth"});
    Use(server);
    int updates = 0, item_loads = 0;
    manager->hooks.update_data = [&updates] {
        ++updates;
        return Nothing();
    };
    manager->hooks.load_inventory_items = [&item_loads] {
        ++item_loads;
        return Nothing();
    };
    ASSERT_TRUE(Run(manager->Get_p_unit_List()));
    ASSERT_EQ(manager->p_Unit_List.size(), 2u);
    ASSERT_EQ(manager->p_Unit_List.front().unit_uid, 5001);

    int code = 0;
    ASSERT_TRUE(Run(manager->UnitLinkExcute(5001, [&code](int c) { code = c; })));
    EXPECT_EQ(code, 1);
    ASSERT_EQ(manager->p_Unit_List.size(), 2u);
    EXPECT_EQ(manager->p_Unit_List.back().unit_uid, 5001);
    EXPECT_EQ(updates, 1);

    // Cleared, so the 1 left by the link call cannot pass for the skill call's result.
    code = 0;
    // 5002's first skill, at level 1.
    ASSERT_TRUE(Run(manager->UnitSkillLevelUpExcute(5002, 261106, 1, [&code](int c) { code = c; })));
    EXPECT_EQ(code, 1);
    ASSERT_EQ(manager->p_Unit_List.size(), 2u);
    EXPECT_EQ(manager->p_Unit_List.back().unit_uid, 5002);
    EXPECT_EQ(updates, 2);
    // One item load over both calls, while each of them asked for a data update.
    EXPECT_EQ(item_loads, 1);

    // A costume reloads the whole list before its completion runs. The master data holds no costume,
    // so the server refuses every one: the accepted reply is the scenario's.
    ASSERT_TRUE(server.SetScenarios("unit_growth,costume_worn"));
    // The list is emptied first, so finding two units inside the completion proves that the reload
    // came before it.
    manager->p_Unit_List.clear();
    bool worn = false;
    ASSERT_TRUE(Run(manager->CoUseCostume(5, [&] { worn = manager->p_Unit_List.size() == 2; })));
    EXPECT_TRUE(worn);
    EXPECT_TRUE(popups.empty());
}

TEST_F(UnitCallsEndToEndTest, RefusedLinkReachesThePage) {
    boot_test::DevServerProcess server({"--scenario", "error"});
    Use(server);
    ASSERT_TRUE(Run(manager->Get_p_unit_List()));
    // A copy, because the comparison below needs the list as it was before the refused call.
    const auto before = manager->p_Unit_List;
    int code = 0;
    ASSERT_TRUE(Run(manager->UnitLinkExcute(1, [&code](int c) { code = c; })));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(manager->p_Unit_List.size(), before.size());
    EXPECT_EQ(manager->p_Unit_List.front().unit_uid, before.front().unit_uid);
}

// The server is not needed, as a hook plays the equipment change. Code 1 passes without a popup,
// while -3 and 0 each raise one, and the completion gets the code unchanged. The last case passes
// an empty completion, which must not be called.
TEST_F(UnitCallsEndToEndTest, EquipmentChangePassesEveryCodeOn) {
    const struct {
        int code;
        bool completion;
        std::vector<std::string> popups;
    } cases[] = {{1, true, {}}, {-3, true, {"POPUP_ERROR"}}, {0, false, {"POPUP_ERROR"}}};
    for (const auto& c : cases) {
        popups.clear();
        int asked_unit = 0, asked_equip = 0;
        // The code is captured by value and the callback runs before the coroutine is returned, so
        // the result is known as soon as the hook has been called.
        manager->hooks.equip_change_one = [&, code = c.code](int unit_uid, int equip_uid,
                                                             std::function<void(int)> action) {
            asked_unit = unit_uid;
            asked_equip = equip_uid;
            action(code);
            return Nothing();
        };
        p_unit unit;
        unit.unit_uid = 7;
        p_equip equip;
        equip.equip_uid = 40;
        // No case uses the code 99, so a 99 at the end means the completion did not run.
        int got = 99;
        std::function<void(int)> completion;
        if (c.completion)
            completion = [&got](int code) { got = code; };
        ASSERT_TRUE(Run(manager->EquipChange(unit, equip, completion)));
        EXPECT_EQ(asked_unit, 7);
        EXPECT_EQ(asked_equip, 40);
        EXPECT_EQ(popups, c.popups) << c.code;
        EXPECT_EQ(got, c.completion ? c.code : 99) << c.code;
    }
}

}  // namespace

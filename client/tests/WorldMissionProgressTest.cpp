// Named to run after TranscriptTest, which needs the class registry still empty of the game classes.
// The main-story progress load and the search-entry purchase against the development server, with
// the program's popups: the lists a reply replaces (and a failure reply keeps), and what each
// purchase answer shows and calls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "world/map/MissionDataManager.h"

namespace {

// Each test drives MissionDataManager's routines as coroutines against a real local server process
// and then reads the manager's lists, the popup's labels or UserDataManager's search counts. SetUp
// wires the client for player 1042 but starts no server, so a test that sends requests calls Serve
// first, which also picks the scenario the server answers with. Run then steps the engine until
// the routine has finished. Tests that need no reply feed rows straight into CopyMissionData. The
// managers are singletons shared by the cases of one test, so the loops reset the state they
// measure before each case.
class MissionProgressTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        client_test::WireClient(engine());
        UserDataManager::Ins()->player_uid = 1042;
        UserDataManager::Ins()->userData = UserData{};
        missions_ = MissionDataManager::Ins();
    }
    void TearDown() override {
        // Requests still in flight are dropped before their server goes away, and the server is
        // ended here because the member would otherwise live on until the fixture's destructor,
        // after the engine and Define are shut down.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // Swaps in a fresh server process; an empty scenario passes no --scenario argument. The ASSERT
    // leaves only this helper, so a failed start marks the test as failed but does not stop the
    // caller's body.
    void Serve(const char* scenario) {
        engine::HttpClient::Ins().AbortAll();
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        if (*scenario)
            args.insert(args.end(), {"--scenario", scenario});
        // Ends the old process before the new one is built. Assigning alone would construct the
        // new server first and have two running at once.
        server_.reset();
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        // The address is set again on each call because it belongs to the process just started.
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    // Starts the routine on the mission manager and steps frames until it is done. It reports
    // StepUntil's answer, which says that the routine ended and not that the server agreed: the
    // "error" scenario also has to return true here.
    bool Run(engine::Routine routine) {
        engine::Coroutine c = missions_->StartCoroutine(std::move(routine));
        return StepUntil([&] { return c.IsDone(); });
    }
    // Joins the text of every label found under the open popup, each followed by "|", so a test
    // can search for one text without knowing which label holds it. With no manager or no popup
    // the result is empty.
    std::string PopupTexts() {
        PopUpManager* popups = PopUpManager::Instance();
        engine::GameObject* popup = popups ? popups->popupObject.get() : nullptr;
        std::string texts;
        if (!popup)
            return texts;
        for (const engine::UILabel* label : popup->GetComponentsInChildren<engine::UILabel>())
            texts += label->text() + "|";
        return texts;
    }
    void ClosePopup() {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->DestroyPopup();
        // Gives the engine two frames after the destroy, so that the next case does not read this
        // popup's labels.
        Step(2);
    }

    std::unique_ptr<boot_test::DevServerProcess> server_;
    // Borrowed from the singleton after wiring; the fixture never deletes it.
    MissionDataManager* missions_ = nullptr;
};

TEST_F(MissionProgressTest, TheProgressReplyReplacesBothListsSortedAndAFailureReplyKeepsThem) {
    Serve("");
    ASSERT_TRUE(Run(missions_->Load_PlayerMissionData()));
    std::vector<int> areas;
    for (const p_area& a : missions_->GetPlayerAreaInfo_List())
        areas.push_back(a.area_id);
    // The starting player's areas as the server holds them (listed 32110102 first), the side story's
    // first area among them.
    EXPECT_EQ(areas, (std::vector<int>{32110101, 32110102, 41110101}))
        << "sorted by area, whatever the reply's order";
    EXPECT_EQ(missions_->GetPlayerStarRewardList().size(), 3u);

    // The same manager keeps its rows across the server change, so the three areas and three
    // rewards loaded above are what a refused reply could lose.
    Serve("error");
    ASSERT_TRUE(Run(missions_->Load_PlayerMissionData()));
    EXPECT_EQ(missions_->GetPlayerAreaInfo_List().size(), 3u) << "a refused reply loses nothing";
    EXPECT_EQ(missions_->GetPlayerStarRewardList().size(), 3u);

    // A row that cannot be read, and a reply without the star rewards.
    nlohmann::json bad = {{"p_area", {{{"area_id", "x"}}}}, {"p_star_reward", nlohmann::json::array()}};
    // The bad area row comes with an empty reward array. Had the rewards been stored before the
    // areas were read, the reward count would drop from 3 to 0.
    EXPECT_THROW(missions_->CopyMissionData(bad), rows::RowError);
    EXPECT_EQ(missions_->GetPlayerStarRewardList().size(), 3u)
        << "nothing is replaced before every row is read";
    // An empty array and an absent key differ: "p_area" is present and empty, so the areas go to
    // 0, while "p_star_reward" is absent and its 3 rows stay.
    missions_->CopyMissionData({{"p_area", nlohmann::json::array()}});
    EXPECT_TRUE(missions_->GetPlayerAreaInfo_List().empty());
    EXPECT_EQ(missions_->GetPlayerStarRewardList().size(), 3u) << "a list the reply does not carry stays";
}

// A progress reply whose result is not 1 replaces nothing, whatever rows it carries.
TEST_F(MissionProgressTest, AProgressReplyOtherThanOneKeepsTheHeldProgress) {
    const nlohmann::json held = {{"p_area",
                                  {{{"player_uid", "7"},
                                    {"continent_id", "310101"},
                                    {"station_id", "321101"},
                                    {"area_id", "32110101"},
                                    {"mission1", "1"},
                                    {"mission2", "0"},
                                    {"mission3", "0"},
                                    {"sub_story_reward", "0"},
                                    {"explore_reward", "0"}}}},
                                 {"p_star_reward", nlohmann::json::array()}};
    // The reply under test carries an empty area list, so 1 row left means it was ignored and 0
    // means it was applied. Only "1" is applied.
    struct Case {
        const char* code;
        size_t areas;  // rows held afterwards
    } const cases[] = {{"0", 1}, {"2", 1}, {"1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Loaded anew for each case, so every code starts from one held row. This reply has no
        // "data" block at all and is still accepted.
        missions_->CopyMissionData(held);
        ASSERT_EQ(missions_->GetPlayerAreaInfo_List().size(), 1u);
        missions_->CopyMissionData({{"data", {{{"rt", c.code}}}}, {"p_area", nlohmann::json::array()}});
        EXPECT_EQ(missions_->GetPlayerAreaInfo_List().size(), c.areas);
    }
}

// The player-data replies hand their area rows over sorted as the progress reply's are; they used
// to keep the reply's order, so the map read the areas in a different order after a refresh.
TEST_F(MissionProgressTest, ThePlayerDataRepliesKeepTheAreasSortedToo) {
    Serve("");
    UserDataManager* users = UserDataManager::Ins();
    struct Case {
        const char* name;
        // Takes the completion callback and returns the routine, which lets one loop run all three
        // calls.
        std::function<engine::Routine(std::function<void()>)> call;
    };
    const Case cases[] = {
        {"start-scene data",
         [users](std::function<void()> done) { return users->StartSceneData(std::move(done)); }},
        {"full refresh", [users](std::function<void()> done) { return users->UpdateData(std::move(done)); }},
        {"end of battle",
         [users](std::function<void()> done) { return users->UpdateDataEndBattle(std::move(done)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list first, so the areas read below must come from this call and not from
        // the case before.
        missions_->CopyMissionData({{"p_area", nlohmann::json::array()}});
        // The callback passed is an empty std::function; each routine has to finish without one.
        ASSERT_TRUE(Run(c.call({})));
        std::vector<int> areas;
        for (const p_area& a : missions_->GetPlayerAreaInfo_List())
            areas.push_back(a.area_id);
        EXPECT_EQ(areas, (std::vector<int>{32110101, 32110102, 41110101}));
    }
}

// Goes through three answers to the same purchase: only the successful one runs the callback and
// fills the search counts, but each of them shows a popup.
TEST_F(MissionProgressTest, ASearchPurchaseShowsAndCallsByItsAnswer) {
    struct Case {
        const char* scenario;
        const char* popupText;
        bool calledBack;
        bool countsRefreshed;
    };
    for (const Case& c : {Case{"", "EXPLORE_COUNT_RECHARGE", true, true},
                          Case{"search_lack", "DIA_TO_LACK_BUY_QUESTION_02", false, false},
                          Case{"error", "FAILED_SUPPLY", false, false}}) {
        SCOPED_TRACE(*c.scenario ? c.scenario : "bought");
        Serve(c.scenario);
        // Cleared before the purchase, so that a filled list afterwards proves this reply
        // refreshed the counts.
        UserDataManager::Ins()->p_search_mode_list.clear();
        bool called = false;
        ASSERT_TRUE(Run(missions_->CoBuySearchModeCount(1101, [&called] { called = true; })));
        EXPECT_EQ(called, c.calledBack);
        EXPECT_EQ(!UserDataManager::Ins()->p_search_mode_list.empty(), c.countsRefreshed);
        EXPECT_NE(PopupTexts().find(c.popupText), std::string::npos) << PopupTexts();
        ClosePopup();
    }
}

TEST_F(MissionProgressTest, TheShopQuestionsYesMovesTheReadyPanelAwayAndKeepsItsScale) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    engine::GameObject* ready = engine::GameObject::Create("ReadyToBattle", root->transform());
    // Called directly in the place of a button press, with no sender object. The panel is looked
    // for under the name given above, so the object must exist before the call.
    MissionDataManager::MoveToShop(nullptr);
    EXPECT_FLOAT_EQ(ready->transform()->localPosition().x, 2000.0f);
    EXPECT_FLOAT_EQ(ready->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ready->transform()->localScale().y, 1.0f);
}

}  // namespace

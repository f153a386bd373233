// The quest page as the player uses it: the daily tab's rows and their claim (each road through the
// row's button, a reply lost after the server granted it among them), the claim-all, the rows of
// missions that came after the page was first built, the countdown to the server's midnight, and the
// rank-up tab's walk, claim-all and row claim, whose "claimed" marks are the server's records.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/missions/AchievementPageCtr.h"
#include "features/missions/DailyMissionDataManager.h"
#include "features/missions/DailyMissionListItemScript.h"
#include "features/missions/DailyMissionPageCtr.h"
#include "features/missions/MissionClasses.h"
#include "features/missions/Quest_Page_Ctr.h"
#include "world/map/WorldUi.h"

namespace {

using engine::GameObject;

// Drives the quest page, its achievement tab and single list rows against a development server
// started by the test, or against a port where requests fail. The fixture fills master rows and
// the player's data in shared singletons, opens the page from its template and records the path of
// each ended call in sent and each failure text in told. A case sets the server path and the rows
// first, opens the page, taps, steps frames until the manager's claiming flag falls, and only then
// reads widgets and records. Cases run in a loop clear both lists at their end.
p_DailyMission Daily(int id, int got, int count) {
    p_DailyMission row;
    row.mission_id = id;
    row.get_reward = got;
    row.achieve_count = count;
    return row;
}

class QuestPageTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPopupClasses();
        RegisterMissionClasses();
        Define::Configure(boot_test::DevConfigPath());
        // Requests to this port fail, so a case that starts no server cannot reach one by
        // accident. It comes after Configure, which would otherwise have the last word on the
        // path; cases that need replies set their own server's path later.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        // Polls the HTTP client in the Services phase of the frames, so stepping the engine is
        // also what moves requests on and lets StepUntil see a claim end.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // A copy taken before OpenPage replaces the hooks. TearDown puts it back, because the
        // lambdas set there capture this fixture and must not be called once it is gone.
        hooks_ = ServerCallHooks::Ins();
        InitGameManager* master = InitGameManager::Ins();
        master->RefDailyMission.clear();
        // Needs of 3, 3, 1 and 1: the same count of 1 leaves the first two missions in progress
        // and completes the last two.
        for (auto [id, need] : {std::pair{810001, 3}, {810002, 3}, {810003, 1}, {810004, 1}}) {
            r_daily_mission ref;
            ref.mission_id = id;
            ref.Mission_Clear_Count = need;
            ref.Reward = 10002;
            ref.Reward_amount = 10;
            master->RefDailyMission[id] = ref;
        }
        master->data_r_achieve_list.clear();
        // The levels 5, 20 and 10 do not rise with the ids, so a walk by id that stops at the
        // first unreached level differs from a plain filter: at level 12 it yields one entry, not
        // the two of levels 5 and 10.
        for (auto [id, level] : {std::pair{819001, 5}, {819002, 20}, {819003, 10}}) {
            r_achieve ref;
            ref.achieve_id = id;
            ref.achieve_kind = 401;
            ref.clear_count = level;
            ref.reward = 10002;
            ref.reward_amount = 50;
            master->data_r_achieve_list[id] = ref;
        }
        users = UserDataManager::Ins();
        users->player_uid = 55;
        // Puts fresh values in place of what an earlier case left in the singleton, so the level
        // is 12 and the achievement counters start from their defaults.
        users->userData.emplace();
        users->userData->player_level = 12;
        users->achieveData.emplace();
        users->p_achieve_list.clear();
        manager = DailyMissionDataManager::Ins();
        // The manager outlives a case as well. Its reference tables are emptied before
        // InitManager, which runs once the master lists above are in place.
        manager->ref_daily_mission.clear();
        manager->ref_achievement.clear();
        manager->InitManager();
        // The refreshes after a claim leave the held lists to the test, but the daily reload.
        users->handoff.clear();
        // Marks on the device outlast a case. They are removed so that a case which looks for a
        // mark under one of these ids judges its own run.
        for (int id : {819001, 819002, 819003})
            engine::PlayerPrefs::DeleteKey(std::to_string(id));
        root = GameObject::Create("UI Root");
        centre = GameObject::Create("AnchorCenter", root->transform());
        // Midday on the server: the daily countdown fetches nothing during a case.
        SceneManager::Ins()->server_Time = engine::DateTime(2027, 1, 1).Add(engine::TimeSpan(12, 0, 0));
    }
    void TearDown() override {
        // Requests still on their way are dropped first, while the fixture their hooks refer to is
        // alive. The saved hooks go back next, and the base fixture is torn down last.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // Makes the page under the centre object and returns null when the template or its controller
    // is missing, so callers assert before using it. Missions meant for the first drawing must be
    // in the manager before this call; later ones need RefreshDailyPage. Recording starts here
    // too: sent and told stay empty in a case until the page has been opened.
    Quest_Page_Ctr* OpenPage() {
        GameObject* made = engine::InstantiateResource(Quest_Page_Ctr::kTemplatePath, centre->transform());
        auto* page = made ? made->GetComponent<Quest_Page_Ctr>() : nullptr;
        if (!page)
            return nullptr;
        page->Init_Quest_Page();
        // The reward popup brings the scene manager, whose network check would ask the server first.
        ServerCallHooks::Ins() = ServerCallHooks{};
        // Called for a call that has ended, whatever its result, so lost and refused calls are
        // recorded as well as accepted ones, and a call still on its way is not.
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            sent.push_back(call.path);
        };
        // Cases compare the whole list, so a message told twice fails them just as a missing one
        // does.
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& text) { told.push_back(text.text); };
        Step();
        return page;
    }
    // The player's row of an achievement as the server's records give it.
    void Received(int achieve_id, int get_reward) {
        p_achieve row;
        row.achieve_kind = 401;
        row.achieve_id = achieve_id;
        row.get_reward = get_reward;
        // Kept under the achievement's id: a second record for the same id takes the place of the
        // first. With get_reward 0 the record exists but the reward is not received.
        users->p_achieve_list[achieve_id] = row;
    }
    // The pointers are borrowed from the page's list and must not be used after the page is
    // destroyed. Hidden rows are included, so the size can exceed the number of missions shown;
    // take the list again after a refresh, which can add rows and change their order.
    std::vector<DailyMissionListItemScript*> Rows(Quest_Page_Ctr* page) {
        std::vector<DailyMissionListItemScript*> rows;
        for (auto& row : page->dailyMissionPage()->dailyMissionList)
            rows.push_back(row.get());
        return rows;
    }
    static GameObject* Button(DailyMissionListItemScript* row) {
        return world::Child(row->gameObject(), "Btn");
    }
    // A null object and a missing collider read as off, too. The claim case later expects true of
    // the same button, which rules both out.
    static bool ColliderOn(GameObject* go) {
        auto* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr;
        return box && box->enabled();
    }
    // Counts whole-path matches among the calls ended since sent was last cleared.
    int Sent(const std::string& path) const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), path));
    }

    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    DailyMissionDataManager* manager = nullptr;
    GameObject* root = nullptr;
    GameObject* centre = nullptr;
    // Paths in the order in which the calls ended, not the order in which they were sent.
    std::vector<std::string> sent;
    std::vector<std::string> told;  // the failure popups' texts
};

// The page does not keep the order it is given. 810001 stays first as the main mission, then comes
// 810003, which is ready, then 810002 in progress and last the claimed 810004. The row numbers in
// the cases are indexes into this drawn order.
TEST_F(QuestPageTest, DailyRowsShowTheirState) {
    manager->ReplaceDailyMissions(
        {Daily(810001, 0, 1), Daily(810002, 0, 1), Daily(810003, 0, 1), Daily(810004, 1, 1)});
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::vector<DailyMissionListItemScript*> rows = Rows(page);
    ASSERT_EQ(rows.size(), 4u);
    struct Case {
        size_t row;
        const char* count;
        const char* sprite;
        bool buttonDrawn, complete;
    };
    const Case cases[] = {
        {1, "[43c5a5]1[-] / 1", "mission_btn1", true, false},  // ready
        {2, "[43c5a5]1[-] / 3", "mission_btn2", true, false},  // in progress
        {3, "[43c5a5]1[-] / 1", nullptr, false, true},         // claimed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(rows[c.row]->QuestCount()->text(), c.count);
        EXPECT_EQ(rows[c.row]->BtnSprite()->enabled(), c.buttonDrawn);
        // The claimed row's button is not drawn, so its case gives no sprite name and the check is
        // passed over.
        if (c.sprite) {
            EXPECT_EQ(rows[c.row]->BtnSprite()->spriteName(), c.sprite);
        }
        EXPECT_EQ(world::Shown(rows[c.row]->CompleteIcon()), c.complete);
    }
    EXPECT_EQ(rows[0]->QuestCount()->text(), "[d2bb21]1[-] / 3") << "the main mission's own colour";
    EXPECT_FALSE(world::Shown(rows[0]->GetRewardAble())) << "the main mission is not reached";
    // The page opens on its first tab, the daily list, without a tap.
    EXPECT_TRUE(world::Shown(
        world::Child(page->gameObject(), "Top/Scene_Index_Page/Tab_Buttons/List01_Button/Check")));
}

// Sends the same tap down six roads and compares the traces a claim leaves: calls, texts, popup,
// the button's collider, the held row, the drawn row and rt_type. The roads part where the client
// read a grant and where the held row ends up claimed. These two differ only in the last case,
// where the server granted the reward, the reply was lost and the re-read brings the mark.
TEST_F(QuestPageTest, DailyClaimRoadsThroughTheRowsButton) {
    // Shared by the cases without arguments, and it remembers its grants: once 810003 has been
    // taken there, a further claim of it is refused.
    boot_test::DevServerProcess plain;
    ASSERT_GT(plain.port(), 0);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // lost sends the requests to a port where they fail, again claims the mission once before
        // the tap, and granted says that the client read an acceptance.
        bool lost, again, granted;
        const char* told;  // the failure popup's text; the network error's is followed by a re-read
        bool received;     // the row as the server holds it afterwards
    };
    const char* const refused = DailyMissionDataManager::kNoRewardText;
    const Case cases[] = {
        {"accepted", {}, false, false, true, nullptr, true},
        {"refused", {"--scenario", "error"}, false, false, false, refused, false},
        {"refused as taken before", {}, false, true, false, refused, false},
        {"lost", {}, true, false, false, "NETWORK_ERROR", false},
        {"unreadable", {"--scenario", "mission_unreadable"}, false, false, false, "NETWORK_ERROR", false},
        {"lost after the server granted it",
         {"--fault", "lose:" + std::string(DailyMissionDataManager::kMissionRewardPath)},
         false,
         false,
         false,
         "NETWORK_ERROR",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scenario or a fault needs its own process. It is held to the end of the iteration, so
        // it is still there when the page and the popup are taken down.
        std::unique_ptr<boot_test::DevServerProcess> own;
        if (!c.args.empty())
            own = std::make_unique<boot_test::DevServerProcess>(c.args);
        // lost comes before both servers: the claim never reaches one, so nothing can have been
        // granted.
        Define::Ins().SetWebServerPath(c.lost ? "http://127.0.0.1:1/"
                                       : own  ? own->base_url()
                                              : plain.base_url());
        // Given anew in each case, since the manager keeps its list when a page is destroyed. Only
        // 810003 is ready, at 1 of 1; the others stand at 1 of 3, 0 of 3 and 0 of 1. It is
        // therefore drawn right after the main mission, at index 1.
        manager->ReplaceDailyMissions(
            {Daily(810001, 0, 1), Daily(810002, 0, 0), Daily(810003, 0, 1), Daily(810004, 0, 0)});
        Quest_Page_Ctr* page = OpenPage();
        ASSERT_NE(page, nullptr);
        GameObject* popup = page->RewardPopupObject();
        GameObject* button = Button(Rows(page)[1]);
        ASSERT_EQ(Rows(page)[1]->missionRow->mission_id, 810003);
        // After this claim the server holds 810003 as taken. The local rows are then set back to
        // unclaimed, the popup is hidden and both lists are emptied, so the checks below see only
        // what the tap causes, and the refusal comes from the server's memory, not from the page.
        if (c.again) {
            manager->StartCoroutine(manager->CoGetpDailyMissionReward(810003, nullptr));
            ASSERT_TRUE(StepUntil([&] { return !manager->Claiming(810003); }));
            manager->ReplaceDailyMissions(
                {Daily(810001, 0, 1), Daily(810002, 0, 0), Daily(810003, 0, 1), Daily(810004, 0, 0)});
            page->RefreshDailyPage();
            world::Show(popup, false);
            sent.clear();
            told.clear();
        }
        engine::UICamera::Tap(button);
        EXPECT_FALSE(ColliderOn(button)) << "off while the claim is on its way";
        engine::UICamera::Tap(button);  // a second touch: nothing more is sent
        ASSERT_TRUE(StepUntil([&] { return !manager->Claiming(810003); }));
        // The end of the claim ends only the wait; a few more frames let the page take up the
        // result before its widgets are read.
        Step(3);
        EXPECT_EQ(Sent(DailyMissionDataManager::kMissionRewardPath), 1);
        EXPECT_TRUE(ColliderOn(button)) << "the control comes back on every road";
        EXPECT_EQ(world::Shown(popup), c.granted) << "the reward shows only once granted";
        // After a lost or unreadable reply the client cannot know whether the server granted the
        // reward, so the daily list is read again, as after a grant. A refusal is a definite
        // answer and brings no re-read.
        const bool lostRoad = c.told && std::string(c.told) == "NETWORK_ERROR";
        EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), c.granted || lostRoad ? 1 : 0);
        // One text at most, even where two calls fail: in the lost case both the claim and the
        // re-read go to the dead port, yet the player is told once.
        EXPECT_EQ(told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        const auto& list = manager->daily_mission_data_list;
        // Searched by id, because a reload can replace the list and nothing here fixes the
        // mission's place in it.
        const auto claimed = std::find_if(list.begin(), list.end(),
                                          [](const p_DailyMission& r) { return r.mission_id == 810003; });
        ASSERT_NE(claimed, list.end());
        // In the case taken before, this stays 0 although the server has the reward as taken: a
        // refusal reloads nothing, so the held row is still the one given by the test.
        EXPECT_EQ(claimed->get_reward, c.received ? 1 : 0);
        // Taken afresh and searched by id as well: a claimed mission moves down the drawn order,
        // so index 1 need not be 810003 any more. Rows without a mission are passed over.
        const std::vector<DailyMissionListItemScript*> drawn = Rows(page);
        const auto row = std::find_if(drawn.begin(), drawn.end(), [](DailyMissionListItemScript* r) {
            return r->missionRow && r->missionRow->mission_id == 810003;
        });
        ASSERT_NE(row, drawn.end());
        EXPECT_EQ(world::Shown((*row)->CompleteIcon()), c.received)
            << "the page draws the row as the server holds it";
        // 1 on the accepted road, 0 on the three that end in a network error, -1 on the two
        // refusals.
        EXPECT_EQ(manager->rt_type, c.granted ? 1 : lostRoad ? 0 : -1);
        engine::Object::Destroy(page->gameObject());
        if (popup)
            engine::Object::Destroy(popup);
        // A frame for the destroyed objects to go before the lists are emptied, so that nothing
        // they still cause is counted in the next case.
        Step();
        sent.clear();
        told.clear();
    }
}

TEST_F(QuestPageTest, ClaimAllRunsOnceAtATime) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    // Both missions are due, at 3 of 3 and 1 of 1, and the claim-all button shows it with
    // receipt_btn.
    manager->ReplaceDailyMissions({Daily(810001, 0, 3), Daily(810003, 0, 1)});
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    GameObject* all = world::Child(page->gameObject(), "DailyMission/Top/All_Get_Btn");
    EXPECT_EQ(world::Widget<engine::UISprite>(all, "")->spriteName(), "receipt_btn");
    // Both taps fall before a frame is stepped, so the second one meets a claim-all that is still
    // running and must send nothing.
    engine::UICamera::Tap(all);
    engine::UICamera::Tap(all);
    ASSERT_TRUE(StepUntil([&] { return !manager->ClaimingAll(); }));
    EXPECT_EQ(Sent(DailyMissionDataManager::kMissionRewardAllPath), 1);
    // The reply's three rows, two of one item: one icon per item.
    auto* rewards = page->RewardPopupObject();
    ASSERT_TRUE(world::Shown(rewards));
    EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), 1) << "the daily list is reloaded";
    EXPECT_TRUE(told.empty());
    // Again, with everything taken: the server grants nothing, and says so.
    world::Show(rewards, false);
    // Goes through the manager and not the button, so the answer under test is the server's own
    // refusal and does not depend on how the page treats a button with nothing to claim.
    manager->StartCoroutine(manager->CoGetAchieveRewardAll(0, nullptr));
    ASSERT_TRUE(StepUntil([&] { return !manager->ClaimingAll(); }));
    EXPECT_EQ(told, std::vector<std::string>{DailyMissionDataManager::kNoRewardText});
    EXPECT_FALSE(world::Shown(rewards));
}

// The claim-all whose reply is lost after the server granted the ready missions: the player is told,
// no reward is shown for a reply never read, and the page draws the missions as the server holds them.
TEST_F(QuestPageTest, AClaimAllLostAfterTheServerGrantedItIsToldAndReadAgain) {
    boot_test::DevServerProcess server(
        {"--fault", "lose:" + std::string(DailyMissionDataManager::kMissionRewardAllPath)});
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    // Only 810003 is ready, at 1 of 1; 810001 stands at 1 of 3 and is not for the claim-all to
    // take.
    manager->ReplaceDailyMissions({Daily(810001, 0, 1), Daily(810003, 0, 1)});
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    GameObject* all = world::Child(page->gameObject(), "DailyMission/Top/All_Get_Btn");
    engine::UICamera::Tap(all);
    ASSERT_TRUE(StepUntil([&] { return !manager->ClaimingAll(); }));
    Step(3);
    EXPECT_EQ(Sent(DailyMissionDataManager::kMissionRewardAllPath), 1);
    EXPECT_EQ(told, std::vector<std::string>{"NETWORK_ERROR"});
    EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), 1) << "the daily list is read again";
    EXPECT_FALSE(world::Shown(page->RewardPopupObject()));
    const auto& list = manager->daily_mission_data_list;
    const auto claimed = std::find_if(list.begin(), list.end(),
                                      [](const p_DailyMission& r) { return r.mission_id == 810003; });
    ASSERT_NE(claimed, list.end());
    EXPECT_EQ(claimed->get_reward, 1) << "received, as the server holds it";
    EXPECT_FALSE(manager->CheckDailyReward()) << "nothing left to claim: no badge";
}

// The page's rows grow with the list but are not taken away when it shrinks: two at first, four
// after the refresh, and still there, though hidden, when a single mission is left.
TEST_F(QuestPageTest, MissionsThatCameLaterGetRows) {
    manager->ReplaceDailyMissions({Daily(810001, 0, 1), Daily(810002, 0, 0)});
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(page).size(), 2u);
    manager->ReplaceDailyMissions(
        {Daily(810001, 0, 1), Daily(810002, 0, 0), Daily(810003, 0, 1), Daily(810004, 0, 0)});
    page->RefreshDailyPage();
    const std::vector<DailyMissionListItemScript*> rows = Rows(page);
    ASSERT_EQ(rows.size(), 4u);
    // The newcomer is ready and goes ahead of 810002, which was there before it but has no
    // progress.
    EXPECT_EQ(rows[1]->missionRow->mission_id, 810003);
    EXPECT_TRUE(rows[3]->gameObject()->activeSelf());
    // Fewer missions the next day: the rows left over are hidden.
    manager->ReplaceDailyMissions({Daily(810002, 0, 0)});
    page->RefreshDailyPage();
    // The one mission left, 810002, is drawn at index 1 and not 0, as the first place is the main
    // mission's and this list has none. Hiding therefore starts at index 2.
    EXPECT_TRUE(Rows(page)[1]->gameObject()->activeSelf());
    EXPECT_FALSE(Rows(page)[2]->gameObject()->activeSelf());
}

TEST_F(QuestPageTest, CountdownToTheServersMidnight) {
    struct Case {
        engine::DateTime now;
        int hours, minutes, seconds;
    };
    const Case cases[] = {
        {engine::DateTime(2027, 1, 1).Add(engine::TimeSpan(23, 58, 30)), 0, 1, 30},
        {engine::DateTime(2027, 1, 1), 0, 0, 0},  // a whole day: its hour part is 0
        {engine::DateTime(2027, 1, 1).Add(engine::TimeSpan(0, 0, 1)), 23, 59, 59},
    };
    for (const Case& c : cases) {
        // Hours is the hour part and not a total, so at midnight sharp the full day left reads 0,
        // 0, 0, while one second later it reads 23, 59, 59.
        const engine::TimeSpan left = DailyMissionPageCtr::UntilReset(c.now);
        EXPECT_EQ(left.Hours(), c.hours);
        EXPECT_EQ(left.Minutes(), c.minutes);
        EXPECT_EQ(left.Seconds(), c.seconds);
    }
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    SceneManager* scenes = SceneManager::Ins();
    scenes->server_Time = engine::DateTime(2027, 1, 1).Add(engine::TimeSpan(23, 58, 30));
    manager->ReplaceDailyMissions({Daily(810001, 0, 1)});
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* timer = world::Widget<engine::UILabel>(page->gameObject(), "DailyMission/Top/Timer");
    // The label shows hours and minutes and drops the seconds: 1 minute 30 seconds left reads
    // 00:01.
    EXPECT_EQ(timer->text(), "00:01");
    // 31 seconds bring the count from 1:30 to 0:59. The label already reads 00:00 though the day
    // is not over, so nothing may be fetched yet.
    RunSeconds(31);
    EXPECT_EQ(timer->text(), "00:00");
    EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), 0);
    // The server clock stands on midnight: nothing in this test moves it but the test.
    scenes->server_Time = engine::DateTime(2027, 1, 2);
    // Longer than the 59 seconds left, so the page's count runs out with the server's date already
    // on the new day.
    RunSeconds(60);
    ASSERT_TRUE(StepUntil([&] { return Sent(DailyMissionDataManager::kDailyPath) >= 1; }));
    Step(3);
    EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), 1) << "the new day's missions are fetched once";
    // Needed beside the count above: sent holds ended calls only, so a second request still on its
    // way would show up nowhere but here.
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 0u) << "and not asked for again";
    // The test gave one mission, so a list of three can only have come with the reply.
    EXPECT_EQ(manager->daily_mission_data_list.size(), 3u) << "the fixture's day";
    EXPECT_EQ(timer->text(), "23:59") << "a whole day to the next reset";
    // Another minute moves the label by one and must not bring a second fetch for a day that has
    // already been read.
    RunSeconds(60);
    EXPECT_EQ(timer->text(), "23:58");
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 0u);
}

// The count drops the parts of a second: half a second before midnight it has run out, but the new
// day's missions are asked for only once the server's date has changed, and only once.
TEST_F(QuestPageTest, TheResetWaitsForTheServersNewDate) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    SceneManager* scenes = SceneManager::Ins();
    const engine::DateTime midnight(2027, 1, 2);
    // With 500 milliseconds left the whole seconds are 0, so the label reads 00:00 while the date
    // is still the old one.
    scenes->server_Time = midnight.Subtract(engine::TimeSpan::FromMilliseconds(500));
    manager->ReplaceDailyMissions({Daily(810001, 0, 1)});
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* timer = world::Widget<engine::UILabel>(page->gameObject(), "DailyMission/Top/Timer");
    EXPECT_EQ(timer->text(), "00:00");
    // Far more than the half second left, but the server clock moves only when the test sets it.
    // The page's count alone must not start the fetch.
    RunSeconds(5);
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 0u) << "the old day is not fetched";
    EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), 0);
    // The date is now the new one, and this alone releases the fetch.
    scenes->server_Time = midnight;
    ASSERT_TRUE(StepUntil([&] { return Sent(DailyMissionDataManager::kDailyPath) >= 1; }));
    Step(3);
    EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), 1);
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 0u);
    EXPECT_EQ(manager->daily_mission_data_list.size(), 3u) << "the fixture's day";
    EXPECT_EQ(timer->text(), "23:59");
}

TEST_F(QuestPageTest, RankUpWalkStopsAtTheFirstEntryAboveTheLevel) {
    // Entries by id: levels 5, 20, 10; at level 12 only the first is reached.
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rankRewardList.size(), 3u);
    EXPECT_EQ(Quest_Page_Ctr::Reached(page->rankRewardList, 12).size(), 1u);
    EXPECT_EQ(Quest_Page_Ctr::Reached(page->rankRewardList, 4).size(), 0u);
    // A level equal to the need counts as reached: at 20 the walk passes 5, 20 and 10 and takes
    // all three, while at 4 it stops on the first entry.
    EXPECT_EQ(Quest_Page_Ctr::Reached(page->rankRewardList, 20).size(), 3u);
    EXPECT_TRUE(page->CheckRankUpReward_Bool());
    // The one entry reached now has its record, so nothing is due, although 819003 asks only for
    // level 10: the walk stopped at 819002 and never came to it.
    Received(819001, 1);
    EXPECT_FALSE(page->CheckRankUpReward_Bool());
    // Received changes the player's records only; this call draws the tab from them. The label
    // counts received entries against all three, the unreached ones included.
    page->CheckRankUPReward();
    EXPECT_EQ(world::Widget<engine::UILabel>(page->gameObject(), "RankUp/Count")->text(),
              "[d1b6ff]1[9da3bb]/3");
    EXPECT_EQ(world::Widget<engine::UISprite>(page->gameObject(), "RankUp/GetAllBtn")->spriteName(),
              "receipt_btn_b");
}

TEST_F(QuestPageTest, RankUpClaimAllRunsOnceAtATime) {
    // The server's player at rank 25, as the page's: every rank-up reward is due.
    boot_test::DevServerProcess server({"--scenario", "rank_25"});
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    users->userData->player_level = 25;
    Quest_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->CheckRankUPReward();
    GameObject* all = world::Child(page->gameObject(), "RankUp/GetAllBtn");
    // Both calls come before any reply can arrive. A second run beside the first would claim
    // entries twice and raise the count below above 3.
    page->OnClickRankGetAll(all);
    page->OnClickRankGetAll(all);  // a second tap while the first run goes on
    ASSERT_TRUE(StepUntil([&] { return !page->RankClaiming(); }));
    Step(3);
    // The rank-up claim-all sends one request for each entry, unlike the daily one with its single
    // call for the whole list.
    EXPECT_EQ(Sent(DailyMissionDataManager::kAchieveRewardPath), 3) << "each entry claimed once";
    for (int id : {819001, 819002, 819003})
        EXPECT_TRUE(DailyMissionListItemScript::RankUpClaimed(id)) << id;
    EXPECT_TRUE(world::Shown(page->RewardPopupObject()));
    EXPECT_EQ(world::Widget<engine::UISprite>(page->gameObject(), "RankUp/GetAllBtn")->spriteName(),
              "receipt_btn_b");
}

// A rank-up row's claim through its button: accepted, the row reads claimed as the refreshed records
// say; refused, the server's reason is told and nothing changes; lost after the server granted it, the
// player is told and the records read again say claimed; lost before it reached the server, told and
// still to claim. Nothing is written on the device.
TEST_F(QuestPageTest, RankUpRowClaimFollowsTheServersRecordsOnEachRoad) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // The server is started in this case too, but the client is sent to a port where requests
        // fail, so the claim never reaches it.
        bool nothingListens;
        const char* told;  // the failure popup's text
        bool claimed;
    };
    const Case cases[] = {
        {"accepted", {}, false, nullptr, true},
        {"refused", {"--scenario", "error"}, false, DailyMissionDataManager::kNoRewardText, false},
        {"lost after the server granted it",
         {"--fault", "lose:" + std::string(DailyMissionDataManager::kAchieveRewardPath)},
         false,
         "NETWORK_ERROR",
         true},
        {"lost", {}, true, "NETWORK_ERROR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new process for each case, so that 819001, granted in one, can be claimed again in the
        // next.
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(c.nothingListens ? "http://127.0.0.1:1/" : server.base_url());
        // The records and the level live in a singleton: without the reset, 819001 would already
        // read as claimed in the case after the accepted one.
        users->p_achieve_list.clear();
        users->userData->player_level = 25;
        Quest_Page_Ctr* page = OpenPage();
        ASSERT_NE(page, nullptr);
        // Opened through its own button, since the page starts on the daily tab and the row has to
        // be showing before it is tapped.
        engine::UICamera::Tap(
            world::Child(page->gameObject(), "Top/Scene_Index_Page/Tab_Buttons/List03_Button"));
        ASSERT_TRUE(world::Shown(world::Child(page->gameObject(), "RankUp")));
        ASSERT_EQ(page->rankItemList.size(), 3u);
        DailyMissionListItemScript* row = page->rankItemList[0].get();
        ASSERT_EQ(row->achieveRef->achieve_id, 819001);
        // On a rank-up row mission_btn2 is the state that can be claimed, while a daily row uses
        // mission_btn1 for that and mission_btn2 for progress. Asserted before the tap, because a
        // row in another state would send no claim.
        ASSERT_EQ(row->BtnSprite()->spriteName(), "mission_btn2");
        engine::UICamera::Tap(row->BtnSprite()->gameObject());
        ASSERT_TRUE(StepUntil([&] { return !manager->Claiming(819001); }));
        Step(3);
        EXPECT_EQ(Sent(DailyMissionDataManager::kAchieveRewardPath), 1);
        EXPECT_EQ(told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        EXPECT_EQ(DailyMissionListItemScript::RankUpClaimed(819001), c.claimed);
        EXPECT_EQ(world::Shown(row->CompleteIcon()), c.claimed) << "the row as the server holds it";
        // Drawn from the records: it reads 1 of 3 also on the road where the reply was lost and
        // only the re-read told of the grant.
        EXPECT_EQ(world::Widget<engine::UILabel>(page->gameObject(), "RankUp/Count")->text(),
                  c.claimed ? "[d1b6ff]1[9da3bb]/3" : "[d1b6ff]0[9da3bb]/3");
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("819001")) << "no mark on the device";
        // Asked for while the page still exists, as the page is what hands it out, and null when
        // there is no popup to remove.
        if (GameObject* popup = page->RewardPopupObject())
            engine::Object::Destroy(popup);
        engine::Object::Destroy(page->gameObject());
        Step();
        sent.clear();
        told.clear();
    }
}

}  // namespace

namespace {

// Two claims run side by side and get opposite answers. Were the result kept in one place shared
// by all claims, the later reply could decide both; each callback must run for its own grant only.
TEST_F(QuestPageTest, ClaimsOnTheirWayAtOnceEachFollowTheirOwnReply) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    // 819001 was claimed before in this run: a second claim of it is refused, 819002's is granted.
    manager->StartCoroutine(manager->CoGetAchieveRewardSimple(819001, nullptr));
    // Waited out first, so the server has 819001 as taken before it is claimed again.
    ASSERT_TRUE(StepUntil([&] { return !manager->Claiming(819001); }));
    std::vector<int> granted;
    manager->StartCoroutine(
        manager->CoGetAchieveRewardSimple(819002, [&granted] { granted.push_back(819002); }));
    manager->StartCoroutine(
        manager->CoGetAchieveRewardSimple(819001, [&granted] { granted.push_back(819001); }));
    // The replies may come in either order, so both claims must have ended before the list is
    // judged.
    ASSERT_TRUE(StepUntil([&] { return !manager->Claiming(819001) && !manager->Claiming(819002); }));
    EXPECT_EQ(granted, std::vector<int>{819002});
}

}  // namespace

namespace {

// Adds achievements to the quest page fixture. Steps fills the manager's reference table with the
// steps of each kind, and Rows sets the player's rows and has the manager take them up; both come
// before OpenPage when the first drawing is to show them. This Rows hides the base fixture's Rows,
// which returns the daily rows.
class AchievementPageTest : public QuestPageTest {
  protected:
    void Steps(std::vector<std::pair<int, int>> idKind) {
        for (auto [id, kind] : idKind) {
            r_achieve ref;
            ref.achieve_id = id;
            ref.achieve_kind = kind;
            // Each step asks for 10, so a counter set to 10 in a case just meets it.
            ref.clear_count = 10;
            ref.reward = 10002;
            ref.reward_amount = 20;
            manager->ref_achievement[id] = ref;
        }
    }
    void Rows(std::vector<std::pair<int, int>> idKind) {
        // Emptied first, so a call gives the player's whole list and does not add to the last one;
        // Steps, by contrast, only adds or overwrites.
        users->p_achieve_list.clear();
        for (auto [id, kind] : idKind) {
            p_achieve row;
            row.achieve_id = id;
            row.achieve_kind = kind;
            users->p_achieve_list[id] = row;
        }
        manager->InitAchieveData();
    }
    AchievementPageCtr* Page(Quest_Page_Ctr* quest) {
        return world::Widget<AchievementPageCtr>(quest->gameObject(), "Achievement");
    }
};

TEST_F(AchievementPageTest, ClearCountsStepsFromEachKindsFirst) {
    users->achieveData->kill_monster = 10;
    Steps({{11, 101}, {12, 101}, {13, 101}, {21, 102}, {22, 102}, {31, 301}});
    Rows({{13, 101}, {21, 102}});
    Quest_Page_Ctr* quest = OpenPage();
    ASSERT_NE(quest, nullptr);
    AchievementPageCtr* page = Page(quest);
    ASSERT_NE(page, nullptr);
    // Kind 101 stands at step 13, so 11 and 12 are cleared; kind 102 is still on its first step,
    // 21. That gives 2 cleared of the 3 + 2 steps in the group. The step a row stands on is not
    // counted, and kind 301 belongs to another group.
    EXPECT_EQ(page->ClearCountText(0), "[b79bff]2[bebec8]/5");
    // A group without steps reads 0 of 0 and must not fail.
    EXPECT_EQ(page->ClearCountText(1), "[b79bff]0[bebec8]/0");
    // The third group has step 31 of kind 301 but no row of the player's. Its label reads 0 of 1,
    // and the rows drawn for the first group must be hidden, not left standing.
    page->TabClick(2);
    EXPECT_EQ(page->curTab, 2);
    for (auto& row : page->achieveList)
        EXPECT_FALSE(row->gameObject()->activeSelf()) << "a group without rows";
    EXPECT_EQ(world::Widget<engine::UILabel>(page->gameObject(), "Top/Clear_Count_Panel/Txt")->text(),
              "[b79bff]0[bebec8]/1");
}

TEST_F(AchievementPageTest, RowsThatCameLaterAreShown) {
    Steps({{11, 101}, {21, 102}, {31, 103}});
    Rows({{11, 101}});
    Quest_Page_Ctr* quest = OpenPage();
    ASSERT_NE(quest, nullptr);
    AchievementPageCtr* page = Page(quest);
    ASSERT_EQ(page->achieveList.size(), 1u);
    Rows({{11, 101}, {21, 102}, {31, 103}});
    // One row was made when the page opened. SetData has to make the two missing ones as well as
    // fill them, and leave all three showing.
    page->SetData(0);
    ASSERT_EQ(page->achieveList.size(), 3u);
    for (auto& row : page->achieveList)
        EXPECT_TRUE(row->gameObject()->activeSelf());
}

TEST_F(AchievementPageTest, AGroupsClaimAllNamesItsGroup) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    users->achieveData->count_clear_stage = 10;
    Steps({{21, 102}});
    Rows({{21, 102}});
    Quest_Page_Ctr* quest = OpenPage();
    ASSERT_NE(quest, nullptr);
    AchievementPageCtr* page = Page(quest);
    page->TabClick(0);
    std::vector<int> types;
    // sent keeps paths only, while the group travels in the request's body, so the body is opened
    // here and its mission_type noted. A form without the field gives -1, which fails the
    // comparison below.
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&types](const engine::HttpRequest& request) {
             if (request.Url().find(DailyMissionDataManager::kMissionRewardAllPath) != std::string::npos)
                 types.push_back(Common::OpenEnvelope(request.Body()).form.value("mission_type", -1));
         },
         {}});
    GameObject* all = world::Child(page->gameObject(), "Top/All_Get_Btn");
    // Two calls with no frame between them: the second finds the first still running and must send
    // nothing.
    page->OnClickGetAll(all);
    page->OnClickGetAll(all);
    ASSERT_TRUE(StepUntil([&] { return !manager->ClaimingAll(); }));
    // Put back while types still exists, as the observer writes to it by reference.
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    // Tabs count from 0 and mission_type from 1, so tab 0 sends 1.
    EXPECT_EQ(types, std::vector<int>{1}) << "the first group, once";
    EXPECT_EQ(Sent(DailyMissionDataManager::kDailyPath), 0) << "a group's claim-all reloads no daily list";
}

}  // namespace

namespace {

// Tests one list row alone, with no page around it: Entry makes it from its template, and SetData
// fills it from a player's achievement row or from a rank-up reference row.
class ListEntryTest : public QuestPageTest {
  protected:
    // Gives null when the template or its script is missing. The row belongs to the scene, and
    // looped cases destroy it themselves.
    DailyMissionListItemScript* Entry() {
        GameObject* made =
            engine::InstantiateResource("Prefab/P_DailyMission/DailyMissionListItem", centre->transform());
        return made ? made->GetComponent<DailyMissionListItemScript>() : nullptr;
    }
    // The button type is found in this reference row and not in the player's, so Ref has to run
    // before SetData. A second call with the same id overwrites the first.
    void Ref(int id, int kind, int need, int button) {
        r_achieve ref;
        ref.achieve_id = id;
        ref.achieve_kind = kind;
        ref.clear_count = need;
        ref.button_type = button;
        manager->ref_achievement[id] = ref;
    }
};

TEST_F(ListEntryTest, AchievementCountsAreClampedAndDoneKindsShowOneOverOne) {
    struct Case {
        const char* name;
        int kind, count, need;
        const char* text;
        // The panel's width follows the digits of the need as drawn: 100 for one, 140 for two, 180
        // for three. The count's digits do not matter, as 0 / 10 is 140 wide and 5 / 999 is 180.
        // held is the count left in the row after the clamp: 12 of 10 becomes 10, and -3 becomes
        // 0.
        int panel, held;
        const char* sprite;
    };
    // The stage kind compares stage numbers but does not show them: 20203 is past 20105, so the
    // row is held at 20105 and drawn as 1 / 1, with the panel width of a single digit.
    const Case cases[] = {
        {"above the need", 101, 12, 10, "[00ffc0]10[-] / 10", 140, 10, "mission_btn1"},
        {"below zero", 101, -3, 10, "[00ffc0]0[-] / 10", 140, 0, "mission_btn3"},
        {"a stage kind at its stage", 103, 20203, 20105, "[00ffc0]1[-] / 1", 100, 20105, "mission_btn1"},
        {"three digits", 102, 5, 999, "[00ffc0]5[-] / 999", 180, 5, "ongoing"},
        {"one digit", 102, 1, 9, "[00ffc0]1[-] / 9", 100, 1, "ongoing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With button type 0 throughout, the count alone picks the sprite: none gives
        // mission_btn3, some gives ongoing, and the need met gives mission_btn1.
        Ref(1, c.kind, c.need, 0);
        p_achieve row;
        row.achieve_id = 1;
        row.achieve_kind = c.kind;
        row.achieve_count = c.count;
        row.max_count = c.need;
        DailyMissionListItemScript* entry = Entry();
        ASSERT_NE(entry, nullptr);
        entry->SetData(row);
        EXPECT_EQ(entry->QuestCount()->text(), c.text);
        EXPECT_EQ(entry->CountPanel()->width(), c.panel);
        EXPECT_EQ(row.achieve_count, c.held) << "the clamp is written into the row";
        EXPECT_EQ(entry->BtnSprite()->spriteName(), c.sprite);
        engine::Object::Destroy(entry->gameObject());
        Step();
    }
}

TEST_F(ListEntryTest, AnUnfinishedAchievementMovesOnlyWithItsButtonType) {
    // Both runs stand at 3 of 10, so the button type is the one difference: 0 draws ongoing and 1
    // draws mission_btn2.
    for (int button : {0, 1}) {
        Ref(2, 101, 10, button);
        p_achieve row;
        row.achieve_id = 2;
        row.achieve_kind = 101;
        row.achieve_count = 3;
        row.max_count = 10;
        DailyMissionListItemScript* entry = Entry();
        entry->SetData(row);
        const size_t before = sent.size();
        entry->OnClickItem(entry->BtnSprite()->gameObject());
        EXPECT_EQ(sent.size(), before) << "no claim of an unfinished achievement";
        EXPECT_EQ(entry->BtnSprite()->spriteName(), button ? "mission_btn2" : "ongoing");
        engine::Object::Destroy(entry->gameObject());
        Step();
    }
}

TEST_F(ListEntryTest, RankUpEntriesFollowTheServersRecords) {
    r_achieve rank;
    rank.achieve_id = 819002;
    rank.achieve_kind = 401;
    rank.clear_count = 20;
    DailyMissionListItemScript* entry = Entry();
    // Passing the reference row itself draws a rank-up entry, whose state comes from the player's
    // level and records; no player's row is handed in.
    entry->SetData(rank);
    EXPECT_EQ(entry->BtnSprite()->spriteName(), "mission_btn3") << "level 12 of 20";
    EXPECT_EQ(entry->BtnTxt()->text(), TextTranslator::GetText("FAILEDTOACQUIRE"));
    // Draws the same unreached state with another text than SetData does, so the label depends on
    // which of the two ran last.
    entry->SetBtnSpr();
    EXPECT_EQ(entry->BtnTxt()->text(), TextTranslator::GetText("UNFINISHED"));
    const size_t before = sent.size();
    entry->OnClickItem(entry->BtnSprite()->gameObject());
    EXPECT_EQ(sent.size(), before) << "only a mission_btn2 button claims";
    struct Case {
        const char* name;
        // Run inside the loop after the clearing and not while the table is built, so each case
        // starts with no record and no mark of the one before.
        std::function<void()> records;
        bool claimed;
    };
    const Case cases[] = {
        // A device of an earlier install or of another account kept its own mark under the bare id.
        {"a mark on the device only", [] { engine::PlayerPrefs::SetInt("819002", 1); }, false},
        {"another entry received", [this] { Received(819001, 1); }, false},
        {"its row not received", [this] { Received(819002, 0); }, false},
        {"its row received", [this] { Received(819002, 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        users->p_achieve_list.clear();
        engine::PlayerPrefs::DeleteKey("819002");
        c.records();
        entry->SetData(rank);
        // The level stays at 12 of 20 in all four cases, so the entry is never reached. Only a
        // record under its own id with get_reward 1 makes it claimed; a mark on the device or
        // another entry's record does not.
        EXPECT_EQ(!entry->BtnSprite()->enabled(), c.claimed) << "claimed whatever the level";
        EXPECT_EQ(world::Shown(entry->CompleteIcon()), c.claimed);
        // The second way to draw the button must agree with SetData on what is claimed.
        entry->SetBtnSpr();
        EXPECT_EQ(world::Shown(entry->CompleteIcon()), c.claimed);
    }
    // Marks on the device are not part of the fixture's objects, so none is left behind under this
    // id for later tests.
    engine::PlayerPrefs::DeleteKey("819002");
}

}  // namespace

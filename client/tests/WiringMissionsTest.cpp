// Missions and events in the program's wiring: the lobby's hooks answer from the mission and event
// managers (badges, the standing dungeon event, the remaining time), its quest button opens the quest
// page where the lobby holds it, its event button the event panel, and the dungeon page's event icon
// opens the standing events' page without its jump buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/PrepServices.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/services/LocalDevice.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "features/missions/EVENT_862001.h"
#include "features/missions/EventMainPanel.h"
#include "features/missions/EventManager.h"
#include "features/missions/Quest_Page_Ctr.h"
#include "features/missions/ResearchCtr.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldEventServices.h"

namespace {

// Builds a row whose window is already open at `now` and closes three days later; `quest` tells
// one standing event from another. With the lobby's clock at noon on 5 January 2027, the window
// runs from noon on the 4th to noon on the 8th.
r_event Standing(int quest, engine::DateTime now) {
    r_event row;
    row.event_id = EventManager::kOrdinaryEventId;
    row.event_quest_id = quest;
    row.view_order = 20;
    row.open_time = now.Subtract(engine::TimeSpan::FromDays(1));
    row.close_time = now.Add(engine::TimeSpan::FromDays(3));
    return row;
}

// Runs the lobby against a development server that is a member of the fixture, so the server
// starts before SetUp and outlives TearDown. Tests get their lobby from ReadyLobby, which seeds
// the managers first.
class MissionsWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        ASSERT_GT(server_.port(), 0);
        // Replaces the web address read from dev.json with this process's own server, before the
        // client is wired and any scene loads.
        Define::Ins().SetWebServerPath(server_.base_url());
        locals_ = &client_test::WireClient(engine());
        // The copy is taken after WireClient and before `network_check` is emptied, so TearDown
        // puts back the hooks as they were wired, that check included.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        // Requests progress as frames are stepped: without this poll, waiting with StepUntil would
        // not move the HTTP client on.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    }
    // Requests are aborted first, while the page and the engine that may be waiting on them still
    // exist. The configuration goes last, after the engine has been torn down.
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        csLoadMainPage::release();
        ServerCallHooks::Ins() = hooks_;
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // Seeds the player, the missions, the clock and the events, then loads the main scene and
    // steps until the page is Ready. The data goes in before the load because the lobby's start-up
    // judges it. Returns null if the scene does not load or the page does not become ready, so
    // callers assert on the result before using it.
    csLoadMainPage* ReadyLobby() {
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        InitGameManager* master = InitGameManager::Ins();
        r_daily_mission ready;
        ready.mission_id = 810003;
        ready.Mission_Clear_Count = 1;
        master->RefDailyMission = {{810003, ready}};
        SceneManager* scenes = SceneManager::Ins();
        // The clock is fixed rather than read from the machine, so the event window below is open
        // on whatever day the test runs.
        scenes->server_Time = engine::DateTime(2027, 1, 5).Add(engine::TimeSpan(12, 0, 0));
        r_event mission;
        mission.event_id = 860001;
        mission.event_quest_id = 86000101;
        master->data_r_event = {mission, Standing(86200201, scenes->server_Time)};
        std::string error;
        if (!engine().scenes().LoadSceneNow("MainScene", &error)) {
            // ADD_FAILURE with a return, because the ASSERT macros can't be used in a function
            // that returns a value.
            ADD_FAILURE() << error;
            return nullptr;
        }
        csLoadMainPage* page = csLoadMainPage::Ins();
        if (!page || !StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }))
            return nullptr;
        return page;
    }

    boot_test::DevServerProcess server_;
    ServerCallHooks hooks_;
    const engine::LocalServices* locals_ = nullptr;
};

TEST_F(MissionsWiringTest, TheLobbysHooksAnswerFromTheManagers) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    lobby::LobbyServices& services = lobby::Services();
    for (bool filled :
         {bool(services.dailyMissionReward), bool(services.openDailyMission), bool(services.bannerEventIds),
          bool(services.eventRewardWaiting), bool(services.gateEvent), bool(services.eventRemainText),
          bool(services.popupEventMainPanel), bool(services.openEventPage), bool(services.eventInit),
          bool(services.attendancePopupInit), bool(services.attendanceGetReward)})
        EXPECT_TRUE(filled);
    EXPECT_TRUE(services.eventRewardWaiting()) << "the lobby's rows hold a claimable quest";
    EXPECT_TRUE(services.dailyMissionReward()) << "mission 810003 is done and not claimed";
    // Running because ReadyLobby seeded quest 86200201 with an open window. No row was seeded for
    // the simulator room, so that one must answer false.
    const lobby::EventWindow dungeon = services.gateEvent(lobby::GateEvent::DUNGEON);
    EXPECT_TRUE(dungeon.running) << "the lobby's start-up judged the standing events";
    EXPECT_FALSE(services.gateEvent(lobby::GateEvent::SIMULATOR_ROOM).running);
    EXPECT_FALSE(services.eventRemainText(SceneManager::Ins()->server_Time, dungeon.end).empty());

    PrepServices& prep = PrepServices::Ins();
    // Stops here if a hook is empty, since the lines below call them.
    ASSERT_TRUE(prep.dungeonEventEnd && prep.openDungeonEventPage && prep.dungeonEventIcon &&
                prep.setEventRemainTime);
    // The end is compared with the lobby's own answer, so the two pages can't disagree about when
    // the event closes.
    EXPECT_EQ(prep.dungeonEventEnd(), std::optional<engine::DateTime>(dungeon.end));
    EXPECT_EQ(prep.dungeonEventIcon(), EventManager::DUNGEON_EVENT_ICON);
    ASSERT_TRUE(prep.openDungeonEventPage());
    Step();
    auto* standing = engine::GameObject::FindObjectOfType<EVENT_862001>(true);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->mode, 0) << "from a content's icon";
    EXPECT_FALSE(engine::kit::Child(standing->gameObject(), "Panel_1/EventInfo/DirectButton")->activeSelf());
}

TEST_F(MissionsWiringTest, TheStoryMapAndContentPagesAskTheEventManager) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    const engine::DateTime now = SceneManager::Ins()->server_Time;
    // This row arrives after the lobby's start-up has judged the events, so CheckOrdinaryEvents
    // has to run again before the hooks can see it. Quest 86200301 is the one that answers for
    // MEMORY; the other two events asked about below have no row and give no end.
    InitGameManager::Ins()->data_r_event.push_back(Standing(86200301, now));
    EventManager::Ins()->CheckOrdinaryEvents();
    world::WorldEventServices& services = world::WorldEventServices::Ins();
    ASSERT_TRUE(services.eventEnd && services.setEventRemainTime && services.openStandingEventsPage);
    EXPECT_EQ(services.eventEnd(world::StandingEvent::MEMORY),
              std::optional<engine::DateTime>(now.Add(engine::TimeSpan::FromDays(3))));
    EXPECT_EQ(services.eventEnd(world::StandingEvent::SIMULATOR_ROOM), std::nullopt);
    EXPECT_EQ(services.eventEnd(world::StandingEvent::LOST_LIBRARY), std::nullopt);
    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::UILabel>();
    services.setEventRemainTime(now.Add(engine::TimeSpan::FromDays(3)), label);
    // The expected text comes from the manager's own formatter with the same two times, so the
    // test checks the path to the label and not the wording.
    EXPECT_EQ(text->text(), EventManager::RemainTimeText(now, now.Add(engine::TimeSpan::FromDays(3))));
    ASSERT_TRUE(services.openStandingEventsPage());
    Step();
    auto* standing = engine::GameObject::FindObjectOfType<EVENT_862001>(true);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->mode, 0) << "from a content's icon";
}

TEST_F(MissionsWiringTest, TheLobbysSurveyButtonOpensTheConfiguredForm) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    engine::GameObject* button =
        engine::kit::Child(engine::GameObject::Find("UI Root"), "AnchorTop/ResearchIcon_Panel");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<ResearchCtr>(), nullptr);
    engine::GameObject* popup = engine::kit::Child(button, "PopUp_Research");
    ASSERT_NE(popup, nullptr);
    // Closed to begin with, so the open state after the tap can be put down to the tap.
    EXPECT_FALSE(popup->activeSelf());
    p_area cleared;
    cleared.area_id = ResearchCtr::kArea;
    cleared.mission1 = 1;
    // Replaces the player's whole area list, after the lobby is ready and before the button is
    // tapped.
    MissionDataManager::Ins()->GetPlayerAreaInfo_List() = {cleared};
    engine::UICamera::Tap(button);
    EXPECT_TRUE(popup->activeSelf());
    engine::UICamera::Tap(engine::kit::Child(popup, "Sprite/BtnResearch"));
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_FALSE(Define::Ins().surveyAddress.empty()) << "the development configuration names a form";
    // Comparing the whole list also fails if the form is opened twice or another address is opened
    // beside it.
    EXPECT_EQ(locals_->device->OpenedUrls(), std::vector<std::string>{Define::Ins().surveyAddress});
}

TEST_F(MissionsWiringTest, TheQuestAndEventButtonsOpenTheirScreens) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    page->ClickDailyMission(nullptr);
    Step();
    Quest_Page_Ctr* quest = Quest_Page_Ctr::Current();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->gameObject()->name(), "Quest_Page");
    EXPECT_TRUE(quest->gameObject()->activeInHierarchy());
    EXPECT_EQ(SceneManager::Ins()->mcState, McState::QUEST);
    // Its back handler closes it and gives the lobby back its badges (a popup of the lobby's start-up
    // may have put its own on the list since).
    const auto& backs = SceneManager::Ins()->BackButtonList;
    // Searches from the back for the newest entry that the quest page owns, instead of taking the
    // last one.
    const auto own =
        std::find_if(backs.rbegin(), backs.rend(), [quest](const BackAction& b) { return b.owner == quest; });
    ASSERT_NE(own, backs.rend());
    // Copied because removing the entry would destroy the function while it is still running and
    // leave `own` dangling.
    const auto close = own->run;  // the handler takes itself off the list
    close(nullptr);
    EXPECT_FALSE(quest->gameObject()->activeSelf());
    EXPECT_EQ(SceneManager::Ins()->mcState, McState::NONE);

    // Pressed once the quest page is closed and the state is back to NONE, so the event panel
    // opens from a plain lobby.
    page->ClickEvent(nullptr);
    Step();
    EXPECT_NE(engine::GameObject::FindObjectOfType<EventMainPanel>(true), nullptr);
}

}  // namespace

namespace {

TEST_F(MissionsWiringTest, ClosingThePanelOfTheDaysFirstVisitCompletesTheFinishedSupplyRuns) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    // A reference to the shared services: the two assignments below replace the live hooks, and
    // `kept` is the copy that restores them at the end.
    lobby::LobbyServices& services = lobby::Services();
    const lobby::LobbyServices kept = services;
    int completed = 0;
    services.supplyDoneWaiting = [] { return true; };
    services.completeSupplyAll = [&completed] { ++completed; };
    // `partOfChain` is handed to the hook that opens the panel, `touch` picks how it is closed,
    // and `completed` is the number of supply completions expected.
    struct Case {
        const char* name;
        bool partOfChain, touch;
        int completed;
    };
    // Supply runs are reported as waiting in all three cases, so the outcome depends on the two
    // flags alone. Both true gives 1; dropping either one gives 0.
    const Case cases[] = {
        {"the day's first visit, closed by a touch", true, true, 1},
        {"the day's first visit, closed by a jump", true, false, 0},
        {"the event button's panel", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook counts into this one variable throughout the loop, so it is cleared before each
        // case; otherwise the first case's 1 would carry over into the second.
        completed = 0;
        int closed = 0;
        services.popupEventMainPanel([&closed] { ++closed; }, c.partOfChain);
        Step();
        EventMainPanel* panel = EventManager::Ins()->eventMainPanelctr.get();
        ASSERT_NE(panel, nullptr);
        if (c.touch)
            panel->OnClickClose(nullptr);
        else
            panel->CloseEventPanel();
        // Gives the close half a second of frames to finish before the counts are read. `closed`
        // belongs to this pass of the loop, so its callback has to have run by then.
        RunSeconds(0.5);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(closed, 1) << "the lobby hears the close";
    }
    services = kept;
}

}  // namespace

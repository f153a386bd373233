// The event manager and its pages: the main event, the standing events at their boundaries, the
// remaining-time texts, the panel's banners, and the event claims' roads through the pages' buttons
// (granted: marked and sent to the mailbox; refused: told in the text table's words, nothing shown
// as claimed; lost or unreadable: told, the events and the account read again and drawn as the
// server holds them).
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/lobby/LobbyServices.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "data/master/TextDictionary.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/text/Format.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "features/missions/EVENT_860000.h"
#include "features/missions/EVENT_860001.h"
#include "features/missions/EVENT_860004.h"
#include "features/missions/EVENT_860005.h"
#include "features/missions/EVENT_860006.h"
#include "features/missions/EVENT_860007.h"
#include "features/missions/EVENT_860008.h"
#include "features/missions/EVENT_860009.h"
#include "features/missions/EVENT_860010.h"
#include "features/missions/EVENT_862001.h"
#include "features/missions/EventMainPanel.h"
#include "features/missions/EventManager.h"
#include "features/missions/MissionClasses.h"
#include "units/InvenDataManager.h"
#include "world/map/WorldUi.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using engine::TimeSpan;

// A master row that is open from December 2026 to February 2027, around the fixture's clock of 5
// January 2027. Tests that care about the target, the reward or the period overwrite these values.
r_event Quest(int event_id, int quest, int view_order, int hide = 0) {
    r_event row;
    row.event_id = event_id;
    row.event_quest_id = quest;
    row.view_order = view_order;
    row.isHide = hide;
    row.reward1 = 10002;
    row.reward1_count = 50;
    row.target_cnt = 5;
    row.open_time = DateTime(2026, 12, 1);
    row.close_time = DateTime(2027, 2, 1);
    return row;
}

// A player's row. In these tests a get_reward of 2 stands for claimed and 1 for claimable, though
// some pages go by the count instead. The row's own target_cnt isn't set here, so tests that need
// it fill it in.
p_event Player(int event_id, int quest, int get_reward, int cur = 0) {
    p_event row;
    row.event_id = event_id;
    row.event_quest_id = quest;
    row.get_reward = get_reward;
    row.cur_cnt = cur;
    return row;
}

std::vector<int> QuestIds(const std::vector<r_event>& rows) {
    std::vector<int> ids;
    for (const r_event& r : rows)
        ids.push_back(r.event_quest_id);
    return ids;
}

// Base of the event fixtures in these tests. It gives them a fixed clock, an unreachable server
// address and an empty scene root; derived fixtures add the master rows of one event and a way to
// open its page.
class EventManagerTest : public engine::testing::EngineFixture {
  protected:
    // Hooks and lobby services are copied before a test changes them. Derived fixtures call this
    // first, since they need the event manager and the scene manager that it sets up.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPopupClasses();
        RegisterMissionClasses();
        Define::Configure(boot_test::DevConfigPath());
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        services_ = lobby::Services();
        users = UserDataManager::Ins();
        users->player_uid = 55;
        users->userData.emplace();
        scenes = SceneManager::Ins();
        // The server's time is fixed at noon on 5 January 2027, so periods and remaining times
        // come out the same whenever the tests run.
        scenes->server_Time = DateTime(2027, 1, 5).Add(TimeSpan(12, 0, 0));
        events = EventManager::Ins();
        users->handoff.clear();
        root = GameObject::Create("UI Root");
    }
    // The lobby services go back as well as the hooks: derived fixtures store a lambda there that
    // captures the fixture, and it mustn't outlive the test. Requests are aborted first, so that
    // none ends into state that is already gone.
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        lobby::Services() = services_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // Replaces the whole event table and then runs Init, which makes the manager work out its main
    // and sub events again. Player rows are given separately, afterwards.
    void Master(std::vector<r_event> rows) {
        InitGameManager::Ins()->data_r_event = std::move(rows);
        events->Init();
    }

    ServerCallHooks hooks_;
    lobby::LobbyServices services_;
    UserDataManager* users = nullptr;
    SceneManager* scenes = nullptr;
    EventManager* events = nullptr;
    GameObject* root = nullptr;
};

// Quests 501 and 601 tie at view order 1 and 501 comes first in the table, so event 5 is the main
// one. Its other row, 502, goes with it despite a view order of 4. The remaining rows keep their
// table order, 701 before 601.
TEST_F(EventManagerTest, TheMainEventHasTheSmallestViewOrderTheEarlierRowOnATie) {
    Master({Quest(7, 701, 3), Quest(5, 501, 1), Quest(6, 601, 1), Quest(5, 502, 4)});
    EXPECT_EQ(QuestIds(events->GetRefMainEvent()), (std::vector<int>{501, 502}));
    EXPECT_EQ(QuestIds(events->GetSubEventList()), (std::vector<int>{701, 601}));
}

// A standing event runs from its opening time, included, to its closing time, excluded. The quest
// id decides which flag a row switches, so one event id serves several standing events.
TEST_F(EventManagerTest, StandingEventsRunFromTheirOpeningToBeforeTheirClose) {
    const DateTime now = scenes->server_Time;
    auto row = [&](int quest, DateTime open, DateTime close) {
        r_event r = Quest(862001, quest, 9);
        r.open_time = open;
        r.close_time = close;
        return r;
    };
    // One row sits on each edge: the first opens exactly now, the second closes exactly now, and
    // the last opens one second from now. The third lies well inside its period and also supplies
    // the end time checked below.
    Master({row(86200101, now, now.Add(TimeSpan(1, 0, 0))),
            row(86200102, now.Subtract(TimeSpan(1, 0, 0)), now),
            row(86200201, now.Subtract(TimeSpan(1, 0, 0)), now.Add(TimeSpan::FromDays(2))),
            row(86200401, now.Add(TimeSpan(0, 0, 1)), now.Add(TimeSpan::FromDays(2)))});
    const OrdinaryEventState& state = events->GetEventState();
    EXPECT_TRUE(state.simuEventOn) << "opening now counts";
    EXPECT_FALSE(state.libEventOn) << "closing now does not";
    EXPECT_TRUE(state.dungeonEventOn);
    EXPECT_EQ(state.dungeonEventEnd, now.Add(TimeSpan::FromDays(2)));
    EXPECT_FALSE(state.memoryEventOn) << "no row of its own";
    EXPECT_FALSE(state.arenaEventOn) << "not open yet";
}

// The largest whole unit is shown and the rest is dropped: 86400 seconds give one day, 86399 give
// 23 hours. A time already past reads like one of under an hour.
TEST_F(EventManagerTest, RemainingTimeInDaysHoursOrUnderAnHour) {
    TextDictionary texts;
    texts["END_DAY"].kr = "#value d";
    texts["END_TIME"].kr = "#value h";
    texts["LESS_THEN_HOUR"].kr = "<1h";
    TextTranslator::ThreadDictionary dictionary(texts);
    const DateTime now = scenes->server_Time;
    struct Case {
        double seconds;
        const char* text;
    };
    // The last case shows that part seconds are rounded rather than cut: 3599.6 reads as a full
    // hour, while 3599 stays below it.
    const Case cases[] = {{86400, "1 d"}, {3 * 86400 + 5, "3 d"}, {86399, "23 h"},
                          {3600, "1 h"},  {3599, "<1h"},          {0, "<1h"},
                          {-7200, "<1h"}, {3599.6, "1 h"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EventManager::RemainTimeText(now, now.Add(TimeSpan::FromSeconds(c.seconds))), c.text)
            << c.seconds;
    }
}

// Banners are ordered by the smallest view order in each event: 1 for event 2, and 2 for both 3
// and 4, where the table order decides. Inside an event the smallest quest id comes first, so
// event 3 is led by 301 although its view order is 7 and that of 302 is 2.
TEST_F(EventManagerTest, PanelBannersInViewOrderAndHiddenOnceAllIsClaimed) {
    const std::vector<r_event> sub = {Quest(2, 202, 5), Quest(3, 302, 2, 1), Quest(2, 201, 1),
                                      Quest(3, 301, 7, 1), Quest(4, 401, 2)};
    // Stands for each banner by the first quest of its group; front() needs a group that isn't
    // empty.
    auto order = [](const std::vector<std::vector<r_event>>& groups) {
        std::vector<int> ids;
        for (const auto& g : groups)
            ids.push_back(g.front().event_quest_id);
        return ids;
    };
    struct Case {
        const char* name;
        std::vector<p_event> players;
        std::vector<int> firstQuests;
    };
    // Event 3 is the one marked as hideable. It goes when the player's row for its last quest,
    // 302, is claimed and no row of the player is left unclaimed, not even one of another event:
    // quest 201 at state 1 is enough to keep it. Event 2 stays with its row claimed, as it isn't
    // hideable.
    const Case cases[] = {
        {"every event, by the smallest view order, ties in table order", {}, {201, 301, 401}},
        {"a hideable event whose last quest is claimed stays while anything is unclaimed",
         {Player(3, 302, 2), Player(2, 201, 1)},
         {201, 301, 401}},
        {"and leaves once every row is claimed", {Player(3, 302, 2), Player(2, 201, 2)}, {201, 401}},
        {"without a row for its last quest it stays", {Player(3, 301, 2)}, {201, 301, 401}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(order(EventMainPanel::BannerGroups(sub, c.players)), c.firstQuests);
    }
}

// Each banner has its own rule for the badge: 861001 shows none although its row is claimable,
// 860004 goes by the event attendance record instead of a player row, and 860000 goes by its
// claimable row.
TEST_F(EventManagerTest, BannerBadges) {
    Master({Quest(860001, 86000101, 0), Quest(861001, 86100101, 2), Quest(860004, 86000401, 3),
            Quest(860000, 86000001, 4)});
    events->UpdatePlayerEventList({Player(861001, 86100101, 1), Player(860000, 86000001, 1)});
    p_event_attendance attendance;
    attendance.receiveGoods = 0;
    users->p_event_attendance_data = attendance;
    events->PopupEventMainPanel({}, 0);
    Step();
    EventMainPanel* panel = events->eventMainPanelctr.get();
    ASSERT_NE(panel, nullptr);
    // Uses at(), which throws for an event without a banner, so a missing banner doesn't pass for
    // one without a badge.
    auto badge = [&](int id) {
        return panel->subQuestDictionary.at(id)->GetComponent<EventMainPanelItem>()->BadgeShown();
    };
    EXPECT_FALSE(badge(861001)) << "never a badge";
    EXPECT_TRUE(badge(860004)) << "today's event attendance is open";
    EXPECT_TRUE(badge(860000));
    EXPECT_EQ(panel->subQuestDictionary.count(860001), 0u) << "the main event is the top banner";
}

// Fixture for claims that run from a page's button to a server and back, on the seven-quest
// mission event 860001 and the single-reward event 860000.
class EventClaimTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        std::vector<r_event> rows;
        for (int n = 1; n <= 7; ++n)
            rows.push_back(Quest(860001, 86000100 + n, 0));
        rows.push_back(Quest(860000, 86000001, 1));
        Master(rows);
        // The lobby's mailbox service is replaced by a counter, so a test can tell whether the
        // player was told that the reward went to the mailbox.
        lobby::Services().mailCheckNew = [this] { ++mailboxMessages; };
    }
    // What the player holds when a page opens: one quest ready at 5 of 5, one under way, and the
    // single reward ready. The claim test compares against these three rows to see whether the
    // server's rows have taken their place.
    std::vector<p_event> Held() const {
        return {Player(860001, 86000101, 1, 5), Player(860001, 86000102, 0, 2),
                Player(860000, 86000001, 1, 1)};
    }
    // The player's rows are set before the page opens, because the page draws from them. The hooks
    // are emptied after the opening, which also removes any set on the way, so a test has to set
    // its own hooks after this call. A page of another type comes back as null.
    template <class Page>
    Page* Open(int eventId) {
        events->UpdatePlayerEventList(Held());
        auto* page = dynamic_cast<Page*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(eventId), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    int mailboxMessages = 0;
};

// Follows one claim down each road and compares what the player is told, which rows are held and
// what the quest's row shows. The two failures need different handling: a refusal is an answer
// from the server, while a lost or unreadable reply leaves open whether the reward was granted, so
// the events are read again.
TEST_F(EventClaimTest, MissionEventClaimRoadsThroughTheQuestsButton) {
    boot_test::DevServerProcess plain;
    ASSERT_GT(plain.port(), 0);
    constexpr int kHeld = 300;  // the account's "lon" in the server's fixtures; the quest grants 50
    // The expectations of one road. A lon of -1 means the account wasn't read, since the test puts
    // that value there itself, and an empty lon leaves the currency unchecked. A rowsAfter of 3
    // means the rows of Held() are still in place, 9 that the server's have replaced them.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool lost, again;
        bool claimed;            // the row drawn claimed afterwards
        bool mailbox;            // told the reward went to the mailbox
        const char* told;        // the failure popup's text
        bool readAgain;          // the events read again
        size_t rowsAfter;        // the player rows held afterwards
        std::optional<int> lon;  // the account as read afterwards
    };
    // The order matters for the cases without arguments: they share one server, which remembers
    // what it granted. The granted road needs the quest untaken, so it runs before the one that
    // expects it taken.
    const Case cases[] = {
        {"granted: the reply's rows", {}, false, false, true, true, nullptr, false, 9, kHeld + 50},
        // The account read after a refusal brings the server's rows: the quest still to claim.
        {"refused",
         {"--scenario", "error"},
         false,
         false,
         false,
         false,
         "POPUP_NOT_GET_REWARD",
         false,
         9,
         kHeld},
        // Taken before: told, and drawn claimed as the server's rows say, with nothing sent again.
        {"refused as taken before",
         {},
         false,
         true,
         true,
         false,
         "POPUP_NOT_GET_REWARD",
         false,
         9,
         kHeld + 50},
        {"lost before it reached the server", {}, true, false, false, false, "NETWORK_ERROR", true, 3, -1},
        {"unreadable",
         {"--scenario", "event_unreadable"},
         false,
         false,
         false,
         false,
         "NETWORK_ERROR",
         true,
         9,
         std::nullopt},
        // The server granted it and its reply was lost: told, read again, drawn claimed, the
        // currency as the server holds it.
        {"lost after the server granted it",
         {"--fault", "lose:" + std::string(EventManager::kRewardPath)},
         false,
         false,
         true,
         false,
         "NETWORK_ERROR",
         true,
         9,
         kHeld + 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<boot_test::DevServerProcess> own;
        if (!c.args.empty())
            own = std::make_unique<boot_test::DevServerProcess>(c.args);
        // The unreachable address wins over both servers; otherwise a case uses its own process if
        // it started one, and the shared server if not.
        Define::Ins().SetWebServerPath(c.lost ? "http://127.0.0.1:1/"
                                       : own  ? own->base_url()
                                              : plain.base_url());
        // Claims the quest once through the manager, without a page. Open() then puts back the
        // rows of Held(), so the page offers a quest that the server already counts as taken,
        // which is the mismatch this road is about.
        if (c.again) {
            p_event first = Player(860001, 86000101, 1);
            events->StartCoroutine(events->CoGetEventReward(first, nullptr));
            ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000101); }));
        }
        // Counting starts here, after the claim made in advance, so a message from that one isn't
        // taken for one from the button.
        mailboxMessages = 0;
        auto* page = Open<EVENT_860001>(860001);
        ASSERT_NE(page, nullptr);
        events->RegisterHandoffs(*users);  // the re-read's rows reach the manager as at start-up
        // A value the server doesn't send: if it is still there at the end, no account data
        // arrived. The road that never reaches the server expects exactly that.
        users->userData->lon = -1;
        GameObject* row = world::Child(page->gameObject(), "Misson/Misson_86000101");
        GameObject* get = world::Child(row, "GetPanel");
        ASSERT_TRUE(world::Shown(get)) << "a claimable quest";
        EXPECT_EQ(world::Widget<engine::UILabel>(row, "Count/Cur")->text(), "5");
        // Held() has no row for quest 3, so its count falls back to 0 instead of staying at
        // whatever the template shows.
        EXPECT_EQ(world::Widget<engine::UILabel>(world::Child(page->gameObject(), "Misson/Misson_86000103"),
                                                 "Count/Cur")
                      ->text(),
                  "0")
            << "no player row";
        int sent = 0, reread = 0;
        std::vector<std::string> told;
        // Each comparison adds 1 when the path matches and 0 when it doesn't. Both counters are
        // locals of this pass, so the hooks are replaced by empty ones before it ends.
        ServerCallHooks::Ins().ended = [&](const ServerCall& call, const ServerCallResult&) {
            sent += call.path == EventManager::kRewardPath;
            reread += call.path == "api/Event/Get_p_eventEX";
        };
        ServerCallHooks::Ins().failure_popup = [&told](const PopupText& text) { told.push_back(text.text); };
        engine::UICamera::Tap(get);
        engine::UICamera::Tap(get);  // the button stays active: a second touch sends nothing more
        ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000101); }));
        // The page redraws after the manager has ended the claim, so a few frames pass before its
        // panels are checked.
        Step(3);
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        EXPECT_EQ(reread, c.readAgain ? 1 : 0);
        EXPECT_EQ(world::Shown(world::Child(row, "ClearPanel")), c.claimed) << "as the server holds it";
        EXPECT_EQ(world::Shown(get), !c.claimed) << "an unclaimed quest stays on offer";
        // The mailbox message belongs to a grant whose reply arrived. When the reply was lost the
        // quest is drawn as claimed, but no message is sent.
        EXPECT_EQ(mailboxMessages, c.mailbox ? 1 : 0);
        EXPECT_EQ(events->GetPlayerEventList().size(), c.rowsAfter);
        if (c.lon) {
            EXPECT_EQ(users->userData->lon, *c.lon);
        }
        ServerCallHooks::Ins() = ServerCallHooks{};
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

// A refusal must leave the button usable on the same page. The second half proves it by tapping
// that same button again, this time against a server that grants the claim.
TEST_F(EventClaimTest, SingleRewardPageGivesItsButtonBackOnARefusal) {
    boot_test::DevServerProcess refusing({"--scenario", "error"});
    ASSERT_GT(refusing.port(), 0);
    Define::Ins().SetWebServerPath(refusing.base_url());
    auto* page = Open<EVENT_860000>(860000);
    ASSERT_NE(page, nullptr);
    GameObject* button = world::Child(page->gameObject(), "Panel/GetRewardButton");
    // The empty path picks the sprite on the button itself. Sprite event_btn1 is the button on
    // offer and event_btn_b the one already used.
    EXPECT_EQ(world::Widget<engine::UISprite>(button, "")->spriteName(), "event_btn1");
    engine::UICamera::Tap(button);
    ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000001); }));
    Step(3);
    auto* label = world::Widget<engine::UILabel>(button, "Label");
    EXPECT_NE(label->text(), TextTranslator::GetText("RECEIVE_COMPLETE"));
    EXPECT_EQ(world::Widget<engine::UISprite>(button, "")->spriteName(), "event_btn1");

    // The address changes while the page stays open, and the next claim goes to the new server.
    // The first server is still running, so a claim sent to it would be refused again.
    boot_test::DevServerProcess granting;
    Define::Ins().SetWebServerPath(granting.base_url());
    engine::UICamera::Tap(button);  // the handler came back
    ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000001); }));
    Step(3);
    EXPECT_EQ(label->text(), TextTranslator::GetText("RECEIVE_COMPLETE"));
    EXPECT_EQ(world::Widget<engine::UISprite>(button, "")->spriteName(), "event_btn_b");
}

// The single reward page after a claim whose reply never came: told, and its button as the events
// read again say, claimed when the server granted it, on offer again when the claim never reached it.
TEST_F(EventClaimTest, SingleRewardPageShowsTheReReadAfterALostClaim) {
    // The two cases look the same to the player at first, as both report a network error. What
    // differs is whether the server had granted the reward by then, and only the events read again
    // can tell the page.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool nothingListens;
        bool claimed;
    };
    const Case cases[] = {
        {"lost after the server granted it",
         {"--fault", "lose:" + std::string(EventManager::kRewardPath)},
         false,
         true},
        {"lost before it reached the server", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(c.nothingListens ? "http://127.0.0.1:1/" : server.base_url());
        auto* page = Open<EVENT_860000>(860000);
        ASSERT_NE(page, nullptr);
        // Registered after the page opens, so that the rows read again are handed to the manager
        // and can replace the ones it was given by hand.
        events->RegisterHandoffs(*users);
        std::vector<std::string> told;
        ServerCallHooks::Ins().failure_popup = [&told](const PopupText& text) { told.push_back(text.text); };
        GameObject* button = world::Child(page->gameObject(), "Panel/GetRewardButton");
        engine::UICamera::Tap(button);
        ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000001); }));
        Step(3);
        EXPECT_EQ(told, std::vector<std::string>{"NETWORK_ERROR"});
        EXPECT_EQ(world::Widget<engine::UISprite>(button, "")->spriteName(),
                  c.claimed ? "event_btn_b" : "event_btn1");
        // Compares two booleans, so the label must show the received text when the reward was
        // claimed and must not show it when the claim got nowhere.
        EXPECT_EQ(world::Widget<engine::UILabel>(button, "Label")->text() ==
                      TextTranslator::GetText("RECEIVE_COMPLETE"),
                  c.claimed);
        EXPECT_EQ(mailboxMessages, 0);
        ServerCallHooks::Ins() = ServerCallHooks{};
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

// With one reward the text is the item's name and count, and an item without a known name leaves
// the name empty, as in " X 30". With a second reward the quest id decides: 86000103 gives no
// text, while 86000104 names the book instead of the first reward.
TEST_F(EventClaimTest, MissionEventRewardTexts) {
    TextDictionary texts;
    texts["r_main_inventory_item_item_name_710105"].kr = "Gem";
    texts["COMMON_BOOK_ALL_KNOWLEDGE"].kr = "Book";
    TextTranslator::ThreadDictionary dictionary(texts);
    auto quest = [](int id, int r1, int r2) {
        r_event row = Quest(860001, id, 0);
        row.reward1 = r1;
        row.reward1_count = 30;
        row.reward2 = r2;
        return row;
    };
    EXPECT_EQ(EVENT_860001::GetRewardText(quest(86000101, 710105, 0)), "Gem X 30");
    EXPECT_EQ(EVENT_860001::GetRewardText(quest(86000102, 10002, 0)), " X 30")
        << "an item outside the named ones";
    EXPECT_EQ(EVENT_860001::GetRewardText(quest(86000103, 710105, 10001)), "");
    EXPECT_EQ(EVENT_860001::GetRewardText(quest(86000104, 710105, 10001)), "Book X 30");
}

}  // namespace

namespace {

// Fixture for the page that lists the standing events, where each row brings its own period and
// description.
class OrdinaryEventsPageTest : public EventManagerTest {
  protected:
    r_event Standing(int quest, DateTime open, DateTime close) {
        r_event row = Quest(862001, quest, 20);
        row.open_time = open;
        row.close_time = close;
        row.event_name = rows::SharedText("Bonus");
        row.event_quest_name = rows::SharedText("Double rewards\\nAll week");
        return row;
    }
};

// Two standing events use the layout Panel_2. The mode passed on opening decides the direct
// buttons: 1 shows them and 0 hides them, with the rest of the page the same in both.
TEST_F(OrdinaryEventsPageTest, RowsPeriodDescriptionAndButtonsByMode) {
    const DateTime now = scenes->server_Time;
    // The quest of 860001 has the smallest view order and becomes the main event, which leaves the
    // standing rows among the others. The first standing row ends three days after the clock, so
    // the period reads from 2027.01.01 to 2027.01.08.
    Master({Quest(860001, 86000101, 0),
            Standing(86200101, DateTime(2027, 1, 1), now.Add(TimeSpan::FromDays(3))),
            Standing(86200301, DateTime(2026, 12, 1), DateTime(2027, 3, 1))});
    struct Case {
        int mode;
        bool buttons;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.mode);
        IEventPanel* opened = events->OnClickBannerAndOpenEventPage(events->RowsOf(862001), c.mode);
        ASSERT_NE(opened, nullptr);
        GameObject* page = opened->gameObject();
        EXPECT_TRUE(world::Shown(world::Child(page, "Panel_2")));
        EXPECT_EQ(world::Widget<engine::UILabel>(page, "Panel_2/Date")->text(),
                  "2027.01.01 ~ " + engine::FormatDate(now.Add(TimeSpan::FromDays(3)), "yyyy.MM.dd"))
            << "the first row's period";
        EXPECT_EQ(world::Widget<engine::UILabel>(page, "Panel_2/EventInfo1/Contents1")->text(),
                  "Double rewards");
        EXPECT_EQ(world::Widget<engine::UILabel>(page, "Panel_2/EventInfo1/Contents2")->text(), "All week");
        // The icon's sprite is named after the quest id, so a new standing event needs a sprite of
        // that name.
        EXPECT_EQ(world::Widget<engine::UISprite>(page, "Panel_2/EventInfo2/Icon")->spriteName(), "86200301");
        EXPECT_EQ(world::Shown(world::Child(page, "Panel_2/EventInfo1/DirectButton")), c.buttons);
        EXPECT_EQ(world::Shown(world::Child(page, "Panel_2/EventInfo2/DirectButton")), c.buttons);
        engine::Object::Destroy(page);
        Step();
    }
}

// With one standing event the page uses the layout Panel_1. The simulator room is closed before
// the page opens, so its direct button has nowhere to lead and the page must not close behind the
// player.
TEST_F(OrdinaryEventsPageTest, AContentNotReadyKeepsThePageOpen) {
    const DateTime now = scenes->server_Time;
    Master({Quest(860001, 86000101, 0), Standing(86200101, now, now.Add(TimeSpan::FromDays(3)))});
    scenes->content_open_state.simulator_room = 0;
    auto* page =
        dynamic_cast<EVENT_862001*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(862001), 1));
    ASSERT_NE(page, nullptr);
    GameObject* button = world::Child(page->gameObject(), "Panel_1/EventInfo/DirectButton");
    ASSERT_TRUE(world::Shown(button));
    engine::UICamera::Tap(button);
    // A destroy would be pending or done after these frames, so the check below has something to
    // catch.
    Step(2);
    EXPECT_FALSE(page->gameObject()->destroyPending()) << "the not-ready message, and the page stays";
}

}  // namespace

namespace {

// Fixture for event 860005, a chain in which a quest stays locked until the one before it is done.
// The master table has four quests, fewer than the page has rows.
class QuestChainTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        std::vector<r_event> rows = {Quest(860001, 86000101, 0)};
        for (int n = 1; n <= 4; ++n) {
            r_event q = Quest(860005, 86000500 + n, 5);
            // Quest 2 gets a target of 12500, so that its count label has a digit group to show.
            q.target_cnt = n == 2 ? 12500 : 5;
            q.event_quest_name = rows::SharedText("Quest " + std::to_string(n));
            rows.push_back(q);
        }
        Master(rows);
        lobby::Services().mailCheckNew = [this] { ++mailboxMessages; };
    }
    EVENT_860005* Open(std::vector<p_event> players) {
        events->UpdatePlayerEventList(players);
        auto* page =
            dynamic_cast<EVENT_860005*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(860005), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    // The row's own sprite tells its state: event_panel_8 is an open quest and event_panel_8_b a
    // locked one.
    static std::string Panel(EVENT_860005* page, int quest) {
        return world::Widget<engine::UISprite>(page->questDic.at(quest).root.get(), "")->spriteName();
    }
    static std::string Count(EVENT_860005* page, int quest) {
        return world::Widget<engine::UILabel>(page->questDic.at(quest).root.get(), "Count")->text();
    }
    int mailboxMessages = 0;
};

// The next quest opens when the count equals the target, and the test holds the page to that: 5 of
// 5 opens quest 2, while 6 of 5 opens nothing. Quests 3 and 4 stay locked in both cases, as quest
// 2 has no row yet.
TEST_F(QuestChainTest, AQuestOpensOnceTheOneBeforeReachedItsTarget) {
    struct Case {
        const char* name;
        std::vector<p_event> players;
        std::vector<std::string> panels;  // quests 2 to 4
    };
    // Player() leaves the row's target unset, and here it is compared with the count, so each row
    // gets one.
    auto at = [](int quest, int cur, int target, int got) {
        p_event p = Player(860005, quest, got, cur);
        p.target_cnt = target;
        return p;
    };
    const Case cases[] = {
        {"the first quest at its target opens the second",
         {at(86000501, 5, 5, 1)},
         {"event_panel_8", "event_panel_8_b", "event_panel_8_b"}},
        {"a count above the target opens nothing",
         {at(86000501, 6, 5, 1)},
         {"event_panel_8_b", "event_panel_8_b", "event_panel_8_b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EVENT_860005* page = Open(c.players);
        ASSERT_NE(page, nullptr);
        for (int n = 2; n <= 4; ++n)
            EXPECT_EQ(Panel(page, 86000500 + n), c.panels[static_cast<size_t>(n - 2)]) << n;
        // Quest 2 has no player row, so it shows 0 against its target. The count sits inside a
        // colour tag of the label, and the target is grouped as 12,500.
        EXPECT_EQ(Count(page, 86000502), "([ffea80]0[-]/12,500)");
        engine::Object::Destroy(page->gameObject());
        Step();
    }
    EVENT_860005* fresh = Open({});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Panel(fresh, 86000501), "event_panel_8") << "a player without rows starts at the first quest";
    EXPECT_EQ(Panel(fresh, 86000502), "event_panel_8_b");
    // The page has a row for 86000518 while the master table ends at 86000504. Such a row is left
    // alone instead of being filled from a quest that doesn't exist.
    EXPECT_EQ(world::Widget<engine::UILabel>(fresh->questDic.at(86000518).root.get(), "Index")->text(), "")
        << "a row without a quest stays as the template has it";
    EXPECT_EQ(world::Widget<engine::UILabel>(fresh->questDic.at(86000504).root.get(), "Index")->text(), "4");
}

// Marking the row at the tap would show a reward that a refusal then denies. The Complete mark,
// the button and the mailbox message therefore have to wait for the answer.
TEST_F(QuestChainTest, AClaimMarksItsRowOnlyWhenGranted) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool granted;
    };
    // The server's player holds the quest's row, its count reached.
    const Case cases[] = {{"refused", {"--scenario", "error"}, false},
                          {"granted", {"--scenario", "event_quests_ready"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        mailboxMessages = 0;
        // The page is given the quest as ready, so the button is on offer in both cases, and the
        // server's answer is what makes the difference.
        p_event first = Player(860005, 86000501, 1, 5);
        first.target_cnt = 5;
        EVENT_860005* page = Open({first});
        ASSERT_NE(page, nullptr);
        GameObject* row = page->questDic.at(86000501).root.get();
        engine::UICamera::Tap(world::Child(row, "RewardButton"));
        ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000501); }));
        Step(3);
        EXPECT_EQ(world::Shown(world::Child(row, "Complete")), c.granted);
        EXPECT_EQ(world::Shown(world::Child(row, "RewardButton")), !c.granted)
            << "a refusal leaves the claim on offer";
        EXPECT_EQ(mailboxMessages, c.granted ? 1 : 0);
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

// Fixture for the seven-day event attendance, whose state comes from an attendance record of its
// own and not from the player's event rows.
class EventAttendancePageTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        std::vector<r_event> rows = {Quest(860001, 86000101, 0)};
        for (int n = 1; n <= 7; ++n)
            rows.push_back(Quest(860004, 86000400 + n, 4));
        Master(rows);
        lobby::Services().mailCheckNew = [this] { ++mailboxMessages; };
    }
    // The record is in place before the page opens, as the page draws its days and its button from
    // it. A received of 0 leaves the current day open.
    EVENT_860004* Open(int day, int received) {
        p_event_attendance record;
        record.attendance_day = day;
        record.receiveGoods = received;
        users->p_event_attendance_data = record;
        auto* page =
            dynamic_cast<EVENT_860004*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(860004), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    // Reads the Complete mark of each of the seven cells, so a test compares the full set of
    // stamped days and also sees a stamp too many.
    static std::vector<int> Done(EVENT_860004* page) {
        std::vector<int> days;
        for (int n = 1; n <= 7; ++n) {
            if (world::Shown(
                    world::Child(page->gameObject(), "Panel/PanelBG/Day_" + std::to_string(n) + "/Complete")))
                days.push_back(n);
        }
        return days;
    }
    int mailboxMessages = 0;
};

// Day 4 received stamps four days and uses up the button. Day 9 not received would mean eight
// stamped days, but the page has seven cells, so it stops at 7, and the button is still on offer.
TEST_F(EventAttendancePageTest, DaysAndTheButtonFollowTheRecord) {
    struct Case {
        int day, received;
        std::vector<int> done;
        const char* button;
    };
    const Case cases[] = {{1, 0, {}, "event_btn"},
                          {4, 1, {1, 2, 3, 4}, "event_btn_b"},
                          {9, 0, {1, 2, 3, 4, 5, 6, 7}, "event_btn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EVENT_860004* page = Open(c.day, c.received);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Done(page), c.done);
        EXPECT_EQ(world::Widget<engine::UISprite>(page->gameObject(), "Panel/PanelBG/AttendanceButton")
                      ->spriteName(),
                  c.button);
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

// The record starts at day 2, not received, so day 1 is stamped beforehand and a grant adds day 2.
// A refusal has to leave just day 1.
TEST_F(EventAttendancePageTest, ClaimRoads) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool granted;
        const char* told;  // the failure popup's text
    };
    const Case cases[] = {
        {"refused", {"--scenario", "error"}, false, "POPUP_NOT_GET_REWARD"},
        {"granted", {}, true, nullptr},
        // The server stamped the day and its reply was lost: told, read again, stamped.
        {"lost after the server stamped the day",
         {"--fault", "lose:api/Common/Get_Event_Attendance_RewardEX"},
         true,
         "NETWORK_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        mailboxMessages = 0;
        EVENT_860004* page = Open(2, 0);
        ASSERT_NE(page, nullptr);
        std::vector<std::string> told;
        ServerCallHooks::Ins().failure_popup = [&told](const PopupText& text) { told.push_back(text.text); };
        GameObject* button = world::Child(page->gameObject(), "Panel/PanelBG/AttendanceButton");
        // The second tap comes before any frame has passed, while the first claim is still under
        // way.
        engine::UICamera::Tap(button);
        engine::UICamera::Tap(button);
        ASSERT_TRUE(StepUntil([&] { return !page->Claiming(); }));
        const std::vector<int> done = c.granted ? std::vector<int>{1, 2} : std::vector<int>{1};
        EXPECT_EQ(Done(page), done);
        // The mailbox message follows the stamp here, also when the reply was lost and the day was
        // found stamped on reading again. The mission event's claim differs: there a lost reply
        // brings no message.
        EXPECT_EQ(mailboxMessages, c.granted ? 1 : 0);
        EXPECT_EQ(world::Widget<engine::UISprite>(button, "")->spriteName(),
                  c.granted ? "event_btn_b" : "event_btn");
        EXPECT_EQ(told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        if (!c.granted) {
            engine::UICamera::Tap(button);
            EXPECT_TRUE(page->Claiming()) << "the button came back";
            // The claim started by the extra tap is waited out before its page is destroyed.
            StepUntil([&] { return !page->Claiming(); });
        }
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

}  // namespace

namespace {

// Gauge works from the rows alone, so this test needs neither the engine nor a page. It returns
// the fill of two bars, the first for steps 1 to 3 and the second for steps 4 to 6.
TEST(RewardTrack, BarsFollowTheFurthestStep) {
    // Builds the row of a step from its number, counted from 1: step 3 becomes kFirstStep + 2.
    auto row = [](int step, int got) {
        p_event p;
        p.event_id = EVENT_860006::kEventId;
        p.event_quest_id = EVENT_860006::kFirstStep + step - 1;
        p.get_reward = got;
        return p;
    };
    struct Case {
        const char* name;
        std::vector<p_event> rows;
        float first, second;
    };
    // The furthest step decides, whatever the order of the rows. Claiming a step moves the bar on
    // to the next one: step 3 claimed gives the same values as step 4 not claimed, a full first
    // bar and 0.165 on the second. Without rows the player stands at step 1. States 0 and 1 both
    // count as not claimed.
    const Case cases[] = {
        {"no row", {}, 0.165f, 0},
        {"step 1 not claimed", {row(1, 1)}, 0.165f, 0},
        {"step 1 claimed", {row(1, 2)}, 0.504f, 0},
        {"step 3 claimed, the furthest", {row(1, 2), row(3, 2), row(2, 2)}, 1, 0.165f},
        {"step 4 not claimed", {row(4, 0), row(3, 2)}, 1, 0.165f},
        {"step 6 claimed", {row(6, 2)}, 1, 1},
        {"step 6 not claimed", {row(6, 1)}, 1, 0.852f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto values = EVENT_860006::Gauge(c.rows);
        ASSERT_TRUE(values.has_value());
        EXPECT_FLOAT_EQ(values->first, c.first);
        EXPECT_FLOAT_EQ(values->second, c.second);
    }
    // An id beyond the six steps yields no values at all, which is different from zeros: the
    // caller can leave the bars as they are instead of emptying them.
    p_event outside = row(1, 1);
    outside.event_quest_id = 86000699;
    EXPECT_FALSE(EVENT_860006::Gauge({outside}).has_value()) << "a row outside the six steps leaves the bars";
}

// Fixture for the page of the six-step track, with the six quests that Gauge expects in the master
// table.
class RewardTrackTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        std::vector<r_event> rows = {Quest(860001, 86000101, 0)};
        for (int n = 1; n <= 6; ++n)
            rows.push_back(Quest(860006, 86000600 + n, 6));
        Master(rows);
        lobby::Services().mailCheckNew = [this] { ++mailboxMessages; };
    }
    EVENT_860006* Open(std::vector<p_event> players) {
        events->UpdatePlayerEventList(players);
        auto* page =
            dynamic_cast<EVENT_860006*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(860006), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    // The Activate object marks the step that is open to the player, as opposed to one still
    // locked.
    static bool Active(EVENT_860006* page, int step) {
        return world::Shown(world::Child(page->questDic.at(86000600 + step).root.get(), "Activate"));
    }
    int mailboxMessages = 0;
};

// This track is stricter than the quest chain of 860005: reaching the target isn't enough, the
// step before must have been claimed. Step 1 at 5 of 5 with state 1 therefore keeps step 2 locked
// and the bar at 0.165.
TEST_F(RewardTrackTest, AStepOpensOnlyOnceTheOneBeforeIsClaimed) {
    EVENT_860006* fresh = Open({});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Active(fresh, 1)) << "a player without rows is at the first step";
    EXPECT_FALSE(Active(fresh, 2));
    // The first page is removed before the second opens, so the checks below don't meet two copies
    // of it.
    engine::Object::Destroy(fresh->gameObject());
    Step();
    // The previous step reached its target but is not claimed: the next stays locked.
    EVENT_860006* page = Open({Player(860006, 86000601, 1, 5)});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(world::Widget<engine::UISprite>(page->questDic.at(86000602).root.get(), "Dot")->spriteName(),
              "event_gauge1_icon_b");
    EXPECT_FLOAT_EQ(
        world::Widget<engine::UIProgressBar>(page->gameObject(), "Panel/PanelBG/ProgressBar_1")->value(),
        0.165f);
}

// The step's own marks and the mailbox message are what tell a grant from a refusal here; the
// first bar reads the same after both.
TEST_F(RewardTrackTest, AClaimMovesTheTrackOnlyWhenGranted) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool granted;
    };
    // The server's player holds the quest's row, its count reached.
    const Case cases[] = {{"refused", {"--scenario", "error"}, false},
                          {"granted", {"--scenario", "event_quests_ready"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        mailboxMessages = 0;
        // Steps 1 and 2 are claimed and step 3 is ready, which makes 3 the furthest step, not
        // claimed. That puts the first bar at 0.852, short of full.
        EVENT_860006* page =
            Open({Player(860006, 86000601, 2), Player(860006, 86000602, 2), Player(860006, 86000603, 1)});
        ASSERT_NE(page, nullptr);
        GameObject* step = page->questDic.at(86000603).root.get();
        engine::UICamera::Tap(world::Child(step, "RewardButton"));
        ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000603); }));
        Step(3);
        EXPECT_EQ(world::Shown(world::Child(step, "Complete")), c.granted);
        EXPECT_EQ(world::Shown(world::Child(step, "RewardButton")), !c.granted);
        EXPECT_EQ(mailboxMessages, c.granted ? 1 : 0);
        auto* bar = world::Widget<engine::UIProgressBar>(page->gameObject(), "Panel/PanelBG/ProgressBar_1");
        EXPECT_FLOAT_EQ(bar->value(), 0.852f)
            << "the refreshed rows are the server's (the fixture knows no step 3)";
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

}  // namespace

namespace {

// Fixture for the arena quests of event 860007, where each row has three buttons in one place and
// shows the one that fits its state.
class ArenaQuestsTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        std::vector<r_event> rows = {Quest(860001, 86000101, 0)};
        for (int n = 1; n <= 4; ++n) {
            r_event q = Quest(860007, 86000700 + n, 7);
            // Quest 1 gets a large target to show that this page writes its counts without digit
            // groups: the label reads 12500/20000.
            q.target_cnt = n == 1 ? 20000 : 3;
            q.reward1_count = 12500;
            // The period lies years before the fixture's clock. The page is opened from its rows
            // directly and prints their dates as they stand.
            q.open_time = DateTime(2021, 3, 5);
            q.close_time = DateTime(2021, 3, 19);
            rows.push_back(q);
        }
        Master(rows);
        lobby::Services().mailCheckNew = [this] { ++mailboxMessages; };
    }
    EVENT_860007* Open(std::vector<p_event> players) {
        events->UpdatePlayerEventList(players);
        auto* page =
            dynamic_cast<EVENT_860007*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(860007), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    // The three values stand for the move, get and complete buttons, in that order, and the tests
    // below rely on these positions.
    static std::vector<bool> Buttons(EVENT_860007* page, int quest) {
        GameObject* row = page->questDic.at(quest).root.get();
        return {world::Shown(world::Child(row, "QuickMoveButton")),
                world::Shown(world::Child(row, "GetButton")),
                world::Shown(world::Child(row, "CompleteButton"))};
    }
    int mailboxMessages = 0;
};

// One quest for each state, and in each case exactly one button is shown. Quest 4 has a count of 4
// against a target of 3 and keeps the move button even though its state is 1, so here too the
// count has to equal the target.
TEST_F(ArenaQuestsTest, PeriodCountsAndButtons) {
    TextDictionary texts;
    texts["EVENT_PERIOD_INFO"].kr = "#value1/#value2/#value3";
    texts["EVENT_UNTIL_MAINTENANCE"].kr = "(maintenance)";
    TextTranslator::ThreadDictionary dictionary(texts);
    auto at = [](int quest, int cur, int target, int got) {
        p_event p = Player(860007, quest, got, cur);
        p.target_cnt = target;
        return p;
    };
    EVENT_860007* page = Open(
        {at(86000701, 12500, 20000, 0), at(86000702, 3, 3, 1), at(86000703, 3, 3, 2), at(86000704, 4, 3, 1)});
    ASSERT_NE(page, nullptr);
    // The text table's pattern takes year, month and day as separate values without leading zeros,
    // so 5 March comes out as 2021/3/5.
    EXPECT_EQ(world::Widget<engine::UILabel>(page->gameObject(), "Panel/Date")->text(),
              "2021/3/5~2021/3/19 (maintenance)");
    EXPECT_EQ(world::Widget<engine::UILabel>(page->questDic.at(86000701).root.get(), "Count")->text(),
              "12500/20000");
    EXPECT_EQ(Buttons(page, 86000701), (std::vector<bool>{true, false, false}))
        << "in progress: to the arena";
    EXPECT_EQ(Buttons(page, 86000702), (std::vector<bool>{false, true, false})) << "claimable";
    EXPECT_EQ(Buttons(page, 86000703), (std::vector<bool>{false, false, true})) << "claimed";
    EXPECT_EQ(Buttons(page, 86000704), (std::vector<bool>{true, false, false}))
        << "above its target: as the template has it";
    // The row's object is renamed to its quest id, so it can be told which quest a row belongs to
    // from its name.
    EXPECT_EQ(page->questDic.at(86000702).root->name(), "86000702");
}

// The mailbox message and the row's buttons must both wait for the server's answer, or a refused
// claim would announce a reward that isn't there.
TEST_F(ArenaQuestsTest, ARefusalSendsNothingToTheMailbox) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool granted;
    };
    // The server's player holds the quest's row, its count reached.
    const Case cases[] = {{"refused", {"--scenario", "error"}, false},
                          {"granted", {"--scenario", "event_quests_ready"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        mailboxMessages = 0;
        p_event ready = Player(860007, 86000702, 1, 3);
        ready.target_cnt = 3;
        EVENT_860007* page = Open({ready});
        ASSERT_NE(page, nullptr);
        engine::UICamera::Tap(world::Child(page->questDic.at(86000702).root.get(), "GetButton"));
        ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000702); }));
        Step(3);
        EXPECT_EQ(mailboxMessages, c.granted ? 1 : 0);
        // Index 1 is the get button. It is gone after a grant and still there after a refusal.
        EXPECT_EQ(Buttons(page, 86000702)[1], !c.granted) << "a refusal keeps the rows held: still claimable";
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

}  // namespace

namespace {

// Fixture for the point exchange of event 860008. Its quests run from 86000802 to 86000807, and
// each target is the price in points: 200 for the first, 700 for the last.
class PointExchangeTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        std::vector<r_event> rows = {Quest(860001, 86000101, 0)};
        for (int n = 2; n <= 7; ++n) {
            r_event q = Quest(860008, 86000800 + n, 8);
            q.target_cnt = n * 100;
            q.open_time = DateTime(2021, 3, 5);
            q.close_time = DateTime(2021, 3, 19);
            rows.push_back(q);
        }
        Master(rows);
        inventory = InvenDataManager::Ins();
        inventory->data_p_main_inventory_item_list.clear();
    }
    // The page takes its points from two inventory items: one for those held now and one for those
    // earned in total. The list is emptied first, so a second call replaces the amounts instead of
    // adding rows.
    void Points(int held, int total) {
        inventory->data_p_main_inventory_item_list.clear();
        for (auto [id, amount] :
             {std::pair{EVENT_860008::kHeldItem, held}, {EVENT_860008::kTotalItem, total}}) {
            p_main_inventory_item item;
            item.item_id = id;
            item.amound = amount;
            inventory->data_p_main_inventory_item_list.push_back(item);
        }
    }
    EVENT_860008* Open(std::vector<p_event> players) {
        events->UpdatePlayerEventList(players);
        auto* page =
            dynamic_cast<EVENT_860008*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(860008), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    // Reads the sprite of the row's exchange button: event_btn5 can be pressed, event_btn5_b
    // can't.
    static std::string Button(EVENT_860008* page, int quest) {
        return world::Widget<engine::UISprite>(page->questDic.at(quest).get(), "ExchangeButton")
            ->spriteName();
    }
    InvenDataManager* inventory = nullptr;
};

// The first rows cost held points and show the price on their button, the later ones ask for the
// total earned and show it in NeedPt. The two kinds also differ in height, 408 against 440.
TEST_F(PointExchangeTest, RowsArePricedInHeldOrTotalPoints) {
    TextDictionary texts;
    texts["EVENT_PERIOD_INFO"].kr = "#value1/#value2/#value3";
    texts["EVENT_UNTIL_MAINTENANCE"].kr = "(maintenance)";
    texts["EVENT_TOTAL_DAYS"].kr = "#value days";
    texts["EVENT_POINT"].kr = "pt";
    TextTranslator::ThreadDictionary dictionary(texts);
    // Both amounts sit exactly on a price, to test the edge: 300 held pays for quest 803, and a
    // total of 500 is enough for 805. Quest 804 needs 400 held and 806 needs 600 in total, so
    // neither can be taken.
    Points(300, 500);
    p_event exchanged = Player(860008, 86000802, 2, 200);
    exchanged.target_cnt = 200;
    // The count has reached the target, but state 1 isn't the exchanged state 2. The row must
    // still be offered and not be drawn as finished.
    p_event atTargetNotExchanged = Player(860008, 86000803, 1, 300);
    atTargetNotExchanged.target_cnt = 300;
    EVENT_860008* page = Open({exchanged, atTargetNotExchanged});
    ASSERT_NE(page, nullptr);
    // The number of days is the difference between the two dates: from 5 to 19 March makes 14.
    EXPECT_EQ(world::Widget<engine::UILabel>(page->gameObject(), "Panel/Date")->text(),
              "2021/3/5 ~ 2021/3/19 (maintenance) (14 days)");
    EXPECT_EQ(world::Widget<engine::UILabel>(page->gameObject(), "Panel/HavePoint")->text(), "300");
    struct Case {
        int quest;
        const char* button;
    };
    const Case cases[] = {
        {86000802, "event_btn5_b"},  // exchanged
        {86000803, "event_btn5"},    // at its target with state 1: priced as usual, 300 held
        {86000804, "event_btn5_b"},  // 400 held needed
        {86000805, "event_btn5"},    // 500 earned in all
        {86000806, "event_btn5_b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Button(page, c.quest), c.button) << c.quest;
    EXPECT_EQ(
        world::Widget<engine::UILabel>(page->questDic.at(86000804).get(), "ExchangeButton/Label")->text(),
        "400pt");
    EXPECT_EQ(world::Widget<engine::UILabel>(page->questDic.at(86000805).get(), "NeedPt")->text(), "500pt");
    EXPECT_EQ(world::Widget<engine::UISprite>(page->questDic.at(86000804).get(), "")->height(), 408);
    EXPECT_EQ(world::Widget<engine::UISprite>(page->questDic.at(86000805).get(), "")->height(), 440);
}

// Two taps in a row must send one exchange, since a second one would spend the points twice. The
// mailbox message appears after a grant and not after a refusal.
TEST_F(PointExchangeTest, AnExchangeIsSentOnceAndOnlyAGrantRedraws) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool granted;
    };
    // The server's player holds the quest's row, its count reached.
    const Case cases[] = {{"refused", {"--scenario", "error"}, false},
                          {"granted", {"--scenario", "event_quests_ready"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        // Quest 802 costs 200 of the 300 points held, so the page lets the exchange through, and
        // it is the server that refuses it in the first case.
        Points(300, 0);
        EVENT_860008* page = Open({});
        ASSERT_NE(page, nullptr);
        int sent = 0;
        ServerCallHooks::Ins().ended = [&sent](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Event/GetEventExchangeItemEX")
                ++sent;
        };
        GameObject* button = world::Child(page->questDic.at(86000802).get(), "ExchangeButton");
        engine::UICamera::Tap(button);
        engine::UICamera::Tap(button);
        ASSERT_TRUE(StepUntil([&] { return !page->Exchanging(); }));
        EXPECT_EQ(sent, 1);
        // The message is looked up by the name that a copy of its template gets. It isn't part of
        // the page, so it has to be destroyed separately below.
        EXPECT_EQ(world::Shown(engine::GameObject::Find("pfPopUpMsg(Clone)")), c.granted)
            << "the mailbox message";
        ServerCallHooks::Ins().ended = {};
        engine::Object::Destroy(page->gameObject());
        if (GameObject* message = engine::GameObject::Find("pfPopUpMsg(Clone)"))
            engine::Object::Destroy(message);
        Step();
    }
}

}  // namespace

namespace {

// Fixture for the guild quests of event 860009, where a single button changes its look and its
// purpose with the quest's state.
class GuildQuestsTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        std::vector<r_event> rows = {Quest(860001, 86000101, 0)};
        for (int n = 1; n <= 4; ++n)
            rows.push_back(Quest(860009, 86000900 + n, 9));
        Master(rows);
        lobby::Services().mailCheckNew = [this] { ++mailboxMessages; };
    }
    EVENT_860009* Open(std::vector<p_event> players) {
        events->UpdatePlayerEventList(players);
        auto* page =
            dynamic_cast<EVENT_860009*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(860009), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    static std::string Look(EVENT_860009* page, int quest) {
        return world::Widget<engine::UISprite>(page->questDic.at(quest).get(), "Button")->spriteName();
    }
    // A row with a target of 5, the same as the master row, so a cur of 5 means that the target is
    // reached.
    static p_event At(int quest, int cur, int got) {
        p_event p = Player(860009, quest, got, cur);
        p.target_cnt = 5;
        return p;
    }
    int mailboxMessages = 0;
};

// The count opens the claim here: quest 903 stands at 5 of 5 with state 0 and is already offered.
// Not yet reached and already claimed share the sprite event_btn9_b, and the Clear mark tells the
// claimed one apart. A quest without a row leads to the guild and counts from 0.
TEST_F(GuildQuestsTest, ButtonLooks) {
    EVENT_860009* page = Open({At(86000902, 2, 0), At(86000903, 5, 0), At(86000904, 5, 2)});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Look(page, 86000901), "event_btn8") << "to the guild without a row";
    EXPECT_EQ(Look(page, 86000902), "event_btn9_b") << "not yet";
    EXPECT_EQ(Look(page, 86000903), "event_btn9") << "at its target: claim";
    EXPECT_EQ(Look(page, 86000904), "event_btn9_b") << "claimed";
    EXPECT_TRUE(world::Shown(world::Child(page->questDic.at(86000904).get(), "Clear")));
    EXPECT_EQ(world::Widget<engine::UILabel>(page->questDic.at(86000901).get(), "MissionCount")->text(),
              "(0/5)");
}

// After a grant the button takes the look that the server's rows give it; after a refusal it has
// to stay on offer, with no word to the mailbox.
TEST_F(GuildQuestsTest, ARefusalSendsNothingToTheMailbox) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool granted;
    };
    // The server's player holds the quest's row, its count reached.
    const Case cases[] = {{"refused", {"--scenario", "error"}, false},
                          {"granted", {"--scenario", "event_quests_ready"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        mailboxMessages = 0;
        EVENT_860009* page = Open({At(86000903, 5, 1)});
        ASSERT_NE(page, nullptr);
        engine::UICamera::Tap(world::Child(page->questDic.at(86000903).get(), "Button"));
        ASSERT_TRUE(StepUntil([&] { return !events->Claiming(86000903); }));
        Step(3);
        EXPECT_EQ(mailboxMessages, c.granted ? 1 : 0);
        EXPECT_EQ(Look(page, 86000903), c.granted ? "event_btn9_b" : "event_btn9")
            << "the server's rows after the claim";
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

}  // namespace

namespace {

// Fixture for the sticker event 860010, which mixes two kinds of rows: stories unlocked by the
// total of stickers earned, and items exchanged a limited number of times.
class StickerEventTest : public EventManagerTest {
  protected:
    void SetUp() override {
        EventManagerTest::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        r_dialogue story;
        story.dialogue_id = 41910100;
        story.title = rows::SharedText("Harbour night\\nThe second night");
        master->data_r_dialogue = {story};
        master->data_r_exchange_list.clear();
        std::vector<r_event> rows = {Quest(860001, 86000101, 0)};
        for (int n = 2; n <= 7; ++n) {
            r_event q = Quest(860010, 86001000 + n, 10);
            // Quests 2 to 4 are stories with the targets 10, 20 and 30, and their reward is the id
            // of a dialogue row. Quests 5 to 7 are items that can be exchanged three times.
            q.reward1 = n <= 4 ? 41910100 : 20000 + n;
            q.target_cnt = n <= 4 ? (n - 1) * 10 : 3;
            rows.push_back(q);
            // An item row needs a matching exchange row for its price. The two are tied by the
            // item id, so quest 5 finds its price of 1500 through item 20005.
            if (n > 4) {
                r_exchange x;
                x.exchange_id = 600 + n;
                x.category = 6;
                x.item_id = 20000 + n;
                x.price_amount = 1500;
                master->data_r_exchange_list.push_back(x);
            }
        }
        Master(rows);
        inventory = InvenDataManager::Ins();
        inventory->data_p_main_inventory_item_list.clear();
        p_main_inventory_item total;
        total.item_id = EVENT_860010::kTotalItem;
        total.amound = 20;
        // The inventory has the total of 20 stickers but no entry for the ones held, which the
        // page must then read as 0.
        inventory->data_p_main_inventory_item_list = {total};
    }
    EVENT_860010* Open(std::vector<p_event> players) {
        events->UpdatePlayerEventList(players);
        auto* page =
            dynamic_cast<EVENT_860010*>(events->OnClickBannerAndOpenEventPage(events->RowsOf(860010), 1));
        ServerCallHooks::Ins() = ServerCallHooks{};
        Step();
        return page;
    }
    InvenDataManager* inventory = nullptr;
};

// With a total of 20, the story at 20 is unlocked and the one at 30 isn't. An item quest without a
// player row can still be exchanged, and one at 3 of 3 is shown as finished.
TEST_F(StickerEventTest, StoriesUnlockByTheTotalAndExchangesCountDown) {
    p_event done = Player(860010, 86001006, 0, 3);
    done.target_cnt = 3;
    EVENT_860010* page = Open({done});
    ASSERT_NE(page, nullptr);
    auto row = [&](int quest) { return page->objectDic.at(quest).get(); };
    EXPECT_EQ(page->pTotalSticker, 20);
    EXPECT_EQ(page->pSticker, 0) << "no entry of held stickers";
    EXPECT_TRUE(world::Shown(world::Child(row(86001003), "StoryButton")))
        << "a total equal to the target unlocks";
    EXPECT_FALSE(world::Shown(world::Child(row(86001004), "StoryButton")));
    // The label gives the target itself, 30, and not the 10 stickers still lacking.
    EXPECT_EQ(world::Widget<engine::UILabel>(row(86001004), "RemainButton/Label")->text(), "30");
    EXPECT_EQ(world::Widget<engine::UILabel>(row(86001002), "StoryName")->text(), "Harbour night");
    EXPECT_EQ(world::Widget<engine::UILabel>(row(86001005), "BottomBG/RemainExchange/Label")->text(),
              "1,500");
    EXPECT_TRUE(world::Shown(world::Child(row(86001005), "BottomBG/RemainExchange")))
        << "no player row: the master's count";
    EXPECT_TRUE(world::Shown(world::Child(row(86001006), "BottomBG/RemainFinish"))) << "3 of 3 exchanged";
}

// The server refuses for lack of stickers. The exchange button has to stay and the total has to
// remain at 20, and the page must be free again afterwards, as its help button is used next.
TEST_F(StickerEventTest, ARefusedExchangeChangesNothingAndTheHelpPanelTakesTheBackKey) {
    boot_test::DevServerProcess lacking({"--scenario", "exchange_lack"});
    ASSERT_GT(lacking.port(), 0);
    Define::Ins().SetWebServerPath(lacking.base_url());
    EVENT_860010* page = Open({});
    ASSERT_NE(page, nullptr);
    GameObject* exchange = world::Child(page->objectDic.at(86001005).get(), "BottomBG/RemainExchange");
    engine::UICamera::Tap(exchange);
    engine::UICamera::Tap(exchange);
    ASSERT_TRUE(StepUntil([&] { return !page->Exchanging(); }));
    EXPECT_TRUE(world::Shown(exchange));
    EXPECT_EQ(page->pTotalSticker, 20);
    engine::UICamera::Tap(world::Child(page->gameObject(), "Panel/HelpButton"));
    EXPECT_TRUE(world::Shown(world::Child(page->gameObject(), "HelpPanel")));
    // Runs the last entry of the back key's list, the one the help panel added when it opened. The
    // list must not be empty here, as back() has nothing to return then. The page itself must
    // still be there after the panel has closed.
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(world::Shown(world::Child(page->gameObject(), "HelpPanel")));
    EXPECT_FALSE(page->gameObject()->destroyPending()) << "the back key closed the help panel only";
}

}  // namespace

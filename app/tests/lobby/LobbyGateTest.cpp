// The gate page: the counts, badges, locks and today's dungeons worked out from the records, and the
// page written from them when the exploration button is touched.
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/LobbyGate.h"
#include "app/tests/lobby/LobbyTestSupport.h"

namespace {

using engine::DayOfWeek;

// The limit goes into unit_id, which the gate counts read as the entries allowed per day. Each day
// in days gets dayValue in its own column; the other columns keep the record's default, so a quest
// without days is tied to no weekday.
r_quest Quest(int id, int limit, int station = 0, std::vector<DayOfWeek> days = {}, int dayValue = 1) {
    r_quest q;
    q.quest_id = id;
    q.unit_id = limit;
    q.station_id = station;
    q.quest_name_tk = "QUEST_" + std::to_string(id);
    for (DayOfWeek d : days) {
        // The table runs from Sunday to Saturday and is indexed by the enumerator's number, so its
        // order must match DayOfWeek. Tuesday, for example, must be 2 to reach q.tue.
        int* column[] = {&q.sun, &q.mon, &q.tue, &q.wed, &q.thu, &q.fri, &q.sat};
        *column[static_cast<int>(d)] = dayValue;
    }
    return q;
}

// The simulator room and lost library quests, and the three dungeons of the station: 362101 on
// Monday, 362102 on Monday with the value 2 (open for the count, not listed), 362103 on Tuesday.
std::vector<r_quest> Quests() {
    // The Tuesday row stands before the Monday rows, so the rows are not in id order. The limits
    // add up to 3 + 4 = 7 on Monday and to 2 on Tuesday, which are the totals the dungeon labels
    // expect.
    return {Quest(352101, 3), Quest(352102, 2), Quest(362103, 2, 322103, {DayOfWeek::Tuesday}),
            Quest(362101, 3, 322103, {DayOfWeek::Monday}), Quest(362102, 4, 322103, {DayOfWeek::Monday}, 2)};
}

// Slots 0 and 1 hold the simulator and library use by position alone. Slots 2 to 4 pair a quest id
// with its use, so a dungeon's use is found through the id beside it.
p_daily_quest Daily(int simulatorUsed, int libraryUsed, std::array<int, 3> dungeonUsed) {
    p_daily_quest d;
    d.quest_count[0] = simulatorUsed;
    d.quest_count[1] = libraryUsed;
    // dungeonUsed follows this order of ids, not the row order in Quests(): {1, 4, 0} means one
    // entry used of 362101 and four of 362102.
    d.quest_id[2] = 362101;
    d.quest_id[3] = 362102;
    d.quest_id[4] = 362103;
    for (int i = 0; i < 3; ++i)
        d.quest_count[2 + i] = dungeonUsed[i];
    return d;
}

TEST(LobbyGate, SupplyCountFollowsTheLevel) {
    const std::vector<r_quest> quests = Quests();
    // The levels stand on both sides of each step: the slot limit is 2 up to 39, 3 from 40 to 59
    // and 4 from 60. The number before the slash is the count of running supplies, fixed at 1.
    const std::pair<int, std::string> cases[] = {{39, "[f17bff]1[9fa8bd]/2"},
                                                 {40, "[f17bff]1[9fa8bd]/3"},
                                                 {59, "[f17bff]1[9fa8bd]/3"},
                                                 {60, "[f17bff]1[9fa8bd]/4"}};
    for (const auto& [level, label] : cases) {
        SCOPED_TRACE(level);
        lobby::GateInputs in;
        in.playerLevel = level;
        in.runningSupplies = 1;
        // GateInputs takes a pointer to the rows, so the vector must outlive the call that reads
        // them.
        in.quests = &quests;
        EXPECT_EQ(lobby::ComputeGates(in).supplyCount, label);
    }
}

TEST(LobbyGate, CountsBadgesAndLocks) {
    const std::vector<r_quest> quests = Quests();
    // Each case sets the day's use, the weekday and the simulator flag; the remaining fields are
    // the expected results. The markers are four flags in the view's own order.
    struct Case {
        const char* name;
        p_daily_quest daily;
        DayOfWeek today;
        int simulatorOpen;
        std::string simulatorLabel;
        bool simulatorBadge, explorationBadge;
        std::string dungeonLabel;
        std::array<bool, 4> markers;
        std::vector<int> listed;
    };
    // The remaining count is the limit less the use, summed over the day's dungeons: in the second
    // case (3 - 1) + (4 - 4) = 2 of 7. In the third the simulator is locked and the library has 2
    // - 2 = 0 left, so the exploration badge is off although two dungeon entries remain.
    const Case cases[] = {
        {"Monday, nothing used: both Monday dungeons count, the value-2 one is not listed",
         Daily(0, 0, {0, 0, 0}),
         DayOfWeek::Monday,
         1,
         "[FD4E4E]3[9fa8bd]/3",
         true,
         true,
         "[FD4E4E]7[9fa8bd]/7",
         {true, false, false, true},
         {362101}},
        {"the simulator used up: remaining 0, its badge hidden, the library still shows the exploration "
         "badge",
         Daily(3, 0, {1, 4, 0}),
         DayOfWeek::Monday,
         1,
         "[FD4E4E]0[9fa8bd]/3",
         false,
         true,
         "[FD4E4E]2[9fa8bd]/7",
         {true, false, false, true},
         {362101}},
        {"a locked simulator room: grey count with a plain slash and no badge",
         Daily(1, 2, {0, 0, 0}),
         DayOfWeek::Tuesday,
         0,
         "[6f6f6f]2/3",
         false,
         false,
         "[FD4E4E]2[9fa8bd]/2",
         {false, true, false, true},
         {362103}},
        {"Sunday: no dungeon open, every marker hidden, nothing listed",
         Daily(0, 0, {0, 0, 0}),
         DayOfWeek::Sunday,
         1,
         "[FD4E4E]3[9fa8bd]/3",
         true,
         true,
         "[FD4E4E]0[9fa8bd]/0",
         {false, false, false, false},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lobby::GateInputs in;
        in.playerLevel = 45;
        in.quests = &quests;
        in.daily = c.daily;
        in.today = c.today;
        in.open.simulator_room = c.simulatorOpen;
        // The library is open in every case, so its remaining entries alone can raise the
        // exploration badge once the simulator is used up.
        in.open.lost_library = 1;
        const lobby::GateView view = lobby::ComputeGates(in);
        EXPECT_EQ(lobby::GateCountLabel(view.simulator, view.simulatorLocked), c.simulatorLabel);
        EXPECT_EQ(view.simulatorBadge, c.simulatorBadge);
        EXPECT_EQ(view.explorationBadge, c.explorationBadge);
        EXPECT_EQ(lobby::GateCountLabel(view.dungeon, view.dungeonLocked), c.dungeonLabel);
        EXPECT_EQ(view.dayMarkers, c.markers);
        std::vector<int> listed;
        // The view lists pointers to quest rows, so the ids are gathered first and compared in
        // listed order.
        for (const r_quest* q : view.todaysDungeons)
            listed.push_back(q->quest_id);
        EXPECT_EQ(listed, c.listed);
    }
}

TEST(LobbyGate, MissingRowsCountWhatExists) {
    // No simulator room row, one dungeon row, and a daily slot naming a quest the master data lacks.
    const std::vector<r_quest> quests = {Quest(352102, 2), Quest(362101, 3, 322103, {DayOfWeek::Monday})};
    p_daily_quest daily = Daily(0, 1, {1, 0, 0});
    // This takes the place of 362101, and the other two dungeon slots name quests that have no row
    // here either. None of the three slots can therefore add to the dungeon count.
    daily.quest_id[2] = 999;
    lobby::GateInputs in;
    in.quests = &quests;
    in.daily = daily;
    in.today = DayOfWeek::Monday;
    in.open.simulator_room = 1;
    in.open.lost_library = 1;
    in.open.dungeon = 1;
    const lobby::GateView view = lobby::ComputeGates(in);
    EXPECT_EQ(view.simulator.limit, 0);
    EXPECT_FALSE(view.simulatorBadge);
    EXPECT_EQ(view.library.remaining, 1);
    // The count goes through the daily slots and finds no row, while the list below goes by the
    // master rows and the weekday. That is why 362101 is still listed on Monday with a limit of 0.
    EXPECT_EQ(view.dungeon.limit, 0);
    EXPECT_EQ(view.todaysDungeons.size(), 1u);
}

class LobbyGatePageTest : public LobbySceneFixture {};

TEST_F(LobbyGatePageTest, TheExplorationButtonOpensTheGatesWithTheirLocks) {
    master->data_r_quest_list = Quests();
    // Replaced before the lobby opens, so no request for the daily record is needed; TearDown puts
    // the saved services back.
    lobby::Services().dailyQuest = [] { return std::optional<p_daily_quest>(Daily(1, 0, {0, 0, 0})); };
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    // The locks come from the flags the page holds: the simulator room open, the library closed.
    page->contentOpen = p_content_open();
    page->contentOpen->lost_library = 0;
    page->contentOpen->produce = 0;
    // The weekday comes from the server time, and Monday makes 362101 the one listed dungeon.
    sm->server_Time = engine::DateTime(2026, 12, 28, 12, 0, 0);  // a Monday
    page->ClickExploration(Lobby("AnchorCenter/MainBtns/buttonExploration"));
    RunSeconds(1.0);
    EXPECT_TRUE(page->isSubPageOpen);
    EXPECT_TRUE(Shown("AnchorCenter/Gate_Page"));
    // Three entries less the one used leave 2. The locked library below has its 2 of 2 unspent and
    // shows them in grey with a plain slash.
    EXPECT_EQ(LobbyText("AnchorCenter/Gate_Page/Buttons/Simul_Room_Button/Titlebox/Count"),
              "[FD4E4E]2[9fa8bd]/3");
    EXPECT_EQ(LobbyText("AnchorCenter/Gate_Page/Buttons/Lost_Library_Button/Titlebox/Count"), "[6f6f6f]2/2");
    EXPECT_FALSE(Shown("AnchorCenter/Gate_Page/Buttons/Simul_Room_Button/Lock"));
    EXPECT_TRUE(Shown("AnchorCenter/Gate_Page/Buttons/Lost_Library_Button/Lock"));
    EXPECT_TRUE(Shown("AnchorCenter/Gate_Page/Buttons/Cultivation_Button/Lock"));
    EXPECT_TRUE(Shown("AnchorCenter/Gate_Page/Buttons/Simul_Room_Button/Check_Icon"));
    EXPECT_TRUE(Shown("AnchorCenter/MainBtns/buttonExploration/Check_Icon"));
    // Each listed name ends with a line break. 362102 is open today too but has the value 2, so
    // neither the text nor a second table item shows it.
    EXPECT_EQ(LobbyText("AnchorCenter/Gate_Page/Buttons/Dungeon_Button/Dungeon_List_Txt"), "QUEST_362101\n");
    EXPECT_TRUE(Shown("AnchorCenter/Gate_Page/Buttons/Dungeon_Button/Table/Item0"));
    EXPECT_FALSE(Shown("AnchorCenter/Gate_Page/Buttons/Dungeon_Button/Table/Item1"));
    // The back key closes it; the entry stands once however often the page was opened.
    page->OpenGateAction();
    ASSERT_EQ(std::count_if(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                            [](const BackAction& a) { return a.name == "CloseGatePage"; }),
              1);
    // Running the entry closes the page and must also take the entry off the list, or a later back
    // key would try to close a page already gone.
    sm->BackButtonList.back().run(nullptr);
    RunSeconds(0.5);
    EXPECT_FALSE(page->isSubPageOpen);
    EXPECT_FALSE(Shown("AnchorCenter/Gate_Page"));
    EXPECT_TRUE(sm->BackButtonList.empty());
}

}  // namespace

// The supply page, its detail window and the completion window, through the controls the player
// uses: the rules as tables, then starting, refusing and collecting against the development server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/prefab/PrefabManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/supply/SupplyDataManager.h"
#include "features/facilities/supply/Supply_Page_Ctr.h"
#include "features/facilities/supply/pf_Complete_Window_Ctr.h"
#include "features/facilities/supply/pf_Detail_Window_Ctr.h"
#include "features/facilities/supply/pf_Small_Supply_Button_Ctr.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"

namespace {

using engine::GameObject;
using world_test::Json;

// Builds an owned unit of rarity 3. An origin of 0 means "not given" and is derived from the uid:
// 5006 gives 110000 + 6 = 110006. The tests that check card pictures depend on this id.
p_unit Unit(int uid, int level, int exp = 0, int origin = 0) {
    p_unit u;
    u.unit_uid = uid;
    u.unit_level = level;
    u.unit_exp = exp;
    u.origin_id = origin ? origin : 110000 + uid % 1000;
    u.rare_type = 3;
    return u;
}

// Keeps the order of the units, so a comparison with an expected list also checks the order of
// choice.
std::vector<int> Uids(const std::vector<p_unit>& units) {
    std::vector<int> uids;
    for (const p_unit& u : units)
        uids.push_back(u.unit_uid);
    return uids;
}

TEST(SupplyRules, PlacesDurationsAndLevelCaps) {
    // Only the first entry spells out std::pair: it fixes the element type of the list and the
    // others convert to it. The levels sit on both sides of each step, 39 and 40, then 59 and 60.
    for (auto [level, places] : {std::pair{1, 2}, {39, 2}, {40, 3}, {59, 3}, {60, 4}, {99, 4}})
        EXPECT_EQ(supply::MaxSupplyCount(level), places) << level;
    // The input is in minutes: 605 is 10 hours and 5 minutes, so the seconds are 00 throughout.
    for (auto [minutes, text] :
         {std::pair{5, "00:05:00"}, {90, "01:30:00"}, {600, "10:00:00"}, {605, "10:05:00"}})
        EXPECT_EQ(supply::DurationText(minutes), text) << minutes;
    // Here the input is in seconds: 3661 is 3600 + 60 + 1, one of each unit.
    for (auto [seconds, text] : {std::pair{9, "00:00:09"}, {3661, "01:01:01"}, {0, "00:00:00"}})
        EXPECT_EQ(supply::ClockText(seconds), text) << seconds;
    // The cap does not grow evenly with the rarity: it rises by 20 from 4 to 5 but by 10 from 5 to
    // 6.
    for (auto [rare, cap] : {std::pair{1, 50}, {2, 60}, {4, 80}, {5, 100}, {6, 110}})
        EXPECT_EQ(SupplyResultUnitSlotCtr::MaxLevel(rare), cap) << rare;
}

TEST(SupplyRules, TheCountUpSlowsDownAsItNearsTheReward) {
    // Unrolls the runs into the totals the player would see one after another: a run of count 2
    // and size 6 after a total of 34 adds 40 and 46.
    auto running = [](int reward) {
        std::vector<int> sums;
        int sum = 0;
        for (const SupplyResultUnitSlotCtr::StepRun run : SupplyResultUnitSlotCtr::StepRuns(reward))
            for (int i = 0; i < run.count; ++i)
                sums.push_back(sum += run.size);
        return sums;
    };
    const std::vector<int> hundred = running(100);
    // Stops the test here if the list is short, because the next check reads six elements from its
    // start.
    ASSERT_GE(hundred.size(), 6u);
    // The steps behind these totals are 10, 9, 8, 7, 6 and 6, so each is no larger than the one
    // before.
    EXPECT_EQ(std::vector<int>(hundred.begin(), hundred.begin() + 6),
              (std::vector<int>{10, 19, 27, 34, 40, 46}));
    EXPECT_EQ(hundred.back(), 100);
    // Small rewards are counted too: 5 goes up by 3 and then by 2. A reward of 1 yields no step at
    // all, and neither does zero or a negative one.
    EXPECT_EQ(running(5), (std::vector<int>{3, 5}));
    EXPECT_TRUE(running(1).empty());
    EXPECT_TRUE(running(0).empty());
    EXPECT_TRUE(running(-40).empty());
}

// A reward at int's bound is a few runs, not hundreds of millions of steps, and its sum stays within it.
TEST(SupplyRules, TheCountUpOfTheLargestRewardIsAFewRuns) {
    const int reward = std::numeric_limits<int>::max();
    const auto runs = SupplyResultUnitSlotCtr::StepRuns(reward);
    ASSERT_LE(runs.size(), 10u);
    // Kept in 64 bits so that runs adding up to more than int's bound show as a larger sum instead
    // of overflowing.
    int64_t sum = 0;
    for (const SupplyResultUnitSlotCtr::StepRun run : runs) {
        EXPECT_GT(run.count, 0);
        // The size is widened before the multiplication; a product of two ints could overflow
        // before it reached the sum.
        sum += int64_t{run.size} * run.count;
    }
    // The sum may stop short of the reward, but by less than the last step. With a last size of 2,
    // that leaves the reward itself or one less, which fits a reward of 1 having no steps.
    EXPECT_LE(sum, reward);
    EXPECT_GT(sum, reward - runs.back().size);
    EXPECT_EQ(runs.front().size, 10);
    EXPECT_EQ(runs.back().size, 2);
}

TEST(SupplyRules, TheAutoSettingTakesTheHighestFreeUnitsOfTheLevel) {
    // From level 10 up the order is 7 (40), 2 and 4 (30), 5 (20), 6 (12), 8 (11), 1 (10). The cut
    // at five drops 8 and 1; they come in once 7 and 2 are away. Unit 1 shows that the least level
    // itself qualifies, and unit 3 at level 5 is under every limit used.
    const std::vector<p_unit> owned = {Unit(1, 10), Unit(2, 30), Unit(3, 5),  Unit(4, 30),
                                       Unit(5, 20), Unit(6, 12), Unit(7, 40), Unit(8, 11)};
    struct Case {
        std::vector<int> away;
        int minLevel;
        std::vector<int> chosen;
    };
    const Case cases[] = {{{}, 10, {7, 2, 4, 5, 6}},      // ties keep their order, five at most
                          {{7, 2}, 10, {4, 5, 6, 8, 1}},  // units away are skipped
                          {{}, 25, {7, 2, 4}},            // fewer than five reach the level
                          {{}, 50, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(Uids(pf_Detail_Window_Ctr::AutoChoice(owned, c.away, c.minLevel)), c.chosen);
}

TEST(SupplyRules, TheCompletionBoxesShowWhatTheServerGranted) {
    // The area sets which rewards can have a box and in what order; the grant sets the counts. The
    // first item names a largest count of 500, the second 0 and the third 2.
    r_supply area;
    area.reward_exp = 120;
    area.q_reward_1 = 710104;
    area.reward_count_max_1 = 500;
    area.q_reward_2 = 20001;
    area.reward_count_max_2 = 0;
    area.q_reward_3 = 20005;
    area.reward_count_max_3 = 2;
    using Box = pf_Complete_Window_Ctr::RewardBox;
    struct Case {
        const char* name;
        SupplyGrant grant;
        std::vector<Box> boxes;
    };
    // The two units gained 120 and 40, and the experience box shows 120, not the sum of 160. Item
    // 20001 is absent from the grant and gets no box, and 30000 is left out because the area does
    // not name it.
    SupplyGrant some;
    some.unitExp = {{1, 120}, {2, 40}};
    some.items = {{710104, 320}, {20005, 1}, {30000, 9}};
    SupplyGrant none;
    SupplyGrant capped;
    // An experience gain of 0 produces no box, so the item is the only one expected.
    capped.unitExp = {{1, 0}};
    capped.items = {{20001, 1}};
    const Case cases[] = {{"less than the largest counts", some, {{710103, 120}, {710104, 320}, {20005, 1}}},
                          {"nothing granted", none, {}},
                          {"a reward whose largest count is 0 still shows what came", capped, {{20001, 1}}}};
    for (const Case& c : cases)
        EXPECT_EQ(pf_Complete_Window_Ctr::GrantedBoxes(area, c.grant), c.boxes) << c.name;
    // The sample's areas name their gold 10001, which the completion grants to the account's luna
    // (710104): its box used to be left out.
    r_supply goldArea = area;
    goldArea.q_reward_1 = 10001;
    SupplyGrant gold;
    gold.items = {{710104, 500}};
    // The box keeps the area's own id, 10001, while its count comes from the grant's entry for
    // 710104.
    EXPECT_EQ(pf_Complete_Window_Ctr::GrantedBoxes(goldArea, gold), (std::vector<Box>{{10001, 500}}));
}

// Gives the tests a player with known units and the steps they repeat: reading the held
// expeditions, opening the page and collecting. HoldServerList has to come before OpenPage where a
// test needs the server's expeditions, since the page's buttons show what is held.
class SupplyScreensTest : public facility_test::FacilityFixture {
  protected:
    // The base SetUp runs first because the lines after it write through sm and users.
    void SetUp() override {
        FacilityFixture::SetUp();
        sm->server_Time = engine::DateTime::UtcNow();
        units = UnitDataManager::Ins();
        supply = SupplyDataManager::Ins();
        // Level 45 lies between 40 and 59, which gives three places for expeditions. The labels of
        // places left and of the maximum follow from it.
        users->userData->player_level = 45;
        // The levels lie around the limit of 10 used by area 3: 5004 just reaches it and 5005 just
        // misses it. The server's scenarios also name 5001, so its uid and its 4500 experience
        // have to match theirs.
        units->p_Unit_List = {Unit(5001, 12, 4500, 110001), Unit(5002, 12, 4500, 110002),
                              Unit(5003, 11, 100, 110003), Unit(5004, 10, 100, 110004),
                              Unit(5005, 9, 100, 110005)};
    }
    Supply_Page_Ctr* OpenPage(SupplyTab tab) {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Supply_Page"));
        // An EXPECT with an early return is used because a gtest ASSERT cannot return from a
        // function that yields a value. Callers get null if the prefab did not load.
        EXPECT_TRUE(shape);
        if (!shape)
            return nullptr;
        // An existing root is reused, so tests that open a page more than once put each under the
        // same parent.
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        if (!root)
            root = engine::GameObject::Create("UI Root");
        engine::GameObject* made = engine::Instantiate(*shape, root->transform());
        Supply_Page_Ctr* page = made->AddComponent<Supply_Page_Ctr>();
        page->BackButtonRegisterAndTitle();
        page->SetTab(tab, false);
        page->InitPageState();
        return page;
    }
    // Returns a pointer the page still owns, or null when the index is past the end. It must not
    // be used after the page is destroyed.
    pf_Supply_Button_Ctr* Button(Supply_Page_Ctr* page, size_t i = 0) {
        auto& buttons = page->supplyListPage_Ctr->supplyButtons;
        return i < buttons.size() ? buttons[i].get() : nullptr;
    }
    std::string TimeLabel(pf_Supply_Button_Ctr* b) {
        return TextAt(b->gameObject(), "Panel_Spr/Count_Time_Label");
    }
    // The held expeditions as the supply scenario's list gives them: area 1 finished, area 2 running.
    void HoldServerList() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunToEnd(supply->Get_p_Supply()));
        ASSERT_EQ(users->data_p_Supplyinfo_List.size(), 2u);
    }
    // Ids come in the order of the held list, so the expected vectors check that order as well.
    std::vector<int> HeldIds() const {
        std::vector<int> ids;
        for (const p_supplyinfo& s : users->data_p_Supplyinfo_List)
            ids.push_back(s.supply_id);
        return ids;
    }
    // Starting an expedition asks first; the request goes out only after this answer.
    void YesToTheQuestion() {
        ASSERT_TRUE(pm->popupObject) << "the question";
        TouchAt(pm->popupObject, "CommonPopUp/yes_button");
    }
    // True while the wait display is up. Tests step until it turns false to know that a start has
    // been answered.
    bool Waiting() const { return sm->connectionWait && sm->connectionWait->activeSelf(); }
    // The near tab's first area, finished, collected by its button: the completion window it opens.
    pf_Complete_Window_Ctr* CollectFirst(Supply_Page_Ctr* page) {
        pf_Supply_Button_Ctr* near = Button(page);
        // The button needs these steps to notice that its area has ended; its Complete_Panel is
        // what gets touched next.
        Step(2);
        TouchAt(near->gameObject(), "Panel_Spr/Complete_Panel/Button");
        return page->completeWindow.get();
    }

    // Both are fetched from Ins() in SetUp and are not owned by the fixture.
    UnitDataManager* units = nullptr;
    SupplyDataManager* supply = nullptr;
};

TEST_F(SupplyScreensTest, TheLobbysSmallButtonShowsTheUnitsSentAndCountsDown) {
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Small_Supply_Button"));
    ASSERT_TRUE(shape);
    const InitGameManager* master = InitGameManager::Ins();
    ASSERT_FALSE(master->data_r_supply.empty());
    const r_supply& row = master->data_r_supply.front();
    // Sent in slots 0, 1 and 3: 5003, 5001 and 7777, a unit the player no longer owns.
    p_supplyinfo away;
    // Slots 2 and 4 are never set and keep the empty value, so the loop below meets filled slots,
    // empty ones and one unknown unit.
    away.supply_id = row.supply_id;
    away.unit1_uid = 5003;
    away.unit2_uid = 5001;
    away.unit4_uid = 7777;
    // The end is given relative to the manager's server time, not the machine's clock, so the
    // countdown starts from a known amount.
    away.end_time = sm->server_Time.AddSeconds(100.4);
    users->data_p_Supplyinfo_List = {away};

    auto make = [&shape] {
        engine::GameObject* made = engine::Instantiate(*shape, nullptr);
        return made->AddComponent<pf_Small_Supply_Button_Ctr>();
    };
    pf_Small_Supply_Button_Ctr* button = make();
    button->Init_Small_Supply_Button(row);
    // Before the timer starts, the label shows the area's full duration even though an expedition
    // is under way.
    EXPECT_EQ(TextAt(button->gameObject(), "Count_Time_Label"), supply::DurationText(row.time_required));
    // Slot 3 holds 7777, which is not in the unit list, and is expected to look just like an empty
    // slot: hidden and with no picture. The card name is the unit's origin id plus "_N", so 5003
    // becomes 110003_N.
    const bool shown[5] = {true, true, false, false, false};
    const char* cards[5] = {"110003_N", "110001_N", "", "", ""};
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        GameObject* holder = PartAt(button->gameObject(), "Unit_Slot " + std::to_string(slot));
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->activeSelf(), shown[slot]);
        auto* picture = PartAt(holder, "Unit_Spr")->GetComponent<engine::UISprite>();
        EXPECT_EQ(picture->spriteName(), cards[slot]);
    }
    button->StartTimer();
    // StartTimer writes the label at once, without a step in between. It reads 99 seconds, one
    // below the 100 whole seconds left.
    EXPECT_EQ(TextAt(button->gameObject(), "Count_Time_Label"), "00:01:39");

    // An area without an expedition: its name and duration, no units and no countdown.
    users->data_p_Supplyinfo_List.clear();
    pf_Small_Supply_Button_Ctr* idle = make();
    idle->Init_Small_Supply_Button(row);
    idle->StartTimer();
    // Two seconds are enough for a running countdown to change the label, so an unchanged duration
    // shows that none was started.
    RunSeconds(2);
    EXPECT_EQ(TextAt(idle->gameObject(), "Count_Time_Label"), supply::DurationText(row.time_required));
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(PartAt(idle->gameObject(), "Unit_Slot " + std::to_string(slot))->activeSelf()) << slot;
}

TEST_F(SupplyScreensTest, EachAreaShowsItsStateAndThePlacesLeft) {
    Serve({"supply"});
    HoldServerList();
    Supply_Page_Ctr* page = OpenPage(SupplyTab::Near);
    ASSERT_NE(page, nullptr);
    GameObject* top = PartAt(page->gameObject(), "SupplyListPage/AnchorTop");
    // Three places less the two held expeditions leave one. Area 1 counts although it has
    // finished, because it has not been collected yet.
    EXPECT_EQ(TextAt(top, "Num_Panel_Spr/SupplingLabel"), "1");
    EXPECT_EQ(TextAt(top, "Num_Panel_Spr/MaxSupplyLabel"), "/3");
    // Area 1 ended half an hour ago: finished at once.
    pf_Supply_Button_Ctr* near = Button(page);
    ASSERT_NE(near, nullptr);
    Step(2);
    EXPECT_EQ(near->state(), pf_Supply_Button_Ctr::State::Finished);
    EXPECT_EQ(TimeLabel(near), "00:00:00");
    EXPECT_TRUE(PartAt(near->gameObject(), "Panel_Spr/Complete_Panel")->activeSelf());
    // Area 2 runs for another 3 h 50 min; area 3 is free and shows its duration.
    page->SetTab(SupplyTab::Normal, true);
    Step();
    EXPECT_EQ(near->state(), pf_Supply_Button_Ctr::State::Running);
    // Only the tens of the seconds are fixed: any time from 03:49:50 to 03:49:59 passes, which
    // allows for the seconds the test itself takes.
    EXPECT_TRUE(TimeLabel(near).starts_with("03:49:5")) << TimeLabel(near);
    page->SetTab(SupplyTab::Far, true);
    // No step is run after this change of tab: a free area has its state and duration as soon as
    // the tab is set.
    EXPECT_EQ(near->state(), pf_Supply_Button_Ctr::State::Free);
    EXPECT_EQ(TimeLabel(near), "12:00:00");
    EXPECT_FALSE(PartAt(near->gameObject(), "Panel_Spr/Item_Box3")->activeSelf())
        << "a reward of largest count 0 hides its box";
}

TEST_F(SupplyScreensTest, AFreeAreaStartsWithTheAutoChoiceAndTheServersListShows) {
    // The server's supply player holds the units the choice sends (5003, 5004, 5006, 5007) too.
    Serve({"supply_team", "supply"});
    HoldServerList();
    Supply_Page_Ctr* page = OpenPage(SupplyTab::Far);
    pf_Supply_Button_Ctr* far = Button(page);
    TouchAt(far->gameObject());
    pf_Detail_Window_Ctr* window = far->detailWindow;
    ASSERT_TRUE(window->gameObject()->activeSelf());
    // Nobody has been chosen yet, so the expedition cannot be started.
    EXPECT_FALSE(window->startActive());
    TouchAt(window->gameObject(), "AutoSetting_Btn_Spr");
    // Area 3 asks for four units of level 10: 5001 and 5002 are away; 5003 and 5004 qualify.
    EXPECT_EQ(Uids(window->GetSupply_Unit_List()), (std::vector<int>{5003, 5004}));
    // Two units are fewer than the four the area asks for, so the start stays disabled.
    EXPECT_FALSE(window->startActive());
    // Two more of level 10 make four.
    units->p_Unit_List.push_back(Unit(5006, 10, 100, 110006));
    units->p_Unit_List.push_back(Unit(5007, 10, 100, 110007));
    TouchAt(window->gameObject(), "AutoSetting_Btn_Spr");
    EXPECT_EQ(Uids(window->GetSupply_Unit_List()), (std::vector<int>{5003, 5004, 5006, 5007}));
    EXPECT_TRUE(window->startActive());
    TouchAt(window->gameObject(), "Start_Btn_Spr");
    YesToTheQuestion();
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(StepUntil([&] { return !Waiting(); }));
    // The reply ends the wait, but the window and the buttons get a little more time to take in
    // the new list before they are checked.
    RunSeconds(0.5);
    EXPECT_TRUE(supply->GetStartSuccess());
    // The finished area 1 waits to be collected: it keeps its place.
    EXPECT_EQ(HeldIds(), (std::vector<int>{1, 2, 3}));
    // Counts finished requests by path: exactly one start was sent.
    EXPECT_EQ(ended[SupplyDataManager::kStartPath], 1);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(far->state(), pf_Supply_Button_Ctr::State::Running);
    // Areas 1, 2 and 3 now fill all three places.
    EXPECT_EQ(TextAt(PartAt(page->gameObject(), "SupplyListPage/AnchorTop"), "Num_Panel_Spr/SupplingLabel"),
              "0");
}

TEST_F(SupplyScreensTest, ARefusedOrLostStartKeepsTheWindowAndClearsTheChoice) {
    // The cast gives both entries the type const char*; a bare nullptr has its own type and the
    // list's element type could not be deduced. Null stands for the round in which no server
    // answers.
    for (const char* scenario : {"error", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(scenario ? scenario : "lost");
        if (scenario)
            Serve({scenario});
        else {
            // The server is stopped and the client pointed at a local port where none is expected
            // to listen, so the request fails in the connection rather than by a refusal.
            server_.reset();
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        // With nothing held, 5001 to 5004 are all free and reach level 10. They fill area 3's four
        // places, which is what makes the start button usable. Clearing the failures leaves only
        // this round's message to compare.
        users->data_p_Supplyinfo_List.clear();
        failures.clear();
        Supply_Page_Ctr* page = OpenPage(SupplyTab::Far);
        pf_Supply_Button_Ctr* far = Button(page);
        TouchAt(far->gameObject());
        pf_Detail_Window_Ctr* window = far->detailWindow;
        TouchAt(window->gameObject(), "AutoSetting_Btn_Spr");
        TouchAt(window->gameObject(), "Start_Btn_Spr");
        YesToTheQuestion();
        ASSERT_TRUE(StepUntil([&] { return !Waiting(); }));
        RunSeconds(0.5);
        EXPECT_FALSE(supply->GetStartSuccess());
        EXPECT_TRUE(HeldIds().empty());
        EXPECT_TRUE(window->gameObject()->activeSelf());
        // The choice is emptied while the window stays open, so the player has to choose again
        // before another start.
        EXPECT_EQ(window->GetSupply_Unit_List_Count(), 0);
        EXPECT_FALSE(window->startActive());
        // The player sees the server's own reason for a refusal and the network message for a lost
        // request, each once.
        EXPECT_EQ(failures, std::vector<std::string>{scenario ? "key:POPUP_SAME_UNIT" : "key:NETWORK_ERROR"});
        // The page goes before the next round opens its own, so the two rounds do not share
        // buttons or a window.
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

TEST_F(SupplyScreensTest, CollectingShowsTheGrantAndCountsEachUnitUpByWhatItGained) {
    Serve({"supply"});
    HoldServerList();
    ASSERT_TRUE(users->userData);
    users->userData->luna = 15000;  // as the server's account holds it
    // The items as the server holds them before the grant (six small drinks among them).
    ASSERT_TRUE(RunToEnd(InvenDataManager::Ins()->Get_p_main_inventory_item()));
    Supply_Page_Ctr* page = OpenPage(SupplyTab::Near);
    pf_Supply_Button_Ctr* near = Button(page);
    Step(2);
    ASSERT_EQ(near->state(), pf_Supply_Button_Ctr::State::Finished);
    TouchAt(near->gameObject(), "Panel_Spr/Complete_Panel/Button");
    ASSERT_TRUE(page->completeWindow);
    pf_Complete_Window_Ctr* window = page->completeWindow.get();
    ASSERT_TRUE(StepUntil([&] { return window->isResultShown; }));
    // The server granted area 1's 50 experience, its least 500 gold (to the account's luna) and one
    // drink.
    EXPECT_EQ(window->reward_Count, 3);
    GameObject* grid = PartAt(window->gameObject(), "BottomRoot/Reward/Grid");
    EXPECT_EQ(TextAt(grid, "Item_Box0/Count"), "50");
    // The picture uses the area's id for gold, 10001, although the amount was paid into the
    // account's luna.
    EXPECT_EQ(PartAt(grid, "Item_Box1/Item")->GetComponent<engine::UISprite>()->spriteName(), "10001");
    EXPECT_EQ(TextAt(grid, "Item_Box1/Count"), "500");
    EXPECT_EQ(PartAt(grid, "Item_Box2/Item")->GetComponent<engine::UISprite>()->spriteName(), "20001");
    // The box shows the one drink gained, not the total held, which already included six.
    EXPECT_EQ(TextAt(grid, "Item_Box2/Count"), "1");
    EXPECT_FALSE(PartAt(grid, "Item_Box3")->activeSelf());
    // The unit's record is the reply's (4550), and the slot counts from 4500 by the 50 it gained.
    auto* slot =
        PartAt(window->gameObject(), "BottomRoot/UnitSlots/Slot0")->GetComponent<SupplyResultUnitSlotCtr>();
    ASSERT_NE(slot, nullptr);
    // Long enough for a gain of 50 to finish counting, so the record is read after the animation
    // has had its chance to alter it.
    RunSeconds(3);
    EXPECT_FALSE(slot->counting());
    // SetUp put 5001 first, and after the collection its record is the last in the list. Code that
    // kept its old position would read another unit.
    const p_unit& owned = units->p_Unit_List.back();
    EXPECT_EQ(owned.unit_uid, 5001);
    EXPECT_EQ(owned.unit_exp, 4550) << "the count-up adds nothing to the record";
    // Area 1 was sent with one unit, so the remaining slots have nothing to show.
    EXPECT_FALSE(PartAt(window->gameObject(), "BottomRoot/UnitSlots/Slot1")->activeSelf());
    TouchAt(window->gameObject(), "BottomRoot/Confirm_Button");
    EXPECT_FALSE(window->gameObject()->activeSelf());
    // The collected expedition has left the list, which turns the area's button back to free.
    EXPECT_EQ(HeldIds(), std::vector<int>{2});
    EXPECT_EQ(near->state(), pf_Supply_Button_Ctr::State::Free);
}

// The back key is the completion window's from the moment it shows: a page opened over it while the
// collection is on its way keeps its own back key when the answer comes, and a back pressed while the
// result still counts up is kept and closes the window once the result is shown.
TEST_F(SupplyScreensTest, TheWindowsBackKeyFollowsItsShowingAndAPressWhileItCountsIsKept) {
    Serve({"supply"});
    HoldServerList();
    Supply_Page_Ctr* page = OpenPage(SupplyTab::Near);
    pf_Complete_Window_Ctr* window = CollectFirst(page);
    ASSERT_TRUE(window);
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "SupplyComplete") << "the window's from its showing";
    int overClosed = 0;
    // Only the address of this variable matters: it identifies the owner, and the same address and
    // name are needed to remove the action again.
    const int over = 0;
    sm->AddBackAction({&over, "PageOver", [&overClosed](GameObject*) { ++overClosed; }, false, {}});
    // Waits for the answer alone, not for the result display, so that the checks below fall
    // between the two.
    ASSERT_TRUE(StepUntil([&] { return !supply->busy(); }));
    ASSERT_FALSE(window->isResultShown) << "still counting up";
    EXPECT_EQ(sm->BackButtonList.back().name, "PageOver") << "the answer takes no page's back key";
    // Runs the last action in the list, as a back press would; the page on top must receive it,
    // not the window below.
    sm->BackButtonList.back().run(nullptr);
    sm->RemoveBackAction(&over, "PageOver");
    EXPECT_EQ(overClosed, 1);
    // With the upper page's action removed, the window's own is last again and takes the next
    // press.
    ASSERT_EQ(sm->BackButtonList.back().name, "SupplyComplete");
    sm->BackButtonList.back().run(nullptr);
    EXPECT_TRUE(window->gameObject()->activeSelf()) << "the count-up is not cut short";
    // No further press is made: the one kept during the count-up closes the window by itself.
    ASSERT_TRUE(StepUntil([&] { return !window->gameObject()->activeSelf(); })) << "closed once shown";
    EXPECT_EQ(HeldIds(), std::vector<int>{2});
    // The closed window must leave no action behind, or a later back press would go to it.
    EXPECT_TRUE(std::none_of(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                             [](const BackAction& a) { return a.name == "SupplyComplete"; }));
}

// The unit of area 1's expedition as the account holds it, from one level's way short of the next to
// within the area's 50 experience of it: the slot rises a level only where the level table says it
// crossed one, and the server's own list agrees. Level 10 begins at 4500, 11 at 5500 and 12 at 6600.
TEST_F(SupplyScreensTest, TheSlotShowsTheLevelUpWhereTheTableSaysAndTheServerHoldsIt) {
    // In the first case 4500 + 50 = 4550 is 50 into level 10, which spans 5500 - 4500 = 1000. In
    // the second 5480 + 50 = 5530 passes 5500 and is 30 into level 11, which spans 6600 - 5500 =
    // 1100.
    const struct {
        std::vector<std::string> scenarios;
        int before;
        int level;
        std::string label;
    } cases[] = {
        {{"supply"}, 4500, 10, "[FFFE00]50[FFFFFF] / 1000"},
        {{"supply_level_up", "supply"}, 5480, 11, "[FFFE00]30[FFFFFF] / 1100"},
    };
    // The return type is written out because a pointer and nullptr would not deduce to one type.
    // The unit is looked up again for each check, since reading the list anew can leave an earlier
    // pointer dangling.
    auto held = [this](int uid) -> const p_unit* {
        for (const p_unit& u : units->p_Unit_List)
            if (u.unit_uid == uid)
                return &u;
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenarios.front());
        Serve(c.scenarios);
        HoldServerList();
        // Replaces SetUp's units with the server's own, so that the experience before the
        // collection is the one the server will add to.
        ASSERT_TRUE(RunToEnd(units->Get_p_unit_List()));
        ASSERT_NE(held(5001), nullptr);
        EXPECT_EQ(held(5001)->unit_exp, c.before);
        EXPECT_EQ(held(5001)->unit_level, 10);
        Supply_Page_Ctr* page = OpenPage(SupplyTab::Near);
        pf_Complete_Window_Ctr* window = CollectFirst(page);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(StepUntil([&] { return window->isResultShown; }));
        GameObject* slotObject = PartAt(window->gameObject(), "BottomRoot/UnitSlots/Slot0");
        auto* slot = slotObject->GetComponent<SupplyResultUnitSlotCtr>();
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !slot->counting(); }, 10));
        // Both cases start at level 10, so anything above it means exactly one level gained.
        const bool rose = c.level > 10;
        EXPECT_EQ(slot->shownLevel(), c.level);
        EXPECT_EQ(slot->levelUps, rose ? 1 : 0);
        EXPECT_EQ(TextAt(slotObject, "UnitExpProgress/EXP_AddLabel"), c.label);
        // The label rises a second after the level and then bobs up to 10 above its rise.
        RunSeconds(2);
        GameObject* label = PartAt(slotObject, "Level_Up_Label");
        EXPECT_EQ(label->activeSelf(), rose);
        if (rose) {
            // The label settles at 115 and bobs up to 125; the hundredth on either side allows for
            // float rounding.
            EXPECT_GE(label->transform()->localPosition().y, 115.0f - 0.01f);
            EXPECT_LE(label->transform()->localPosition().y, 125.0f + 0.01f);
        }
        TouchAt(window->gameObject(), "BottomRoot/Confirm_Button");
        EXPECT_FALSE(window->gameObject()->activeSelf());
        // The server's own list after the completion.
        ASSERT_TRUE(RunToEnd(units->Get_p_unit_List()));
        ASSERT_NE(held(5001), nullptr);
        // The server's total must agree with what the slot counted up to, so the display and the
        // account do not drift apart.
        EXPECT_EQ(held(5001)->unit_exp, c.before + 50);
        EXPECT_EQ(held(5001)->unit_level, c.level);
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

TEST_F(SupplyScreensTest, RestartSendsTheSameUnitsToTheSameAreaOnceAndClosesTheWindow) {
    Serve({"supply"});
    HoldServerList();
    Supply_Page_Ctr* page = OpenPage(SupplyTab::Near);
    pf_Supply_Button_Ctr* near = Button(page);
    pf_Complete_Window_Ctr* window = CollectFirst(page);
    ASSERT_NE(window, nullptr);
    TouchAt(window->gameObject(), "BottomRoot/Restart_Button");
    // The unit is not back until the collection is answered, so a press this early must not start
    // anything.
    EXPECT_EQ(ended[SupplyDataManager::kStartPath], 0) << "nothing is sent before the result shows";
    ASSERT_TRUE(StepUntil([&] { return window->isResultShown; }));
    // Area 1 has to be out of the held list before it can be sent again.
    ASSERT_EQ(HeldIds(), std::vector<int>{2});
    TouchAt(window->gameObject(), "BottomRoot/Restart_Button");
    EXPECT_TRUE(Waiting());
    // Both presses fall while the start is on its way. They must not send a second request, which
    // the count of 1 below confirms.
    TouchAt(window->gameObject(), "BottomRoot/Restart_Button");
    TouchAt(window->gameObject(), "BottomRoot/Confirm_Button");
    ASSERT_TRUE(StepUntil([&] { return !window->gameObject()->activeSelf(); }));
    RunSeconds(0.5);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(ended[SupplyDataManager::kStartPath], 1);
    EXPECT_TRUE(supply->GetStartSuccess());
    // Area 1 is under way again with the unit that came back from it, its empty slots sent as 0.
    const auto again =
        std::find_if(users->data_p_Supplyinfo_List.begin(), users->data_p_Supplyinfo_List.end(),
                     [](const p_supplyinfo& s) { return s.supply_id == 1; });
    // Guards the reads below: the iterator must not be dereferenced if area 1 is missing.
    ASSERT_NE(again, users->data_p_Supplyinfo_List.end());
    EXPECT_EQ(again->unit1_uid, 5001);
    EXPECT_EQ(again->unit2_uid, 0);
    EXPECT_EQ(again->unit5_uid, 0);
    EXPECT_EQ(near->state(), pf_Supply_Button_Ctr::State::Running);
}

// A collection whose reply was lost after the server completed it: the player is told, and the window
// shows what the re-read says the expedition gave.
TEST_F(SupplyScreensTest, ALostCollectionShowsWhatTheServerSaysItGave) {
    Serve({"supply"});
    // The list is read before the server is replaced, so the client still holds area 1 as finished
    // and offers it for collection.
    HoldServerList();
    // The new process is started before the assignment ends the old one. Its address differs, so
    // the client has to be pointed at it afterwards. It drops the reply to the completion request
    // only; the re-read still gets through.
    server_ = std::make_unique<boot_test::DevServerProcess>(std::vector<std::string>{
        "--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures", "--scenario", "supply_taken",
        "--fault", std::string("lose:") + SupplyDataManager::kCompletePath});
    Define::Ins().SetWebServerPath(server_->base_url());
    Supply_Page_Ctr* page = OpenPage(SupplyTab::Near);
    pf_Supply_Button_Ctr* near = Button(page);
    Step(2);
    ASSERT_EQ(near->state(), pf_Supply_Button_Ctr::State::Finished);
    TouchAt(near->gameObject(), "Panel_Spr/Complete_Panel/Button");
    pf_Complete_Window_Ctr* window = page->completeWindow.get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return window->isResultShown; }));
    EXPECT_EQ(failures, std::vector<std::string>{"key:NETWORK_ERROR"});
    // The completion was sent once and not repeated after its reply was lost; the outcome comes
    // from the re-read instead.
    EXPECT_EQ(ended[SupplyDataManager::kCompletePath], 1);
    // Area 1's reward_exp is 50.
    EXPECT_EQ(TextAt(PartAt(window->gameObject(), "BottomRoot/Reward/Grid"), "Item_Box0/Count"), "50");
    TouchAt(window->gameObject(), "BottomRoot/Confirm_Button");
    // Area 3 was not in the first list, so this one can only be the second server's.
    EXPECT_EQ(HeldIds(), (std::vector<int>{2, 3}));
    EXPECT_NE(near->state(), pf_Supply_Button_Ctr::State::Finished)
        << "the collected area is no longer waiting";
}

// The largest experience a reply can carry counts up without listing its steps and without passing
// int's bound, from nothing or from nearly all of it, and stops at the level cap.
TEST_F(SupplyScreensTest, TheLargestExperienceCountsUpToTheCapWithinIntsBound) {
    // A reference to the manager's own table, so the slot works with the short one built here.
    auto& table = InitGameManager::Ins()->data_r_unit_need_exp;
    table.clear();
    for (int level = 1; level <= 3; ++level) {
        r_unit_need_exp row;
        row.unit_level = level;
        // Levels 1, 2 and 3 begin at 0, 100 and 200, so the gain leaves the table's last row far
        // behind.
        row.need_exp = (level - 1) * 100;
        table.push_back(row);
    }
    // The second start leaves room for only 5 more before int's bound, while the gain is the bound
    // itself: a plain addition would overflow.
    for (const int before : {0, std::numeric_limits<int>::max() - 5}) {
        SCOPED_TRACE(before);
        GameObject* slot = engine::GameObject::Create("Slot");
        auto* ctr = slot->AddComponent<SupplyResultUnitSlotCtr>();
        // The arguments are the unit, the experience gained and the experience to count from; the
        // last two add up to far more than an int holds in the second round.
        ctr->Init(Unit(5001, 1, before), std::numeric_limits<int>::max(), before);
        ASSERT_TRUE(RunUntil([&] { return !ctr->counting(); }, 30));
        // The cap is looked up for rarity 3 because that is what Unit gives every unit it builds.
        EXPECT_EQ(ctr->shownLevel(), SupplyResultUnitSlotCtr::MaxLevel(3));
        engine::Object::Destroy(slot);
        Step();
    }
}

TEST_F(SupplyScreensTest, ARefusedCollectionHidesTheWindowAndChangesNothing) {
    Serve({"supply"});
    HoldServerList();
    // The refusing server comes in only after the list was read; otherwise there would be no
    // finished area to collect.
    Serve({"error"});
    Supply_Page_Ctr* page = OpenPage(SupplyTab::Near);
    pf_Supply_Button_Ctr* near = Button(page);
    Step(2);
    TouchAt(near->gameObject(), "Panel_Spr/Complete_Panel/Button");
    pf_Complete_Window_Ctr* window = page->completeWindow.get();
    ASSERT_TRUE(StepUntil([&] { return !window->gameObject()->activeSelf(); }));
    // The window closes without ever having shown a result, so nothing suggests to the player that
    // a reward came.
    EXPECT_FALSE(window->isResultShown);
    EXPECT_EQ(HeldIds(), (std::vector<int>{1, 2}));
    // 5001 is still first and still at 4500: neither the order of the units nor their experience
    // was touched.
    EXPECT_EQ(units->p_Unit_List.front().unit_exp, 4500);
    EXPECT_EQ(failures, std::vector<std::string>{"key:POPUP_NOT_TIME_COMPLETE"});
    // The area stays finished, so the player can try to collect it again.
    EXPECT_EQ(near->state(), pf_Supply_Button_Ctr::State::Finished);
}

}  // namespace

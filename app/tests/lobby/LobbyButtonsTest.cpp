// The lobby's buttons: content locks, the screens they open, the character view, the supply panel
// and the start-up popup chain.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/tests/lobby/LobbyTestSupport.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UISprite.h"

namespace {

// SetFlags walks this list and not the map it is given, so a name missing here never reaches the
// record, and a test that closes such a flag changes nothing.
constexpr const char* kFlags[] = {
    "player_uid",      "hard",    "very_hard",     "continent",   "character_inhence", "equipment",
    "equipment_gacha", "supply",  "produce",       "star_reward", "shelter",           "simulator_room",
    "character_story", "my_room", "explore",       "limit_break", "incubate",          "lost_library",
    "skill_level_up",  "guild",   "guild_explore", "pvp",         "dungeon",           "soul_link",
    "tower",           "raid",    "gacha",         "dungeon_new"};

// The page is checked only through what a test can see from outside: shown objects, the scene
// manager's requested scene, the popup text and the calls that reach the lobby's service hooks.
// Each test first puts flags, player data and hooks in place and then calls OpenLobby. The
// table-driven tests call it again for each case, so that the page starts from that case's data.
class LobbyButtonsTest : public LobbySceneFixture {
  protected:
    // The account's content-open record: every flag 1 but those given.
    void SetFlags(const std::map<std::string, int>& closed) {
        nlohmann::json row = nlohmann::json::object();
        for (const char* flag : kFlags) {
            const auto it = closed.find(flag);
            // Values are written as strings. With {{"pvp", 0}} the row gets "pvp": "0" and
            // "guild": "1".
            row[flag] = std::to_string(it == closed.end() ? 1 : it->second);
        }
        // The record is an array holding one row. The explicit array call keeps that shape, which
        // plain braces around a single json value would leave open to another reading.
        nlohmann::json reply = {{"p_content_open", nlohmann::json::array({row})}};
        users->GetContentOpenCall({}).copy(reply);
    }
    // Reaches only objects under AnchorCenter. The clock and the supply slots hang under AnchorTop
    // and are looked up with Lobby and their full path.
    engine::GameObject* Center(std::string_view path) {
        return Lobby(std::string("AnchorCenter/") + std::string(path));
    }
    std::string LastTouchText() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : std::string("<none>");
    }
};

TEST_F(LobbyButtonsTest, LockedButtonsShowTheirConditionAndTheGateDungeonGoesByItsOwnFlag) {
    // "dungeon" stays 1 while "dungeon_new" is 0. Only this split can show which of the two flags
    // each way into the dungeon follows.
    SetFlags({{"dungeon_new", 0}, {"pvp", 0}, {"supply", 0}});
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsLocked(Center("MainBtns/buttonDungeon")));
    EXPECT_TRUE(page->IsLocked(Center("MainBtns/buttonPvP")));
    EXPECT_FALSE(page->IsLocked(Center("MainBtns/buttonExploration")));
    // A closed supply flag hides the clock altogether, while the locked main buttons stay visible
    // and turn grey.
    EXPECT_FALSE(Shown("AnchorTop/SupplyClockIcon_Panel"));
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(Center("MainBtns/buttonPvP")->GetComponent<engine::UISprite>()->color(), grey);
    // A touch on the locked arena button tells where it opens and loads nothing.
    TouchAt(Center("MainBtns/buttonPvP"));
    EXPECT_EQ(LastTouchText(), sm->GetContentsConditionTxt(20));
    EXPECT_EQ(sm->requestedScene, "");
    // The first popup has to be gone before the next touch, or LastTouchText could still read the
    // arena's message.
    engine::Object::Destroy(pm->popupObject.get());
    Step();
    // "dungeon_new" closed with "dungeon" open: the lobby's button refuses, the gate's loads the scene.
    TouchAt(Center("MainBtns/buttonDungeon"));
    EXPECT_EQ(LastTouchText(), sm->GetContentsConditionTxt(4));
    engine::Object::Destroy(pm->popupObject.get());
    Step();
    // Called directly, without a button, this entry passes although IsLocked was true for the
    // lobby's button above.
    page->MoveDungeonScene(nullptr);
    EXPECT_EQ(sm->requestedScene, "DungeonScene");
}

// A station dungeon the story map opened marks its way back to the story map; entered again from the
// lobby's button, the way back is the lobby's.
TEST_F(LobbyButtonsTest, TheDungeonButtonLeadsTheStationScenesWayBackToTheLobby) {
    // With everything open the lobby's button gets past its lock and requests "RealDungeonScene",
    // not the "DungeonScene" that MoveDungeonScene requests.
    SetFlags({});
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    // "1" is the mark the story map leaves. Starting from it makes the "0" below proof that the
    // touch rewrote the mark, and not just its initial value.
    sm->beforeDungeonScene = "1";
    TouchAt(Center("MainBtns/buttonDungeon"));
    EXPECT_EQ(sm->requestedScene, "RealDungeonScene");
    EXPECT_EQ(sm->beforeDungeonScene, "0");
}

TEST_F(LobbyButtonsTest, TheCharacterViewHidesTheInterfaceAndTheFigureTouchBringsItBack) {
    // Supply stays 1 while "simulator_room" is 0, so the two ways back to the interface must give
    // different clocks: shown after the figure's touch, hidden after the bar's button.
    SetFlags({{"simulator_room", 0}});
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    ASSERT_NE(bar, nullptr);
    // The argument selects the path: the bar's own object toggles the interface, and null stands
    // for the touch on the figure.
    page->ClickCharacterView(bar->goCharacterView);
    for (const char* path : {"buttonMail", "buttonShop", "MainBtns", "TAP"})
        EXPECT_FALSE(Shown(std::string("AnchorCenter/") + path)) << path;
    EXPECT_FALSE(sm->topInfo_Moonkindle->activeSelf());
    // The figure's touch shows everything again, with the clock by the supply flag.
    page->ClickCharacterView(nullptr);
    for (const char* path : {"buttonMail", "buttonShop", "MainBtns", "TAP"})
        EXPECT_TRUE(Shown(std::string("AnchorCenter/") + path)) << path;
    EXPECT_TRUE(Shown("AnchorTop/SupplyClockIcon_Panel"));
    EXPECT_TRUE(sm->topInfo_Moonkindle->activeSelf());
    // From the bar's own button again with the interface hidden, the clock follows "simulator_room".
    page->ClickCharacterView(bar->goCharacterView);
    // The call before this one hid the interface again, so this one brings it back, this time by
    // the bar's path.
    page->ClickCharacterView(bar->goCharacterView);
    EXPECT_FALSE(Shown("AnchorTop/SupplyClockIcon_Panel"));
}

// A second touch of the shop button while the shop is open keeps that shop: nothing is torn down and
// nothing built again.
TEST_F(LobbyButtonsTest, TheShopButtonTouchedAgainWhileTheShopIsOpenKeepsIt) {
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    int built = 0, closed = 0;
    // Returning true reports that the screen was built. In the test of the screens not built yet
    // no such hook is set here, and the same click requests "ShopScene".
    lobby::Services().openShop = [&] {
        ++built;
        return true;
    };
    sm->hooks.closeShop = [&] { ++closed; };
    page->ClickShop(Center("buttonShop"));
    page->ClickShop(Center("buttonShop"));
    EXPECT_EQ(built, 1);
    // Closing and reopening would also leave the state at SHOP, so the two counters are what prove
    // that the first shop stayed.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(sm->popupState, ScenePopupState::SHOP);
    // Both hooks hold references to this test's local counters and are cleared before those go out
    // of scope.
    lobby::Services().openShop = nullptr;
    sm->hooks.closeShop = nullptr;
}

TEST_F(LobbyButtonsTest, ScreensNotBuiltYetOpenTheirScenesAndTheCampaignOpensOnce) {
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    // The shop and the side story scenes are loaded by name while their screens are not built.
    page->ClickShop(Center("buttonShop"));
    EXPECT_EQ(sm->requestedScene, "ShopScene");
    EXPECT_EQ(sm->popupState, ScenePopupState::SHOP);
    // Emptied so that the next check sees only what the side story button requested.
    sm->requestedScene.clear();
    page->ClickSideStory(Center("TAP/buttonSideStory"));
    EXPECT_EQ(sm->requestedScene, "SideStoryScene");
    // Two touches on the campaign button in quick succession: one opening.
    int opened = 0;
    // With this hook set the campaign opens as a panel over the lobby. The count shows how many of
    // the two touches got through.
    lobby::Services().openContinentPanel = [&] {
        ++opened;
        return true;
    };
    engine::GameObject* campaign = Center("MainBtns/buttonCamaign");
    page->ClickMainStoryStart(campaign);
    page->ClickMainStoryStart(campaign);
    // The opening is not finished within the click itself, so time has to run before the count and
    // the page's flags are read.
    RunSeconds(0.5);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(page->isSubPageOpen);
    EXPECT_TRUE(page->isLobbyButtonsHidden);
    // An ASSERT and not an EXPECT, because calling back() on an empty list is undefined behaviour.
    ASSERT_FALSE(sm->BackButtonList.empty());
    // Running the newest back entry must undo both things the opening did: the open sub-page and
    // the hidden buttons.
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(page->isSubPageOpen);
    EXPECT_FALSE(page->isLobbyButtonsHidden);
}

// The badge means that an open slot has no expedition in it, so it depends on the level and the
// number running together.
TEST_F(LobbyButtonsTest, SupplySlotsOpenWithTheLevelAndTheFreeSlotBadgeFollowsTheExpeditions) {
    struct Case {
        int level;
        int running;
        bool slot3Open, slot4Open, badge;
    };
    // Level 39 opens two slots, 45 three and 60 four. At 45, two expeditions leave one of three
    // slots free and the badge shows; three fill them and it goes. At 60 the same three leave the
    // fourth slot free, so it shows again.
    const Case cases[] = {
        {39, 1, false, false, true},
        {45, 2, true, false, true},
        {45, 3, true, false, false},
        {60, 3, true, true, true},
    };
    SetFlags({});
    for (const Case& c : cases) {
        // The trace packs both inputs into one number: level 45 with 2 running reads 452.
        SCOPED_TRACE(c.level * 10 + c.running);
        users->userData->player_level = c.level;
        // Only the number of entries matters here, so default rows will do.
        users->data_p_Supplyinfo_List.assign(c.running, p_supplyinfo{});
        csLoadMainPage* page = OpenLobby();
        ASSERT_NE(page, nullptr);
        // Limit_Screen is the cover over a closed slot, hence the negation.
        EXPECT_EQ(Shown("AnchorTop/SmallSupplyInfo/buttonSupply_03/Limit_Screen"), !c.slot3Open);
        EXPECT_EQ(Shown("AnchorTop/SmallSupplyInfo/buttonSupply_04/Limit_Screen"), !c.slot4Open);
        EXPECT_EQ(LobbyText("AnchorTop/SmallSupplyInfo/buttonSupply_03/Limit_Screen/Label"), "LV40FROMOPEN");
        EXPECT_EQ(Shown("AnchorTop/SupplyClockIcon_Panel/Check_Icon"), c.badge);
        // The clock toggles the panel; a touch then lands on the enlarged clock and closes it.
        engine::GameObject* clock = Lobby("AnchorTop/SupplyClockIcon_Panel");
        page->ClickSupplyClock(clock);
        EXPECT_EQ(page->supplyInfoState, SupplyInfoState::APPEAR);
        // The collider grows to 4000 while the panel is open, so that a touch well away from the
        // clock still lands on it. It must shrink back to 112 on closing, or it would go on
        // catching touches meant for other buttons.
        EXPECT_EQ(clock->GetComponent<engine::BoxCollider>()->size.x, 4000);
        page->ClickSupplyClock(clock);
        EXPECT_EQ(page->supplyInfoState, SupplyInfoState::HIDE);
        EXPECT_EQ(clock->GetComponent<engine::BoxCollider>()->size.x, 112);
        RunSeconds(1.0);
    }
}

// The small supply buttons took the slots in the order of the player's list; they take them in the
// master table's order, and an expedition whose supply the table lacks gets none.
TEST_F(LobbyButtonsTest, SmallSupplyButtonsTakeTheSlotsInTheMasterTablesOrder) {
    SetFlags({});
    // At level 60 all four slots are open, so a place can be hidden here only because a button
    // took it.
    users->userData->player_level = 60;
    // The table is replaced by three known rows whose order, 101, 102, 103, decides the slots.
    master->data_r_supply.clear();
    for (int id : {101, 102, 103}) {
        r_supply row;
        row.supply_id = id;
        master->data_r_supply.push_back(row);
    }
    PrefabManager::Ins()->PF_Small_Supply_Button =
        engine::Template::Parse(nlohmann::json{{"name", "pf_Small_Supply_Button"}}, "small", "test");
    std::vector<std::pair<std::string, int>> made;  // the slot each button stands in, its supply
    // The hook is told only the button and its supply, so the slot is found by comparing positions
    // with the four places. This needs the button to be placed before the hook runs. A button
    // standing at none of them is not recorded, and the comparison with the expected list fails.
    lobby::Services().initSmallSupplyButton = [&](engine::GameObject* button, int supplyId) {
        for (int slot = 1; slot <= 4; ++slot) {
            engine::GameObject* place =
                Lobby("AnchorTop/SmallSupplyInfo/buttonSupply_0" + std::to_string(slot));
            if (place && place->transform()->localPosition() == button->transform()->localPosition())
                made.emplace_back(place->name(), supplyId);
        }
    };
    struct Case {
        const char* name;
        // For {103, 101} the table's order gives 101 the first slot, passes over 102, which is not
        // running, and gives 103 the second. For {999, 102} there is no row for 999, so 102 moves
        // up into the first slot.
        std::vector<int> running;  // in the player's order
        std::vector<std::pair<std::string, int>> made;
        // A place is hidden once a button stands in it, so two buttons leave only the third and
        // fourth places shown.
        std::vector<bool> placesShown;
    } const cases[] = {
        {"the player's order reversed",
         {103, 101},
         {{"buttonSupply_01", 101}, {"buttonSupply_02", 103}},
         {false, false, true, true}},
        {"a supply the master table lacks",
         {999, 102},
         {{"buttonSupply_01", 102}},
         {false, true, true, true}},
        {"none running", {}, {}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        users->data_p_Supplyinfo_List.clear();
        for (int id : c.running) {
            p_supplyinfo info;
            info.supply_id = id;
            users->data_p_Supplyinfo_List.push_back(info);
        }
        // Must come before OpenLobby, because the buttons are made, and the hook called, while the
        // lobby opens.
        made.clear();
        csLoadMainPage* page = OpenLobby();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(made, c.made);
        // The page's own list must agree with the hook's record, so no button is kept for a supply
        // that got no slot.
        EXPECT_EQ(page->smallSupplyButtons.size(), c.made.size());
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(Shown("AnchorTop/SmallSupplyInfo/buttonSupply_0" + std::to_string(slot)),
                      c.placesShown[slot - 1])
                << slot;
        }
    }
}

TEST_F(LobbyButtonsTest, TheInventoryClosingReadsTheBadgeAndTheBarAgain) {
    // The lobby's button reads the badge again after the close; the start-up's entry only the bar.
    struct Case {
        bool fromButton;
        // After the close there are no new items. The badge goes only where it is read again; by
        // the other entry it keeps showing what was read when the lobby opened.
        bool badgeAfterClose;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.fromButton);
        int newItems = 2;
        std::function<void()> onClose;
        lobby::Services().newInventoryCount = [&newItems] { return newItems; };
        lobby::Services().mainUnit1Uid = [] { return 0; };
        // The close action is stored and not run, so the test can change the data while the
        // inventory counts as open.
        lobby::Services().openInventory = [&onClose](std::function<void()> close) {
            onClose = std::move(close);
            return true;
        };
        users->userData->player_nickName = "Before";
        csLoadMainPage* page = OpenLobby();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Shown("AnchorCenter/buttonInventory/Check_Icon"));
        if (c.fromButton)
            page->Click_Inventory(Center("buttonInventory"));
        else
            page->ClickInventoryButton(nullptr);
        // Calling an empty std::function would throw, so the test stops here if no action was
        // passed.
        ASSERT_TRUE(onClose) << "the inventory was given a close action";
        // The inventory's own read found nothing new, and the name changed meanwhile.
        newItems = 0;
        users->userData->player_nickName = "After";
        onClose();
        EXPECT_EQ(Shown("AnchorCenter/buttonInventory/Check_Icon"), c.badgeAfterClose);
        // Expected in both cases: either entry refreshes the bar on closing.
        EXPECT_EQ(TextAt(sm->topInfo_Moonkindle, "InfoSet/Title_Spr02/nickName"), "After");
    }
}

TEST_F(LobbyButtonsTest, TheStartUpPopupChain) {
    // receiveGoods 1 means the reward was already taken. The attendance popup then stays away even
    // with appearance 0, and only finished expeditions can still add a step.
    struct Case {
        const char* name;
        int receiveGoods;
        int appearance;
        bool supplyDone;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"first lobby of the day: the attendance popup and the reward",
         0,
         0,
         false,
         {"attendance", "reward"}},
        {"the popup already shown since the record was read: the reward only", 0, 1, false, {"reward"}},
        {"the reward taken: the finished expeditions", 1, 0, true, {"supply"}},
        {"the reward taken, nothing finished: nothing", 1, 0, false, {}},
    };
    std::vector<std::string> calls;
    lobby::Services().attendancePopupInit = [&] { calls.push_back("attendance"); };
    lobby::Services().attendanceGetReward = [&] { calls.push_back("reward"); };
    lobby::Services().completeSupplyAll = [&] { calls.push_back("supply"); };
    // The event panel is hooked although no case expects it, so an unwanted opening would appear
    // in the list. The text records whether it was opened as part of the chain.
    lobby::Services().popupEventMainPanel = [&](std::function<void()>, bool chain) {
        calls.push_back(chain ? "events in the chain" : "events");
    };
    bool supplyDone = false;
    // Reads the local through a reference, so each case can switch the answer without setting the
    // hook again.
    lobby::Services().supplyDoneWaiting = [&] { return supplyDone; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        users->p_attendance_data.emplace();
        users->p_attendance_data->receiveGoods = c.receiveGoods;
        // Written in every case, because the stored value would otherwise carry over from the case
        // before.
        engine::PlayerPrefs::SetInt("AttendanceAppearance", c.appearance);
        supplyDone = c.supplyDone;
        csLoadMainPage* page = OpenLobby();
        ASSERT_NE(page, nullptr);
        // Compares whole lists, so the order counts too: the attendance popup comes before the
        // reward.
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(page->isTodayFirst);
    }
    // A chain held back until the reward was taken opens the event panel as part of it.
    csLoadMainPage* page = csLoadMainPage::Ins();
    calls.clear();
    page->isTodayFirst = true;
    page->OnPoupCheck();
    EXPECT_EQ(calls, std::vector<std::string>{"events in the chain"});
}

TEST_F(LobbyButtonsTest, TheMailboxOpensOverTheLobbyWithOneBackEntry) {
    int opened = 0;
    int closed = 0;
    lobby::Services().mailOpen = [&] { ++opened; };
    lobby::Services().mailClose = [&] { ++closed; };
    // Two figures are needed: one to be shown and one that must stay hidden after the mailbox
    // closes.
    lobby::Services().mainDeckSlots = [] { return std::vector<int>{1, 2, 0, 0, 0}; };
    lobby::Services().ownedUnit = [](int uid) {
        return std::optional<lobby::LobbyUnit>(lobby::LobbyUnit{uid, 111000 + uid, 0, 0, 0});
    };
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    sm->topInfo_Moonkindle->SetActive(true);
    // The second round shows that closing leaves nothing behind that would stop or double the next
    // opening.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        page->ClickMail(Center("buttonMail"));
        page->ClickMail(Center("buttonMail"));
        EXPECT_TRUE(page->isSubPageOpen);
        EXPECT_FALSE(Shown("AnchorCenter/MainBG/111001"));
        // Both clicks reach the mailOpen hook, yet only one back entry may exist, or the player
        // would have to go back twice.
        EXPECT_EQ(std::count_if(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                                [](const BackAction& a) { return a.name == "MailBack"; }),
                  1);
        EXPECT_TRUE(Topinfo_Moonkindle_Ctr::Get()->goBackButton->activeSelf());
        // The entry must also take itself off the list, which is checked to be empty just below.
        sm->BackButtonList.back().run(nullptr);
        EXPECT_FALSE(page->isSubPageOpen);
        EXPECT_TRUE(sm->BackButtonList.empty());
        // The figure shown before comes back.
        EXPECT_TRUE(Shown("AnchorCenter/MainBG/111001"));
        EXPECT_FALSE(Shown("AnchorCenter/MainBG/111002"));
    }
    // Two clicks in each of two rounds give four opens, against one close per round.
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(closed, 2);
}

}  // namespace

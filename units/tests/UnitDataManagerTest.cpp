// The manager's lists: copies of the list replies, lookups, deck saves and the growth replies.
#include <gtest/gtest.h>

#include "units/UnitDataManager.h"
#include "units/tests/UnitTestSupport.h"

namespace {

using nlohmann::json;
using Outcome = ServerCallResult::Outcome;

// A deck row as the server sends it, with five separate slot columns. The manager keeps them as
// one slot array, which is also the form it sends back when saving. Only the first slot varies,
// which is enough to tell decks apart.
json DeckRow(int deck_no, int type, int slot1) {
    return {{"player_uid", 55}, {"slot1", slot1}, {"slot2", 0},         {"slot3", 0},
            {"slot4", 0},       {"slot5", 0},     {"deck_no", deck_no}, {"deck_type", type},
            {"deck_power", 0},  {"d_etc1", 0},    {"d_etc2", 0},        {"d_etc3", 0}};
}

// Wraps unit rows in a list reply. The list starts as an explicit array, so that no rows give an
// empty array and not a JSON null, which a reader would treat as a missing list.
json Units(std::initializer_list<json> rows) {
    json list = json::array();
    for (const auto& row : rows)
        list.push_back(row);
    return {{"p_unit", list}};
}

// Each test gets its own manager and tables, but the server call hooks are one shared object. They
// are saved before being changed and put back afterwards, so that the popup callback, which holds
// a pointer to this fixture, does not outlive it.
class UnitDataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_hooks = ServerCallHooks::Ins();
        // Failure popups are collected as plain texts, so a test can count them and compare what
        // they say without any UI.
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& text) { popups.push_back(text.text); };
        manager.tables = &tables;
    }
    void TearDown() override { ServerCallHooks::Ins() = saved_hooks; }

    ServerCallHooks saved_hooks;
    MasterTables tables;
    UnitDataManager manager;
    std::vector<std::string> popups;
};

// The second argument of the row helper is the unit id, so uid 1 appears twice here, with ids 100
// and 300. Both records are kept, and a lookup by uid answers with the earlier one.
TEST_F(UnitDataManagerTest, UnitListRepliesAndLookups) {
    json six = unittest::UnitRow(3, 200);
    six["rare_type"] = 6;
    ASSERT_TRUE(manager.CopyUnitList(Units({unittest::UnitRow(1), six, unittest::UnitRow(1, 300)})));
    ASSERT_EQ(manager.p_Unit_List.size(), 3u);
    // A list reply lowers rarity 6 to 5, unlike the player data and the growth replies tested
    // below, which keep 6.
    EXPECT_EQ(manager.p_Unit_List[1].rare_type, 5);
    EXPECT_EQ(manager.GetUnitData(1)->unit_id, 100);  // the first of two records with one uid
    // Uid 0 and an uid that is not held both answer with id 0, so a caller can use 0 as "no unit".
    EXPECT_EQ(manager.GetUnitId(0), 0);
    EXPECT_EQ(manager.GetUnitId(42), 0);
    EXPECT_EQ(manager.GetUnitId(3), 200);
    // Ownership is asked by unit id and not by uid. Id 300 is found although it belongs to the
    // second record of uid 1, which a lookup by uid would not reach.
    EXPECT_TRUE(manager.CheckHaveUnit(300));
    EXPECT_FALSE(manager.CheckHaveUnit(400));

    // A bad row or a missing list leaves the list as it was.
    json bad = unittest::UnitRow(8);
    // The reply's first row, uid 7, is good and the second lacks a column. Neither may be taken
    // over: the list is replaced as a whole or not at all.
    bad.erase("hp");
    EXPECT_FALSE(manager.CopyUnitList(Units({unittest::UnitRow(7), bad})));
    EXPECT_FALSE(manager.CopyUnitList(json::object()));
    EXPECT_EQ(manager.p_Unit_List.size(), 3u);
}

// The reply holds four decks: two of type 1, one of type 4 and one of type 2. The full list takes
// all four, the main list the two of type 1, and the GvE list the one of type 4. The type 2 row
// shows that a type without a list of its own is still kept in the full one.
TEST_F(UnitDataManagerTest, PlayerDataSortsDecksAndKeepsRarity) {
    json six = unittest::UnitRow(3);
    six["rare_type"] = 6;
    json reply = {{"p_unit", {six}},
                  {"p_deck", {DeckRow(1, 1, 3), DeckRow(1, 4, 3), DeckRow(2, 1, 0), DeckRow(1, 2, 0)}},
                  {"p_team", {{{"team_id", 7}, {"reward_amount", 0}, {"buff_on", 1}}}},
                  {"main_unit",
                   {{{"player_uid", 55},
                     {"unit1_uid", 3},
                     {"unit2_uid", 0},
                     {"unit3_uid", 0},
                     {"unit4_uid", 0},
                     {"unit5_uid", 0},
                     {"total_attack_point", 1234}}}}};
    ASSERT_TRUE(manager.CopyPlayerData(reply));
    EXPECT_EQ(manager.p_Unit_List[0].rare_type, 6);
    EXPECT_EQ(manager.playerDeckList.size(), 4u);
    EXPECT_EQ(manager.player_MainDeckList.size(), 2u);
    EXPECT_EQ(manager.gveDeckList.size(), 1u);
    EXPECT_EQ(manager.p_Team_List.size(), 1u);
    ASSERT_TRUE(manager.p_Main_Unit.has_value());
    EXPECT_EQ(manager.p_Main_Unit->total_attack_point, 1234);
}

TEST_F(UnitDataManagerTest, DeckLoadersAndMainUnits) {
    const json decks = {{"deck", {DeckRow(1, 1, 9), DeckRow(2, 4, 8)}}};
    ASSERT_TRUE(manager.CopyAllDeckInfo(decks));
    EXPECT_EQ(manager.player_MainDeckList.size(), 2u);  // every type
    // A load replaces the main list and does not add to it: the two decks from before are gone and
    // deck 3 stands alone.
    ASSERT_TRUE(manager.CopyDeckInfo({{"deck", {DeckRow(3, 1, 7)}}}, UnitDataManager::DeckType::MAIN_DECK));
    ASSERT_EQ(manager.player_MainDeckList.size(), 1u);
    EXPECT_EQ(manager.player_MainDeckList[0].deck_no, 3);
    // Loading for the other deck type leaves the main list empty, even though the reply also
    // carries a type 1 row.
    ASSERT_TRUE(manager.CopyDeckInfo(decks, UnitDataManager::DeckType::GvE));
    EXPECT_TRUE(manager.player_MainDeckList.empty());

    // An empty list is a valid answer and clears the main units; it is not treated as a failed
    // read.
    EXPECT_TRUE(manager.CopyMainUnit({{"main_unit", json::array()}}));
    EXPECT_FALSE(manager.p_Main_Unit.has_value());
    auto main = [](int uid) {
        return json{{"player_uid", 55}, {"unit1_uid", uid}, {"unit2_uid", 0},         {"unit3_uid", 0},
                    {"unit4_uid", 0},   {"unit5_uid", 0},   {"total_attack_point", 1}};
    };
    ASSERT_TRUE(manager.CopyMainUnit({{"main_unit", {main(1), main(2)}}}));
    EXPECT_EQ(manager.p_Main_Unit->unit1_uid, 2);  // the last row wins
}

// The manager keeps two versions of the main decks: the held one, which the editor changes in
// place, and the confirmed one, which the server is known to have. A save moves the confirmed
// version forward or rolls the held one back, and when the result is unknown it leaves them
// different.
TEST_F(UnitDataManagerTest, DeckSaveKeepsTheEditOnlyWhenTheServerTakesIt) {
    ASSERT_TRUE(manager.CopyDeckInfo({{"deck", {DeckRow(1, 1, 9)}}}, UnitDataManager::DeckType::MAIN_DECK));
    // The deck editor edits the held records, then saves them.
    manager.player_MainDeckList[0].slot[1] = 12;
    // A copy is taken because every case below loads the list afresh and then needs the same edit
    // again.
    const auto edited = manager.player_MainDeckList;
    std::vector<std::string> offered;
    // The text is stored to count the offers, and each offer must come with a retry function that
    // can be called.
    manager.hooks.network_popup = [&offered](const std::string& text, std::function<void()> retry) {
        offered.push_back(text);
        EXPECT_TRUE(retry);
    };

    // What a case expects once the reply has been handled. Held and confirmed are listed apart
    // because they differ after a transport error: the edit is still shown while the confirmed
    // decks stay the old ones.
    struct Case {
        const char* name;
        Outcome outcome;
        json reply;
        bool held;       // the edit is what the manager holds afterwards
        bool confirmed;  // ... and what it counts as the server's
        bool completion;
        bool retry;  // the network popup offers to send it again
    };
    // Three groups of results. Code 1 confirms the edit. A readable refusal, or no result row at
    // all, rolls back and still completes. If nobody can tell whether the server saved, the edit
    // stays and a retry is offered. The refused request time stands apart: it rolls back with
    // neither completion nor retry.
    const Case cases[] = {
        {"code 1", Outcome::Success, {{"success", {{{"rt_type", 1}}}}}, true, true, true, false},
        {"refused", Outcome::Success, {{"success", {{{"rt_type", -2}}}}}, false, false, true, false},
        {"no result row", Outcome::Success, {{"success", json::array()}}, false, false, true, false},
        {"a result row that cannot be read",
         Outcome::Success,
         {{"success", {{{"rt", 1}}}}},
         true,
         false,
         false,
         true},
        {"transport error", Outcome::TransportError, json(), true, false, false, true},
        {"unreadable reply", Outcome::Unreadable, json(), true, false, false, true},
        {"refused request time", Outcome::TimestampRefused, json(), false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This reload sets the held and the confirmed decks back to the unedited one, undoing the
        // case before.
        ASSERT_TRUE(
            manager.CopyDeckInfo({{"deck", {DeckRow(1, 1, 9)}}}, UnitDataManager::DeckType::MAIN_DECK));
        const auto before = manager.player_MainDeckList;
        // Assigning the list directly imitates the editor: the held decks change, the confirmed
        // ones do not.
        manager.player_MainDeckList = edited;
        offered.clear();
        bool completed = false;
        ServerCall call = manager.SaveDeckCall(edited, 321, [&completed] { completed = true; });
        // The form is compared as text, so the order of the fields counts as well as their values.
        // The slot columns have become one array, [9,12,0,0,0], with the 12 from the edit, and the
        // power of 321 is passed through as given.
        EXPECT_EQ(call.form.dump(),
                  R"({"player_uid":0,"deck":[{"player_uid":55,"slot":[9,12,0,0,0],"deck_no":1,"deck_type":1,)"
                  R"("deck_power":0,"d_etc1":0,"d_etc2":0,"d_etc3":0}],"totalattackpower":321})");
        ServerCallResult result;
        result.outcome = c.outcome;
        result.reply = c.reply;
        // The callback is run by hand with a built result, so no request leaves the test and each
        // outcome can be produced at will.
        call.done(result);
        EXPECT_EQ(completed, c.completion);
        EXPECT_EQ(manager.player_MainDeckList, c.held ? edited : before);
        EXPECT_EQ(manager.ConfirmedMainDecks(), c.confirmed ? edited : before);
        EXPECT_EQ(offered.size(), c.retry ? 1u : 0u);
    }
}

// No deck is loaded at all, yet the total is above 0. The added 150 attack raises it by 100 and
// not by 150, so the total is a weighted power and not a plain sum of attack.
TEST_F(UnitDataManagerTest, TotalPowerCountsUnitsInNoDeck) {
    ASSERT_TRUE(manager.CopyUnitList(Units({unittest::UnitRow(1)})));
    const int before = manager.TotalAttackPower();
    EXPECT_GT(before, 0);
    manager.p_Unit_List[0].attack += 150;  // a unit that stands in no deck
    EXPECT_EQ(manager.TotalAttackPower(), before + 100);
}

// Growth replies take the old record out and append the new one. Starting from uids 1, 2, 1,
// replacing uid 1 leaves 2, then the older duplicate with id 300, then the grown record. Code that
// remembers a list position must look the unit up again afterwards.
TEST_F(UnitDataManagerTest, ReplacedUnitMovesToTheEnd) {
    ASSERT_TRUE(
        manager.CopyUnitList(Units({unittest::UnitRow(1), unittest::UnitRow(2), unittest::UnitRow(1, 300)})));
    json grown = unittest::UnitRow(1);
    grown["rare_type"] = 6;
    grown["unit_level"] = 30;
    const p_unit* fresh = manager.ReplaceUnit(Units({grown}), 1);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(manager.p_Unit_List.size(), 3u);
    EXPECT_EQ(manager.p_Unit_List.back().unit_level, 30);
    EXPECT_EQ(manager.p_Unit_List.back().rare_type, 6);  // no rarity change for growth replies
    EXPECT_EQ(manager.p_Unit_List[1].unit_id, 300);      // only the first match went

    // The link form removes every record with the returned uid.
    ASSERT_NE(manager.ReplaceUnit(Units({unittest::UnitRow(1)}), 0, true), nullptr);
    // Two records of uid 1 go and one is added: 3 - 2 + 1 = 2. The uid passed in is 0, so the
    // match can only come from the returned row.
    EXPECT_EQ(manager.p_Unit_List.size(), 2u);
    // An unknown uid is simply appended; an empty reply changes nothing.
    ASSERT_NE(manager.ReplaceUnit(Units({unittest::UnitRow(50)}), 50), nullptr);
    EXPECT_EQ(manager.ReplaceUnit(Units({}), 50), nullptr);
    // The unknown uid had added one record, 2 + 1 = 3, and the empty reply that followed left that
    // count alone.
    EXPECT_EQ(manager.p_Unit_List.size(), 3u);
}

TEST_F(UnitDataManagerTest, IncubationRepliesByCode) {
    // All hooks write to one shared list, so their order is checked along with whether they ran.
    std::vector<std::string> order;
    manager.hooks.replace_equips = [&](const json&) { order.push_back("equips"); };
    manager.hooks.set_user_data = [&](const json&) { order.push_back("user"); };
    manager.hooks.merge_inventory_items = [&](const json&) { order.push_back("items"); };
    manager.hooks.refresh_top_info = [&] { order.push_back("top"); };
    json equip = unittest::EquipRow(5);
    equip["set_option"] = 111;
    // One reply is used for every code and carries both a unit and an equip. What gets applied
    // therefore depends on the code and not on which lists are filled.
    const json reply = {{"get_p_equip", {equip}},
                        {"p_equip", {equip}},
                        {"p_unit", {unittest::UnitRow(60)}},
                        {"UserData", {json::object()}},
                        {"p_main_inventory_item", json::array()}};
    auto action = [&](const std::vector<p_equip>& got) {
        order.push_back("action " + std::to_string(got.size()));
    };

    // Code 3 hands over the equip: the action runs first with the one new equip, before the held
    // equips are replaced. Code 1 adds the unit and does not call the action. Code 2 does neither
    // but still updates user data, items and the top bar. Code -1 touches nothing, although the
    // reply is full.
    const struct {
        int code;
        std::vector<std::string> order;
        size_t units;
    } cases[] = {
        {3, {"action 1", "equips", "user", "items", "top"}, 0},
        {1, {"user", "items", "top"}, 1},
        {2, {"user", "items", "top"}, 0},
        {-1, {}, 0},
    };
    for (const auto& c : cases) {
        order.clear();
        // The list is emptied per case so that the count shows what this code alone has added.
        manager.p_Unit_List.clear();
        manager.ApplyIncubate(reply, c.code, action);
        EXPECT_EQ(order, c.order) << c.code;
        EXPECT_EQ(manager.p_Unit_List.size(), c.units) << c.code;
    }
}

// The listed codes all end in the same error text, shown exactly once, and leave the pledge flag
// down. The flag goes up after a success whose unit record could be read.
TEST_F(UnitDataManagerTest, CavalierPledgeTexts) {
    const struct {
        int code;
        const char* text;
    } cases[] = {{-1, "POPUP_ERROR"},
                 {-3, "POPUP_ERROR"},
                 {-4, "POPUP_ERROR"},
                 {-5, "POPUP_ERROR"},
                 {0, "POPUP_ERROR"}};
    for (const auto& c : cases) {
        popups.clear();
        manager.ApplyCavalier(json::object(), c.code, 1);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0], c.text);
        EXPECT_FALSE(manager.Get_Cavalier_Tue_False());
    }
    ASSERT_TRUE(manager.CopyUnitList(Units({unittest::UnitRow(1), unittest::UnitRow(2)})));
    // A success whose record cannot be read is no pledge.
    manager.ApplyCavalier({{"p_unit", {{{"unit_uid", 1}}}}, {"p_main_inventory_item", json::array()}}, 1, 1);
    EXPECT_FALSE(manager.Get_Cavalier_Tue_False());
    // Uid 1 is still at the front with its old value, so the unreadable row has not pushed the old
    // record out.
    EXPECT_EQ(manager.p_Unit_List.front().cavalier, 0);
    json pledged = unittest::UnitRow(1);
    pledged["cavalier"] = 1;
    manager.ApplyCavalier({{"p_unit", {pledged}}, {"p_main_inventory_item", json::array()}}, 1, 1);
    EXPECT_TRUE(manager.Get_Cavalier_Tue_False());
    // The pledged record replaces the old one by moving to the end, as other growth replies do.
    EXPECT_EQ(manager.p_Unit_List.back().cavalier, 1);
}

TEST_F(UnitDataManagerTest, PieceExchangeAddsEveryUnitAtRarityFive) {
    json six = unittest::UnitRow(61);
    six["rare_type"] = 6;
    json merged;
    manager.hooks.merge_inventory_items = [&](const json& rows) { merged = rows; };
    ASSERT_TRUE(manager.ApplyUnitPiece({{"p_unit", {unittest::UnitRow(60), six}},
                                        {"p_character_story", json::array()},
                                        {"p_main_inventory_item", {{{"item_id", 4}}}}}));
    ASSERT_EQ(manager.p_Unit_List.size(), 2u);
    EXPECT_EQ(manager.p_Unit_List[1].rare_type, 5);
    // One item row reached the merge hook. The reply lacking its lists comes after this check.
    EXPECT_EQ(merged.size(), 1u);
    EXPECT_FALSE(manager.ApplyUnitPiece({{"p_unit", json::array()}}));  // lists missing: nothing added
    EXPECT_EQ(manager.p_Unit_List.size(), 2u);
}

}  // namespace

#include "data/UserDataManager.h"

namespace {

// The manager registers a callback per list name, and the user data object calls it when that list
// arrives. The test calls the callbacks directly and so stands in for the player data reply.
TEST_F(UnitDataManagerTest, PlayerDataHandsItsListsOver) {
    UserDataManager user;
    manager.RegisterHandoffs(user);
    json six = unittest::UnitRow(3);
    six["rare_type"] = 6;
    user.handoff["p_unit"](json::array({unittest::UnitRow(1), six}));
    user.handoff["p_deck.main"](json::array({DeckRow(1, 1, 3)}));
    user.handoff["p_team"](json::array());
    // Here the main units arrive as a single object, while the separate reply tested above wraps
    // them in a list.
    user.handoff["main_unit"](json{{"player_uid", 55},
                                   {"unit1_uid", 3},
                                   {"unit2_uid", 0},
                                   {"unit3_uid", 0},
                                   {"unit4_uid", 0},
                                   {"unit5_uid", 0},
                                   {"total_attack_point", 9}});
    ASSERT_EQ(manager.p_Unit_List.size(), 2u);
    EXPECT_EQ(manager.p_Unit_List[1].rare_type, 6);  // the player data keeps the rarity as sent
    EXPECT_EQ(manager.player_MainDeckList.size(), 1u);
    // Decks from the player data count as the server's own, so the confirmed list is filled
    // together with the held one.
    EXPECT_EQ(manager.ConfirmedMainDecks().size(), 1u);
    EXPECT_EQ(manager.p_Main_Unit->total_attack_point, 9);

    // A gift unit replaces the record of its uid at the end; a bad list changes nothing.
    user.handoff["p_unit.gift"](unittest::UnitRow(1, 300));
    EXPECT_EQ(manager.p_Unit_List.back().unit_id, 300);
    // The size stays 2 because the old record of uid 1 went as the gift came in.
    EXPECT_EQ(manager.p_Unit_List.size(), 2u);
    json bad = unittest::UnitRow(8);
    bad.erase("hp");
    // A handoff reports a bad row by throwing, where the copy methods return false. The old list
    // has to survive the throw, so rows must be read completely before the list is replaced.
    EXPECT_THROW(user.handoff["p_unit"](json::array({bad})), rows::RowError);
    EXPECT_EQ(manager.p_Unit_List.size(), 2u);
}

}  // namespace

#include "units/InvenDataManager.h"

namespace {

TEST(InvenHandoffs, AGiftRowReplacesTheRowOfItsItemAndABadOneChangesNothing) {
    UserDataManager user;
    InvenDataManager inven;
    inven.RegisterHandoffs(user);
    // The idx is the same for all rows, so the item id is what tells them apart.
    auto gift = [](int item, int count) {
        return json{{"idx", 1}, {"player_uid", 7}, {"item_id", item}, {"item_count", count}, {"live_idx", 0}};
    };
    // Starting from item 11 with 3 and item 12 with 5, a gift row for item 11 with 1 leaves item
    // 12 first and item 11 last. The count becomes 1 and not 3 + 1 = 4, because the row carries
    // the new amount and not an increase.
    user.handoff["p_gift"](json::array({gift(11, 3), gift(12, 5)}));
    user.handoff["p_gift.gift"](json::array({gift(11, 1)}));
    ASSERT_EQ(inven.data_p_gift_list.size(), 2u);
    EXPECT_EQ(inven.data_p_gift_list[0].item_id, 12);
    EXPECT_EQ(inven.data_p_gift_list[1].item_id, 11);
    EXPECT_EQ(inven.data_p_gift_list[1].item_count, 1);
    json bad = gift(12, 0);
    bad.erase("item_count");
    EXPECT_THROW(user.handoff["p_gift.gift"](json::array({bad})), rows::RowError);
    // The old row of item 12 still has its 5, so it may not be removed before the new row has been
    // read.
    EXPECT_EQ(inven.data_p_gift_list[0].item_count, 5);
}

}  // namespace

// Owned-unit, deck, team and representative-unit records.
#include <gtest/gtest.h>

#include "data/TextTranslator.h"
#include "units/DeckRecords.h"
#include "units/p_unit.h"
#include "units/tests/UnitTestSupport.h"

namespace {

using nlohmann::json;

// Checks how the unit, deck and team records are filled from JSON rows and master rows, what
// survives a copy, and how the membership helper treats zeros, empty lists and null. Rows pass
// through rows::Row, which carries the table's name, and a row that cannot be read ends in
// rows::RowError. Two tests set the static p_unit::current_player_uid, which new and copied units
// take as their owner; they put it back to 0 at the end because later tests share it.
TEST(OwnedUnitRecord, RowIsReadAndTheNameComesFromItsKey) {
    // No text for the key: the key itself is the name, never the row's own "name".
    p_unit unit{rows::Row(unittest::UnitRow(9), "p_unit")};
    EXPECT_EQ(unit.unit_uid, 9);
    EXPECT_EQ(unit.attribute, UnitAttribute::EARTH);
    EXPECT_EQ(unit.name, TextTranslator::GetText("UNIT_NAME_100"));
    EXPECT_NE(unit.name, "server name");
    EXPECT_EQ(unit.enhance_hp, 1);
    EXPECT_EQ(unit.equ_suit, 2);
    EXPECT_EQ(unit.myroom_locate, 3);
    EXPECT_EQ(unit.get_date.Year(), 2024);
    EXPECT_EQ(unit.list_state, UnitListState::UNIT);
    EXPECT_FALSE(unit.guild_boss_used);
}

// Each case starts from a fresh good row and spoils one key, so the throw can only come from that
// key. Covered are missing keys, a fraction and letters where a whole number is due, and text that
// is no date.
TEST(OwnedUnitRecord, BadRowsYieldNoRecord) {
    const struct {
        const char* key;
        json value;  // null: the key is removed
    } cases[] = {
        {"unit_level", nullptr},   {"unit_level", "7.5"},      {"attack", "abc"},
        {"get_date", "yesterday"}, {"cavalier_date", nullptr}, {"name_tk", nullptr},
    };
    for (const auto& c : cases) {
        json row = unittest::UnitRow(9);
        if (c.value.is_null()) {
            row.erase(c.key);
        } else {
            row[c.key] = c.value;
        }
        EXPECT_THROW((p_unit{rows::Row(row, "p_unit")}), rows::RowError) << c.key;
    }
}

// What the master row lacks gets fixed starting values: uid 1, level 1, no weapon, and skill
// levels of 1 even for the third passive skill, whose id is not set here. The skin comes from
// spine_id, hence 9100.
TEST(OwnedUnitRecord, MasterRowGivesALevelOneUnownedUnit) {
    p_unit::current_player_uid = 77;
    r_unit master;
    master.unit_id = 100;
    master.origin_id = 100;
    master.rare_type = 3;
    master.attack = 120;
    master.skill_2_id = 222;
    master.spine_id = 9100;
    master.name_tk = "UNIT_NAME_100";
    p_unit unit(master);
    EXPECT_EQ(unit.unit_uid, 1);
    EXPECT_EQ(unit.player_uid, 77);
    EXPECT_EQ(unit.unit_level, 1);
    EXPECT_EQ(unit.skill_2_id, 222);
    EXPECT_EQ(unit.skill_2_lv, 1);
    EXPECT_EQ(unit.passive_skill_3_lv, 1);
    EXPECT_EQ(unit.equ_weapon, 0);
    EXPECT_EQ(unit.skin_id, 9100);
    EXPECT_EQ(unit.attack, 120);
    EXPECT_EQ(unit.name, TextTranslator::GetText("UNIT_NAME_100"));
    p_unit::current_player_uid = 0;
}

// The copy belongs to the current player, 77, whatever the source row said. The name is taken as
// it stands, not looked up again from its key, which is why "shown name" survives; attack_power
// and the guild boss flag start over.
TEST(OwnedUnitRecord, CopyClearsAcquisitionAndRoomButKeepsGrowth) {
    p_unit::current_player_uid = 77;
    p_unit source{rows::Row(unittest::UnitRow(9), "p_unit")};
    source.name = "shown name";
    source.cavalier = 1;
    source.attack_power = 500;
    source.guild_boss_used = true;
    p_unit copy = p_unit::CopyOf(source);
    EXPECT_EQ(copy.player_uid, 77);
    EXPECT_EQ(copy.enhance_exp, 0);
    EXPECT_EQ(copy.enhance_level, 0);
    EXPECT_EQ(copy.myroom_locate, 0);
    EXPECT_EQ(copy.get_date, engine::DateTime());
    EXPECT_EQ(copy.cavalier_date, engine::DateTime());
    EXPECT_EQ(copy.get_type, 0);
    EXPECT_EQ(copy.enhance_attack, 2);
    EXPECT_EQ(copy.link, 1);
    EXPECT_EQ(copy.cavalier, 1);
    EXPECT_EQ(copy.name, "shown name");
    EXPECT_EQ(copy.attack_power, 0);
    EXPECT_FALSE(copy.guild_boss_used);
    p_unit::current_player_uid = 0;
}

// The flag is worked out anew from the list at each call: uid 9 is in {3, 9}, and the empty list
// must switch it off again.
TEST(OwnedUnitRecord, GuildBossUseFollowsTheAttackRows) {
    p_unit unit;
    unit.unit_uid = 9;
    unit.RefreshGuildBossUsed({3, 9});
    EXPECT_TRUE(unit.guild_boss_used);
    unit.RefreshGuildBossUsed({});
    EXPECT_FALSE(unit.guild_boss_used);
}

// Slot 2 holds 0 on purpose: an empty place in the middle must keep its position and not be closed
// up.
json DeckRow() {
    return {{"player_uid", 55},  {"slot1", 9},  {"slot2", 0},   {"slot3", 12},
            {"slot4", 13},       {"slot5", 14}, {"deck_no", 2}, {"deck_type", 1},
            {"deck_power", 900}, {"d_etc1", 1}, {"d_etc2", 2},  {"d_etc3", 3}};
}

TEST(DeckRecords, FifthSlotTravelsFromRowToSnapshot) {
    p_deck deck{rows::Row(DeckRow(), "p_deck")};
    EXPECT_EQ(deck.slot, (std::array<int, 5>{9, 0, 12, 13, 14}));
    DeckSnapshot snapshot(deck);
    deck.slot[0] = 99;  // a later edit does not reach the snapshot
    // The text is compared whole, so the order of the keys counts too. A plain nlohmann::json
    // object would sort them by name and put "d_etc1" first.
    EXPECT_EQ(snapshot.ToJson().dump(),
              R"({"player_uid":55,"slot":[9,0,12,13,14],"deck_no":2,"deck_type":1,"deck_power":900,)"
              R"("d_etc1":1,"d_etc2":2,"d_etc3":3})");
    // The deck loaders' rows read four slots only.
    EXPECT_EQ(p_deck::FromDeckRow(rows::Row(DeckRow(), "deck")).slot[4], 0);
}

// The flag is on for any of the tested non-zero numbers, here 2 and not just 1, and a number sent
// as text is read as a number, so "0" is off.
TEST(DeckRecords, TeamFlagAndMembership) {
    EXPECT_TRUE(
        p_team(rows::Row(json{{"team_id", 7}, {"reward_amount", 1}, {"buff_on", 2}}, "p_team")).buff_on);
    EXPECT_FALSE(
        p_team(rows::Row(json{{"team_id", 7}, {"reward_amount", 1}, {"buff_on", "0"}}, "p_team")).buff_on);
    p_team blank;
    EXPECT_EQ(blank.team_id, 101);

    // Zero is looked up like any other value: it is found in the slots because two of them are
    // empty, but not in an empty vector. A null list counts as containing nothing; the cast is
    // there because a bare nullptr names no list type.
    const std::array<int, 5> slots{9, 0, 12, 0, 0};
    const std::vector<int> empty;
    EXPECT_TRUE(CommonUtil::ArrayContains(slots, 0));
    EXPECT_TRUE(CommonUtil::ArrayContains(slots, 12));
    EXPECT_FALSE(CommonUtil::ArrayContains(slots, 13));
    EXPECT_FALSE(CommonUtil::ArrayContains(empty, 0));
    EXPECT_FALSE(CommonUtil::ArrayContains(static_cast<const std::vector<int>*>(nullptr), 0));
}

}  // namespace

// The equipment record and the stat rules over a small set of option rows.

#include <gtest/gtest.h>

#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "data/master/TextDictionary.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "units/InvenDataManager.h"
#include "units/tests/UnitTestSupport.h"

namespace {

using nlohmann::json;

// Builds the record through the row reader, so a missing key or a value that doesn't parse
// surfaces as rows::RowError.
p_equip FromRow(const json& row) {
    return p_equip(rows::Row(row, "p_equip"));
}

TEST(EquipRecord, ARowIsReadWholeAndNamedByItsTextKey) {
    TextDictionary texts;
    texts["EQUIP_NAME_5001"].kr = "translated";
    // Has to be in place before the row is read, because the name is looked up while the record is
    // being built.
    TextTranslator::ThreadDictionary dictionary(texts);

    json row = unittest::EquipRow(7);
    // Numbers may arrive as text, both whole ones and fractions; sub_option2_lv lands at index 1,
    // as the arrays count from 0 and the keys from 1.
    row["sub_option2_lv"] = "3";
    row["basic_option1_value"] = "0.125";
    const p_equip piece = FromRow(row);
    EXPECT_EQ(piece.equip_name, "translated") << "the key's text, not the row's name";
    EXPECT_EQ(piece.sub_option_lv[1], 3);
    EXPECT_FLOAT_EQ(piece.basic_option_value[0], 0.125f);
    EXPECT_EQ(piece.tag, 1);
    EXPECT_FALSE(piece.is_selected);
}

TEST(EquipRecord, EveryKeyMustBeThereAndParse) {
    const json whole = unittest::EquipRow(7);
    // Goes by the sample row's own keys, so a key added to that row is covered without a change
    // here.
    for (const auto& [key, value] : whole.items()) {
        json missing = whole;
        missing.erase(key);
        EXPECT_THROW(FromRow(missing), rows::RowError) << key;
    }
    // One bad value for each kind of reading: a fraction for a whole number, a word for a
    // fraction, an unreadable date, and a null where a number belongs.
    const struct {
        const char* key;
        json value;
    } bad[] = {
        {"equip_uid", "7.5"}, {"basic_option2_value", "x"}, {"get_time", "not a date"}, {"tag", nullptr}};
    for (const auto& c : bad) {
        json row = whole;
        row[c.key] = c.value;
        EXPECT_THROW(FromRow(row), rows::RowError) << c.key;
    }
}

// CopyOf differs from the ordinary copy constructor in just these two fields. Code that must keep
// the new mark or the tick has to copy the plain way.
TEST(EquipRecord, AScreensCopyDropsTheNewMarkAndTheTickOnly) {
    json row = unittest::EquipRow(7);
    row["is_new"] = 1;
    row["enhance_lv"] = 4;
    p_equip piece = FromRow(row);
    piece.is_selected = true;
    const p_equip copy = p_equip::CopyOf(piece);
    EXPECT_EQ(copy.is_new, 0);
    EXPECT_FALSE(copy.is_selected);
    EXPECT_EQ(copy.enhance_lv, 4);
    EXPECT_EQ(copy.equip_uid, 7);
    // A plain copy (a list, a reply) keeps both.
    const p_equip plain = piece;
    EXPECT_EQ(plain.is_new, 1);
    EXPECT_TRUE(plain.is_selected);
}

// The piece is built from a master row plus an optional pattern. The pattern supplies only the sub
// options and the set, so its rarity 5 loses to the master's 3. Without a pattern those fields are
// 0, and uid and enhancement are 0 in either case, as nobody owns the piece yet.
TEST(EquipRecord, APieceOnOfferTakesThePatternsSubOptionsAndSet) {
    r_equip master;
    master.equip_id = 5001;
    master.origin_id = 5001;
    master.name = "offered";
    master.tier = 2;
    master.rare = 3;
    master.parts = 6;
    master.basic_option1 = 1001;
    master.basic_option1_value = 20;
    r_fixed_pattern pattern;
    pattern.rare = 5;  // not used
    pattern.sub_option1 = 1004;
    pattern.sub_option2 = 1011;
    pattern.set_id = 113;
    const p_equip offered(master, &pattern);
    EXPECT_EQ(offered.equip_uid, 0);
    EXPECT_EQ(offered.enhance_lv, 0);
    EXPECT_EQ(offered.rare, 3);
    EXPECT_EQ(offered.sub_option, (std::array<int, 3>{1004, 1011, 0}));
    EXPECT_EQ(offered.sub_option_lv, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(offered.set_option, 113);
    EXPECT_EQ(offered.equip_name, "offered");
    const p_equip bare(master, nullptr);
    EXPECT_EQ(bare.set_option, 0);
    EXPECT_EQ(bare.sub_option, (std::array<int, 3>{0, 0, 0}));
}

// The codes 0 and 11 lie just outside the known range and give an empty key instead of failing.
TEST(EquipRecord, SlotKeysFollowThePartsCodes) {
    const struct {
        int parts;
        std::string_view key;
    } cases[] = {{1, "equ_weapon"}, {2, "equ_helmet"},   {3, "equ_suit"}, {4, "equ_gloves"}, {5, "equ_boots"},
                 {6, "equ_ring"},   {7, "equ_necklace"}, {8, "equ_sp_a"}, {10, "equ_sp_c"},  {0, ""},
                 {11, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(EquipSlotKey(c.parts), c.key) << c.parts;
}

// Makes an option row whose multiplier grows by a half per level, so an expected value can be
// worked out by hand: level 1 is 1.5, level 3 is 2.5 and level 20 is 11.
r_equip_option Option(int code, int tier, int rare, float sub, float subEnhance) {
    r_equip_option row;
    row.option_id = code;
    row.tier = tier;
    row.rare = rare;
    row.sub_option_value = sub;
    row.sub_option_enhance = subEnhance;
    for (size_t level = 0; level < row.basic_option_lvs.size(); ++level) {
        row.basic_option_lvs[level] = 1.0f + 0.5f * static_cast<float>(level);  // 1.0, 1.5, 2.0, ...
    }
    return row;
}

// Fixture that gives the manager a small set of option rows. Code 1001 appears for two tiers, and
// 1011 with different tiers and rarities, so a lookup has to match code, tier and rarity together
// to find the right one.
class EquipStatRulesTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tables.data_r_equip_option_list = {Option(1001, 1, 1, 5, 2),       Option(1011, 1, 1, 0.02f, 0.01f),
                                           Option(1007, 1, 1, 1.5f, 0.5f), Option(1001, 2, 1, 50, 0),
                                           Option(1011, 2, 3, 0.25f, 0),   Option(1004, 2, 3, 4, 0.5f),
                                           Option(1012, 2, 3, 1.5f, 0)};
        manager = engine::GameObject::Create("_InvenDataManager")->AddComponent<InvenDataManager>();
        // The manager only points at the fixture's tables, so rows a test puts there later are
        // seen without setting the pointer again.
        manager->tables = &tables;
    }
    MasterTables tables;
    InvenDataManager* manager = nullptr;
};

// Fills main slot 1 only; slots 2 and 3 keep code 0, which stands for an empty slot.
p_equip Piece(int tier, int rare, int enhance, int main1, float value1) {
    p_equip piece;
    piece.tier = tier;
    piece.rare = rare;
    piece.enhance_lv = enhance;
    piece.basic_option = {main1, 0, 0};
    piece.basic_option_value = {value1, 0, 0};
    return piece;
}

// The stat is the main value times the multiplier at enhancement plus extra. Flat stats lose their
// fraction: 45 x 1.5 = 67.5 gives 67. Rate stats are turned into percent and keep it: 0.25 x 1.5 x
// 100 = 37.5. A sum below 0 or above 20 uses the level 0 multiplier, so 2 - 3 = -1 leaves 100 as
// it is.
TEST_F(EquipStatRulesTest, MainStatByEnhanceLevel) {
    const struct {
        const char* what;
        p_equip piece;
        int slot, extra;
        float expected;
    } cases[] = {
        {"level 0 multiplier", Piece(1, 1, 0, 1001, 100), 1, 0, 100},
        {"level 1 multiplier, truncated", Piece(1, 1, 1, 1001, 45), 1, 0, 67},  // 67.5
        {"level 20 is the last own multiplier", Piece(1, 1, 20, 1001, 10), 1, 0, 110},
        {"level 21 falls back to level 0", Piece(1, 1, 0, 1001, 100), 1, 21, 100},
        {"negative level: level 0", Piece(1, 1, 2, 1001, 100), 1, -3, 100},
        {"extra levels preview", Piece(1, 1, 1, 1001, 10), 1, 2, 25},
        {"flat fractions drop", Piece(1, 1, 0, 1001, 99.5f), 1, 0, 99},
        {"rate stat in percent, unrounded", Piece(1, 1, 0, 1011, 0.125f), 1, 0, 12.5f},
        {"rate stat enhanced", Piece(2, 3, 1, 1011, 0.25f), 1, 0, 37.5f},
        {"tier and rarity pick the row", Piece(2, 1, 0, 1001, 10), 1, 0, 10},
        {"no row for the triple", Piece(3, 1, 0, 1001, 100), 1, 0, 0},
        {"slot outside 1 to 3", Piece(1, 1, 0, 1001, 100), 4, 0, 0},
        {"empty slot", Piece(1, 1, 0, 1001, 100), 2, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(manager->EquipMainStat(c.piece, c.slot, c.extra), c.expected) << c.what;
}

// The stat is the row's base plus its step times the option's level: 5 + 2 x 3 = 11 for code 1001,
// and (0.02 + 0.01 x 2) x 100 = 4 for the rate stat 1011. At level 0 the result is 0 unless
// evenAtZero asks for the base.
TEST_F(EquipStatRulesTest, SubOptionsByLevel) {
    // The option levels a piece reaches at enhancement 5, 10 and 15.
    auto piece = [](int code, int level) {
        // Enhancement stays at 15 while the option's level varies, so the results prove that
        // sub_option_lv counts and not a level derived from enhance_lv.
        p_equip p = Piece(1, 1, 15, 0, 0);
        // The option sits at index 1, which the caller addresses as slot 2.
        p.sub_option = {0, code, 0};
        p.sub_option_lv = {0, level, 0};
        return p;
    };
    const struct {
        const char* what;
        p_equip piece;
        bool evenAtZero;
        float expected;
    } cases[] = {
        {"not raised: nothing for the unit", piece(1001, 0), false, 0},
        {"not raised: the base for display", piece(1001, 0), true, 5},
        {"first raise", piece(1001, 1), false, 7},
        {"second raise", piece(1001, 2), false, 9},
        {"third raise", piece(1001, 3), true, 11},
        {"rate stat in percent", piece(1011, 2), false, 4},
        {"critical stays as it is", piece(1007, 1), false, 2},
        {"empty option finds no row", piece(0, 3), true, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(manager->EquipSubStat(c.piece, 2, c.evenAtZero), c.expected) << c.what;
    EXPECT_EQ(manager->EquipSubStat(piece(1001, 1), 4, true), 0) << "slot outside 1 to 3";
}

// Master rows have no enhancement, so main values are taken as they are, apart from rates turned
// into percent. For the pattern's sub options the size of the value decides on the percent, not
// the code: 1012 is a rate code, yet its 1.5 stays 1.5, while 0.25 becomes 25.
TEST_F(EquipStatRulesTest, MasterRowsAndOfferedPieces) {
    r_equip row;
    row.tier = 2;
    row.rare = 3;
    row.basic_option1 = 1011;
    row.basic_option1_value = 0.25f;
    row.basic_option2 = 1004;
    row.basic_option2_value = 7.5f;
    EXPECT_FLOAT_EQ(manager->EquipMainStat(row, 1), 25) << "rate stat in percent, no enhancement";
    EXPECT_FLOAT_EQ(manager->EquipMainStat(row, 2), 7.5f) << "not truncated";
    EXPECT_FLOAT_EQ(manager->EquipMainStat(row, 3), 0);

    r_fixed_pattern pattern;
    pattern.sub_option1 = 1011;  // 0.25: below 1, times 100
    pattern.sub_option2 = 1012;  // 1.5: kept
    pattern.sub_option3 = 1004;  // 4 + 0.5 x 4
    EXPECT_FLOAT_EQ(manager->EquipSubStat(row, pattern, 1), 25);
    EXPECT_FLOAT_EQ(manager->EquipSubStat(row, pattern, 2), 1.5f);
    EXPECT_FLOAT_EQ(manager->EquipSubStat(row, pattern, 3), 6);
}

// The codes on both sides of each border are checked. Rates are 1010 to 1013, stored as fractions;
// percentStat adds 1007 and 1008, which are already in percent and so must not be multiplied by
// 100.
TEST_F(EquipStatRulesTest, StatKinds) {
    const struct {
        int code;
        bool rate, percent;
    } cases[] = {{1000, false, false}, {1006, false, false}, {1007, false, true}, {1008, false, true},
                 {1009, false, false}, {1010, true, true},   {1013, true, true},  {1014, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(InvenDataManager::rateStat(c.code), c.rate) << c.code;
        EXPECT_EQ(InvenDataManager::specialStat(c.code), c.rate) << c.code;
        EXPECT_EQ(InvenDataManager::percentStat(c.code), c.percent) << c.code;
    }
    EXPECT_EQ(InvenDataManager::EquipStat(10, 3, r_equip_option{}), 40);
}

// Only pieces with tag 1 use up slots. With 100 slots, 95 pieces leave room for 5 more but not 6,
// however many others there are. An extra of 0 still needs one free slot, so 100 pieces with 0
// more is refused.
TEST_F(EquipStatRulesTest, TheBagHasRoomByItsOwnPiecesAndSlots) {
    UserDataManager* users = UserDataManager::Ins();
    users->userData.emplace();
    users->userData->equipment_slot = 100;
    const struct {
        int bagPieces, otherPieces, extra;
        bool room;
    } cases[] = {
        {99, 0, 0, true},   {99, 30, 0, true},   {99, 30, 1, true},  // the last free slot takes one
        {99, 0, 2, false},  {100, 0, 0, false},  {100, 0, 1, false}, {95, 30, 5, true},
        {95, 30, 6, false}, {0, 200, 100, true}, {0, 0, 101, false},
    };
    for (const auto& c : cases) {
        // The bag is rebuilt for each case, or the pieces of the earlier ones would count too.
        manager->data_p_equip_list.clear();
        for (int i = 0; i < c.bagPieces + c.otherPieces; ++i) {
            p_equip piece;
            piece.equip_uid = i + 1;
            piece.tag = i < c.bagPieces ? 1 : 0;  // pieces of another tag stand outside the bag
            manager->data_p_equip_list.push_back(piece);
        }
        EXPECT_EQ(manager->CheckNormalEquipSlot(c.extra), c.room)
            << c.bagPieces << " in the bag, " << c.otherPieces << " others, " << c.extra << " more";
    }
    // userData is optional; without it there is no slot count to compare with, and the check has
    // to answer no instead of reading it.
    users->userData.reset();
    EXPECT_FALSE(manager->CheckNormalEquipSlot(0)) << "no account, no room";
}

// A refresh removes every entry with the same key and appends the new one, so the position in the
// list isn't kept. Uids 1, 2, 1 refreshed with 1 become 2, 1, and a key not yet in the list is
// simply added.
TEST_F(EquipStatRulesTest, RefreshesReplaceByKeyAtTheEnd) {
    auto piece = [](int uid, int lv) {
        p_equip p;
        p.equip_uid = uid;
        p.enhance_lv = lv;
        return p;
    };
    manager->data_p_equip_list = {piece(1, 0), piece(2, 0), piece(1, 9)};
    manager->equipRefresh(piece(1, 5));
    ASSERT_EQ(manager->data_p_equip_list.size(), 2u) << "every piece of the uid goes";
    EXPECT_EQ(manager->data_p_equip_list[1].enhance_lv, 5);
    manager->equipRefresh(piece(3, 0));
    EXPECT_EQ(manager->data_p_equip_list.back().equip_uid, 3);

    p_main_inventory_item a;
    a.item_id = 10;
    a.amound = 1;
    p_main_inventory_item b = a;
    b.item_id = 11;
    manager->data_p_main_inventory_item_list = {a, b, a};
    // Changes only the local item; the list holds copies, so its old entries still have an amount
    // of 1 until the refresh.
    a.amound = 4;
    manager->inventoryItemRefresh(a);
    ASSERT_EQ(manager->data_p_main_inventory_item_list.size(), 2u);
    EXPECT_EQ(manager->data_p_main_inventory_item_list.back().amound, 4);
    EXPECT_EQ(manager->inventroyItemCount(10), 4);
    EXPECT_EQ(manager->inventroyItemCount(12), 0);
}

}  // namespace

namespace {

// A special piece keeps its skill's id in the second main option and the skill's level, as a
// float, in that option's value. Each mark is replaced wherever it occurs, so #value1 changes
// twice, while a value of 0 leaves its mark in the text.
TEST_F(EquipStatRulesTest, ASpecialPiecesSkillTextTakesItsLevelsValues) {
    r_skill skill;
    skill.skill_id = 261901;
    skill.skill_name = "Flash";
    skill.explanation = "Deals #value1 damage, #value2 more, #value1 again; #value3 stays";
    tables.data_r_skill = {skill};
    auto level = std::make_shared<r_skill_level>();
    level->skill_id = 261901;
    level->skill_level = 2;
    level->value1 = 30;
    level->value2 = 5;
    level->value3 = 0;
    tables.data_r_skill_level = {level};
    auto* explanation = engine::GameObject::Create("Explane")->AddComponent<engine::UILabel>();
    auto* name = engine::GameObject::Create("Name")->AddComponent<engine::UILabel>();

    p_equip piece = Piece(1, 1, 0, 1001, 10);
    piece.basic_option[1] = 261901;
    piece.basic_option_value[1] = 2.0f;
    const struct {
        const char* what;
        float level;
        const char* text;
    } cases[] = {
        {"its level's values", 2.0f, "Deals 30 damage, 5 more, 30 again; #value3 stays"},
        {"no row for the level: the marks stay", 3.0f,
         "Deals #value1 damage, #value2 more, #value1 again; #value3 stays"},
    };
    for (const auto& c : cases) {
        piece.basic_option_value[1] = c.level;
        manager->SpSkillExplain(piece, explanation, name);
        EXPECT_EQ(explanation->text(), c.text) << c.what;
        EXPECT_EQ(name->text(), "Flash");
        // Compares addresses: the manager keeps a pointer into the table instead of a copy, so the
        // skill list must not be replaced or grown while that pointer is in use.
        EXPECT_EQ(manager->spSkillData, &tables.data_r_skill[0]);
    }
    // The last case found no level row, so the pointer must be null and not still hold the row of
    // the case before.
    EXPECT_EQ(manager->spSkillLevelData, nullptr);

    // A skill the master data lacks.
    piece.basic_option[1] = 1;
    name->SetText("kept");
    // A missing skill puts a fixed text key in the explanation and leaves the name label alone.
    manager->SpSkillExplain(piece, explanation, name);
    EXPECT_EQ(explanation->text(), "NONE_DATA_02");
    EXPECT_EQ(name->text(), "kept");
    r_equip row;
    row.basic_option2 = 1;
    explanation->SetText("kept");
    // The name label may be null here, as an unknown skill makes this form touch neither label.
    manager->SpSkillExplain(row, explanation, nullptr);
    EXPECT_EQ(explanation->text(), "kept") << "the master-row form leaves the labels";
}

}  // namespace

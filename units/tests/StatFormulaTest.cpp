// The stat formula in every variant, as a table of cases over one set of master tables. Expected
// values follow single-precision arithmetic in the formula's order, truncated where it truncates.
#include <functional>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "units/UnitDataManager.h"

namespace {

// Builds one small set of master tables and checks the stat arithmetic of UnitDataManager against
// hand-computed numbers. The helpers below each make one table row or piece, and the fixture joins
// them into a linked, enhanced unit of rarity 4 at level 21. The tests run that unit through the
// main formula, through the previews and partial formulas, and at extreme levels, then through
// combat power and the shown stats. The manager reads the fixture's tables through a pointer, so a
// case can change a row and the next call sees it.
r_unit_growth_rate Growth(int rare, float hp, float attack, float defence, float mdef) {
    r_unit_growth_rate row;
    row.rare = rare;
    // As the table stores them: percent numbers times 0.01.
    row.hp = hp * 0.01f;
    row.attack = attack * 0.01f;
    row.defence = defence * 0.01f;
    row.magic_defence = mdef * 0.01f;
    return row;
}

// The rates of the rarities passed on the way multiply: defence at rarity 5 from a master of
// rarity 3 takes 1.0 * 1.25 = 1.25. The magic-defence rate is set to 9, so reading it by mistake
// would change a result ninefold.
r_unit_limitbreak LimitBreak(int rare, float hp, float atk, float def) {
    r_unit_limitbreak row;
    row.rare = rare;
    row.grow_rate_hp = hp;
    row.grow_rate_atk = atk;
    row.grow_rate_def = def;
    row.grow_rate_mdef = 9;  // never read
    return row;
}

// In these rows stat type 1 is attack, 2 is defence and 4 is hp. A row holds the whole gain at its
// step, not an addition to the step before: attack at step 2 is multiplied by 1.04, not by 1.06 or
// by 1.02 * 1.04.
r_unit_enhance Enhance(int lv, int type, float up) {
    r_unit_enhance row;
    row.enhance_lv = lv;
    row.stat_type = type;
    row.stat_up = up;
    return row;
}

// The rates are shares added to 1, so 0.25 turns a magic defence of 84 into 105.
r_cavalier Cavalier(float hp, float atk, float def, float mdef) {
    r_cavalier row;
    row.hp_grow = hp;
    row.attack_grow = atk;
    row.defence_grow = def;
    row.magic_defence_grow = mdef;
    return row;
}

// The condition is the number of pieces that complete the set once. The cases read the set id as
// the stat it raises: 111 attack percent, 112 magic defence, 113 speed, 115 critical and 116
// critical damage.
r_equip_set Set(int id, int condition, int value) {
    r_equip_set row;
    row.set_id = id;
    row.condition = condition;
    row.set_option_value = value;
    return row;
}

// The options hold only stat codes. What an option is worth comes from the equip hooks, which the
// fixture answers from its amounts map by the piece's uid.
p_equip Piece(int uid, int wearer, int set, int main1 = 0, int sub1 = 0) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.equip_unit = wearer;
    piece.set_option = set;
    piece.basic_option[0] = main1;
    piece.sub_option[0] = sub1;
    return piece;
}

// Equipment options and team buffs store a stat as a plain int, so the enum values are cast once
// here.
constexpr int ATK = static_cast<int>(StatType::ATTACK);
constexpr int ATK_P = static_cast<int>(StatType::ATTACK_P);
constexpr int SPD = static_cast<int>(StatType::ATTACK_SPEED);
constexpr int CRIT = static_cast<int>(StatType::CRITICAL);

// Owns the tables, the manager and the sample unit with its equipment. The members are public
// because the case lambdas reach them through a StatFormulaTest reference from inside a derived
// test class, where protected access would not compile.
class StatFormulaTest : public ::testing::Test {
  public:
    void SetUp() override {
        master.unit_id = 100;
        master.origin_id = 100;
        master.rare_type = 3;
        master.attack = 120;
        master.defence = 70;
        master.magic_defence = 50;
        master.hp = 900;
        master.critical = 10;
        master.critical_damage = 150;
        master.dodge = 5;
        master.accuracy = 9;
        master.effect_accuracy = 33;
        master.effect_immunity = 44;
        master.speed = 100;
        tables.data_r_unit_list = {master};
        for (auto row : {Growth(3, 3, 4, 2, 1), Growth(4, 4, 5, 3, 2), Growth(5, 5, 6, 4, 3)}) {
            tables.data_r_unit_growth_rate[row.rare] = row;
        }
        // The rarity-3 row never counts: it is not above the master's rarity.
        tables.data_r_unit_limitbreak_list = {LimitBreak(3, 1.5f, 1.5f, 1.5f),
                                              LimitBreak(4, 1.2f, 1.1f, 1.0f),
                                              LimitBreak(5, 1.0f, 1.2f, 1.25f)};
        // Out of order on purpose: the steps are taken by level.
        tables.data_r_unit_enhance = {Enhance(2, 1, 0.04f), Enhance(1, 1, 0.02f), Enhance(1, 4, 0.1f),
                                      Enhance(1, 2, 0.05f)};
        tables.data_r_cavalier_list = {Cavalier(0.1f, 0.2f, 0.5f, 0.25f), Cavalier(0.9f, 0.9f, 0.9f, 0.9f)};
        r_link link;
        link.unit_id = 100;
        // The stats and values pair up by index. The percent entry is a share (0.1 is 10 %), while
        // hp and speed are flat amounts.
        link.link_stats = {StatType::ATTACK_P, StatType::HP, StatType::ATTACK_SPEED};
        link.link_stat_values = {0.1f, 50.0f, 3.0f};
        tables.data_r_link_list = {link};
        r_team team;
        team.team_id = 7;
        // The sample unit stands in the second slot, so the search has to go past the first. Buffs
        // and values pair up by index as whole percent numbers: hp 2 % and attack 3 %, with zeros
        // filling the unused place.
        team.team_units = {300, 100, 0, 0};
        team.team_buffs = {static_cast<int>(StatType::HP_P), ATK_P, 0};
        team.team_buff_values = {2, 3, 0};
        tables.data_r_dictionary_platoon_reward = {team};
        tables.data_r_equip_set_list = {Set(111, 2, 4), Set(112, 2, 10), Set(113, 2, 5), Set(115, 2, 3),
                                        Set(116, 0, 50)};
        manager.tables = &tables;
        p_team mine;
        mine.team_id = 7;
        mine.buff_on = true;
        manager.p_Team_List = {mine};
        // Options are numbered from 1, and sub options are stored under the negative number so
        // both kinds share one map. Indexing the map yields 0 for a piece without an entry. The
        // lookup happens at call time, so amounts a case changes after SetUp still count.
        manager.hooks.equip_main_stat = [this](const p_equip& piece, int option, int) {
            return amounts[{piece.equip_uid, option}];
        };
        manager.hooks.equip_sub_stat = [this](const p_equip& piece, int option, int) {
            return amounts[{piece.equip_uid, -option}];
        };

        // SetUp also runs between the cases of one test, so the unit and the amounts start afresh
        // and the table vectors are assigned, not appended to.
        unit = p_unit{};
        amounts.clear();
        // The worked example: attack 120 at level 21, one rarity above its master, second attack step,
        // linked with a 10 % attack pair.
        unit.unit_uid = 9;
        unit.unit_id = 100;
        unit.origin_id = 100;
        unit.rare_type = 4;
        unit.unit_level = 21;
        unit.attack = 120;
        unit.defence = 80;
        unit.magic_defence = 60;
        unit.hp = 1000;
        unit.speed = 110;
        unit.critical = 15;
        unit.critical_damage = 150;
        unit.dodge = 7;
        unit.accuracy = 8;
        unit.effect_accuracy = 20;
        unit.effect_immunity = 10;
        unit.enhance_attack = 2;
        unit.enhance_hp = 1;
        unit.link = 1;

        // A main attack option of 35.6 and a 5 % sub option, both pieces of set 111; a third piece of
        // another unit must not count.
        worn = {Piece(1, 9, 111, ATK), Piece(2, 9, 111, 0, ATK_P), Piece(3, 77, 111, ATK)};
        amounts[{1, 1}] = 35.6f;
        amounts[{2, -1}] = 5.0f;
        // So large that the total would be plainly wrong if another unit's piece were counted.
        amounts[{3, 1}] = 500.0f;
    }

    r_unit master;
    MasterTables tables;
    UnitDataManager manager;
    p_unit unit;
    std::vector<p_equip> worn;
    std::map<std::pair<int, int>, float> amounts;  // (equip uid, option: main +n, sub -n)
};

TEST_F(StatFormulaTest, MainFormByCase) {
    struct Case {
        const char* name;
        StatType type;
        bool extras;
        std::function<void(StatFormulaTest&)> change;  // on the unit, tables or equipment
        float expected;
    };
    auto none = [](StatFormulaTest&) {};
    // The plain attack is 120 * (1 + 20 * 0.05) = 240, times 1.1 for the rarity step = 264, times
    // 1.04 = 274.56, times 1.1 for the link = 302.016, cut to 302. Cutting before the link would
    // give 301. The extras are each taken from 302 and cut on their own: team 3 % gives 9, set 111
    // gives 12, the main option 35 and the 5 % sub option 15, together 373.
    const Case cases[] = {
        {"worked example, plain", StatType::ATTACK, false, none, 302},
        {"worked example, with extras", StatType::ATTACK, true, none, 373},
        {"plain value ignores the equipment list", StatType::ATTACK, false,
         [](StatFormulaTest& t) {
             // The list is passed in every case, but without extras it has no effect.
             t.amounts[{1, 1}] = 9000;
         },
         302},
        {"team buff switched off", StatType::ATTACK, true,
         [](StatFormulaTest& t) { t.manager.p_Team_List[0].buff_on = false; }, 364},
        {"no team record for the unit's team", StatType::ATTACK, true,
         [](StatFormulaTest& t) { t.manager.p_Team_List[0].team_id = 8; }, 364},
        {"flat options truncate one by one", StatType::ATTACK, true,
         [](StatFormulaTest& t) {
             // Each 35.9 is cut to 35 before adding, so 302 + 9 + 70 = 381; cutting the sum of
             // 71.8 would give 382.
             t.worn = {Piece(1, 9, 0, ATK), Piece(4, 9, 0, ATK)};
             t.amounts[{1, 1}] = 35.9f;
             t.amounts[{4, 1}] = 35.9f;
         },
         381},
        {"link 2 is no link", StatType::ATTACK, false, [](StatFormulaTest& t) { t.unit.link = 2; }, 274},
        {"level 1 at the master's rarity is the base", StatType::ATTACK, false,
         [](StatFormulaTest& t) {
             // Level 1 means no growth steps, and the master's own rarity means no limit-break
             // rate, so nothing multiplies the 120.
             t.unit.unit_level = 1;
             t.unit.rare_type = 3;
             t.unit.enhance_attack = 0;
             t.unit.link = 0;
         },
         120},
        {"hp: step 1, flat link pair", StatType::HP, false, none, 2426},
        {"hp: team buff of 2 %", StatType::HP, true, none, 2474},
        {"defence two rarities up, step 1", StatType::DEFENCE, false,
         [](StatFormulaTest& t) {
             // 80 * (1 + 20 * 0.04) = 144, times 1.0 * 1.25 = 180, times 1.05 for the step = 189.
             t.unit.rare_type = 5;
             t.unit.enhance_defence = 1;
         },
         189},
        {"magic defence: level only", StatType::MAGIC_DEFENCE, true, none, 84},
        {"magic defence: first cavalier row", StatType::MAGIC_DEFENCE, false,
         [](StatFormulaTest& t) { t.unit.cavalier = 1; }, 105},
        {"cavalier 2 is no pledge", StatType::MAGIC_DEFENCE, false,
         [](StatFormulaTest& t) { t.unit.cavalier = 2; }, 84},
        {"magic defence: set 112 adds a share of the level value once", StatType::MAGIC_DEFENCE, true,
         [](StatFormulaTest& t) {
             // The pledge lifts the level value of 84 to 105, but the set's 10 % is taken from 84:
             // 8.4 is cut to 8, giving 113. Four pieces would complete the set twice, yet it
             // counts once.
             t.unit.cavalier = 1;
             t.worn = {Piece(1, 9, 112), Piece(2, 9, 112), Piece(4, 9, 112), Piece(5, 9, 112)};
         },
         113},
        {"magic defence: set 112 of condition 0 still adds its share once", StatType::MAGIC_DEFENCE, true,
         [](StatFormulaTest& t) {
             // One piece with a condition of 0 is enough for this stat, unlike critical damage
             // below, where a set of condition 0 adds nothing.
             t.tables.data_r_equip_set_list[1].condition = 0;
             t.worn = {Piece(1, 9, 112)};
         },
         84 + 8},
        {"speed: flat link pair", StatType::ATTACK_SPEED, false, none, 113},
        {"speed: two complete sets and a flat option", StatType::ATTACK_SPEED, true,
         [](StatFormulaTest& t) {
             // Four pieces complete the set twice: 110 + 3 from the link + 2 * 5 + 2 from the
             // option of 2.7 = 125.
             t.worn = {Piece(1, 9, 113, SPD), Piece(2, 9, 113), Piece(4, 9, 113), Piece(5, 9, 113)};
             t.amounts[{1, 1}] = 2.7f;
         },
         125},
        {"critical: three pieces of a two-piece set are one set", StatType::CRITICAL, true,
         [](StatFormulaTest& t) {
             // The number of sets is a whole-number division, 3 / 2 = 1. The option still has the
             // 35.6 from SetUp, so 15 + 35 + 3 = 53.
             t.worn = {Piece(1, 9, 115, CRIT), Piece(2, 9, 115), Piece(4, 9, 115)};
         },
         53},
        {"critical damage: a set of condition 0 gives nothing", StatType::CRITICAL_DAMAGE, true,
         [](StatFormulaTest& t) {
             // Two pieces are worn, but the set's value of 50 stays out and the unit's own 150
             // remains.
             t.worn = {Piece(1, 9, 116), Piece(2, 9, 116)};
         },
         150},
        {"accuracy reads effect accuracy", StatType::ACCURAY, false, none, 20},
        {"dodge reads effect immunity", StatType::DODGE, false, none, 10},
        {"enchant option counts as flat", StatType::ATTACK, true,
         [](StatFormulaTest& t) {
             // The enchant carries its own value in the piece, so no hook amount is involved. Set
             // 0 gives no set bonus.
             t.worn = {Piece(1, 9, 0)};
             t.worn[0].enchant_option = ATK;
             t.worn[0].enchant_option_value = 12;
         },
         302 + 9 + 12},
    };
    for (const auto& c : cases) {
        // A case edits the shared fixture, so it is rebuilt first; otherwise one case's change
        // would leak into the next.
        SetUp();
        c.change(*this);
        EXPECT_FLOAT_EQ(manager.statValue(unit, c.type, c.extras, &worn), c.expected) << c.name;
    }
}

TEST_F(StatFormulaTest, WithoutAListTheInventoryIsRead) {
    // No list is passed below, so the pieces come through this hook, and the same pieces must give
    // the same 373.
    manager.hooks.inventory_equips = [this] { return &worn; };
    EXPECT_FLOAT_EQ(manager.statValue(unit, StatType::ATTACK, true), 373);
}

TEST_F(StatFormulaTest, VariantsComputeOnACopy) {
    const p_unit before = unit;
    struct Case {
        const char* name;
        std::function<float()> value;
        float expected;
    };
    // Some variants use less of the formula. The level value is 240 plus the step number 2 = 242,
    // without limit break, and the pledge multiplies before that step is added: 240 * 1.9 + 2 =
    // 458. The pure value keeps the limit break but no step: 180 * 1.1 = 198 at level 11. A master
    // unit grows at its own rarity, 120 * 1.8 = 216, and an enemy multiplies that by 1.5 for 324.
    const Case cases[] = {
        {"enhancement override, plain", [&] { return manager.statValue(unit, StatType::ATTACK, 1, false); },
         296},
        {"enhancement preview, with extras",
         [&] { return manager.EnhanceStatValue(unit, StatType::ATTACK, 1); }, 304},
        {"step multiplier", [&] { return manager.EnhanceStatValue(StatType::ATTACK, 264.0f, 2); }, 274.56f},
        {"step multiplier, step 0", [&] { return manager.EnhanceStatValue(StatType::ATTACK, 264.0f, 0); },
         264},
        {"step multiplier, no magic-defence steps",
         [&] { return manager.EnhanceStatValue(StatType::MAGIC_DEFENCE, 84.0f, 1); }, 84},
        {"limit break to rarity 5", [&] { return manager.limitbreakStatValue(unit, StatType::ATTACK, 5); },
         409},
        {"level value with the step as a number",
         [&] { return manager.levelStatValue(unit, StatType::ATTACK); }, 242},
        {"level value of a non-growing stat",
         [&] { return manager.levelStatValue(unit, StatType::CRITICAL); }, 0},
        {"cavalier after value, given row",
         [&] { return manager.cavalierStatValue(unit, StatType::ATTACK, tables.data_r_cavalier_list[1]); },
         458},
        {"pure level value at level 11",
         [&] { return manager.levelStatValuePure(unit, StatType::ATTACK, 11); }, 198},
        {"limit-break rate one step",
         [&] { return manager.GetLimitBreakGrowRate(StatType::ATTACK, 4, &master); }, 1.1f},
        {"limit-break rate two steps",
         [&] { return manager.GetLimitBreakGrowRate(StatType::DEFENCE, 5, &master); }, 1.25f},
        {"limit-break rate of speed",
         [&] { return manager.GetLimitBreakGrowRate(StatType::ATTACK_SPEED, 5, &master); }, 1},
        {"master unit at level 21", [&] { return manager.statValue(master, StatType::ATTACK, 21); }, 216},
        {"master unit, accuracy field for the shown stat",
         [&] { return manager.statValue_r_unit(master, StatType::ACCURAY); }, 9},
        {"master unit, dodge field for the shown stat",
         [&] { return manager.statValue_r_unit(master, StatType::DODGE); }, 5},
        {"enemy at level 21 times 1.5",
         [&] { return manager.levelStatValue_NPC(master, StatType::ATTACK, 21, 1.5f); }, 324},
        {"enemy speed times 1.5",
         [&] { return manager.levelStatValue_NPC(master, StatType::ATTACK_SPEED, 21, 1.5f); }, 150},
        {"enemy critical", [&] { return manager.levelStatValue_NPC(master, StatType::CRITICAL, 21, 1.5f); },
         0},
        {"master combat power", [&] { return manager.AttackPowerValue_r_unit(&master); }, 251},
        {"null master combat power", [&] { return manager.AttackPowerValue_r_unit(nullptr); }, 0},
        {"null unit combat power", [&] { return manager.AttackPowerValue(nullptr); }, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.value(), c.expected) << c.name;
        // The enhancement step and the rarity are what the previews replace, so a write to the
        // caller's unit would show here, in the case that caused it.
        EXPECT_EQ(unit.enhance_attack, before.enhance_attack) << c.name;
        EXPECT_EQ(unit.rare_type, before.rare_type) << c.name;
    }
}

// A level from a file may be any int: the lowest one lowers the stat like any level below 1 and never
// wraps round to the highest.
TEST_F(StatFormulaTest, ExtremeLevelsDoNotWrapRound) {
    // Growth counts the levels above 1, and the lowest int minus 1 does not fit an int. If it
    // wrapped to the highest, the stat would come out hugely positive, so the sign alone tells the
    // two apart.
    constexpr int kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::function<float(int level)> value;
    };
    const Case cases[] = {
        {"owned unit",
         [&](int level) {
             unit.unit_level = level;
             return manager.statValue(unit, StatType::ATTACK, false, &worn);
         }},
        {"level value",
         [&](int level) {
             unit.unit_level = level;
             return manager.levelStatValue(unit, StatType::ATTACK);
         }},
        {"cavalier value",
         [&](int level) {
             unit.unit_level = level;
             return manager.cavalierStatValue(unit, StatType::ATTACK, tables.data_r_cavalier_list[0]);
         }},
        {"pure level value",
         [&](int level) { return manager.levelStatValuePure(unit, StatType::ATTACK, level); }},
        {"master unit", [&](int level) { return manager.statValue(master, StatType::ATTACK, level); }},
        {"enemy",
         [&](int level) { return manager.levelStatValue_NPC(master, StatType::ATTACK, level, 1.0f); }},
    };
    for (const auto& c : cases) {
        EXPECT_LT(c.value(kLowest), 0) << c.name;
        EXPECT_GT(c.value(kHighest), 0) << c.name;
    }
}

TEST_F(StatFormulaTest, CombatPowerAndShownStats) {
    // At level 1, with the master's rarity and no steps, the formula leaves the stats as stored.
    // The unit id differs from the origin id, so the team lookup finds nothing and no buff changes
    // the 300.
    p_unit plain;
    plain.unit_uid = 5;
    plain.unit_id = 555;  // in no team
    plain.origin_id = 100;
    plain.rare_type = 3;
    plain.unit_level = 1;
    plain.attack = 150;
    plain.defence = 120;
    plain.hp = 1800;
    EXPECT_FLOAT_EQ(manager.AttackPowerValue(&plain), 300);

    UnitStatValues after, before;
    after.SetFromUnit(manager, unit);
    EXPECT_FLOAT_EQ(after.attack, 302 + 9);  // team buff, no list and no inventory
    EXPECT_FLOAT_EQ(after.accuracy, 20);
    p_unit lower = unit;
    lower.enhance_attack = 1;
    before.SetFromUnit(manager, lower);
    // Subtract works in place: from here on the object holds the gain of step 2 over step 1, not
    // the stats themselves.
    after.Subtract(before);
    EXPECT_FLOAT_EQ(after.attack, 311 - 304);
    // Only the attack step differs between the two units, so the other stats cancel out.
    EXPECT_FLOAT_EQ(after.hp, 0);
}

}  // namespace

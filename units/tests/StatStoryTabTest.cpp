// The info tab's stats (combat power, the affinity block, the bonus each line gets from equipment,
// complete sets and the team collection) and the story tab's profile, on the card inventory scene.
#include <gtest/gtest.h>

#include "engine/ui/UIProgressBar.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageStatCtr.h"
#include "units/detail/UnitInfoPageStoryCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

// Opens the card inventory scene and checks the labels of the unit info page's stat and story
// tabs. Each test prepares one owned or master unit, the pieces it wears and the tables, then
// calls Init on the page, which fills the labels. Expected bonuses are computed from the manager's
// own plain stat value, so the tests check how the bonuses are put together and not the base
// formula again. Inventory and hooks are shared state: SetUp fills them and TearDown clears them.
class StatStoryTabTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // Affinity levels 1..3 at 0, 100 and 400 points.
        for (auto [level, exp] : {std::pair{1, 0}, {2, 100}, {3, 400}}) {
            r_unit_affinity row;
            row.affinity_level = level;
            row.affinity_exp = exp;
            tables.r_unit_affinity_list.push_back(row);
        }
        InvenDataManager::Ins()->data_p_equip_list.clear();
        // Each main option is worth its piece's uid, so a case can tell the pieces apart.
        units->hooks.equip_main_stat = [](const p_equip& piece, int option, int) {
            return option == 1 ? static_cast<float>(piece.equip_uid) : 0.0f;
        };
        units->hooks.equip_sub_stat = [](const p_equip&, int, int) { return 0.0f; };
        OpenScene();
        page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        // The page gets the fixture's tables after the scene is open and before any Init, which is
        // where the labels are filled.
        page->tables = &tables;
    }
    void TearDown() override {
        InvenDataManager::Ins()->data_p_equip_list.clear();
        // The default hooks go back in, so the option values made up here do not reach a later
        // test.
        units->hooks = UnitDataHooks();
        CardInvenFixture::TearDown();
    }
    // Leaves exactly one unit in the list. Its uid has to be the one Wear puts on the pieces, or
    // none of them would count as worn.
    p_unit& Hero(int affinity, int cavalier = 0) {
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        unit.affinity = affinity;
        unit.cavalier = cavalier;
        return unit;
    }
    // The uid is also the option's value through the hook: uid 7 is worth 7, and a negative uid
    // makes a penalty.
    void Wear(int uid, int code, int set = 0) {
        p_equip piece;
        piece.equip_uid = uid;
        piece.equip_unit = 5001;
        piece.basic_option = {code, 0, 0};
        piece.set_option = set;
        InvenDataManager::Ins()->data_p_equip_list.push_back(piece);
    }
    engine::GameObject* Tab() { return PartAt(page->gameObject(), "UnitInfo/Bottom/Stat"); }
    float Bar() {
        return PartAt(Tab(), "Affinity/AffinityExp")->GetComponent<engine::UIProgressBar>()->value();
    }
    // A path that does not exist counts as not shown, so expecting true also proves that the
    // object is there.
    bool Shown(std::string_view path) {
        engine::GameObject* go = PartAt(Tab(), path);
        return go && go->activeSelf();
    }

    UnitInfoPageCtr* page = nullptr;
};

// Progress counts from the start of the current level. With 250 points the level is 2, which runs
// from 100 to 400, so the label is 150/300 and the bar 0.5. At 400 there is no next level and the
// label turns to Max. A pledged unit shows the other block instead, whatever its points.
TEST_F(StatStoryTabTest, TheAffinityBlockShowsTheLevelItsProgressTheMaximumOrThePledge) {
    const struct {
        const char* name;
        int affinity, cavalier;
        std::string level, label;
        float bar;
        bool maxEffect, cavalierBlock;
    } cases[] = {
        {"exactly at a level", 100, 0, "2", "0/300", 0.0f, false, false},
        {"between levels", 250, 0, "2", "150/300", 0.5f, false, false},
        {"at the top, not pledged", 400, 0, "3", "Max", 1.0f, true, false},
        {"at the top, pledged", 900, 1, "", "", 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p_unit& unit = Hero(c.affinity, c.cavalier);
        page->Init(unit, {&unit});
        ASSERT_TRUE(Tab()->activeSelf());
        EXPECT_EQ(Shown("Cavalier"), c.cavalierBlock);
        EXPECT_EQ(Shown("Affinity"), !c.cavalierBlock);
        // The pledged case has the affinity block hidden, so its labels are not compared.
        if (c.cavalierBlock)
            continue;
        EXPECT_EQ(TextAt(Tab(), "Affinity/LabelLv"), c.level);
        EXPECT_EQ(TextAt(Tab(), "Affinity/AffinityExp/Label"), c.label);
        EXPECT_FLOAT_EQ(Bar(), c.bar);
        EXPECT_EQ(Shown("Affinity/MaxEffect"), c.maxEffect);
    }
}

// Flat options, complete sets and the team buff end up in one label per stat. All percent parts
// are added first and cut once after the product, while each flat option adds its 7.
TEST_F(StatStoryTabTest, BonusLabelsAddEquipmentCompleteSetsAndTheTeamBuff) {
    r_equip_set set;
    set.set_id = 111;  // attack percent
    set.condition = 2;
    set.set_option_value = 10;
    tables.data_r_equip_set_list.push_back(set);
    const struct {
        const char* name;
        int pieces;  // of set 111, each a flat attack option of 7
        bool teamOn;
        int percentSets;  // complete sets expected
    } cases[] = {
        {"no equipment, team off", 0, false, 0}, {"two of a set of two", 2, false, 1},
        {"three of a set of two", 3, false, 1},  {"four of a set of two", 4, false, 2},
        {"team on, no equipment", 0, true, 0},
    };
    r_team team;
    team.team_id = 301;
    // The team has to list the hero's unit id, or its buffs would not apply even when switched on.
    team.team_units = {111001, 0, 0, 0};
    team.team_buffs = {1000, 1007, 1011};  // flat hp, critical, attack percent
    team.team_buff_values = {50, 3, 5};
    tables.data_r_dictionary_platoon_reward.push_back(team);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InvenDataManager::Ins()->data_p_equip_list.clear();
        // The pieces share uid 7 on purpose, so each one is worth 7; the set is counted by pieces,
        // not by distinct uids.
        for (int i = 0; i < c.pieces; ++i)
            Wear(7, 1001, 111);
        units->p_Team_List.clear();
        p_team mine;
        mine.team_id = 301;
        mine.buff_on = c.teamOn;
        units->p_Team_List.push_back(mine);
        p_unit& unit = Hero(0);
        unit.attack = 1234;
        page->Init(unit, {&unit});
        // Plain value without extras, because the percent bonus is taken from the stat before any
        // bonus.
        const float base = units->statValue(unit, StatType::ATTACK, false);
        const int percent = 10 * c.percentSets + (c.teamOn ? 5 : 0);
        // With four pieces and a base of 1234, two complete sets give 20 %: 28 + 246 = 274, where
        // 246.8 is cut to 246.
        const int attack = 7 * c.pieces + static_cast<int>(percent * base * 0.01f);
        // A bonus of zero leaves the label empty instead of showing a zero with an arrow.
        EXPECT_EQ(TextAt(Tab(), "Attack/LabelAddStat"), attack ? "[42ccbd]▲" + std::to_string(attack) : "");
        EXPECT_EQ(TextAt(Tab(), "HP/LabelAddStat"), c.teamOn ? "[42ccbd]▲50" : "");
        EXPECT_EQ(TextAt(Tab(), "CriRatio/LabelAddStat"), c.teamOn ? "[42ccbd]▲3%" : "");
        for (const char* line : {"Deffence", "Speed", "CriDamage", "Hit", "Resistance"})
            EXPECT_EQ(TextAt(Tab(), std::string(line) + "/LabelAddStat"), "") << line;
    }
}

// With a base of 1234, 10 % is 123.4 and shows as 123. A loss gets the other colour and the down
// arrow and keeps its minus sign.
TEST_F(StatStoryTabTest, APercentOptionIsTruncatedAfterItsProductAndANegativeBonusPointsDown) {
    Wear(10, 1011);   // attack +10 %
    Wear(-20, 1002);  // defence -20
    p_unit& unit = Hero(0);
    unit.attack = 1234;
    page->Init(unit, {&unit});
    const float base = units->statValue(unit, StatType::ATTACK, false);
    EXPECT_EQ(TextAt(Tab(), "Attack/LabelAddStat"),
              "[42ccbd]▲" + std::to_string(static_cast<int>(10 * base * 0.01f)));
    EXPECT_EQ(TextAt(Tab(), "Deffence/LabelAddStat"), "[ef7c7c]▼-20");
}

// A master unit is not owned, so it has no uid that pieces could belong to. Its power adds the
// parts after cutting each: with attack 101 and defence 55 that is 101 + 27 = 128, not a cut of
// 128.5.
TEST_F(StatStoryTabTest, AMasterUnitShowsLevelOneWithoutBonusesAndItsOwnPower) {
    r_unit master;
    master.unit_id = 111900;
    master.attack = 101;
    master.defence = 55;
    tables.data_r_unit_list.push_back(master);
    // The list points at the row inside the table, so the table must not grow while the page uses
    // it.
    page->Init(master, {&tables.data_r_unit_list.back()}, {});
    ASSERT_TRUE(Tab()->activeSelf());
    const float attack = units->statValue(master, StatType::ATTACK, 1);
    const float defence = units->statValue(master, StatType::DEFENCE, 1);
    EXPECT_EQ(TextAt(Tab(), "AttackPower/Label"),
              std::to_string(static_cast<int>(attack) + static_cast<int>(defence * 0.5f)));
    // Goes over the tab's own table of lines, so a line added there is covered without a change
    // here.
    for (const auto& line : UnitInfoPageStatCtr::kLines)
        EXPECT_EQ(TextAt(Tab(), std::string(line.name) + "/LabelAddStat"), "") << line.name;
    EXPECT_EQ(TextAt(Tab(), "Affinity/LabelLv"), "1");
}

// Whole numbers show without a decimal part (158cm), and others keep only the digits they need
// (158.5cm).
TEST_F(StatStoryTabTest, TheStoryTabShowsTheProfileInItsShortestFormAndNothingWithoutAMasterRow) {
    const struct {
        float height, weight;
        std::string heightText, weightText;
    } cases[] = {{158, 45, "158cm", "45kg"}, {158.5f, 45.5f, "158.5cm", "45.5kg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heightText);
        // One row per case: a second row with the same id would make it unclear which profile is
        // shown.
        tables.data_r_unit_list.clear();
        r_unit row;
        row.unit_id = 111001;
        row.age = 17;
        row.height = c.height;
        row.weight = c.weight;
        row.story = "A story.";
        tables.data_r_unit_list.push_back(row);
        p_unit& unit = Hero(0);
        page->Init(unit, {&unit});
        // Init alone is not enough here; the story tab is opened by this call before its labels
        // are read.
        page->UnitStoryShow(nullptr);
        engine::GameObject* story = PartAt(page->gameObject(), "UnitInfo/Bottom/Story");
        ASSERT_TRUE(story->activeSelf());
        EXPECT_EQ(TextAt(story, "Height/Label"), c.heightText);
        EXPECT_EQ(TextAt(story, "Weight/Label"), c.weightText);
        EXPECT_EQ(TextAt(story, "StoryScrollView/Story_Label"), "A story.");
    }
    // A unit the master data lacks: the tab keeps what it showed.
    p_unit stranger = Hero(0);
    // Works on a copy, so the listed unit keeps its id and only the tab's lookup fails.
    stranger.unit_id = 999999;
    UnitInfoPageStoryCtr* tab = page->storyTab();
    tab->Init(&stranger);
    // Still the unit from the loop: a failed lookup must not replace it.
    EXPECT_EQ(tab->shown()->unit_id, 111001);
}

}  // namespace

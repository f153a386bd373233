// Scene set-up and unit creation: the sides from each source, the unit objects, their data and skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/presentation/BattleStartAndEndCutScene.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/presentation/BuffIconArrayCtr.h"
#include "battle/presentation/EffectManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/TestBundles.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/SkillUseTutorial.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/TextureUVTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "units/tests/UnitTestSupport.h"

namespace {

using S = BattleStateType;

// The shared fixture for scene set-up tests. Its helpers fill the master tables first, then the
// owned units, and open the scene last, because the battle builds its sides from rows and decks
// that must already be there. A new helper should keep that order. Decks and OwnUnit work with the
// unit's uid, while AddMasterUnit and AddField work with the unit id.
class BattleSetUpTest : public battletest::BattleFixture {
  protected:
    // Skills: 261001 normal attack (no cool time), 211001 active (cool time 3 at level 1, 0 at 2), 250002
    // passive 241001.
    void AddSkills() {
        // Builds a level row behind a shared_ptr, so that the same row object can sit both in its
        // skill and in the flat level table.
        auto level = [](int skill, int lv, int cool) {
            auto row = std::make_shared<r_skill_level>();
            row->skill_id = skill;
            row->skill_level = lv;
            row->value1 = 100;
            row->cool_time = cool;
            return row;
        };
        // Registers a skill in both places at once: its level rows go into data_r_skill_level, and
        // the skill holding the same pointers goes into data_r_skill. A change to a level row is
        // therefore seen through both, while replacing a skill's levels list leaves the flat table
        // as it was.
        auto add = [&](int id, int type, std::vector<std::shared_ptr<r_skill_level>> levels) {
            r_skill s;
            s.skill_id = id;
            s.skill_type = type;
            s.levels = levels;
            for (auto& l : levels)
                tables().data_r_skill_level.push_back(l);
            tables().data_r_skill.push_back(s);
        };
        add(261001, 1, {level(261001, 1, 0)});
        add(211001, 2, {level(211001, 1, 3), level(211001, 2, 0)});
        // A second active skill with cool time 4, different from the 3 of 211001, so that a test
        // which mixes up the second and third skill slots gets a wrong number.
        add(231001, 2, {level(231001, 1, 4)});
        // The passive has a row for level 2 as well, and both of its levels have cool time 0. The
        // type 250002 is what sends it to the passive entries instead of an active slot.
        add(241001, 250002, {level(241001, 1, 0), level(241001, 2, 0)});
    }

    // Unit 110001, owned, in a story battle of one field against `enemies` (unit 190001 stands ready).
    void StartOneUnitStoryBattle(int areaId, int fieldId, const std::vector<std::pair<int, int>>& enemies,
                                 std::uint32_t seed) {
        AddMasterUnit(110001, 100, 50, 1000, 100);
        AddMasterUnit(190001, 80, 40, 500, 100);
        AddArea(areaId, AreaType::STORY_NORMAL);
        AddField(areaId, fieldId, enemies);
        OwnUnit(110001, 1);
        // The 1 in the deck is the uid given to OwnUnit just above, not a unit id. The seed is
        // passed on so that a run can be repeated.
        StartBattle(areaId, {1}, seed);
    }

    // Steps the battle until it reports the wanted state, and returns false when the time runs
    // out. The scene is checked first because the condition may be asked before one exists. A
    // state that already holds ends the wait at once, so a test waiting for the same state a
    // second time must first see the battle leave it.
    bool RunUntilState(S state, double seconds = 60) {
        return RunUntil([&] { return scene() && scene()->BattleState() == state; }, seconds);
    }

    // Two fields (71: enemies in slots 1 and 3, 72: one in slot 1) and `rewards` reward entries numbered
    // 1, 2, ... as the server numbers them (field and unit -1 until dealt).
    void OpenRewardBattle(int rewards, std::uint32_t seed) {
        AddMasterUnit(110001, 100, 50, 1000, 100);
        AddMasterUnit(190001, 80, 40, 500, 100);
        AddMasterUnit(190002, 80, 40, 500, 100);
        AddArea(7002, AreaType::STORY_NORMAL);
        // The pair {0, 0} keeps slot 2 empty. This field thus places two enemies and the next one
        // places one, three in all, which is the number the reward tests count on.
        AddField(7002, 71, {{190001, 1}, {0, 0}, {190002, 1}});
        AddField(7002, 72, {{190002, 1}});
        OwnUnit(110001, 1);
        p_deck deck;
        deck.slot[0] = 1;
        battleData().SetBattleInfo(*Area(7002), deck);
        // Reward n gets the number n and the id 500 + n, so three rewards carry the ids 501, 502
        // and 503. The list is filled before the scene opens, because the rewards have been dealt
        // by the time the battle runs.
        for (int n = 1; n <= rewards; ++n)
            battleData().battle_npc_reward_List.push_back({9, 1, n, -1, -1, 500 + n, 1});
        OpenBattleScene(seed);
    }

    // One player unit with the normal attack, 211001 and 231001 (cool times 3 and 4) against one enemy,
    // in battle; null when the battle does not get there.
    BattleUnitCtr* StartWithSkilledUnit() {
        AddSkills();
        // The last three arguments are the skill ids for the three slots: the normal attack, then
        // the two actives. With cool times 0, 3 and 4 in the rows, the unit ends up with 1, 3 and
        // 4, since 0 counts as 1.
        AddMasterUnit(110001, 100, 50, 1000, 100, 261001, 211001, 231001);
        AddMasterUnit(190001, 80, 40, 500, 100, 261001);
        AddArea(7004, AreaType::STORY_NORMAL);
        AddField(7004, 74, {{190001, 1}});
        OwnUnit(110001, 1);
        StartBattle(7004, {1}, 4);
        // Failure is reported by a null return because GoogleTest's ASSERT macros work only in
        // functions that return void. A caller has to check the pointer before using it.
        if (!RunUntilState(S::STATE_IN_BATTLE))
            return nullptr;
        return scene()->battleUnitCtrList_Player[0];
    }
};

TEST_F(BattleSetUpTest, MasterBuiltAndOwnedRecordsCarryTheirSourcesRatiosAndLevels) {
    r_unit& m = AddMasterUnit(190001, 80, 40, 500, 100, 261001, 211001, 0);
    m.passive_skill_1_id = 241001;
    // The four ratios get different values, so a ratio copied into the wrong stat shows up in the
    // comparison below.
    r_field field;
    field.attack_stat_ratio = 2;
    field.defence_stat_ratio = 3;
    field.hp_stat_ratio = 4;
    field.speed_stat_ratio = 5;
    const BattleUnitData withField(m, FormationPosition::POS_3RD, &field);
    const BattleUnitData without(m, FormationPosition::POS_1ST, nullptr);
    // The record keeps a pointer to the master row itself, so the row has to stay in place for as
    // long as the record is used. A record built this way has no owned row, and its uid is 0.
    EXPECT_EQ(withField.master_unit, &m);
    EXPECT_EQ(withField.owned_unit, nullptr);
    EXPECT_EQ(withField.unit_uid, 0);
    EXPECT_EQ(withField.position, FormationPosition::POS_3RD);
    EXPECT_EQ((std::vector<float>{withField.attack_stat_ratio, withField.defence_stat_ratio,
                                  withField.hp_stat_ratio, withField.speed_stat_ratio}),
              (std::vector<float>{2, 3, 4, 5}));
    // Without a field row the ratios fall back to 1, which leaves the stats as they are, and not
    // to 0, which would wipe them out.
    EXPECT_EQ((std::vector<float>{without.attack_stat_ratio, without.defence_stat_ratio,
                                  without.hp_stat_ratio, without.speed_stat_ratio}),
              (std::vector<float>{1, 1, 1, 1}));
    // A record built from a master row has level 1 for each skill slot, even for slot 3, whose
    // skill id is 0 here.
    EXPECT_EQ((std::vector<int>{withField.skill_1_lv, withField.skill_2_lv, withField.skill_3_lv,
                                withField.passive_skill_1_lv}),
              (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(withField.hp, 500);
    EXPECT_EQ(withField.hp_ratio, 1);

    p_unit owned(m);
    owned.unit_uid = 77;
    owned.skill_2_lv = 3;
    BattleUnitData a(owned, FormationPosition::POS_2ND);
    // Copying a record gives the copy its own numbers, so changing the stats of b must not reach
    // a. Only the pointer to the owned row stays common to both.
    BattleUnitData b(a);
    b.attack = 1;
    b.hp = -5;
    EXPECT_NE(a.attack, 1);
    EXPECT_EQ(a.owned_unit, b.owned_unit);  // the row is shared, not copied
    EXPECT_EQ(a.unit_uid, 77);
    EXPECT_EQ(a.skill_2_lv, 3);

    b.attack = -3;
    b.dodge = 0;
    // Clamping raises a negative attack to 0 (-3 becomes 0) and leaves a dodge of 0 alone. It does
    // not touch hp, which stays at -5, so code that needs hp at 0 or above can't rely on this
    // call.
    b.ClampStats();
    EXPECT_EQ(b.attack, 0);
    EXPECT_EQ(b.dodge, 0);
    EXPECT_EQ(b.hp, -5);
}

TEST_F(BattleSetUpTest, TheSceneFileBindsTheScreenAndPlacesEachSide) {
    AddSkills();
    AddMasterUnit(110001, 100, 50, 1000, 120, 261001, 211001, 241001);
    AddMasterUnit(110002, 100, 50, 1000, 110, 261001);
    AddMasterUnit(191002, 80, 40, 500, 100, 261001);  // thousands digit 1: skin Char_1
    AddMasterUnit(195003, 80, 40, 500, 100, 0);       // no normal attack row: the stand-by skill
    AddArea(7001, AreaType::STORY_NORMAL);
    AddField(7001, 70011, {{0, 0}, {191002, 4}, {195003, 2}});
    // Level 2 of skill 211001 has cool time 0 in its row, while level 1 has 3. Owning the unit at
    // level 2 makes the cool time checks below show that the owned level was used and not the
    // default one.
    OwnUnit(110001, 11).skill_2_lv = 2;
    OwnUnit(110002, 12);
    battleData().SetBattleInfo(*Area(7001), [] {
        p_deck d;
        // The slots hold uids: 12 is unit 110002 and goes to the first place, 11 is unit 110001
        // and goes to the third. The order of the deck decides the place, not the order in which
        // the units were added.
        d.slot = {12, 0, 11, 999, 0};  // 999 is not owned: an empty slot
        return d;
    }());
    ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
    ASSERT_NE(scene(), nullptr);
    // The seed and the auto flag are set right after loading, before RunUntilState drives the
    // battle on, so that the fight runs from this seed and does not wait for taps.
    scene()->SetSeed(5);
    scene()->IsAutoSkill = true;
    EXPECT_EQ(scene()->battleObjRoot, Find("UI Root/AnchorCenter/Battle_Obj")->transform());
    EXPECT_EQ(scene()->battleTurnCtr,
              Find("UI Root/AnchorBottom/BattleTurnCtr")->GetComponent<BattleTurnCtr>());
    EXPECT_EQ(scene()->seed(), 5u);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));

    const auto& players = scene()->battleUnitCtrList_Player;
    // The list has one entry for each of the four places, and an empty place is a null pointer.
    // The index is the place, so code that walks the list must check for null.
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[1], nullptr);
    EXPECT_EQ(players[3], nullptr);
    ASSERT_NE(players[0], nullptr);
    ASSERT_NE(players[2], nullptr);
    EXPECT_EQ(scene()->playerUnitDataList.size(), 5u);  // the deck's five slots; the fifth gets no object
    // The object name is put together from the side (PL or EN), the unit id and the position.
    // Other tests here find units by this name, so a change to its form breaks them too.
    EXPECT_EQ(players[0]->gameObject()->name(), "PL_110002_POS_1ST");
    EXPECT_EQ(players[2]->gameObject()->name(), "PL_110001_POS_3RD");
    EXPECT_EQ(players[0]->gameObject()->tag(), "Players");
    EXPECT_EQ(players[0]->transform()->parent(), scene()->battleObjRoot);
    // Player orders are one above their place's: 20 + 1 for the first, 30 + 1 for the third.
    EXPECT_EQ(players[0]->originSortingOrder, 21);
    EXPECT_EQ(players[2]->originSortingOrder, 31);
    EXPECT_EQ(players[0]->GetOriginLocalPosition(), (engine::Vector3{-235, 350, 0}));

    const auto& enemies = scene()->battleUnitCtrList_Enemy;
    ASSERT_EQ(enemies.size(), 4u);
    EXPECT_EQ(enemies[0], nullptr);
    ASSERT_NE(enemies[1], nullptr);
    EXPECT_EQ(enemies[1]->gameObject()->name(), "EN_191002_POS_2ND");
    EXPECT_EQ(enemies[1]->gameObject()->tag(), "Enemies");
    EXPECT_EQ(enemies[1]->originSortingOrder, 40);
    // The level comes from the second number of the field's pair: {191002, 4} places unit 191002
    // at level 4.
    EXPECT_EQ(enemies[1]->sourceUnitData.level, 4);
    EXPECT_EQ(enemies[1]->unit.unit_side, UnitSide::NPC);
    EXPECT_EQ(enemies[1]->GetOriginLocalPosition(), (engine::Vector3{235, -180, 0}));

    // Skills: the first ready at once, the second at its level's cool time (0 becomes 1), the third a
    // passive entry at the owned level.
    BattleUnitCtr* hero = players[2];
    ASSERT_NE(hero->GetActiveSkillIns_1(), nullptr);
    ASSERT_NE(hero->GetActiveSkillIns_2(), nullptr);
    // The third skill is a passive, so it gets no active slot. It is found in the passive list
    // checked further down.
    EXPECT_EQ(hero->GetActiveSkillIns_3(), nullptr);
    // Both cool times come from rows that say 0 and are raised to 1: the normal attack at level 1
    // and skill 211001 at the owned level 2. A wrong level would give 3 for the second.
    EXPECT_EQ(hero->coolTime_1, 1);
    EXPECT_EQ(hero->coolTime_2, 1);
    EXPECT_TRUE(hero->IsSkillCoolTimeMaxNow(hero->GetActiveSkillIns_1()));
    EXPECT_TRUE(hero->IsSkillCoolTimeMaxNow(hero->GetActiveSkillIns_2()));
    ASSERT_EQ(hero->GetPassiveSkillInfo().size(), 1u);
    EXPECT_EQ(hero->GetPassiveSkillInfo()[0].Skill->skill_id, 241001);
    // Looking up a skill by its id returns the same object that sits in the slot, and an id the
    // unit does not have gives null.
    EXPECT_EQ(hero->GetActiveSkillInfoBG(211001), hero->GetActiveSkillIns_2());
    EXPECT_EQ(hero->GetActiveSkillInfoBG(999), nullptr);
    // A unit without its normal attack row still gets a slot, outside the side's skill list.
    BattleUnitCtr* blank = enemies[2];
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(blank->GetActiveSkillIns_1(), nullptr);
    EXPECT_EQ(blank->GetActiveSkillIns_1()->GetRefSkillInfo()->skill_id, 0);
    // The enemy list counts only the normal attack of 191002, because the stand-by slot of 195003
    // stays out. The player list counts three: the normal attacks of both heroes and the active
    // skill 211001. The passive is not among them.
    EXPECT_EQ(scene()->Player_2_SkillList.size(), 1u);
    EXPECT_EQ(scene()->Player_1_SkillList.size(), 3u);
}

// The three large bosses stand their figures off their slot; every other figure stays on it.
TEST_F(BattleSetUpTest, TheLargeBossesStandTheirFiguresOffTheirSlot) {
    AddMasterUnit(110001, 100, 50, 1000, 120);
    for (int id : {181211, 181221, 181231, 190001})
        AddMasterUnit(id, 80, 40, 500, 100);
    OwnUnit(110001, 1);
    struct Case {
        int origin;
        bool arena;
        engine::Vector3 figure;
    };
    // Only 181211 stands differently by mode: its height is -650 in a story battle and -480 in the
    // arena. The other two bosses have one offset for both modes, and 190001 is the ordinary unit
    // to compare with.
    const Case cases[] = {
        {181211, false, {300, -650, 0}}, {181211, true, {300, -480, 0}},  {181221, false, {0, -330, 0}},
        {181221, true, {0, -330, 0}},    {181231, false, {180, -338, 0}}, {181231, true, {180, -338, 0}},
        {190001, false, {0, 0, 0}},
    };
    int area = 7100;
    for (const Case& c : cases) {
        // Each case gets an area id of its own, from 7101 to 7107, with a field id ten times as
        // large, so no case finds the rows of an earlier one.
        ++area;
        if (c.arena) {
            r_area& row = AddArea(area, AreaType::ARENA);
            // An arena field lists no enemies. The other side comes from the opponent's deck and
            // unit list instead, where the uid 501 in the deck must match the uid of the rival.
            AddField(area, area * 10, {});
            p_unit rival(*MasterUnit(c.origin));
            rival.unit_uid = 501;
            battleData().battleArea = row;
            battleData().battleFieldList = BattleDataManager::FieldsOfArea(area);
            battleData().IsArenaMode = true;
            // The deck must be assigned before its slots can be written through the arrow.
            battleData().arenaUserDeck = p_deck();
            battleData().arenaUserDeck->slot[0] = 1;
            battleData().arenaOpponetDeck = p_deck();
            battleData().arenaOpponetDeck->slot[0] = 501;
            battleData().arenaOppnetUnitList = {rival};
            OpenBattleScene();
        } else {
            // The battle data outlives each case, so the flag from an arena case before this one
            // has to be taken back, or a story battle would be set up as an arena one.
            battleData().IsArenaMode = false;
            AddArea(area, AreaType::STORY_NORMAL);
            AddField(area, area * 10, {{c.origin, 1}});
            StartBattle(area, {1}, 3);
        }
        ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE)) << c.origin;
        BattleUnitCtr* enemy = scene()->battleUnitCtrList_Enemy[0];
        ASSERT_NE(enemy, nullptr);
        engine::GameObject* figure = engine::kit::Child(enemy->gameObject(), "Spine");
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->transform()->localPosition(), c.figure) << c.origin << (c.arena ? " arena" : "");
        // The old scene is destroyed, and one step lets that take effect before the next case
        // opens its own scene. Without it the wait for the running battle could be answered by the
        // old scene.
        engine::Object::Destroy(scene()->gameObject());
        Step();
    }
    // A guild boss keeps its figure on the slot whatever art it wears.
    r_unit& guildBoss = AddMasterUnit(181299, 80, 40, 500, 100, 0, 0, 0, /*isBoss=*/1);
    // The boss has its own id but the origin of 181211, which would stand at (300, -650, 0) in a
    // story battle. The expected zero offset shows that the guild boss rule wins over the origin.
    guildBoss.origin_id = 181211;
    battleData().IsArenaMode = false;
    battleData().guildBossNow = [] { return GuildBossNow{5000, 5000, 1}; };
    AddArea(7190, AreaType::GUILDBOSS);
    AddField(7190, 71900, {{181299, 1}});
    StartBattle(7190, {1}, 3);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    engine::GameObject* figure =
        engine::kit::Child(scene()->battleUnitCtrList_Enemy[0]->gameObject(), "Spine");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
}

// Each field start shows its background's effect (when the bundle has one) and completes whatever tween
// still moves a player unit before the unit runs in.
TEST_F(BattleSetUpTest, EachFieldStartShowsItsBackgroundEffectAndSettlesThePlayersTweens) {
    const nlohmann::json effect = {
        {"name", "BgRain"},
        {"children", {{{"name", "Drops"}, {"components", {{{"class", "ParticleSystem"}}}}}}}};
    // The key of the template is the number in field_bg, written as text. That is why 611004 finds
    // an effect and 611005 on the second field does not.
    battle_test::AddTemplateBundle(68, "bg_effect", {{"611004", effect}});
    AddMasterUnit(110001, 100, 50, 1000, 120);
    AddMasterUnit(190001, 80, 40, 500, 100);
    AddArea(7005, AreaType::STORY_NORMAL);
    AddField(7005, 70051, {{190001, 1}}).field_bg = 611004;
    AddField(7005, 70052, {{190001, 1}}).field_bg = 611005;  // no effect in the bundle
    OwnUnit(110001, 1);
    p_deck deck;
    deck.slot[0] = 1;
    battleData().SetBattleInfo(*Area(7005), deck);
    engine::PlayerPrefs::SetInt("Auto Skill", 1);  // both sides choose for themselves
    ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
    ASSERT_NE(scene(), nullptr);
    scene()->SetSeed(5);
    ASSERT_NE(scene()->bgEffectRoot, nullptr);
    // Collects the effects in view. An effect is known by its "Drops" child, so other children of
    // the root do not count, and a child that is switched off counts as put away even when the
    // object still exists.
    auto shownEffects = [&] {
        std::vector<std::string> names;
        engine::Transform* root = scene()->bgEffectRoot->transform();
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject()->activeSelf() && root->GetChild(i)->Find("Drops"))
                names.push_back(root->GetChild(i)->gameObject()->name());
        return names;
    };
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    EXPECT_EQ(shownEffects().size(), 1u);

    BattleUnitCtr* hero = scene()->battleUnitCtrList_Player[0];
    ASSERT_NE(hero, nullptr);
    bool completed = false;
    // This tween would need 1000 seconds to reach x 5000, far longer than the test runs. The
    // callback can therefore fire only if the battle completes the tween itself.
    engine::DOLocalMoveX(hero->transform(), 5000, 1000)->OnComplete([&] { completed = true; });
    // Setting hp_ratio to 0 on every enemy is enough to make the battle end the field, without
    // fighting it out.
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Enemy)
        if (u)
            u->unit.hp_ratio = 0;
    // The end of the field has to be seen first. The battle is still in STATE_IN_BATTLE here, so
    // waiting only for that state would return at once, on the first field.
    ASSERT_TRUE(RunUntilState(S::STATE_FIELD_END));
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    EXPECT_EQ(scene()->fieldCurrent, 2);
    EXPECT_TRUE(shownEffects().empty()) << "the first field's effect is put away";
    EXPECT_TRUE(completed);
    // Completing the tween alone would leave the hero at x 5000. Being back at its origin shows
    // that the run-in placed it after the tween was settled.
    EXPECT_EQ(hero->transform()->localPosition(), hero->GetOriginLocalPosition());
}

// The thousands digit 5 is the dark variant: greyed and wearing the dark aura, which follows its pelvis.
TEST_F(BattleSetUpTest, OnlyTheDarkVariantWearsTheDarkAura) {
    AddMasterUnit(110001, 100, 50, 1000, 120);
    AddMasterUnit(191002, 80, 40, 500, 100);
    AddMasterUnit(195003, 80, 40, 500, 100);
    AddArea(7006, AreaType::STORY_NORMAL);
    // The thousands digit of 191002 is 1 and that of 195003 is 5, so the field holds one ordinary
    // unit and one dark one under the same conditions.
    AddField(7006, 70061, {{191002, 1}, {195003, 1}});
    OwnUnit(110001, 1);
    StartBattle(7006, {1}, 3);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    // Looks for the aura among the unit's direct children and compares only the start of the name,
    // so a suffix on the created object does not matter. Null means that the unit wears none.
    auto aura = [](BattleUnitCtr* u) -> engine::GameObject* {
        for (int i = 0; i < u->transform()->childCount(); ++i)
            if (u->transform()->GetChild(i)->gameObject()->name().starts_with("PF_DarkAura"))
                return u->transform()->GetChild(i)->gameObject();
        return nullptr;
    };
    struct Case {
        size_t slot;
        bool dark;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        BattleUnitCtr* u = scene()->battleUnitCtrList_Enemy[c.slot];
        ASSERT_NE(u, nullptr);
        SCOPED_TRACE(u->gameObject()->name());
        engine::GameObject* worn = aura(u);
        EXPECT_EQ(worn != nullptr, c.dark);
        // The grey is read from the base colour: a red part below 1 means the figure is tinted.
        EXPECT_EQ(u->baseColor.r < 1.0f, c.dark);
        if (worn) {
            EXPECT_NE(worn->GetComponent<TrackingEffectOffCheck>(), nullptr) << "it follows the bone";
        }
    }
}

TEST_F(BattleSetUpTest, TheFixedTeamAreaFieldsItsFourUnitsAndIgnoresTheDeck) {
    for (int id : {180003, 180016, 180004, 180006})
        AddMasterUnit(id, 100, 50, 1000, 100);
    // Unit 110001 is owned and put in the deck on purpose. If the area did not override the deck,
    // its id would turn up in the list below.
    AddMasterUnit(110001, 100, 50, 1000, 100);
    AddMasterUnit(190001, 80, 40, 500, 100);
    AddArea(32110100, AreaType::TUTORIAL);
    AddField(32110100, 1, {{190001, 1}});
    OwnUnit(110001, 1);
    StartBattle(32110100, {1}, 1);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    std::vector<int> ids;
    // An empty place is recorded as 0, so a missing unit shows up at its own position in the
    // comparison instead of shortening the list. The order of the four ids is checked as well.
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Player)
        ids.push_back(u ? u->unit.unit_id : 0);
    EXPECT_EQ(ids, (std::vector<int>{180003, 180016, 180004, 180006}));
}

TEST_F(BattleSetUpTest, NpcRewardsAreDealtOverThePlacedEnemiesAndTheRestKeepTheirValues) {
    // There are five rewards for three enemies, so two must be left over.
    OpenRewardBattle(5, 21);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    const auto& rewards = battleData().battle_npc_reward_List;
    // Which of the first three rewards goes to which enemy depends on the seed, so the pairs are
    // compared without regard to order. A multiset is used so that a pair dealt twice is noticed.
    std::multiset<std::pair<int, int>> dealt;
    for (size_t i = 0; i < 3; ++i)
        dealt.insert({rewards[i].field_id, rewards[i].npc_unit_id});
    EXPECT_EQ(dealt, (std::multiset<std::pair<int, int>>{{71, 190001}, {71, 190002}, {72, 190002}}));
    // The rewards numbered 4 and 5 are past the number of enemies and keep the field and unit -1
    // they came with.
    EXPECT_EQ(rewards[3].field_id, -1);
    EXPECT_EQ(rewards[4].npc_unit_id, -1);
    EXPECT_EQ(rewards[4].npc_num, 5);
}

// Two fields, three enemies, three rewards numbered as the server numbers them: whatever the seed
// deals, every enemy carries the one reward dealt to its field and unit, and no reward is left out.
TEST_F(BattleSetUpTest, EveryEnemyCarriesTheRewardDealtToItsSlot) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Each seed needs a fresh fixture. GoogleTest has already called SetUp before the body and
        // calls TearDown after it, so tearing down first and then setting up keeps the calls in
        // pairs.
        TearDown();
        SetUp();
        OpenRewardBattle(3, seed);
        std::multiset<int> carried;  // reward ids
        // The fields are fought in this order, and the enemies of a field exist only while it
        // runs, so their rewards have to be collected field by field.
        for (int field : {71, 72}) {
            ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
            for (BattleUnitCtr* u : scene()->battleUnitCtrList_Enemy) {
                if (!u)
                    continue;
                const npc_reward* reward = u->npcReward();
                ASSERT_NE(reward, nullptr) << u->gameObject()->name();
                EXPECT_EQ(reward->field_id, field);
                EXPECT_EQ(reward->npc_unit_id, u->unit.unit_id);
                carried.insert(reward->npc_reward_id);
                // The enemy is marked as beaten after its reward has been read, so that the field
                // can end and the next one can come.
                u->unit.hp_ratio = 0;
            }
            // Leaving STATE_IN_BATTLE is awaited before the loop goes round. Otherwise the wait at
            // the top would be satisfied by the field that was just finished.
            ASSERT_TRUE(RunUntil([&] { return scene()->BattleState() != S::STATE_IN_BATTLE; }, 60));
        }
        // Comparing the ids as a multiset finds both a reward that was left out and one that was
        // carried twice.
        EXPECT_EQ(carried, (std::multiset<int>{501, 502, 503}));
    }
}

TEST_F(BattleSetUpTest, ArenaOpponentsComeFromTheirOwnedUnits) {
    AddMasterUnit(110001, 100, 50, 1000, 100);
    AddMasterUnit(110002, 150, 60, 1200, 105);
    r_area& arena = AddArea(9001, AreaType::ARENA);
    AddField(9001, 90011, {});
    OwnUnit(110001, 1);
    p_unit rival(*MasterUnit(110002));
    rival.unit_uid = 501;
    battleData().battleArea = arena;
    battleData().battleFieldList = BattleDataManager::FieldsOfArea(9001);
    battleData().IsArenaMode = true;
    battleData().arenaUserDeck = p_deck();
    // The two decks use different places, the second for the player and the fourth for the rival.
    // The checks below would fail if the sides were filled from the front instead of by slot.
    battleData().arenaUserDeck->slot[1] = 1;
    battleData().arenaOpponetDeck = p_deck();
    battleData().arenaOpponetDeck->slot[3] = 501;
    battleData().arenaOppnetUnitList = {rival};
    OpenBattleScene();
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    ASSERT_NE(scene()->battleUnitCtrList_Player[1], nullptr);
    const auto& enemies = scene()->battleUnitCtrList_Enemy;
    ASSERT_EQ(enemies.size(), 4u);
    ASSERT_NE(enemies[3], nullptr);
    EXPECT_EQ(enemies[3]->unit.unit_uid, 501);
    // The opponent's unit comes from an owned row with a uid, yet it fights on the NPC side and is
    // named with the EN prefix like any other enemy.
    EXPECT_EQ(enemies[3]->unit.unit_side, UnitSide::NPC);
    EXPECT_EQ(enemies[3]->gameObject()->name(), "EN_110002_POS_4TH");
    // Both arena sides carry the berserk passive.
    ASSERT_FALSE(enemies[3]->GetPassiveSkillInfo().empty());
}

TEST_F(BattleSetUpTest, TheVersusScreenShowsEachSidesStrongestUnitNameAndTier) {
    AddMasterUnit(110001, 100, 50, 1000, 120);
    AddMasterUnit(110002, 100, 50, 1000, 110);
    r_area& arena = AddArea(9002, AreaType::ARENA);
    AddField(9002, 90021, {});
    OwnUnit(110001, 1);
    p_unit rival(*MasterUnit(110002));
    rival.unit_uid = 601;
    battleData().battleArea = arena;
    battleData().battleFieldList = BattleDataManager::FieldsOfArea(9002);
    battleData().IsArenaMode = true;
    battleData().arenaUserDeck = p_deck();
    battleData().arenaUserDeck->slot[0] = 1;
    battleData().arenaOpponetDeck = p_deck();
    battleData().arenaOpponetDeck->slot[0] = 601;
    battleData().arenaOppnetUnitList = {rival};
    battleData().arenaOpponetNick = "Rival";
    battleData().Tier = 3;
    battleData().OpponentTier = 5;
    OpenBattleScene();
    // The cut scene object exists earlier than the states awaited below, so it is fetched first.
    // The versus screen can then be watched while it plays.
    ASSERT_TRUE(RunUntil([&] { return scene() && scene()->startEndCutScene; }, 5));
    BattleStartAndEndCutScene* versus = scene()->startEndCutScene;
    ASSERT_TRUE(RunUntilState(S::STATE_FIELD_READY));
    // When the field is ready the rival's card still stands at its place on the screen. Once the
    // battle runs it has moved beyond x 1000. Checking both moments shows that the screen was
    // really played.
    EXPECT_EQ(versus->part("ArenaStart/Player/Enemy/Char/Char")->transform()->localPosition(),
              (engine::Vector3{80, -10, 0}));
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    auto text = [&](const char* path) { return TextAt(versus->part(path)); };
    auto sprite = [&](const char* path) {
        return versus->part(path)->GetComponent<engine::UISprite>()->spriteName();
    };
    EXPECT_EQ(text("ArenaStart/Player/Enemy/Nick/Label"), "Rival");
    // The tier sprite is named by the tier number written as text, so tier 3 gives "3".
    EXPECT_EQ(sprite("ArenaStart/Player/My/TierSpr"), "3");
    EXPECT_EQ(sprite("ArenaStart/Player/Enemy/TierSpr"), "5");
    EXPECT_GT(versus->part("ArenaStart/Player/Enemy/Char/Char")->transform()->localPosition().x, 1000)
        << "the versus screen has played and its cards have left";

    // Level first, then rarity; equals are drawn from the screen's own stream.
    auto unitOf = [](int level, int rare) {
        p_unit u;
        u.unit_level = level;
        u.rare_type = rare;
        return BattleUnitData(u, FormationPosition::POS_1ST);
    };
    // The records must stay in named variables, because Representative hands back one of the
    // pointers it was given and the checks compare addresses.
    const BattleUnitData low = unitOf(10, 5), high = unitOf(20, 1), rare = unitOf(20, 3),
                         twin = unitOf(20, 3);
    // Level 20 wins over level 10 although the lower unit has the higher rarity, 5 against 1. An
    // empty place in the list is passed over. In the next check the levels are equal at 20, so
    // rarity 3 wins over 1.
    EXPECT_EQ(versus->Representative({&low, nullptr, &high}), &high);
    EXPECT_EQ(versus->Representative({&high, &rare}), &rare);
    // With even odds, 32 draws that all fall on the same one of two units have a chance of 1 in 2
    // to the power of 31, so seeing both is practically certain.
    std::set<const BattleUnitData*> chosen;
    for (int i = 0; i < 32; ++i)
        chosen.insert(versus->Representative({&rare, &twin}));
    EXPECT_EQ(chosen.size(), 2u) << "either of two equal units may be shown";
}

// The wave banner moves its parts as it plays; when the game starts every part is back at rest, and
// so after every later reset, so each banner plays from the same place.
TEST_F(BattleSetUpTest, TheStartOverlaysResetPutsItsPartsBackAtRestEachTime) {
    StartOneUnitStoryBattle(7005, 75, {{190001, 1}}, 3);
    ASSERT_TRUE(RunUntil([&] { return scene() && scene()->startEndCutScene; }, 5));
    BattleStartAndEndCutScene* cut = scene()->startEndCutScene;
    engine::GameObject* wave = cut->part("BattleWave");
    engine::GameObject* title = cut->part("BattleWave/Battle");
    engine::GameObject* circle = cut->part("BattleWave/InCir");
    ASSERT_TRUE(wave && title && circle);
    auto alphaOf = [](engine::GameObject* go) { return go->GetComponent<engine::UIWidget>()->alpha(); };
    // The rest state is checked twice with the same numbers: the banner is hidden, the title is at
    // x -200, the circle is turned by 30 degrees, and the title, circle and overlay are fully
    // transparent. The angle has a tolerance because it is read back as Euler angles.
    auto expectAtRest = [&](const char* when) {
        EXPECT_FALSE(wave->activeSelf()) << when;
        EXPECT_EQ(title->transform()->localPosition(), (engine::Vector3{-200, 70, 0})) << when;
        EXPECT_EQ(alphaOf(title), 0) << when;
        EXPECT_NEAR(circle->transform()->localEulerAngles().z, 30, 1e-3) << when;
        EXPECT_EQ(alphaOf(circle), 0) << when;
        EXPECT_EQ(cut->overlay()->alpha(), 0) << when;
    };
    // The title rests at x -200, so passing -100 shows that the banner has moved it. Without this
    // wait the check after the start could pass on a banner that was never played.
    ASSERT_TRUE(RunUntil([&] { return title->transform()->localPosition().x > -100; }, 10))
        << "the banner slides its title in";
    EXPECT_TRUE(wave->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return scene()->isGameStart; }, 10));
    expectAtRest("when the game starts");

    // Moved again as a banner would move them, then reset.
    wave->SetActive(true);
    // Each part is moved to a value different from its rest value, so a part that the reset
    // forgets fails the second check.
    title->transform()->SetLocalPosition({0, 70, 0});
    title->GetComponent<engine::UIWidget>()->SetAlpha(1);
    circle->transform()->SetLocalEulerAngles({0, 0, 0});
    cut->overlay()->SetAlpha(1);
    cut->ResetCutScene();
    expectAtRest("after the next reset");
}

TEST_F(BattleSetUpTest, TheGuildBossTakesItsHpFromTheGuildRecordAndItsRoundsRates) {
    AddMasterUnit(110001, 100, 50, 1000, 100);
    AddMasterUnit(190004, 200, 100, 6000, 90, 0, 0, 0, /*isBoss=*/1);
    AddArea(9101, AreaType::GUILDBOSS);
    AddField(9101, 91011, {{190004, 1}});
    // The row for round 2 is picked by the third number of the guild record below, which is also
    // 2.
    r_guild_boss_stat_up round2;
    round2.appear_count = 2;
    round2.boss_atk_rate = 1.5f;
    round2.boss_def_rate = 2.0f;
    tables().data_r_guild_boss_stat_up_list = {round2};
    OwnUnit(110001, 1);
    // The three numbers are the maximum hp, the hp left and the round. With 50000 and 12345 being
    // different, a mix-up of the two would show.
    battleData().guildBossNow = [] { return GuildBossNow{50000, 12345, 2}; };
    StartBattle(9101, {1}, 2);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    BattleUnitCtr* boss = scene()->battleUnitCtrList_Enemy[0];
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->unit.unit_side, UnitSide::BOSS);
    // The hp comes from the guild record and not from the master row's 6000. Attack and defence
    // are the master values times the rates of the round: 200 x 1.5 = 300 and 100 x 2.0 = 200.
    EXPECT_EQ(boss->unit.max_hp, 50000);
    EXPECT_EQ(boss->unit.hp, 12345);
    EXPECT_EQ(boss->unit.attack, 300);
    EXPECT_EQ(boss->unit.defence, 200);
}

// The guild boss's berserk passive counts down on the info panel at every turn start: turns left until
// the next stage (start turn 3, stages of 2 turns).
TEST_F(BattleSetUpTest, TheBerserkIndicatorCountsDownAtEveryTurnStart) {
    auto level = std::make_shared<r_skill_level>();
    level->skill_id = 261127;
    level->skill_level = 1;
    // The cool time of the passive gives the turn at which it starts, 3, and value4 gives the
    // length of a stage, 2 turns.
    level->cool_time = 3;
    level->value1 = level->value2 = level->value3 = 10;
    level->value4 = 2;
    r_skill berserk;
    berserk.skill_id = 261127;
    berserk.skill_type = 250002;
    berserk.levels = {level};
    tables().data_r_skill_level.push_back(level);
    tables().data_r_skill.push_back(berserk);
    AddMasterUnit(110001, 100, 50, 1000, 100);
    AddMasterUnit(190004, 200, 100, 6000, 90, 0, 0, 0, /*isBoss=*/1);
    AddArea(9102, AreaType::GUILDBOSS);
    AddField(9102, 91021, {{190004, 1}});
    OwnUnit(110001, 1);
    battleData().guildBossNow = [] { return GuildBossNow{50000, 50000, 1}; };
    battleData().SetBattleInfo(*Area(9102), [] {
        p_deck d;
        d.slot[0] = 1;
        return d;
    }());
    engine::PlayerPrefs::SetInt("Auto Skill", 1);  // both sides choose for themselves
    ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
    ASSERT_NE(scene(), nullptr);
    scene()->SetSeed(4);
    ASSERT_NE(scene()->labelBerserk, nullptr);
    auto label = [&] { return scene()->labelBerserk->GetComponent<engine::UILabel>()->text(); };
    // turn -> what the indicator shows once that turn has started
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "-3T"}, {2, "-2T"}, {4, "-2T"}, {6, "-2T"}, {7, "-1T"}};
    for (const auto& [turn, shown] : cases) {
        SCOPED_TRACE(turn);
        const int wanted = turn;  // a lambda may not capture a structured binding under clang 14
        // The turn count only goes up, so the cases must be listed by rising turn. The wait
        // accepts a later turn, and the check after it makes sure that the wanted one was not
        // skipped.
        ASSERT_TRUE(RunUntil([&] { return turnCtr() && turnCtr()->GrobalTurn() >= wanted; }, 300));
        ASSERT_EQ(turnCtr()->GrobalTurn(), turn);
        EXPECT_TRUE(scene()->goBerserk->activeSelf());
        EXPECT_EQ(label(), shown);
    }
}

TEST_F(BattleSetUpTest, ReinforcementsReplaceTheFrontEnemiesAndTakeTurns) {
    AddMasterUnit(110001, 100, 50, 1000, 100);
    AddMasterUnit(190001, 80, 40, 500, 100);
    AddMasterUnit(190003, 90, 40, 600, 110);
    AddArea(7003, AreaType::STORY_NORMAL);
    AddField(7003, 73, {{190001, 1}, {190001, 1}, {190001, 1}});
    OwnUnit(110001, 1);
    StartBattle(7003, {1}, 4);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    // An engine reference is kept instead of a plain pointer, because the unit is destroyed below
    // and the reference then reads as null.
    engine::Ref<BattleUnitCtr> front = scene()->battleUnitCtrList_Enemy[0];
    ASSERT_TRUE(RunUntil([&] { return turnCtr()->GrobalTurn() >= 2; }, 120));
    const int turns = turnCtr()->GrobalTurn();
    scene()->BattleUnitSettingForSkill(190003, 0);
    EXPECT_EQ(turnCtr()->GrobalTurn(), turns) << "the battle's turn count goes on";
    // One step is needed before the checks, so that the replaced units are really gone.
    Step();
    EXPECT_EQ(front.get(), nullptr);
    std::vector<std::string> names;
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Enemy)
        names.push_back(u ? u->gameObject()->name() : "-");
    // The third enemy survives and moves to the front of the list, followed by an empty entry and
    // the two newcomers. The names still tell the true places, so after reinforcements the index
    // in this list is no longer the position.
    EXPECT_EQ(names,
              (std::vector<std::string>{"EN_190001_POS_3RD", "-", "EN_190003_POS_1ST", "EN_190003_POS_2ND"}));
    EXPECT_EQ(scene()->battleUnitCtrList_Enemy[2]->sourceUnitData.level, 1);
    // Counts the newcomers in the turn order. Being on the field is not enough to act, so both
    // have to be entered there as well.
    int inTurnOrder = 0;
    for (BattleUnitCtr* u : turnCtr()->turnUnitList())
        if (u && u->unit.unit_id == 190003)
            ++inTurnOrder;
    EXPECT_EQ(inTurnOrder, 2);
}

TEST_F(BattleSetUpTest, SkillPointsGatherUpToTheirCoolTimes) {
    BattleUnitCtr* u = StartWithSkilledUnit();
    ASSERT_NE(u, nullptr);
    ActiveSkillInfoBG* s1 = u->GetActiveSkillIns_1();
    ActiveSkillInfoBG* s2 = u->GetActiveSkillIns_2();
    ActiveSkillInfoBG* s3 = u->GetActiveSkillIns_3();
    ASSERT_TRUE(s1 && s2 && s3);
    // Cool times 1, 3 and 4: all three ready at the first turn.
    EXPECT_EQ((std::vector<int>{u->skillPoint_1, u->skillPoint_2, u->skillPoint_3}),
              (std::vector<int>{1, 3, 4}));
    // Skills 2 and 3 are emptied so that the steps below can show points being gathered. The
    // normal attack keeps its 1.
    u->skillPoint_2 = u->skillPoint_3 = 0;

    // One change and the points expected after it for skills 1, 2 and 3. The local name hides the
    // fixture's Step function within this test.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<int> points;
    };
    // The steps build on each other, so their order matters. From 1, 0, 0 the first adds 5 to
    // skill 2 and stops at its cool time 3. The next gives skill 3 two points, and adding 0.5 then
    // takes one from each of the two, leaving 2 and 1. In the ratio steps skill 2 goes to 1 and
    // back to 2, as 3 x 0.5 is cut to 1, while skill 3 stays at 1.
    const std::vector<Step> steps = {
        {"a turn's gathering is capped", [&] { u->SkillPointAdd(5, s2); }, {1, 3, 0}},
        {"reduce which 2: skill 3 only", [&] { u->CoolTimeReduce(2, 2, nullptr); }, {1, 3, 2}},
        {"reduce any other which: nothing", [&] { u->CoolTimeReduce(2, 7, nullptr); }, {1, 3, 2}},
        {"add 0.5 takes (int)1.5 = 1 turn", [&] { u->CoolTimeAdd(0.5f); }, {1, 2, 1}},
        {"add by ratio 0.5 takes (int)(cool x 0.5)", [&] { u->CoolTimeAddByRatio(0.5f); }, {1, 1, 1}},
        {"reduce by ratio 0.5 gives (int)1.5 = 1 on cool time 3",
         [&] { u->CoolTimeReduceByRatio(0.5f); },
         {1, 2, 1}},
        {"the caller's own skill is left out",
         [&] { u->CoolTimeReduce(5, 0, s3->skillBG ? s3->skillBG : nullptr); },
         {1, 3, s3->skillBG ? 1 : 4}},
        {"silenced: only the normal attack gathers, past its cool time",
         [&] {
             // Silence is switched on for these two calls only. The normal attack goes from 1 to
             // 2, past its cool time of 1, and skill 2 stays at 3. Both calls return true, so the
             // return value does not tell whether a point was gathered.
             u->unit.is_silence = true;
             EXPECT_TRUE(u->SkillPointAdd(1, s1));
             EXPECT_TRUE(u->SkillPointAdd(1, s2));
             u->unit.is_silence = false;
         },
         {2, 3, s3->skillBG ? 1 : 4}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ((std::vector<int>{u->skillPoint_1, u->skillPoint_2, u->skillPoint_3}), step.points);
    }
    EXPECT_FALSE(u->SkillPointAdd(1, nullptr));
    // What is left to wait is the cool time minus the points: with 4 points out of 4 it is 0, with
    // 1 it is 3. A null skill gives 0.
    EXPECT_EQ(u->SkillCoolTimeNow(s3), static_cast<float>(u->coolTime_3 - u->skillPoint_3));
    EXPECT_EQ(u->SkillCoolTimeNow(nullptr), 0.0f);
}

}  // namespace

namespace {

TEST_F(BattleSetUpTest, AUnitSetUpAgainFindsItsSkillRowsAsTheTableNowStands) {
    BattleUnitCtr* u = StartWithSkilledUnit();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ((std::vector<int>{u->Get2SkillId(), u->Get3SkillID(), u->coolTime_2, u->coolTime_3}),
              (std::vector<int>{211001, 231001, 3, 4}));
    std::vector<r_skill>& rows = tables().data_r_skill;
    // Finds a row by the id it has at the moment of the call. The result is looked up anew each
    // time because the cases move rows and change ids. The id must be present, since the cases use
    // the result without checking it.
    auto at = [&](int id) {
        return std::find_if(rows.begin(), rows.end(), [id](const r_skill& r) { return r.skill_id == id; });
    };
    // The table changes where it stands: the same rows and count, so only the rows tell.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<int> found;  // skill 2, skill 3, their cool times
    };
    // Each case starts from the table the one before it left: the third looks for 231002, an id
    // that the second has just given out. In the third case skill 2 finds the row that used to be
    // 231001, whose level list is now empty, and its cool time becomes 1. Skill 3 has no row any
    // more and reports id 0, while its cool time stays 4.
    const std::vector<Case> cases = {
        {"rows trade places", [&] { std::iter_swap(at(211001), at(231001)); }, {211001, 231001, 3, 4}},
        {"a row takes another id", [&] { at(231001)->skill_id = 231002; }, {211001, 0, 3, 4}},
        {"a row takes the id of another",
         [&] {
             at(211001)->skill_id = 211002;
             at(231002)->skill_id = 211001;
             at(211001)->levels = {};
         },
         {211001, 0, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The unit is set up again with its own callback and source data, so the skill table is
        // the only thing that differs from the set-up before.
        u->SetUnit(u->attackCallback, u->sourceUnitData);
        EXPECT_EQ((std::vector<int>{u->Get2SkillId(), u->Get3SkillID(), u->coolTime_2, u->coolTime_3}),
                  c.found);
    }
}

TEST_F(BattleSetUpTest, TheNormalAttackCountsTheHitEventsOfItsClip) {
    AddMasterUnit(113003, 100, 50, 1000, 100);
    AddMasterUnit(111010, 100, 50, 1000, 100);
    AddMasterUnit(190001, 80, 40, 500, 100);
    AddArea(7005, AreaType::STORY_NORMAL);
    AddField(7005, 75, {{190001, 1}});
    OwnUnit(113003, 1);
    OwnUnit(111010, 2);
    StartBattle(7005, {1, 2}, 4);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    BattleUnitCtr* multi = scene()->battleUnitCtrList_Player[0];
    BattleUnitCtr* single = scene()->battleUnitCtrList_Player[1];
    ASSERT_TRUE(multi && single && multi->skAni);
    // Smoke and Ready events are not hits.
    EXPECT_EQ(multi->attackAnimationName, "Attack");
    // The clip of 113003 has two hits, and the count, the last event's name and the first event's
    // time are all read from it. Unit 111010 has a single hit at 0.4 seconds and serves as the
    // comparison.
    EXPECT_EQ(multi->attackEventCount, 2);
    EXPECT_EQ(multi->GetAttackCount(), 2);
    EXPECT_EQ(multi->lastAttackEventName, "Attack_2");
    EXPECT_FLOAT_EQ(multi->firstAttackTime, 0.35f);
    EXPECT_EQ(single->attackEventCount, 1);
    EXPECT_EQ(single->GetAttackCount(), 1);
    EXPECT_FLOAT_EQ(single->firstAttackTime, 0.4f);
}

}  // namespace

namespace {

// Adds a boss with skill icons to the fixture, for the tests of the boss panel, the tutorial and
// the skill background. The type of the area is left to the test because the panels shown depend
// on it.
class BattleBossHudTest : public BattleSetUpTest {
  protected:
    // A boss with skills 261902 (cool time 2, a harmful buff twice and a helpful one) and 261901
    // (cool time 0), in a dungeon.
    void SetUpBoss(AreaType type) {
        auto buff = [](int id, int type) {
            auto b = std::make_shared<r_buff>();
            b->buff_id = id;
            b->buff_type = type;
            b->name_tk = "BUFF_NAME_" + std::to_string(id);
            b->explain_tk = "BUFF_EXPLAIN_" + std::to_string(id);
            return b;
        };
        auto lv = std::make_shared<r_skill_level>();
        lv->skill_id = 261902;
        lv->skill_level = 1;
        lv->cool_time = 2;
        lv->buff1_id = 291004;
        lv->buff1 = buff(291004, 2);
        lv->buff2_id = 291004;
        // The second buff is the same object with the same id as the first, which gives the
        // explain panel a duplicate to drop.
        lv->buff2 = lv->buff1;
        lv->buff3_id = 291001;
        lv->buff3 = buff(291001, 1);
        r_skill wave;
        wave.skill_id = 261902;
        wave.skill_type = 2;
        wave.skill_name_tk = "SKILL_NAME_261902";
        wave.levels = {lv};
        tables().data_r_skill.push_back(wave);
        AddMasterUnit(110001, 100, 50, 1000, 120);
        r_unit& boss = AddMasterUnit(190004, 220, 160, 6000, 95, 261901, 261902, 0, /*isBoss=*/1);
        boss.attribute = UnitAttribute::WATER;
        AddArea(8001, type);
        // One boss at level 3 stands alone in the first slot, so the tests can take it from index
        // 0 of the enemy list.
        AddField(8001, 80011, {{190004, 3}});
        OwnUnit(110001, 1);
        battleData().SetBattleInfo(*Area(8001), [] {
            p_deck d;
            d.slot[0] = 1;
            return d;
        }());
        // The ASSERT macros can be used here because the helper returns void. On failure they
        // leave this helper, and the test that called it carries on.
        ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
        scene()->IsAutoSkill = true;
        ASSERT_TRUE(RunUntil([&] { return scene()->BattleState() == S::STATE_IN_BATTLE; }, 60));
    }
    engine::GameObject* Icon(int i) { return scene()->spriteSkillIcon[static_cast<size_t>(i)]; }
    std::string LabelText(const std::string& path) { return TextAt(path); }
};

TEST_F(BattleBossHudTest, TheBossShowsItsSkillIconsAttributeAndStaysHiddenInADungeon) {
    SetUpBoss(AreaType::DUNGEON);
    BattleUnitCtr* boss = scene()->battleUnitCtrList_Enemy[0];
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->unit.unit_side, UnitSide::BOSS);
    EXPECT_EQ(Icon(0)->GetComponent<engine::UISprite>()->spriteName(), "261901");
    EXPECT_EQ(Icon(1)->GetComponent<engine::UISprite>()->spriteName(), "261902");
    EXPECT_TRUE(Icon(0)->activeSelf());
    // The boss has no third skill, so the third icon is hidden instead of being shown empty.
    EXPECT_FALSE(Icon(2)->activeSelf());
    EXPECT_EQ(boss->elementSprite->GetComponent<engine::UISprite>()->spriteName(), "130102_L");
    ASSERT_NE(boss->skAni, nullptr);
    // Placed invisible, the dungeon boss is shown by its entrance in the opening cut scene, which has
    // played by the time the battle runs.
    EXPECT_EQ(boss->skAni->alpha(), 1.0f);
}

TEST_F(BattleBossHudTest, HoldingABossSkillIconExplainsItAndAShortPressNever) {
    SetUpBoss(AreaType::STORY_NORMAL);
    engine::GameObject* panel = Find("UI Root/AnchorTop/SkillExplain");
    scene()->OnBossSkillIconPress(Icon(1), true);
    // The explanation opens somewhere between 0.3 and 0.6 seconds of holding, so this press is too
    // short.
    RunSeconds(0.3);
    scene()->OnBossSkillIconPress(Icon(1), false);
    // The extra second after the release makes sure that the hold was really called off and does
    // not open the panel later.
    RunSeconds(1);
    EXPECT_FALSE(panel->activeSelf());

    scene()->OnBossSkillIconPress(Icon(1), true);
    RunSeconds(0.6);
    ASSERT_TRUE(panel->activeSelf());
    // Searching backwards from position 0 tests only whether the text begins with the given
    // string. The 2 after the colour code is the cool time of skill 261902.
    EXPECT_EQ(LabelText("UI Root/AnchorTop/SkillExplain/Label3").rfind("[1bafe6]2", 0), 0u);
    EXPECT_EQ(LabelText("UI Root/AnchorTop/SkillExplain/Label1").rfind("[f3f2ff]", 0), 0u);
    // The same buff twice shows once; a helpful buff gets the buff panel.
    EXPECT_TRUE(Find("UI Root/AnchorTop/SkillExplain/Buff1")->activeSelf());
    // Buff 2 has the same id as buff 1 and stays hidden. Buff 3 keeps its own place and does not
    // move up into the gap.
    EXPECT_FALSE(Find("UI Root/AnchorTop/SkillExplain/Buff2")->activeSelf());
    EXPECT_TRUE(Find("UI Root/AnchorTop/SkillExplain/Buff3")->activeSelf());
    // The panel behind a buff is chosen by its type: type 2 gets the debuff panel here, and type 1
    // gets the buff panel in the check that follows.
    EXPECT_EQ(Find("UI Root/AnchorTop/SkillExplain/Buff1/BackSprite")
                  ->GetComponent<engine::UISprite>()
                  ->spriteName(),
              "debuff_ef_panel");
    EXPECT_EQ(Find("UI Root/AnchorTop/SkillExplain/Buff3/BackSprite")
                  ->GetComponent<engine::UISprite>()
                  ->spriteName(),
              "buff_ef_panel");
    EXPECT_EQ(
        Find("UI Root/AnchorTop/SkillExplain/Buff3/Sprite")->GetComponent<engine::UISprite>()->spriteName(),
        "ATTACK_UP");
    EXPECT_EQ(panel->transform()->localPosition(), (engine::Vector3{220, -697, 0}));
    // Letting go hides the panel at once, so no time is run before the check.
    scene()->OnBossSkillIconPress(Icon(1), false);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BattleBossHudTest, AGuildBossPracticeShowsThePracticePanel) {
    // This has to be set before the scene is loaded by SetUpBoss, so that the set-up already finds
    // a battle without a challenge number.
    battleData().gve_challenge = 0;
    SetUpBoss(AreaType::GUILDBOSS);
    EXPECT_TRUE(Find("UI Root/AnchorBottom/BattleTurnCtr/GvePractice")->activeSelf());
}

}  // namespace

namespace {

TEST_F(BattleSetUpTest, OneEnemyAtATimeIsAimedAndTheMarkComesOffWhereItWas) {
    StartOneUnitStoryBattle(7006, 76, {{190001, 1}, {190001, 1}, {190001, 1}}, 4);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    auto& e = scene()->battleUnitCtrList_Enemy;
    // Reads the aim marks of all four places in order. An empty place counts as not aimed, which
    // is why the fourth entry is false with three enemies.
    auto marks = [&] {
        std::vector<bool> out;
        for (BattleUnitCtr* u : e)
            out.push_back(u && u->unit.is_aimed);
        return out;
    };
    // Aiming works as a switch with one mark for the whole side: a new target takes the mark from
    // the old one, and the same target twice leaves nobody aimed.
    scene()->Aimming(e[1]->unit);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false}));
    scene()->Aimming(e[2]->unit);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, false}));
    // Aiming the aimed one again takes the mark off.
    scene()->Aimming(e[2]->unit);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false}));
    scene()->Aimming(e[0]->unit);
    // Untargeting another place leaves a mark elsewhere alone; its own place clears it.
    scene()->UnTargetting(FormationPosition::POS_2ND);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false}));
    scene()->UnTargetting(FormationPosition::POS_1ST);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(BattleSetUpTest, ANormalAttackWithNobodyToHitFinishesAtOnce) {
    StartOneUnitStoryBattle(7007, 77, {{190001, 1}}, 4);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    // The only enemy is put at 0 hp, so there is nobody left to hit.
    scene()->battleUnitCtrList_Enemy[0]->unit.hp = 0;
    int finished = 0;
    scene()->RequestNormalAttack(
        scene()->battleUnitCtrList_Player[0], [&] { ++finished; }, nullptr);
    scene()->RequestNormalAttack(
        nullptr, [&] { ++finished; }, nullptr);
    // The first request calls its finish callback before it returns, since no time is run in
    // between. The request without an attacker does not call its own, so the count is 1 and not 2.
    EXPECT_EQ(finished, 1);
}

TEST_F(BattleSetUpTest, ANormalAttackOnTheWeakestGoesToTheEnemyUnderASacrifice) {
    StartOneUnitStoryBattle(7009, 79, {{190001, 1}, {190001, 2}}, 4);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    // The turn loop is stopped so that no turn of the battle itself picks a target or changes hp
    // between the lines below.
    scene()->turnLoopRoutine.Stop();
    BattleUnitCtr* hero = scene()->battleUnitCtrList_Player[0];
    BattleUnitCtr* weak = scene()->battleUnitCtrList_Enemy[0];
    BattleUnitCtr* guard = scene()->battleUnitCtrList_Enemy[1];
    ASSERT_TRUE(hero && weak && guard);
    // The first enemy has the lowest hp and is also named as the target of the request. That the
    // defender is the other enemy shows that the sacrifice goes before both.
    weak->unit.hp = 10;
    guard->unit.is_sacrifice = true;
    scene()->RequestNormalAttack(
        hero, [] {}, weak);
    EXPECT_EQ(hero->defenderUnitInfo, guard);
}

}  // namespace

namespace {

TEST_F(BattleSetUpTest, AnOwnedUnitRowFightsWithItsOwnLevelsAndTheStatFormula) {
    AddSkills();
    AddMasterUnit(110001, 100, 50, 1000, 120, 261001, 211001, 0);
    AddMasterUnit(190001, 80, 40, 500, 100, 261001);
    AddArea(7008, AreaType::STORY_NORMAL);
    AddField(7008, 78, {{190001, 1}});
    // The row is built as JSON, so it goes through the same reading as a row of data would. Its
    // uid 42 is what the deck names below, and level 2 of the second skill differs from the
    // default of 1.
    nlohmann::json row = unittest::UnitRow(42, 110001);
    row["skill_2_lv"] = 2;
    row["origin_id"] = 110001;
    OwnUnitRow(row);
    StartBattle(7008, {42}, 4);
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    BattleUnitCtr* u = scene()->battleUnitCtrList_Player[0];
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->unit.unit_uid, 42);
    EXPECT_EQ(u->unit.skill_2_lv, 2);
    EXPECT_EQ(u->coolTime_2, 1);  // level 2's cool time 0 counts as 1
    // The battle stats are the stat formula's, not the row's raw numbers.
    const float hp = units().statValue(*u->unit.owned_unit, StatType::HP, true, nullptr);
    EXPECT_EQ(u->unit.hp, hp);
    EXPECT_EQ(u->unit.max_hp, hp);
    EXPECT_EQ(u->unit.hp_ratio, 1);
    // The speed of the battle record is the ATTACK_SPEED stat of the formula.
    EXPECT_EQ(u->unit.speed, units().statValue(*u->unit.owned_unit, StatType::ATTACK_SPEED, true, nullptr));
}

}  // namespace

namespace {

TEST_F(BattleBossHudTest, TheSceneCarriesEveryObjectTheBattleLooksUp) {
    SetUpBoss(AreaType::STORY_NORMAL);
    // A sample of paths from each part of the screen: the boss panel, the turn panel, the skill
    // cut-in and the tutorial. Objects are found by their full path, so renaming or moving a node
    // in the scene breaks the lookup and shows here by its path.
    const char* paths[] = {
        "UI Root/AnchorTop/InfoPanel/TopRight/boxBG/Label",
        "UI Root/AnchorTop/BossSkillInfo/SkillInfoPanel/BG/BossPotrate",
        "UI Root/AnchorTop/BossSkillInfo/SkillInfoPanel/BG/AttributeSpr",
        "UI Root/AnchorTop/BossSkillInfo/SkillInfoPanel/BossHitPointProgress/Foreground2",
        "UI Root/AnchorTop/BossSkillInfo/SkillInfoPanel/Hp",
        "UI Root/AnchorTop/BossSkillInfo/SkillInfoPanel/BuffIconArray",
        "UI Root/AnchorBottom/BattleTurnCtr/Panel/TurnUnitPotrait/ProgressHP/Foreground/DeepWound",
        "UI Root/AnchorBottom/BattleTurnCtr/Panel/TurnUnitPotrait/ProgressHP/HP/Label",
        "UI Root/AnchorBottom/BattleTurnCtr/Panel/Buttons/Skill3/TurnLeft",
        "UI Root/AnchorBottom/BattleTurnCtr/Panel/Buttons/Meditation",
        "UI Root/AnchorBottom/BattleTurnCtr/Panel/Line/IconRoot",
        "UI Root/AnchorBottom/BattleTurnCtr/SkillToolTip/Buff3/LabelName",
        "UI Root/AnchorCenter/SkillCut/SecondPanel/CharacterPanel/Char/SpineChar",
        "UI Root/AnchorCenter/SkillCut/SecondPanel/DownPanel/NameLabel/Label",
        "UI Root/AnchorCenter/SkillCut/Skill_Bg/hit",
        "UI Root/AnchorCenter/BattleTutorial/AnchorBottom/Character/Infomation/InfomationText/Label",
        "UI Root/AnchorCenter/BattleTutorial/Contents/AdvBattle/TurnLineHighlight",
        "UI Root/AnchorCenter/BattleTutorial/Contents/SkillUse/SKILL_USE_7/Skill3",
        "UI Root/AnchorCenter/BattleTutorial/Contents/ContentsOpen/ButtonHighlight/Buttons/Move/Label",
        "UI Root/AnchorCenter/BattleTutorial/Contents/UnitTouch",
    };
    for (const char* path : paths)
        EXPECT_NE(Find(path), nullptr) << path;
    // Find reaches objects that are switched off too, so a hidden tutorial can be told from a
    // missing one.
    EXPECT_FALSE(Find("UI Root/AnchorCenter/BattleTutorial")->activeSelf())
        << "no tutorial blocks the screen";
    ASSERT_NE(turnCtr()->hpProgress, nullptr);

    BattleUnitCtr* boss = scene()->battleUnitCtrList_Enemy[0];
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(scene()->bossSkillInfoCtr->bossBuffArrayCtr, nullptr);
    EXPECT_EQ(boss->buffIconArray, scene()->bossSkillInfoCtr->bossBuffArrayCtr)
        << "the boss's icons are on the panel";
    EXPECT_EQ(boss->buffIconArray->slots.size(), 10u) << "the boss panel's row of ten";
    EXPECT_TRUE(scene()->skillCutInCtr->HasFigure("110001")) << "the cut-in figures are loaded at set-up";
}

// The skill-use tutorial's battle played on auto: the taps its markers wait for never come, and the
// battle is still fought by both sides (the forced turn of its fifth step is one turn, not every turn).
TEST_F(BattleSetUpTest, TheSkillUseTutorialOnAutoLetsBothSidesFight) {
    SetPlayerTutorial(891000, 1);
    r_tutorial row;
    row.tutorial_id = 891000;
    tables().RefTutorials = {row};
    // The hp of 100000 on every unit keeps all four alive for the 24 turns, so that each has its
    // turns to be counted.
    AddMasterUnit(113006, 100, 50, 100000, 120);
    AddMasterUnit(110001, 100, 50, 100000, 100);
    AddMasterUnit(190001, 80, 40, 100000, 100);
    AddMasterUnit(190004, 200, 100, 100000, 90, 0, 0, 0, /*isBoss=*/1);
    AddArea(7007, AreaType::STORY_NORMAL);
    AddField(7007, 70071, {{190001, 1}, {190004, 1}});
    OwnUnit(113006, 1);
    OwnUnit(110001, 2);
    battleData().SetBattleInfo(*Area(7007), [] {
        p_deck d;
        d.slot[0] = 1;
        d.slot[1] = 2;
        return d;
    }());
    ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
    ASSERT_NE(scene(), nullptr);
    scene()->SetSeed(6);
    std::map<std::string, int> turns;
    // Counts the turns by the name of the acting unit. The function refers to the local map, so it
    // is taken off again before the test ends.
    BattleEventManager::Ins()->watch.turn = [&](const BattleUnitCtr& actor) {
        ++turns[actor.gameObject()->name()];
    };
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    scene()->IsAutoSkill = true;  // the auto button, pressed once the battle runs
    ASSERT_TRUE(RunUntil([&] { return turnCtr()->GrobalTurn() >= 24; }, 600));
    BattleEventManager::Ins()->watch.turn = nullptr;
    EXPECT_GE(UserDataManager::Ins()->userData->tutorial2, 6) << "the fifth step was passed";
    ASSERT_EQ(turns.size(), 4u) << "every unit acted";
    // With four units in 24 turns an even share is 6. The limit of 12 leaves room for differences
    // in speed, but a forced turn that kept coming back would push one unit above it.
    for (const auto& [name, n] : turns)
        EXPECT_LE(n, 12) << name << " took " << n << " of 24 turns";
    EXPECT_GE(turns["EN_190004_POS_2ND"], 2) << "the boss acts";
    EXPECT_TRUE(Find("UI Root/AnchorCenter/BattleTutorial/Contents/SkillUse/SKILL_USE_5") == nullptr ||
                !Find("UI Root/AnchorCenter/BattleTutorial/Contents/SkillUse/SKILL_USE_5")->activeSelf());
    // The tutorial row is removed so that it does not outlast this test.
    tables().RefTutorials.clear();
}

// The tutorial the scene opens plays its dialogues through the story's scenes as the client's wiring has
// them.
TEST_F(BattleBossHudTest, TheOpenedSkillUseTutorialTalksThroughTheStorysDialogues) {
    SetPlayerTutorial(891000, 1);
    SetUpBoss(AreaType::STORY_NORMAL);
    // The row is added after the battle is running, so the set-up has gone by without it and the
    // event below finds it in the table.
    r_tutorial row;
    row.tutorial_id = 891000;
    tables().RefTutorials = {row};
    std::vector<int> played;
    int ended = 0;
    // Stands in for the story's dialogue: it notes the id and reports the end at once, so the
    // script can go on without a scene being shown.
    BattleSceneServices::Ins().dialogueOn = [&played](int id, BattleSceneServices::Done onEnd) {
        played.push_back(id);
        onEnd();
    };
    BattleSceneServices::Ins().dialogueEnd = [&ended] { ++ended; };
    BattleEventManager::Ins()->PostNotification(BattleEventType::TUTORIAL_SKILL_USE, turnCtr(), {});
    ASSERT_NE(scene()->battleTutorialCtr, nullptr);
    // The checks follow the event directly, without running any time, so the dialogue must be
    // asked for and ended within the posting itself.
    EXPECT_EQ(played, std::vector<int>{41910104});
    EXPECT_EQ(ended, 1);
    // Both functions refer to local variables of this test, so they must be taken out of the
    // shared services before it ends.
    BattleSceneServices::Ins().dialogueOn = nullptr;
    BattleSceneServices::Ins().dialogueEnd = nullptr;
    tables().RefTutorials.clear();
}

TEST_F(BattleBossHudTest, TheSkillUseEventOpensItsTutorialOnTheSceneNode) {
    SetPlayerTutorial(891000, 1);
    SetUpBoss(AreaType::STORY_NORMAL);
    // The first posting is made without the tutorial row and must open nothing. The same event is
    // posted again once the row is there, so the row alone makes the difference.
    BattleEventManager::Ins()->PostNotification(BattleEventType::TUTORIAL_SKILL_USE, turnCtr(), {});
    EXPECT_FALSE(Find("UI Root/AnchorCenter/BattleTutorial")->activeSelf())
        << "without its tutorial row nothing covers the battle";
    r_tutorial row;
    row.tutorial_id = 891000;
    tables().RefTutorials = {row};
    BattleEventManager::Ins()->PostNotification(BattleEventType::TUTORIAL_SKILL_USE, turnCtr(), {});
    ASSERT_NE(scene()->battleTutorialCtr, nullptr);
    EXPECT_TRUE(scene()->battleTutorialCtr->isOpen());
    EXPECT_TRUE(Find("UI Root/AnchorCenter/BattleTutorial")->activeSelf());
    // Without the story's dialogue scenes the script goes on at once: the marker waits on the second
    // enemy, and this battle has only one, so it waits on nobody.
    EXPECT_TRUE(Find("UI Root/AnchorCenter/BattleTutorial/Contents/SkillUse/SKILL_USE_5")->activeSelf());
    EXPECT_EQ(UserDataManager::Ins()->userData->tutorial2, 5);
    tables().RefTutorials.clear();
}

}  // namespace

namespace {

TEST_F(BattleBossHudTest, TheSkillBackgroundTakesTheTextureOfItsColour) {
    SetUpBoss(AreaType::STORY_NORMAL);
    SkillCutInCtr* cutIn = scene()->skillCutInCtr;
    auto* bg = Find("UI Root/AnchorCenter/SkillCut/Skill_Bg/BG")->GetComponent<engine::UITexture>();
    auto* hit = Find("UI Root/AnchorCenter/SkillCut/Skill_Bg/hit")->GetComponent<engine::UITexture>();
    // Colours 1 to 4 set the texture of "BG" and keep it white. Colours 100 to 102 set the texture
    // of "hit" and turn "BG" black. 0 gives plain black, and a number outside these, such as 7,
    // leaves both textures alone with a white tint.
    struct Case {
        int color;
        std::string bgTexture, hitTexture;
        engine::Color tint;
    } cases[] = {
        {1, "Skill_blueBg", "", engine::Color::white},
        {2, "Skill_redBg", "", engine::Color::white},
        {3, "Skill_greenBg", "", engine::Color::white},
        {4, "Skill_yellowBg", "", engine::Color::white},
        {0, "", "", engine::Color::black},
        {100, "", "Skill_blueBg_Hit", engine::Color::black},
        {101, "", "Skill_greenBg_Hit", engine::Color::black},
        {102, "", "Skill_puppleBg_Hit", engine::Color::black},
        {7, "", "", engine::Color::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        // Both textures are emptied before each case. An empty name afterwards then means that the
        // call did not set one, and no texture is left over from the case before.
        bg->SetMainTexture("");
        hit->SetMainTexture("");
        cutIn->SkillSpecialBgEffectOn(c.color, 1, 1);
        EXPECT_EQ(bg->mainTexture(), c.bgTexture);
        EXPECT_EQ(hit->mainTexture(), c.hitTexture);
        EXPECT_EQ(bg->color(), c.tint);
        cutIn->SkillSpecialBgEffectOff(0);
        // Gives the background time to finish going off before the next case switches it on.
        RunSeconds(0.5);
    }
}

// "BG" scrolls its texture sideways while the background shows: speed lines by -5 a second the way
// the caster faces, a shine by -1, a hit flash not at all.
TEST_F(BattleBossHudTest, TheSkillBackgroundScrollsItsTextureByItsEffect) {
    SetUpBoss(AreaType::STORY_NORMAL);
    SkillCutInCtr* cutIn = scene()->skillCutInCtr;
    engine::GameObject* bgObject = Find("UI Root/AnchorCenter/SkillCut/Skill_Bg/BG");
    auto* bg = bgObject->GetComponent<engine::UITexture>();
    auto* scroll = bgObject->GetComponent<engine::TextureUVTween>();
    ASSERT_NE(scroll, nullptr);
    struct Case {
        SkillBgEffect effect;
        int direction;
        float end;
    } cases[] = {
        {SkillBgEffect::SPEED, 1, -5},
        {SkillBgEffect::SPEED, -1, 5},
        {SkillBgEffect::SHINE, 1, -1},
        {SkillBgEffect::HIT, 1, 0},
    };
    for (const Case& c : cases) {
        // Puts effect and direction into one number for the failure message, so the two speed
        // cases can be told apart.
        SCOPED_TRACE(static_cast<int>(c.effect) * 10 + c.direction);
        cutIn->SkillSpecialBgEffectOn(static_cast<int>(SkillBgColor::BLUE), static_cast<int>(c.effect),
                                      c.direction);
        // The end of the scroll is -5 times the direction for the speed lines, so -5 facing one
        // way and 5 facing the other.
        EXPECT_FLOAT_EQ(scroll->endX, c.end);
        EXPECT_FLOAT_EQ(bg->uvRect.x, 0.0f) << "each showing starts from the start";
        RunSeconds(0.3);
        // Part of the way there, on the battle's clock.
        const float x = bg->uvRect.x;
        // A flash does not scroll, and its end of 0 can't be divided by, so it is checked on its
        // own. For the others the quotient is positive whichever way they scroll. At a scroll of
        // one second, 0.3 seconds gives about 0.3, well inside the limits of 0.1 and 0.9.
        if (c.end == 0) {
            EXPECT_FLOAT_EQ(x, 0.0f);
        } else {
            EXPECT_GT(x / c.end, 0.1f);
            EXPECT_LT(x / c.end, 0.9f);
        }
        cutIn->SkillSpecialBgEffectOff(0);
        RunSeconds(0.5);
    }
}

// The speed lines are turned in the world: the way the caster faces (1: as they stand, -1: turned
// half round about the vertical), whatever turn the backdrop's own parent has, and placed at
// (-300, 100, 0) or (300, 100, 0).
TEST_F(BattleBossHudTest, TheSpeedLinesAreTurnedInTheWorldByTheCastersSide) {
    SetUpBoss(AreaType::STORY_NORMAL);
    SkillCutInCtr* cutIn = scene()->skillCutInCtr;
    engine::GameObject* speed = Find("UI Root/AnchorCenter/SkillCut/Skill_Bg/speed");
    ASSERT_NE(speed, nullptr);
    // The parent is turned by 40 degrees so that world and local rotation differ. If the lines
    // were turned only in relation to their parent, their right axis would have a world x of about
    // 0.77 instead of 1.
    speed->transform()->parent()->SetLocalEulerAngles({0, 40, 0});
    struct Case {
        int direction;
        float worldRight;  // x of the lines' own right axis in the world
        engine::Vector3 place;
    } cases[] = {{1, 1, {-300, 100, 0}}, {-1, -1, {300, 100, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        cutIn->SkillSpecialBgEffectOn(static_cast<int>(SkillBgColor::BLUE),
                                      static_cast<int>(SkillBgEffect::SPEED), c.direction);
        // Takes the lines' own right axis into the world. An x of 1 or -1 with z near 0 means that
        // they face straight along the screen, one way or the other. The place checked after it is
        // the local one, so the parent's turn does not enter into it.
        const engine::Vector3 right = speed->transform()->TransformDirection({1, 0, 0});
        EXPECT_NEAR(right.x, c.worldRight, 1e-4f);
        EXPECT_NEAR(right.z, 0, 1e-4f);
        EXPECT_EQ(speed->transform()->localPosition(), c.place);
        cutIn->SkillSpecialBgEffectOff(0);
        RunSeconds(0.5);
    }
}

}  // namespace

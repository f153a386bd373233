// The drain passives' orb pool and flights, and the self-destruct countdown's look: mark, warning,
// blast and the blinking that speeds up, with the explosion at the countdown's end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/Passives.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Passives and status effects are attached through the unit's real entry points, with rows the
// fixture keeps alive. The orb pools and the countdown's effect object are then read directly from
// the passive.
class DrainOrbAndCountdownTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
        SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
        // The registry is loaded before its orb template is replaced, so that the load cannot
        // overwrite the replacement.
        registry->LoadSkillPrefabBG();
        const nlohmann::json orbs = {
            {"name", "PF_BS_Skill_241088"},
            {"children",
             {{{"name", "Heal"},
               {"components", {{{"class", "ParticleSystem"}, {"fields", {{"loop", false}}}}}}},
              {{"name", "Orb"}, {"components", {{{"class", "ParticleSystem"}}}}}}}};
        registry->PF_BS_Skill_241088 = engine::Template::Parse(orbs, "PF_BS_Skill_241088", "test");
        ASSERT_TRUE(registry->PF_BS_Skill_241088);
    }
    // Just the skill row is passed on, so the level row has to be found through the skill's own
    // list, where MakeRows puts it. The passive is taken from the end of the unit's list; the
    // result is null if the list is empty or its last entry is of another type.
    template <class T>
    T* Attach(BattleUnitCtr* u, int skillId, LevelValues v) {
        keep.push_back(MakeRows(skillId, bufftest::kPassive, v));
        u->AttachPassiveEffect(keep.back()->Skill(), 1, PassiveSkillKind::NORMAL);
        return u->buffList.empty() ? nullptr : dynamic_cast<T*>(u->buffList.back());
    }
    // Unlike a passive, the effect has a caster, which decides who hears of it. Ids count on from
    // what is already kept: after one Attach, the first effect here gets 219001.
    template <class Kind>
    Kind* Add(BattleUnitCtr* target, BattleUnitCtr* caster, LevelValues v) {
        keep.push_back(MakeRows(219000 + static_cast<int>(keep.size()), bufftest::kLimit, v));
        return target->BuffAdd<Kind>(caster, keep.back()->Skill(), keep.back()->Level());
    }
    // Orbs in flight (the template's own orb, index 0, is never sent).
    static int Busy(const B_Passive_241088* p) {
        int n = 0;
        for (size_t i = 1; i < p->orbPool.size(); ++i)
            n += p->orbPool[i] && p->orbPool[i]->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<std::unique_ptr<Rows>> keep;
};

TEST_F(DrainOrbAndCountdownTest, TheOrbPoolHandsOutIdleOrbsAndGrowsOnlyWhenAllFly) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC);
    auto* drain = Attach<B_Passive_241088>(u, 241088, {.value1 = 50});
    ASSERT_NE(drain, nullptr);
    ASSERT_EQ(drain->orbPool.size(), 6u) << "the template's orb and five copies";
    EXPECT_FALSE(drain->orbPool[1]->activeSelf());
    EXPECT_FLOAT_EQ(drain->orbPool[1]->transform()->localScale().x, 1.5f);
    std::set<engine::GameObject*> handed;
    // Taking an orb makes it active and therefore busy, which is why five calls in a row give five
    // different ones.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* orb = drain->GetFreeOrb();
        ASSERT_NE(orb, nullptr);
        EXPECT_TRUE(orb->activeSelf());
        EXPECT_NE(orb, drain->orbPool[0].get()) << "the template's own orb is never handed out";
        handed.insert(orb);
    }
    EXPECT_EQ(handed.size(), 5u);
    engine::GameObject* sixth = drain->GetFreeOrb();
    EXPECT_EQ(drain->orbPool.size(), 7u) << "all five busy: one more";
    EXPECT_TRUE(sixth->activeSelf());
    EXPECT_EQ(sixth->transform()->parent(), drain->orbPool[1]->transform()->parent());
    // Switching an orb off is all it takes to return it; there is no separate release call.
    drain->orbPool[3]->SetActive(false);
    EXPECT_EQ(drain->GetFreeOrb(), drain->orbPool[3].get()) << "an idle one is reused first";
    EXPECT_EQ(drain->orbPool.size(), 7u);
}

// Both directions of 241088: a harmful effect on the holder drains its own attack with the orb starting
// at the holder; one the holder lands on an enemy drains that enemy's attack from the enemy.
TEST_F(DrainOrbAndCountdownTest, DrainOrbsFlyFromTheAfflictedUnitAndHealOnArrival) {
    // The heal is half of the afflicted unit's attack, not of the healed one's: 200 * 50% = 100
    // for the holder, 300 * 50% = 150 for the enemy.
    struct Case {
        const char* what;
        bool onHolder;
        float heal;
    } cases[] = {{"landed on the holder", true, 100}, {"landed by the holder", false, 150}};
    for (const Case& c : cases) {
        BattleUnitCtr* holder = MakeUnit(std::string("H ") + c.what, UnitSide::NPC, 10000);
        // Health and its ratio are set together, 5000 of 10000 being 0.5. The missing half leaves
        // room for the heal to show.
        holder->unit.hp = 5000;
        holder->unit.hp_ratio = 0.5f;
        holder->unit.attack = 200;
        BattleUnitCtr* enemy = MakeUnit(std::string("E ") + c.what, UnitSide::PLAYER);
        enemy->unit.attack = 300;
        // Puts the enemy away from the holder, so that the starting point shows which of the two
        // the orb came from.
        enemy->transform()->SetLocalPosition({-400, 0, 0});
        auto* drain = Attach<B_Passive_241088>(holder, 241088, {.value1 = 50});
        ASSERT_NE(drain, nullptr);
        if (c.onHolder) {
            Add<B_Blind>(holder, enemy, {.value1 = 5});
        } else {
            Add<B_Blind>(enemy, holder, {.value1 = 5});  // the holder hears of it as BUFF_ADD_TARGET
        }
        ASSERT_EQ(Busy(drain), 1) << c.what;
        engine::GameObject* orb = nullptr;
        for (size_t i = 1; i < drain->orbPool.size(); ++i)
            if (drain->orbPool[i]->activeSelf())
                orb = drain->orbPool[i].get();
        const engine::Vector3 from = (c.onHolder ? holder : enemy)->transform()->position();
        EXPECT_NEAR(orb->transform()->position().x, from.x, 1e-3) << c.what;
        EXPECT_NEAR(orb->transform()->position().y, from.y + 75, 1e-3) << c.what;
        // Nothing may be healed 0.4 s into the flight, but the heal must be there by 0.6 s, which
        // ties it to the orb's arrival and not to its launch.
        RunSeconds(0.4);
        EXPECT_FLOAT_EQ(holder->unit.hp, 5000) << c.what;
        RunSeconds(0.2);
        EXPECT_FLOAT_EQ(holder->unit.hp, 5000 + c.heal) << c.what;
        EXPECT_EQ(Busy(drain), 0) << c.what << ": the orb goes idle on arrival";
    }
}

TEST_F(DrainOrbAndCountdownTest, TheAbsorbSendsAnOrbFromEveryEnemyAndHealsEvenForNone) {
    BattleUnitCtr* holder = MakeUnit("H", UnitSide::NPC, 10000);
    holder->unit.hp = 2000;
    holder->unit.hp_ratio = 0.2f;
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* b = MakeUnit("B", UnitSide::PLAYER);
    auto* absorb = Attach<B_Passive_241089>(holder, 241089, {.value1 = 30, .value2 = 10});
    ASSERT_NE(absorb, nullptr);
    EXPECT_FLOAT_EQ(absorb->orbPool[1]->transform()->localScale().x, 1.2f);
    // The trigger is raised by hand, naming one enemy, yet an orb is expected from both.
    absorb->BuffTrigger(BuffTriggerType::ATTACK_ON_ENEMY, a, 100.0f);
    EXPECT_EQ(Busy(absorb), 2) << "one orb from each enemy";
    RunSeconds(0.6);
    EXPECT_EQ(Busy(absorb), 0);
    EXPECT_FLOAT_EQ(holder->unit.hp, 2001) << "no effect to absorb: the one-point floor of a heal";
    // The orbs of the first use are idle again by now, so none in flight means that no new one was
    // sent, even with another enemy as the target.
    absorb->BuffTrigger(BuffTriggerType::ATTACK_ON_ENEMY, b, 100.0f);
    EXPECT_EQ(Busy(absorb), 0) << "once a battle";
}

// The effect object has three children: the countdown mark, the warning and the blast. A countdown
// of 15 s gets its warning later, while one of 8 s is already inside the last ten seconds and
// shows it at once.
TEST_F(DrainOrbAndCountdownTest, TheCountdownBlinksFasterAndExplodesOnTime) {
    struct Case {
        int seconds;
        bool warningAtOnce;
    } cases[] = {{15, false}, {8, true}};
    for (const Case& c : cases) {
        BattleUnitCtr* bomb = MakeUnit("Bomb" + std::to_string(c.seconds), UnitSide::NPC, 1000);
        GiveFigure(bomb, {{"Idle", 1}});
        BattleUnitCtr* hero = MakeUnit("Hero" + std::to_string(c.seconds), UnitSide::PLAYER, 100000);
        auto* p = Attach<B_Passive_241095>(bomb, 241095, {.value1 = c.seconds, .value3 = 100});
        ASSERT_NE(p, nullptr);
        Step(2);
        ASSERT_TRUE(p->destructEffect) << c.seconds;
        engine::Transform* fx = p->destructEffect->transform();
        ASSERT_EQ(fx->childCount(), 3);
        // The angle may be reported as 180 or -180, which are the same turn.
        EXPECT_NEAR(std::abs(fx->localEulerAngles().y), 180, 1e-3) << "an enemy's effect is mirrored";
        EXPECT_TRUE(fx->GetChild(0)->gameObject()->activeSelf()) << "the countdown mark";
        EXPECT_EQ(fx->GetChild(1)->gameObject()->activeSelf(), c.warningAtOnce) << c.seconds;
        EXPECT_FALSE(fx->GetChild(2)->gameObject()->activeSelf());
        RunSeconds(static_cast<double>(c.seconds) - 11.0 > 0 ? c.seconds - 11.0 : 0.0);
        RunSeconds(1.5);
        EXPECT_TRUE(fx->GetChild(1)->gameObject()->activeSelf()) << "the warning for the last ten seconds";
        EXPECT_FALSE(bomb->unit.is_dead);
        const float heroHp = hero->unit.hp;
        // Takes back the time run above to get the countdown's beginning: 5.5 s for the long case,
        // 1.5 s for the short one. The few frames stepped before that are left to the tolerance of
        // 0.1.
        const double start = engine::Time::timeAsDouble() - 1.5 - (c.seconds > 11 ? c.seconds - 11.0 : 0.0);
        // The hero's loss of health marks the explosion. The limit of 12 s is longer than the 9.5
        // s that can remain.
        ASSERT_TRUE(RunUntil([&] { return hero->unit.hp < heroHp; }, 12)) << c.seconds;
        EXPECT_NEAR(engine::Time::timeAsDouble() - start, c.seconds, 0.1) << "the explosion comes on time";
        Step(3);
        // The blink always lasts its last ten seconds: a short countdown explodes before its blast shows.
        EXPECT_EQ(fx->GetChild(2)->gameObject()->activeSelf(), c.seconds >= 10) << c.seconds;
    }
}

TEST_F(DrainOrbAndCountdownTest, AHolderThatDiesFirstStopsTheBlinking) {
    BattleUnitCtr* bomb = MakeUnit("Bomb", UnitSide::NPC, 1000);
    GiveFigure(bomb, {{"Idle", 1}});
    BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER, 100000);
    auto* p = Attach<B_Passive_241095>(bomb, 241095, {.value1 = 12, .value3 = 100});
    Step(2);
    ASSERT_TRUE(p->destructEffect);
    // Three of twelve seconds leave nine, so the holder dies while the blinking of the last ten
    // seconds is under way.
    RunSeconds(3);
    bomb->unit.is_dead = true;
    Step(2);
    EXPECT_FALSE(p->destructEffect->activeSelf());
    // Read after the effect was switched off, as the colour to hold from here on; which colour it
    // is does not matter.
    const engine::Color shown = bomb->skAni->color();
    // Runs past the moment the countdown would have ended, so a blink or an explosion that was
    // still pending would show up.
    RunSeconds(12);
    EXPECT_EQ(bomb->skAni->color(), shown) << "the blinking was stopped";
    EXPECT_FLOAT_EQ(hero->unit.hp, 100000) << "no explosion";
}

}  // namespace

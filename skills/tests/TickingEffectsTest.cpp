// The effects of the skill families on kinds that act at their holder's turn start (poison, bleeding,
// freezing, heal over time): whether each one acts there at all, by how much, and how the ones that do
// not act run out. A wrong row here costs or heals a share of max hp every turn. Then the 211 effects that
// a countdown ends: they run out by their seconds, not by their holder's turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/buffs/BuffBG.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/tests/BuffRows.h"
#include "skills/tests/SkillFamilyField.h"

namespace {

class TickingEffectsTest : public skilltest::SkillFamilyField {
  protected:
    void SetUp() override {
        SkillFamilyField::SetUp();
        BuildField({});
    }
    // A level row of these values; the buff rows give 15 % (buff1's first value), 5 % (its second) and
    // 12 % (buff2's first), each lasting 3 turns.
    const r_skill* Rows(int id, std::array<int, 4> v) {
        keep_.push_back(bufftest::MakeRows(id, bufftest::kLimit,
                                           {.value1 = v[0],
                                            .value2 = v[1],
                                            .value3 = v[2],
                                            .value4 = v[3],
                                            .buff1Value1 = 15,
                                            .buff1Value2 = 5,
                                            .buff2Value1 = 12,
                                            .buff1Turn = 3}));
        keep_.back()->level->buff2_turn = 3;
        return &keep_.back()->skill;
    }
    static BattleUnitCtr::BuffClass Make(const std::string& cls) {
        return
            [cls](engine::GameObject* go) -> BuffBG* { return dynamic_cast<BuffBG*>(go->AddComponent(cls)); };
    }
};

constexpr float kNone = 0;

// What the holder's turn start does: the share of max hp lost (negative: healed), 0 for nothing; and,
// for the effects that do nothing there, the seconds after which their countdown has ended them.
struct Case {
    const char* effect;
    std::array<int, 4> values;  // value1 .. value4 of the level row
    float share;
    float endsAfter = 0;  // 0: not checked
};

TEST_F(TickingEffectsTest, EachEffectActsAtItsHoldersTurnStartAsItsSkillSays) {
    const float least = 1.0f / foes[0]->unit.max_hp;  // the least a tick deals
    const Case cases[] = {
        // Bleedings that only show and run out by their seconds.
        {"B_Active_211034", {0, 100, 2, 0}, kNone, 2.5f},
        {"B_Active_211056", {0, 100, 2, 0}, kNone, 2.5f},
        {"B_Active_211060", {0, 100, 2, 0}, kNone, 2.5f},
        {"B_Active_211070_A", {0, 100, 2, 0}, kNone, 2.5f},
        {"B_Active_211094", {0, 100, 2, 0}, kNone, 2.5f},
        {"B_Active_231010", {0, 100, 2, 0}, kNone, 2.5f},
        {"B_Active_231019", {0, 2, 0, 0}, kNone, 2.5f},
        {"B_Active_251030", {0, 100, 2, 0}, kNone, 2.5f},
        {"B_Active_251052", {0, 100, 2, 0}, kNone, 2.5f},
        // Poisons with no turn-start tick: their countdown's tick alone hurts, by the least amount.
        {"B_Active_231024", {0, 2, 0, 0}, kNone},
        {"B_Active_251043", {0, 2, 0, 0}, kNone},
        {"B_Active_251048", {0, 2, 0, 0}, kNone},
        {"B_Active_251075", {0, 2, 100, 4}, kNone},
        // Freezings without a tick.
        {"B_Active_251022", {100, 2, 0, 0}, kNone, 2.5f},
        {"B_Active_251064", {0, 100, 2, 0}, kNone, 2.5f},
        // Freezings that tick with no share: the least amount.
        {"B_Active_211085", {0, 100, 3, 0}, least},
        {"B_Active_231009", {0, 100, 3, 0}, least},
        // The kind's own poison: buff1's second value.
        {"B_Active_231002", {0, 0, 3, 0}, 0.05f},
        {"B_Active_251013", {0, 0, 3, 0}, 0.05f},
        // A bleeding at the 3 % it starts with, whatever its buff rows say.
        {"B_Active_251003", {0, 100, 3, 0}, 0.03f},
        {"B_Active_271047B", {0, 0, 0, 0}, 0.03f},
        {"B_Active_271063", {0, 0, 0, 0}, 0.03f},
        {"B_Active_271067", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281025B", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281032", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281044", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281046", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281048", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281070B", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281073B", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281076B", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281079B", {0, 0, 0, 0}, 0.03f},
        {"B_Active_281105", {0, 0, 0, 0}, 0.03f},
        // Bleedings by buff1's first value.
        {"B_Active_271048", {0, 0, 0, 0}, 0.15f},
        {"B_Active_271056A", {0, 0, 0, 0}, 0.15f},
        {"B_Active_271059", {0, 0, 0, 0}, 0.15f},
        {"B_Active_261095", {0, 0, 0, 0}, 0.15f},
        // Poisons by buff1's first value, one by its second.
        {"B_Active_261031", {0, 0, 0, 0}, 0.15f},
        {"B_Active_261057", {0, 0, 0, 0}, 0.15f},
        {"B_Active_271007", {0, 0, 0, 0}, 0.15f},
        {"B_Active_271060", {0, 0, 0, 0}, 0.15f},
        {"B_Active_281013", {0, 0, 0, 0}, 0.15f},
        {"B_Active_281073A", {0, 0, 0, 0}, 0.15f},
        {"B_Active_281041B", {0, 0, 0, 0}, 0.05f},
        // The kind's own heal over time: buff1's first value.
        {"B_Active_251058", {3, 0, 0, 0}, -0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Reset();
        BattleUnitCtr* holder = c.share < 0 ? allies[1] : foes[0];
        const r_skill* skill = Rows(211000, c.values);
        ASSERT_NE(holder->BuffAdd(caster, Make(c.effect), skill, skill->levels.front().get(), nullptr),
                  nullptr);
        ASSERT_EQ(Held(holder, c.effect), 1) << "landed";
        const float hp = holder->unit.hp;
        holder->AnyBuffEffectActive(std::vector<IBuff*>(holder->buffList));
        RunSeconds(0.05);
        // Within a point of hp for a share (the damage rules may take one off), exact for the least.
        const float points = c.share > least ? 1.5f : 0.5f;
        EXPECT_NEAR((hp - holder->unit.hp) / holder->unit.max_hp, c.share, points / holder->unit.max_hp);
        if (c.endsAfter > 0) {
            holder->CountDownBuffs(std::vector<IBuff*>(holder->buffList));
            RunSeconds(0.1);
            EXPECT_EQ(Held(holder, c.effect), 1) << "not run out by the holder's turn";
            RunSeconds(c.endsAfter);
            EXPECT_EQ(Held(holder, c.effect), 0) << "run out by its seconds";
        }
    }
}

// 211071's mark has no share of its own: whoever hits the holder heals by the least amount, 1.
TEST_F(TickingEffectsTest, TheMarkWithNoShareHealsItsHittersByTheLeast) {
    const r_skill* skill = Rows(211071, {0, 100, 3, 0});
    BattleUnitCtr* holder = foes[0];
    BattleUnitCtr* hitter = allies[1];
    ASSERT_NE(holder->BuffAdd(caster, Make("B_Active_211071"), skill, skill->levels.front().get(), nullptr),
              nullptr);
    auto* mark = dynamic_cast<B_VampireMark*>(holder->buffList.back());
    ASSERT_NE(mark, nullptr);
    const float hp = hitter->unit.hp;
    mark->BuffTrigger(hitter, 200.0f);
    EXPECT_FLOAT_EQ(hitter->unit.hp - hp, 1.0f);
}

// The 211 effects whose countdown ends them: their duration field is 2 (the others let them land), so
// they are gone 2 seconds later with no turn of their holder in between.
TEST_F(TickingEffectsTest, The211EffectsWithACountdownRunOutByTheirSeconds) {
    struct Countdown {
        const char* effect;
        std::array<int, 4> values;
    };
    const Countdown cases[] = {
        {"B_Active_211035", {2, 20, 0, 0}},    {"B_Active_211048_A", {2, 100, 0, 0}},
        {"B_Active_211048_B", {2, 0, 20, 0}},  {"B_Active_211051", {2, 0, 20, 0}},
        {"B_Active_211058", {0, 100, 2, 0}},   {"B_Active_211065", {100, 2, 0, 0}},
        {"B_Active_211067", {2, 20, 0, 0}},    {"B_Active_211068", {0, 2, 20, 0}},
        {"B_Active_211069_A", {2, 100, 0, 0}}, {"B_Active_211069_B", {2, 0, 20, 0}},
        {"B_Active_211070_B", {0, 0, 0, 2}},   {"B_Active_211071", {0, 100, 2, 0}},
        {"B_Active_211074", {0, 100, 2, 0}},   {"B_Active_211081", {0, 2, 20, 0}},
        {"B_Active_211082", {0, 100, 2, 20}},  {"B_Active_211088_A", {2, 0, 0, 0}},
        {"B_Active_211088_B", {2, 0, 20, 0}},  {"B_Active_211089", {0, 2, 20, 0}},
        {"B_Active_211092", {0, 100, 2, 0}},   {"B_Active_211096", {0, 100, 2, 0}},
    };
    for (const Countdown& c : cases) {
        SCOPED_TRACE(c.effect);
        Reset();
        BattleUnitCtr* holder = foes[0];
        const r_skill* skill = Rows(211000, c.values);
        ASSERT_NE(holder->BuffAdd(caster, Make(c.effect), skill, skill->levels.front().get(), nullptr),
                  nullptr);
        ASSERT_EQ(Held(holder, c.effect), 1) << "landed";
        RunSeconds(1.5);
        EXPECT_EQ(Held(holder, c.effect), 1) << "still counting down";
        RunSeconds(1.0);
        EXPECT_EQ(Held(holder, c.effect), 0) << "run out by its seconds";
    }
}

}  // namespace

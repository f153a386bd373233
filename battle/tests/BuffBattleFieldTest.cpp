// The status effects ask their holder's battle, through the context the holder was handed, whether its
// timers stand still, whether its units fight, which turn it is and who stands on each side; never the
// battle scene that happens to be in play.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/Passives.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// A battle that answers what the test tells it to.
struct ToldField final : BattleField {
    bool fighting = true;
    bool fieldEnd = false;
    int turn = 0;
    std::vector<BattleUnitCtr*> players, enemies;
    BattleStateType State() const override {
        return fieldEnd   ? BattleStateType::STATE_FIELD_END
               : fighting ? BattleStateType::STATE_IN_BATTLE
                          : BattleStateType::STATE_FIELD_READY;
    }
    int GlobalTurn() const override { return turn; }
    const std::vector<BattleUnitCtr*>& Units(bool playerSide) const override {
        return playerSide ? players : enemies;
    }
};

// An effect that runs out on the battle clock: value1 seconds.
class SecondsKind : public BuffBG {
  protected:
    const BuffKindDef& Kind() const override {
        static constexpr BuffKindDef row{BuffDefine::ATTACK_UP, BuffType::STATE_UP,    BuffOverlap::RENEW,
                                         "SecondsKind",         BuffValueFrom::VALUE1, BuffValueFrom::NONE,
                                         BuffEndBy::SECONDS};
        return row;
    }
};

class BuffBattleFieldTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
        owner = engine::GameObject::Create("OtherBattle");
        context.field = &field;
    }
    // A unit of another battle: it holds `context`, whose battle is `field`.
    BattleUnitCtr* HandedUnit(const std::string& name) {
        BattleUnitCtr* u = MakeUnit(name, UnitSide::PLAYER);
        u->SetContext(&context, owner);
        return u;
    }
    template <class T>
    T* Attach(BattleUnitCtr* u, int skillId, LevelValues v) {
        keep.push_back(MakeRows(skillId, bufftest::kPassive, v));
        u->AttachPassiveEffect(keep.back()->Skill(), 1, PassiveSkillKind::NORMAL);
        return u->buffList.empty() ? nullptr : dynamic_cast<T*>(u->buffList.back());
    }

    ToldField field;
    BattleContext context;
    engine::GameObject* owner = nullptr;
    std::vector<std::unique_ptr<Rows>> keep;
};

TEST_F(BuffBattleFieldTest, AnEffectsClockStandsStillWhileItsHoldersBattleIsBetweenFields) {
    struct Case {
        const char* what;
        bool handedFieldEnd;
        BattleStateType inPlay;
        bool falls;
    } cases[] = {
        {"the holder's battle is between fields, the one in play fights", true,
         BattleStateType::STATE_IN_BATTLE, false},
        {"the holder's battle fights, the one in play is between fields", false,
         BattleStateType::STATE_FIELD_END, true},
    };
    for (const Case& c : cases) {
        scene()->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene()->StopAllCoroutines();
        // Landed while both battles fight; then the holder's may go between fields.
        field.fieldEnd = false;
        BattleUnitCtr* u = HandedUnit(c.what);
        keep.push_back(MakeRows(219000 + static_cast<int>(keep.size()), bufftest::kLimit, {.value1 = 3}));
        auto* effect = u->BuffAdd<SecondsKind>(u, keep.back()->Skill(), keep.back()->Level());
        ASSERT_NE(effect, nullptr) << c.what;
        field.fieldEnd = c.handedFieldEnd;
        scene()->ChangeBattleState(c.inPlay);
        scene()->StopAllCoroutines();
        RunSeconds(1);
        if (c.falls) {
            EXPECT_NEAR(effect->GetBuffDurationTime(), 2, 0.05) << c.what;
        } else {
            EXPECT_FLOAT_EQ(effect->GetBuffDurationTime(), 3) << c.what;
        }
    }
}

TEST_F(BuffBattleFieldTest, TheBerserkStagesCountTheTurnsOfTheHoldersBattle) {
    BattleUnitCtr* u = HandedUnit("U");
    u->unit.attack = 1000;
    auto* berserk = Attach<B_Passive_261127>(
        u, 261127, {.value1 = 10, .value2 = 10, .value3 = 10, .value4 = 5, .coolTime = 10});
    ASSERT_NE(berserk, nullptr);
    field.turn = 9;
    EXPECT_FALSE(berserk->GetPassiveIconShow());
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 1000);
    field.turn = 10;
    EXPECT_TRUE(berserk->GetPassiveIconShow());
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 1100);
    context.field = nullptr;  // outside a battle scene: no turn has been played
    EXPECT_FALSE(berserk->GetPassiveIconShow());
}

TEST_F(BuffBattleFieldTest, TheUnitsOfTheHoldersBattleAreTheOnesASideConditionLooksAt) {
    BattleUnitCtr* u = HandedUnit("U");
    EXPECT_EQ(buffs::FieldOf(u), &field);
    EXPECT_TRUE(buffs::InBattle(u));
    field.fighting = false;
    EXPECT_FALSE(buffs::InBattle(u));
    // A unit that holds no context of its own asks the battle in play.
    BattleUnitCtr* local = MakeUnit("Local", UnitSide::PLAYER);
    EXPECT_EQ(buffs::FieldOf(local), scene()->context().field);
    EXPECT_TRUE(buffs::InBattle(local));
}

}  // namespace

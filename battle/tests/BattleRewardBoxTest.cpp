// The reward boxes enemies drop: one box per formation place, none without a reward item, and a drop
// that keeps its real-time length at any battle speed.
#include <gtest/gtest.h>

#include "battle/result/BattleReward.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/core/Time.h"

namespace {

// Puts a fresh BattleReward in a scene built by the unit fixture, then drops boxes from enemies
// whose formation place each test picks. The place selects the box, counted from zero: POS_1ST
// opens box(0), POS_3RD box(2).
class BattleRewardBoxTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("BattleReward");
        reward_ = holder->AddComponent<BattleReward>();
    }
    void TearDown() override {
        // One test ends with the scale at 0, so it goes back to 1 here or the next test would
        // start on a stopped clock.
        engine::Time::SetTimeScale(1.0f);
        UnitMechanicsFixture::TearDown();
    }
    BattleUnitCtr* EnemyAt(FormationPosition position) {
        BattleUnitCtr* u = MakeUnit("Enemy" + std::to_string(static_cast<int>(position)), UnitSide::NPC);
        u->unit.position = position;
        return u;
    }
    static npc_reward Reward(int id) {
        npc_reward r;
        r.npc_reward_id = id;
        r.npc_reward_count = 1;
        return r;
    }
    BattleReward* reward_ = nullptr;
};

TEST_F(BattleRewardBoxTest, OnlyAnEnemyWithARewardItemDropsItsPlacesBox) {
    ASSERT_EQ(reward_->transform()->childCount(), BattleReward::kBoxes);
    BattleUnitCtr* first = EnemyAt(FormationPosition::POS_1ST);
    BattleUnitCtr* third = EnemyAt(FormationPosition::POS_3RD);
    BattleUnitCtr* sixth = EnemyAt(FormationPosition::POS_6TH);
    const npc_reward none = Reward(0);
    const npc_reward item = Reward(310001);
    reward_->ItemBoxDrop(first, nullptr, {});
    reward_->ItemBoxDrop(first, &none, {});
    reward_->ItemBoxDrop(sixth, &item, {});  // five boxes serve the first five places
    // Checked before the real drops, so a box opened by the null reward, the id 0 or the sixth
    // place can't be mistaken for one of theirs.
    EXPECT_FALSE(reward_->NowBoxActive());
    int opened = 0;
    reward_->ItemBoxDrop(first, &item, [&] { ++opened; });
    reward_->ItemBoxDrop(third, &item, [&] { ++opened; });
    EXPECT_TRUE(reward_->box(0)->isActive);
    EXPECT_FALSE(reward_->box(1)->isActive);
    EXPECT_TRUE(reward_->box(2)->isActive);
    // Both drops run at the same time; the count of 2 shows that each callback ran once by the
    // time no box was active.
    ASSERT_TRUE(StepUntil([&] { return !reward_->NowBoxActive(); }));
    EXPECT_EQ(opened, 2);
}

TEST_F(BattleRewardBoxTest, ADropLastsTheSameAtEveryBattleSpeed) {
    BattleUnitCtr* enemy = EnemyAt(FormationPosition::POS_2ND);
    const npc_reward item = Reward(310001);
    // Scale 0 is the strictest case: a drop timed by scaled time would never finish.
    for (float scale : {1.0f, 2.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        bool done = false;
        reward_->ItemBoxDrop(enemy, &item, [&] { done = true; });
        // The two waits bracket the length: 2.3 s is too short, 2.3 + 0.5 = 2.8 s is enough.
        RunSeconds(2.3);
        EXPECT_FALSE(done) << "a drop takes about 2.6 s";
        RunSeconds(0.5);
        EXPECT_TRUE(done);
        // The next pass drops into this same box, so it must be closed again by now.
        EXPECT_FALSE(reward_->box(1)->isActive);
    }
}

}  // namespace

// The buff base without a battle: durations by turns and by seconds, the like-effect test and the
// duration scaling.
#include "battle/buffs/BuffBG.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/buffs/BuffClasses.h"
#include "data/master/SkillRecords.h"
#include "engine/testing/EngineFixture.h"

namespace {

// Builds status effects straight from table rows, with no holder or battle, and checks when they
// end and which count as alike. MakeRows fills the rows, Make puts a TableBuff of a chosen kind on
// its own game object, and the tests then drive it by turn counts, by the engine clock or by a
// direct delete. Each effect's delete callback raises the fixture's deleted counter, which is how
// the tests see an ending.
struct Rows {
    r_skill skill;
    r_skill_level level;
};

// The skill type decides how time treats a seconds effect, and value1 is the duration in the kinds
// below that name VALUE1.
std::unique_ptr<Rows> MakeRows(int skillId, int skillType, int level, int value1) {
    auto rows = std::make_unique<Rows>();
    rows->skill.skill_id = skillId;
    rows->skill.skill_type = skillType;
    rows->level.skill_id = skillId;
    rows->level.skill_level = level;
    rows->level.value1 = value1;
    return rows;
}

const BuffKindDef kTurnsKind{BuffDefine::STUN,      BuffType::DEBUFF,    BuffOverlap::RENEW, "B_Stun",
                             BuffValueFrom::VALUE1, BuffValueFrom::NONE, BuffEndBy::TURNS};
const BuffKindDef kSecondsKind{BuffDefine::DARK,      BuffType::STATE_DOWN,  BuffOverlap::RENEW, "B_Dark",
                               BuffValueFrom::VALUE1, BuffValueFrom::VALUE1, BuffEndBy::SECONDS};
// This kind and the next leave the value and ending fields at their defaults, since only the
// likeness test uses them.
const BuffKindDef kStateKind{BuffDefine::ATTACK_UP, BuffType::STATE_UP, BuffOverlap::RENEW, "B_AttackUp"};
const BuffKindDef kBuffKind{BuffDefine::HEAL_OVER_TIME, BuffType::BUFF, BuffOverlap::OVERLAP,
                            "B_HealOverTime"};

class TableBuff : public BuffBG {
  public:
    explicit TableBuff(const BuffKindDef& kind) : kind_(kind) {}

  protected:
    const BuffKindDef& Kind() const override { return kind_; }

  private:
    // Held by reference, so the definition has to outlive the effect; the constants above do.
    const BuffKindDef& kind_;
};

class BuffBGTest : public engine::testing::EngineFixture {
  protected:
    TableBuff* Make(const BuffKindDef& kind, const Rows& rows) {
        auto* buff = engine::GameObject::Create("buff")->AddComponent<TableBuff>(kind);
        buff->SetBuff(nullptr, nullptr, nullptr, &rows.skill, &rows.level, nullptr, [this] { ++deleted; });
        return buff;
    }
    // Shared by all effects of one test, so a test that ends several either resets it or expects
    // the running total.
    int deleted = 0;
};

TEST_F(BuffBGTest, ATurnsEffectEndsAtTheCountThatTakesItToZero) {
    struct Case {
        int duration;
        int countsToEnd;
    };
    // A duration of 0 still takes one count to end, the same as 1. With 3, two counts leave the
    // effect running and the third ends it.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{3, 3}}) {
        deleted = 0;
        auto rows = MakeRows(211001, 250001, 1, c.duration);
        TableBuff* buff = Make(kTurnsKind, *rows);
        for (int i = 1; i < c.countsToEnd; ++i)
            buff->BuffTurnCount();
        EXPECT_EQ(deleted, 0) << "duration " << c.duration;
        buff->BuffTurnCount();
        EXPECT_EQ(deleted, 1) << "duration " << c.duration;
        // Still readable after the end, because no frame has run since to remove the object.
        EXPECT_TRUE(buff->IsEnded());
    }
}

TEST_F(BuffBGTest, ASecondsEffectRunsOutOnTheClockAndAPassiveOneNever) {
    auto limitRows = MakeRows(211002, 250004, 1, 2);  // 250004 counts as LIMIT
    TableBuff* limited = Make(kSecondsKind, *limitRows);
    EXPECT_EQ(limited->GetBuffTime(), BuffTimeKind::LIMIT);
    RunSeconds(1.5);
    EXPECT_EQ(deleted, 0);
    // 1.5 + 0.6 = 2.1 seconds, just past the 2 from value1.
    RunSeconds(0.6);
    EXPECT_EQ(deleted, 1);

    // Same kind and same value1 as above; only the skill type differs, and it alone keeps the
    // clock from touching the 2 seconds.
    auto passiveRows = MakeRows(211003, 250002, 1, 2);
    TableBuff* passive = Make(kSecondsKind, *passiveRows);
    RunSeconds(10);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(passive->IsEnded());
    EXPECT_FLOAT_EQ(passive->GetBuffDurationTime(), 2.0f);
}

// A seconds effect runs down on two clocks: each turn end of its holder takes a whole unit off what the
// battle clock leaves.
TEST_F(BuffBGTest, ATurnCountLowersASecondsEffectBesideTheClock) {
    auto rows = MakeRows(211002, 250001, 1, 3);
    TableBuff* buff = Make(kSecondsKind, *rows);
    // Two counts take 3 down to 1, so the clock has one second left to run.
    buff->BuffTurnCount();
    buff->BuffTurnCount();
    EXPECT_FLOAT_EQ(buff->GetBuffDurationTime(), 1.0f);
    EXPECT_FALSE(buff->IsEnded()) << "the clock, not the count, ends it";
    // An ended effect's object goes at the end of its frame: only a handle may look after that.
    const engine::Ref<TableBuff> alive(buff);
    RunSeconds(0.5);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(alive->IsEnded());
    RunSeconds(0.6);
    // Both outcomes are right: the object may already be gone, or may still stand with its ended
    // mark.
    EXPECT_TRUE(!alive || alive->IsEnded());
}

TEST_F(BuffBGTest, SetBuffDurationScalesButNeverGoesNegative) {
    auto rows = MakeRows(211001, 250001, 1, 4);
    TableBuff* buff = Make(kTurnsKind, *rows);
    // The argument is a change, not a factor: 4 * (1 + 0.5) = 6. The next call, at -1.5, would
    // fall below zero and is held at 0.
    EXPECT_FLOAT_EQ(buff->SetBuffDuration(0.5f), 6.0f);
    EXPECT_FLOAT_EQ(buff->SetBuffDuration(-1.5f), 0.0f);
}

TEST_F(BuffBGTest, StateKindsAreAlikeByDefineAndBuffKindsAlsoBySkillAndLevel) {
    // b differs from a only in skill id and aLevel2 only in level, so each failed match below has
    // a single cause.
    auto a = MakeRows(211001, 250001, 1, 2);
    auto b = MakeRows(211002, 250001, 1, 2);
    auto aLevel2 = MakeRows(211001, 250001, 2, 2);
    EXPECT_TRUE(Make(kStateKind, *a)->ComparerBuffType(Make(kStateKind, *b)));
    EXPECT_FALSE(Make(kBuffKind, *a)->ComparerBuffType(Make(kBuffKind, *b)));
    EXPECT_FALSE(Make(kBuffKind, *a)->ComparerBuffType(Make(kBuffKind, *aLevel2)));
    // Make builds two separate objects here, so the match comes from the rows and the kind, not
    // from identity.
    EXPECT_TRUE(Make(kBuffKind, *a)->ComparerBuffType(Make(kBuffKind, *a)));
    EXPECT_FALSE(Make(kStateKind, *a)->ComparerBuffType(Make(kBuffKind, *a)));
}

TEST_F(BuffBGTest, EndingTwiceRunsTheDeleteCallbackOnce) {
    auto rows = MakeRows(211001, 250001, 1, 2);
    TableBuff* buff = Make(kTurnsKind, *rows);
    buff->BuffDelete();
    buff->BuffDelete();
    EXPECT_EQ(deleted, 1);
}

TEST(BuffTypes, DefineNamesRoundTrip) {
    EXPECT_EQ(BuffDefineName(BuffDefine::STUN), "STUN");
    EXPECT_EQ(BuffDefineName(BuffDefine::BERSERK_3), "BERSERK_3");
    EXPECT_EQ(BuffDefineFromName("EQ_WING_BOOTS"), BuffDefine::EQ_WING_BOOTS);
    EXPECT_EQ(BuffDefineName(static_cast<BuffDefine>(291006)), "");
    // An unknown name gives an empty optional, so callers have to test the result before using it.
    EXPECT_FALSE(BuffDefineFromName("NOT_A_DEFINE").has_value());
}

}  // namespace

// A skill draws from its caster's battle and the turn control from the battle its scene handed it, not
// from whichever battle happens to be in play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/turn/BattleTurnCtr.h"

namespace {

// Whether `stream` drew since `before` was copied from it (costs the stream one draw).
bool Drew(engine::RandomSource& stream, engine::RandomSource before) {
    return stream.NextUInt32() != before.NextUInt32();
}

class SkillAndTurnContextTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        scene()->SetSeed(5);
        owner = engine::GameObject::Create("OtherBattle");
        other.Seed(77);
    }

    engine::GameObject* owner = nullptr;
    BattleContext other;
};

struct SkillDrawCase {
    const char* name;
    std::function<void(BattleUnitCtr* caster, BattleUnitCtr* ally)> use;
};

TEST_F(SkillAndTurnContextTest, ASkillsDrawsComeFromItsCastersBattle) {
    const SkillDrawCase cases[] = {
        {"the buff dice", [](BattleUnitCtr* c, BattleUnitCtr* a) { SkillInfoBG::RunBuffDice(c, a, 100); }},
        {"a random unit", [](BattleUnitCtr* c, BattleUnitCtr*) { SkillInfoBG::GetTarget_RandomUnit(c, 2); }},
        {"one ally", [](BattleUnitCtr* c, BattleUnitCtr*) { SkillInfoBG::GetTarget_OneAllyUnit(c); }},
        {"the lowest hp, ties at random",
         [](BattleUnitCtr* c, BattleUnitCtr*) { SkillInfoBG::GetTarget_HpLowestAlly(c, 1); }},
    };
    BattleUnitCtr* caster = MakeUnit("Caster", UnitSide::PLAYER);
    BattleUnitCtr* ally = MakeUnit("Ally", UnitSide::PLAYER);
    MakeUnit("Ally2", UnitSide::PLAYER);
    MakeUnit("Enemy", UnitSide::NPC);
    caster->SetContext(&other, owner);
    for (const SkillDrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RandomSource handed = other.random(), inPlay = scene()->random();
        c.use(caster, ally);
        EXPECT_TRUE(Drew(other.random(), handed));
        EXPECT_FALSE(Drew(scene()->random(), inPlay));
    }
}

TEST_F(SkillAndTurnContextTest, TheTurnControlRunsTheBattleItWasHanded) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* b = MakeUnit("B", UnitSide::PLAYER);
    BattleUnitCtr* slow = MakeUnit("Slow", UnitSide::NPC);
    MakeUnit("OnlyInPlay", UnitSide::NPC);  // on the scene's list, not on the handed sides
    slow->unit.speed = 1;
    const std::vector<BattleUnitCtr*> players{a, b}, enemies{slow};
    const int field = 2;
    auto* turns = engine::GameObject::Create("HandedTurnCtr")->AddComponent<BattleTurnCtr>();
    turns->SetBattle({.context = &other, .players = &players, .enemies = &enemies, .field = &field}, owner);
    int moves = 0;
    turns->onMoveIcons = [&moves] { ++moves; };
    other.shown = false;  // the handed battle is not shown, the one in play is

    turns->InitTurnCtr(true);
    ASSERT_EQ(turns->turnUnitList().size(), 3u);
    EXPECT_EQ(turns->turnUnitList()[2].get(), slow);

    // A and B get ready together: their tie is drawn, and the line's order of the rest is drawn too.
    a->SetTurnPoints(BattleTurnCtr::TURN_POINT_MAX - 1);
    b->SetTurnPoints(BattleTurnCtr::TURN_POINT_MAX - 1);
    const engine::RandomSource handed = other.random(), inPlay = scene()->random();
    const engine::RandomSource handedLine = other.presentation(PresentationStream::TurnLine);
    const engine::RandomSource inPlayLine = scene()->context().presentation(PresentationStream::TurnLine);
    turns->NextTurnGage();
    EXPECT_EQ(turns->turnWaitList().size(), 2u);
    EXPECT_TRUE(Drew(other.random(), handed));
    EXPECT_FALSE(Drew(scene()->random(), inPlay));
    EXPECT_TRUE(Drew(other.presentation(PresentationStream::TurnLine), handedLine));
    EXPECT_FALSE(Drew(scene()->context().presentation(PresentationStream::TurnLine), inPlayLine));
    EXPECT_EQ(moves, 0);

    // Once the battle that owns it goes, the control reads the battle in play and holds no sides.
    engine::Object::Destroy(owner);
    EXPECT_EQ(turns->Context(), &scene()->context());
    turns->InitTurnCtr(false);
    EXPECT_TRUE(turns->turnUnitList().empty());
}

}  // namespace

// What the player sees of the status effects' own looks: each staging fact in, the widget, figure or
// object it moves out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/prefab/PrefabManager.h"
#include "battle/BattleFacts.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/presentation/BattleFactPresenter.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/core/Template.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

using Stage = BattleFact::Stage;

// These tests hand facts straight to BattleFactPresenter or let a rule raise them, then read the
// widget, figure or particle system that should have changed.
class BuffFactViewsTest : public unittest::UnitMechanicsFixture {
  protected:
    // The fact comes in by value, so a caller fills just the fields its stage uses. Kind, unit and
    // stage are overwritten here, whatever the caller put in them.
    static BattleFact Staged(BattleUnitCtr* u, Stage stage, BattleFact fact) {
        fact.kind = BattleFact::Kind::EffectStaged;
        fact.unit = u;
        fact.stage = stage;
        return fact;
    }
    // A null parent makes a root object, as the berserk mark needs.
    static engine::UISprite* SpriteOn(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent ? parent->transform() : nullptr)
            ->AddComponent<engine::UISprite>();
    }
};

// A row's first function builds the objects and returns the fact, and its last one reads the
// result, so they have to run in that order on the same unit.
TEST_F(BuffFactViewsTest, EachStageMovesWhatItNames) {
    struct Case {
        const char* what;
        // Makes the objects and returns the fact to show.
        std::function<BattleFact(BattleUnitCtr*)> fact;
        double seconds;  // run after the fact
        std::function<void(BattleUnitCtr*)> check;
    };
    // These live outside the table because the two functions of a row share them by reference; the
    // first fills the pointer that the last one reads.
    engine::UISprite* icon = nullptr;
    engine::GameObject* slash = nullptr;
    engine::UISprite* mark = nullptr;
    engine::UILabel* turnsLeft = nullptr;
    const Case cases[] = {
        {"an effect's icon shows its sprite",
         [&](BattleUnitCtr* u) {
             engine::GameObject* effect = engine::GameObject::Create("PF_Buff(Clone)");
             icon = SpriteOn(effect, "Sprite");
             return Staged(u, Stage::Icon, {.text = "STUN", .object = effect});
         },
         0, [&](BattleUnitCtr*) { EXPECT_EQ(icon->spriteName(), "STUN"); }},
        {"the bob lifts the unit and ends where it began",
         [](BattleUnitCtr* u) {
             // Starting at 100 and not at 0 tells a return to the unit's own place from a reset to
             // the origin.
             u->transform()->SetLocalPosition({0, 100, 0});
             // 40 times 0.05 s is 2.0 s, so the run of 2.1 s looks at the unit after the bob is
             // over.
             return Staged(u, Stage::Bob, {.order = 40, .seconds = 0.05f, .y = 15});
         },
         2.1, [](BattleUnitCtr* u) { EXPECT_NEAR(u->transform()->localPosition().y, 100, 1e-3); }},
        {"the bob's first swing is up",
         [](BattleUnitCtr* u) {
             u->transform()->SetLocalPosition({0, 100, 0});
             // One swing of 0.05 s should reach 100 + 15 = 115; the tolerance of 0.5 leaves room
             // for the frame not falling exactly on the peak.
             return Staged(u, Stage::Bob, {.order = 40, .seconds = 0.05f, .y = 15});
         },
         0.05, [](BattleUnitCtr* u) { EXPECT_NEAR(u->transform()->localPosition().y, 115, 0.5); }},
        {"the slash turns to its angle",
         [&](BattleUnitCtr* u) {
             slash = engine::GameObject::Create("Slash");
             // Starts away from the target, so 140 can be reached only by turning; the run of 1.6
             // s outlasts the 1.5 s turn.
             slash->transform()->SetLocalEulerAngles({0, 0, 220});
             return Staged(u, Stage::Turn, {.object = slash, .seconds = 1.5f, .x = 140});
         },
         1.6,
         [&](BattleUnitCtr*) {
             // Brings equal angles to one form before comparing: -220 + 360 is 140, and 140 + 360
             // wraps back to 140.
             EXPECT_NEAR(std::fmod(slash->transform()->localEulerAngles().z + 360, 360), 140, 0.01);
         }},
        {"the berserk mark shows its stage and the turns left",
         [&](BattleUnitCtr* u) {
             mark = SpriteOn(nullptr, "Berserk");
             scene()->goBerserk = mark->gameObject();
             scene()->labelBerserk = engine::GameObject::Create("BerserkTurns");
             turnsLeft = scene()->labelBerserk->AddComponent<engine::UILabel>();
             // The two numbers go to different widgets: the value becomes the sprite's name in
             // decimal, and the order of 3 becomes the label "-3T".
             return Staged(u, Stage::Berserk, {.order = 3, .value = static_cast<int>(BuffDefine::BERSERK_2)});
         },
         0,
         [&](BattleUnitCtr*) {
             EXPECT_EQ(mark->spriteName(), std::to_string(static_cast<int>(BuffDefine::BERSERK_2)));
             EXPECT_EQ(turnsLeft->text(), "-3T");
         }},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* u = MakeUnit(c.what, UnitSide::NPC);
        BattleFactPresenter::Show(c.fact(u));
        // Rows with 0 seconds are checked without a single frame in between, so their change has
        // to be made inside Show itself.
        if (c.seconds > 0)
            RunSeconds(c.seconds);
        c.check(u);
    }
}

// The facts carry nothing beyond kind, unit and stage. There is no value to compare: the test
// passes by getting through each Show call without a crash.
TEST_F(BuffFactViewsTest, AStageWithoutItsObjectShowsNothing) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC);
    for (Stage s :
         {Stage::Icon, Stage::Turn, Stage::FigureLayer, Stage::Follow, Stage::OrbFlight, Stage::Countdown})
        BattleFactPresenter::Show(Staged(u, s, {}));
    SUCCEED();
}

// The road from the rule to the screen: an effect that lands names its icon, and the icon on its own
// object shows it.
TEST_F(BuffFactViewsTest, ALandedEffectsIconShowsItsKind) {
    RegisterBuffClasses();
    PrefabManager* prefabs = PrefabManager::Ins();
    prefabs->PF_Buff = engine::Template::Parse(
        {{"name", "PF_Buff"},
         {"children", {{{"name", "Sprite"}, {"components", {{{"class", "UISprite"}}}}}}}},
        "PF_Buff", "test");
    ASSERT_TRUE(prefabs->PF_Buff);
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC);
    auto rows = bufftest::MakeRows(219001, bufftest::kLimit, {.value1 = 5});
    auto* blind = u->BuffAdd<B_Blind>(u, rows->Skill(), rows->Level());
    ASSERT_NE(blind, nullptr);
    engine::Transform* sprite = blind->transform()->Find("Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->gameObject()->GetComponent<engine::UISprite>()->spriteName(), "BLIND");
    // The manager is shared, so the template set here is taken out again.
    prefabs->PF_Buff = nullptr;
}

// An effect object's particles play and stop through the facts, with or without a unit: the object's
// own system, else the first below it, unless only its own is asked for.
TEST_F(BuffFactViewsTest, ParticlesPlayAndStopOnTheirObject) {
    // The rows cover the four combinations of where the system sits and whether the flag is set.
    // It plays unless it sits on the child while the flag asks for the object's own: own false
    // with ownOnly true gives false.
    struct Case {
        const char* what;
        bool own;      // the system on the object itself, else on a child
        bool ownOnly;  // the fact's flag
        bool plays;
    } cases[] = {
        {"its own system", true, false, true},
        {"its own system, asked for alone", true, true, true},
        {"the first below it", false, false, true},
        {"none of its own, asked for alone", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::Create("PF_Effect(Clone)");
        // Each object gets exactly one system, so there is no doubt which one the fact reached.
        engine::GameObject* carrier =
            c.own ? object : engine::GameObject::Create("Glow", object->transform());
        auto* ps = carrier->AddComponent<engine::ParticleSystem>();
        // Stopped first, so that emitting afterwards can come only from the Play fact.
        ps->Stop();
        BattleFactPresenter::Show(Staged(nullptr, Stage::Play, {.object = object, .flag = c.ownOnly}));
        EXPECT_EQ(ps->isEmitting(), c.plays);
        // In the last row the system was not started, and Stop must leave it that way.
        BattleFactPresenter::Show(Staged(nullptr, Stage::Stop, {.object = object, .flag = c.ownOnly}));
        EXPECT_FALSE(ps->isEmitting());
    }
    BattleFactPresenter::Show(Staged(nullptr, Stage::Play, {}));  // no object: nothing
}

// The road from the rule: a status effect's visible object plays its children's particles as it starts.
TEST_F(BuffFactViewsTest, AnEffectObjectPlaysItsChildrensParticlesAsItStarts) {
    engine::GameObject* object = engine::GameObject::Create("PF_Stun(Clone)");
    // Switched off while it is put together: the component added below starts with
    // SetActive(true), when the ring is already in place and stopped.
    object->SetActive(false);
    auto* ring =
        engine::GameObject::Create("Ring", object->transform())->AddComponent<engine::ParticleSystem>();
    ring->Stop();
    object->AddComponent<BuffEffectDestory>();
    object->SetActive(true);
    // Read without stepping a frame, so the particles have to be started during the activation
    // itself.
    EXPECT_TRUE(ring->isEmitting());
}

}  // namespace

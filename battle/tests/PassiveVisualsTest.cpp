// What some passives show: the damage cut's shield glow (mirrored on the enemy side, following the
// holder, flaring at each cut), the stack marks on the holder's bones, the enrage roar, and the heal
// glow over a healed unit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/Passives.h"
#include "battle/presentation/EffectManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/core/Template.h"
#include "engine/media/ParticleSystem.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Fixture for the tests below: it registers the buff classes, fills the effect slots, builds units
// that have a boned figure and attaches passives to them. Effects are found afterwards by looking
// through a transform's children for cloned templates.
class PassiveVisualsTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
        SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
        registry->LoadSkillPrefabBG();
        // Puts a small template in each of the two mark slots once the registry has loaded: a root
        // with one child, Spark, that carries a particle system. The slot pointer is dereferenced
        // unchecked, so both names must be slots the registry knows.
        for (int id : {241086, 241087}) {
            const std::string name = "PF_BS_Skill_" + std::to_string(id);
            const nlohmann::json mark = {
                {"name", name},
                {"children", {{{"name", "Spark"}, {"components", {{{"class", "ParticleSystem"}}}}}}}};
            *registry->SlotByName(name) = engine::Template::Parse(mark, name, "test");
        }
    }
    // A figure with the bones the effects use, on sorting order 10.
    BattleUnitCtr* Holder(const std::string& name, UnitSide side, const char* idle = "Idle") {
        // `idle` names the looping pose the figure starts in. Any name other than Idle is first
        // added to the skeleton as a one-second clip, so that SetAnimation has a clip of that name
        // to play.
        BattleUnitCtr* u = MakeUnit(name, side, 10000);
        nlohmann::json doc = {
            {"bones",
             {{{"name", "root"}},
              {{"name", "Pelvis"}, {"parent", "root"}, {"y", 40}},
              {{"name", "Effect_1"}, {"parent", "root"}, {"x", 10}, {"y", 100}},
              {{"name", "Effect_2"}, {"parent", "root"}, {"x", 20}, {"y", 110}},
              {{"name", "Effect_3"}, {"parent", "root"}, {"x", 30}, {"y", 120}}}},
            {"animations", {{{"name", "Idle"}, {"duration", 1}}, {{"name", "Skill_3"}, {"duration", 1}}}}};
        if (std::string(idle) != "Idle")
            doc["animations"].push_back({{"name", idle}, {"duration", 1}});
        std::string error;
        auto data = engine::SkeletonData::Parse(doc.dump(), "figure_" + name, &error);
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void
        // and this one returns the unit.
        EXPECT_TRUE(data) << error;
        auto* sk =
            engine::GameObject::Create("Figure", u->transform())->AddComponent<engine::SkeletonAnimation>();
        sk->SetSkeletonData(data);
        // The base for the sorting orders checked later: the shield glow at 12 is two above the
        // figure, the heal glow at 18 eight above.
        sk->sortingOrder = 10;
        sk->SetAnimation(0, idle, true);
        u->skAni = sk;
        return u;
    }
    template <class T>
    T* Attach(BattleUnitCtr* u, int skillId, LevelValues v) {
        // `keep` owns the rows, so the skill handed to the unit outlives this call and lasts as
        // long as the fixture.
        keep.push_back(MakeRows(skillId, bufftest::kPassive, v));
        u->AttachPassiveEffect(keep.back()->Skill(), 1, PassiveSkillKind::NORMAL);
        // Takes the newest entry of the buff list, so it relies on the passive being appended
        // last. The result is null when the list is empty or the entry isn't a T, which is why
        // callers assert on it before use.
        return u->buffList.empty() ? nullptr : dynamic_cast<T*>(u->buffList.back());
    }
    // Looks at direct children alone, in child order, and matches the full name with its "(Clone)"
    // suffix. A copy hanging under the figure is therefore not found from the unit's transform;
    // the caller has to pass the right parent.
    static std::vector<engine::GameObject*> Copies(engine::Transform* under, const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* c : under->children())
            if (c->gameObject()->name() == name + "(Clone)")
                out.push_back(c->gameObject());
        return out;
    }
    std::vector<std::unique_ptr<Rows>> keep;
};

TEST_F(PassiveVisualsTest, TheDamageCutShieldFollowsItsHolderAndFlaresAtACut) {
    struct Case {
        int id;
        UnitSide side;
        const char* slot;
        bool mirrored;
    } cases[] = {
        {241049, UnitSide::PLAYER, "PF_Damage_Shield", false},
        {241052, UnitSide::NPC, "PF_Damage_Shield_Magic", true},
        {241059, UnitSide::NPC, "PF_Damage_Shield", true},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* u = Holder("U" + std::to_string(c.id), c.side);
        ASSERT_NE(Attach<IBuff>(u, c.id, {.value1 = 30}), nullptr) << c.id;
        const auto shields = Copies(u->transform(), c.slot);
        ASSERT_EQ(shields.size(), 1u) << c.id;
        engine::GameObject* fx = shields[0];
        // The absolute value lets a mirrored shield read as either 180 or -180 degrees.
        EXPECT_NEAR(std::abs(fx->transform()->localEulerAngles().y), c.mirrored ? 180 : 0, 1e-3) << c.id;
        EXPECT_NE(fx->GetComponent<TrackingEffectOffCheck>(), nullptr) << c.id << ": follows the holder";
        auto* glow = fx->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(glow, nullptr);
        EXPECT_TRUE(glow->main.useUnscaledTime) << c.id;
        EXPECT_EQ(glow->renderer.sortingOrder, 12) << c.id;
    }

    BattleUnitCtr* u = Holder("Cut", UnitSide::PLAYER);
    BattleUnitCtr* hitter = MakeUnit("Hitter", UnitSide::NPC);
    // The attack type is set before the trigger, since this part is about a physical hit.
    hitter->unit.attack_type = AttackType::PHYSICAL;
    IBuff* cut = Attach<IBuff>(u, 241049, {.value1 = 30});
    auto* glow =
        Copies(u->transform(), "PF_Damage_Shield")[0]->GetComponentInChildren<engine::ParticleSystem>(true);
    // Stopped first, so that the glow playing after the trigger must come from the cut and not
    // from the shield's first appearance.
    glow->Stop();
    cut->BuffTrigger(BuffTriggerType::ON_DAMAGE, hitter);
    EXPECT_TRUE(glow->isPlaying()) << "a physical hit flares the shield";
}

TEST_F(PassiveVisualsTest, StackMarksSitOnTheBonesAndTheEnrageRoarsWhenIdle) {
    BattleUnitCtr* stacker = Holder("Stacker", UnitSide::NPC);
    auto* stacks = Attach<B_Passive_241086>(stacker, 241086, {.value1 = 10, .value2 = 10});
    ASSERT_NE(stacks, nullptr);
    stacks->BuffTrigger(BuffTriggerType::SKILL_ACTIVE_END);
    EXPECT_TRUE(Copies(stacker->skAni->transform(), "PF_BS_Skill_241086").empty()) << "0.3 s later";
    // Steps just past the 0.3 s delay; the check before it shows that no mark appears at the
    // moment of the trigger.
    RunSeconds(0.35);
    auto marks = Copies(stacker->skAni->transform(), "PF_BS_Skill_241086");
    ASSERT_EQ(marks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::Vector3 bone = stacker->skAni->BoneWorldPosition("Effect_" + std::to_string(i + 1));
        // Mark i is compared with bone Effect_(i+1), so the marks must be created in bone order.
        // Each sits 150 to the right of its bone and level with it; the bone's place is read from
        // the figure rather than taken from the numbers in Holder.
        EXPECT_NEAR(marks[static_cast<size_t>(i)]->transform()->localPosition().x, bone.x + 150, 1e-3) << i;
        EXPECT_NEAR(marks[static_cast<size_t>(i)]->transform()->localPosition().y, bone.y, 1e-3) << i;
    }

    // For each starting pose: whether the roar plays, and how far the first mark sits from its
    // bone. The marks appear in both poses, but their offset differs.
    struct Case {
        const char* pose;
        bool roars;
        engine::Vector3 offset;
    } cases[] = {{"Idle_Battle", true, {150, 0, 0}}, {"Attack", false, {100, -50, 0}}};
    for (const Case& c : cases) {
        BattleUnitCtr* boss = Holder(std::string("Boss ") + c.pose, UnitSide::BOSS, c.pose);
        // Lowered before the passive is attached and triggered, so both steps see a holder at a
        // fifth of its health.
        boss->unit.hp_ratio = 0.2f;
        auto* rage = Attach<B_Passive_241087>(boss, 241087, {.value1 = 30, .value2 = 20, .value3 = 50});
        ASSERT_NE(rage, nullptr);
        // Here the trigger's argument is the passive itself, passed as an IBuff*, where the shield
        // test passes the hitting unit.
        rage->BuffTrigger(BuffTriggerType::ON_DAMAGE, static_cast<IBuff*>(rage));
        // Read straight after the trigger, before any time runs. Holder gives every figure a
        // Skill_3 clip, so its absence in the Attack pose means the roar was held back, not that
        // the clip was lacking.
        EXPECT_EQ(boss->skAni->AnimationName() == "Skill_3", c.roars) << c.pose;
        RunSeconds(0.35);
        auto enraged = Copies(boss->skAni->transform(), "PF_BS_Skill_241087");
        ASSERT_EQ(enraged.size(), 3u) << c.pose;
        const engine::Vector3 bone = boss->skAni->BoneWorldPosition("Effect_1");
        EXPECT_NEAR(enraged[0]->transform()->localPosition().x, bone.x + c.offset.x, 1e-3) << c.pose;
        EXPECT_NEAR(enraged[0]->transform()->localPosition().y, bone.y + c.offset.y, 1e-3) << c.pose;
    }
}

TEST_F(PassiveVisualsTest, TheHealGlowRisesOverTheHealedUnit) {
    BattleUnitCtr* u = Holder("Healed", UnitSide::PLAYER);
    // Health and its ratio are separate fields, so both are set to describe the same half-full
    // unit with room to heal.
    u->unit.hp = 5000;
    u->unit.hp_ratio = 0.5f;
    IBuff* regen = Attach<IBuff>(u, 261104, {.value1 = 10});
    ASSERT_NE(regen, nullptr);
    // Calls the effect directly instead of playing a turn. A false result stops the test here,
    // before the glow is looked for.
    ASSERT_TRUE(regen->BuffEffectActive()) << "its turn-start heal";
    const auto glows = Copies(u->transform(), "PF_EQ_Heal");
    ASSERT_EQ(glows.size(), 1u);
    // The glow hangs under the unit itself, not under its figure, 30 above the unit's origin.
    EXPECT_EQ(glows[0]->transform()->localPosition(), (engine::Vector3{0, 30, 0}));
    EXPECT_EQ(glows[0]->GetComponentInChildren<engine::ParticleSystem>(true)->renderer.sortingOrder, 18);
}

// The passive barriers come with the barrier glow, which follows their holder.
TEST_F(PassiveVisualsTest, PassiveBarriersWearTheShieldGlow) {
    BattleUnitCtr* keeper = Holder("Keeper", UnitSide::PLAYER);
    Attach<IBuff>(keeper, 241093, {.value1 = 20});
    // The barrier is looked for after this wait, as a separate entry in the buff list, so the
    // result of Attach isn't used.
    RunSeconds(5.2);
    IBuff* barrier = nullptr;
    for (IBuff* b : keeper->buffList)
        if (b->GetBuffDefine() == BuffDefine::BARRIER)
            barrier = b;
    ASSERT_NE(barrier, nullptr);
    engine::GameObject* fx = barrier->GetBuffEffectDestory()->gameObject();
    EXPECT_EQ(fx->name(), "PF_Shield(Clone)");
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_NE(fx->GetComponent<TrackingEffectOffCheck>(), nullptr) << "it follows the holder";

    BattleUnitCtr* dying = Holder("Dying", UnitSide::PLAYER);
    BattleUnitCtr* ally = Holder("Ally", UnitSide::PLAYER);
    auto* gift = Attach<B_Passive_241034>(dying, 241034, {.value1 = 10});
    ASSERT_NE(gift, nullptr);
    // Activates the passive by hand, with no death played out. The barrier is then sought on the
    // ally's list, because the holder gives it away.
    gift->BuffActive();
    IBuff* given = nullptr;
    for (IBuff* b : ally->buffList)
        if (b->GetBuffDefine() == BuffDefine::BARRIER)
            given = b;
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetBuffEffectDestory()->gameObject()->name(), "PF_Shield(Clone)");
}

}  // namespace

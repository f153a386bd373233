// Where the effect objects of the status-effect kinds go once they land.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/presentation/EffectManager.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Each case follows one path: Holder makes a unit with a figure, Add lands a status effect on it
// with the ring as its effect object, and EffectOf and GlowOrder read where the ring's copy ended
// up. The holder is its own caster throughout.
class BuffEffectPlacementTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
        // The template an effect object is copied from: a ring with one particle system.
        effect = engine::GameObject::Create("Ring");
        // GlowOrder reads child 0, so this system has to stay the template's first child. Its
        // sorting order is left unset here, which is why a kind that does not touch the order is
        // expected at 0.
        engine::GameObject::Create("Glow", effect->transform())->AddComponent<engine::ParticleSystem>();
        effect->SetActive(false);
    }
    // A unit with a figure whose "Pelvis" bone the effects follow, on sorting order 10.
    BattleUnitCtr* Holder(const std::string& name, int originId = 100001) {
        BattleUnitCtr* u = MakeUnit(name, UnitSide::NPC);
        // The row is reached through a pointer to const, hence the cast. The origin is written
        // before an effect lands because the stun's offset and scale are expected to depend on it.
        const_cast<r_unit*>(u->r_unit)->origin_id = originId;
        std::string error;
        auto data = engine::SkeletonData::Parse(
            R"({"bones":[{"name":"root"},{"name":"Pelvis","parent":"root","y":40}],"animations":[{"name":"Idle","duration":1}]})",
            "figure_" + name, &error);
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(data) << error;
        auto* sk =
            engine::GameObject::Create("Figure", u->transform())->AddComponent<engine::SkeletonAnimation>();
        sk->SetSkeletonData(data);
        sk->sortingLayerName = "Unit";
        // The base for the expected orders: 10 + 2 gives the 12 in the table, while 90 and 91 are
        // the same whatever this says.
        sk->sortingOrder = 10;
        u->skAni = sk;
        return u;
    }
    // The id is worked out before the row is stored, so the first row gets 219000, the next
    // 219001. BuffAdd receives raw pointers into the row; as the vector holds unique_ptrs, its
    // growth moves the pointers but not the rows they own.
    template <class Kind>
    Kind* Add(BattleUnitCtr* target, LevelValues v) {
        keep.push_back(MakeRows(219000 + static_cast<int>(keep.size()), bufftest::kLimit, v));
        return target->BuffAdd<Kind>(target, keep.back()->Skill(), keep.back()->Level(), effect);
    }
    // Gives null both for a missing effect and for one without an effect object, so one assertion
    // covers the two.
    static engine::GameObject* EffectOf(IBuff* b) {
        return b && b->GetBuffEffectDestory() ? b->GetBuffEffectDestory()->gameObject() : nullptr;
    }
    static int GlowOrder(engine::GameObject* fx) {
        return fx->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder;
    }

    engine::GameObject* effect = nullptr;
    std::vector<std::unique_ptr<Rows>> keep;
};

TEST_F(BuffEffectPlacementTest, EachKindPutsItsEffectWhereItBelongs) {
    using Adder = std::function<IBuff*(BattleUnitCtr*)>;
    // The type_identity argument carries the kind as an ordinary value, so K is deduced and the
    // lambda can be called plainly. Wrapping the result in Adder gives kinds of different types
    // one common type for the table.
    auto kind = [this]<class K>(std::type_identity<K>) {
        return Adder([this](BattleUnitCtr* u) -> IBuff* {
            // A poison lands on every draw above its value2; the others read value2 as their strength.
            const int value2 = std::is_same_v<K, B_Poison> ? 0 : 100;
            return Add<K>(u, {.value1 = 5, .value2 = value2, .value3 = 5, .buff1Turn = 5});
        });
    };
    struct Case {
        const char* what;
        Adder add;
        bool follows;
        int order;           // of the effect's particles; the holder's is 10
        engine::Vector3 at;  // the local position when it does not follow
    };
    const Case cases[] = {
        {"poison follows", kind(std::type_identity<B_Poison>{}), true, 12, {}},
        {"fire follows on order + 2", kind(std::type_identity<B_Fire>{}), true, 12, {}},
        {"a heal over time follows", kind(std::type_identity<B_HealOverTime>{}), true, 12, {}},
        {"sleep sits 40 up", kind(std::type_identity<B_Sleep>{}), false, 12, {0, 40, 0}},
        {"freezing sits 40 up", kind(std::type_identity<B_Freezing>{}), false, 12, {0, 40, 0}},
        {"a barrier follows on 90", kind(std::type_identity<B_Barrier>{}), true, 90, {}},
        {"invincibility follows on 90", kind(std::type_identity<B_Invincible>{}), true, 90, {}},
        {"stealth follows on 91", kind(std::type_identity<B_Stealth>{}), true, 91, {}},
        {"a shield follows", kind(std::type_identity<B_Shield>{}), true, 12, {}},
        {"blindness stays put", kind(std::type_identity<B_Blind>{}), false, 0, {}},
        {"a stun ring sits 40 up", kind(std::type_identity<B_Stun>{}), false, 12, {0, 40, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        BattleUnitCtr* u = Holder("U" + std::to_string(n++));
        IBuff* b = c.add(u);
        ASSERT_NE(b, nullptr) << c.what;
        engine::GameObject* fx = EffectOf(b);
        ASSERT_NE(fx, nullptr) << c.what;
        // Following is recognised by the tracking component on the copy, not by moving the bone.
        EXPECT_EQ(fx->GetComponent<TrackingEffectOffCheck>() != nullptr, c.follows) << c.what;
        EXPECT_EQ(GlowOrder(fx), c.order) << c.what;
        // A follower's position belongs to its bone, so the empty position in those rows is a
        // filler and is not compared.
        if (!c.follows) {
            EXPECT_EQ(fx->transform()->localPosition(), c.at) << c.what;
        }
    }
}

// Two origins have their own offset and a ring 1.5 times as large; 100001 stands for the ordinary
// figure, with the plain 40 up and scale 1.
TEST_F(BuffEffectPlacementTest, AStunRingFitsTheFiguresThatNeedIt) {
    struct Case {
        int origin;
        engine::Vector3 at;
        float scale;
    } cases[] = {{181221, {-170, 250, 0}, 1.5f}, {181231, {-165, 120, 0}, 1.5f}, {100001, {0, 40, 0}, 1}};
    for (const Case& c : cases) {
        BattleUnitCtr* u = Holder("S" + std::to_string(c.origin), c.origin);
        auto* stun = Add<B_Stun>(u, {.value1 = 2});
        engine::GameObject* fx = EffectOf(stun);
        ASSERT_NE(fx, nullptr) << c.origin;
        EXPECT_EQ(fx->transform()->localPosition(), c.at) << c.origin;
        EXPECT_FLOAT_EQ(fx->transform()->localScale().x, c.scale) << c.origin;
    }

    BattleUnitCtr* heads = Holder("Heads", 181211);
    auto* stun = Add<B_Stun>(heads, {.value1 = 2});
    ASSERT_TRUE(stun->extraEffects[0] && stun->extraEffects[1]) << "three rings for three heads";
    // Taken before the delete, because the stun's own members must not be read afterwards. The
    // handle turns false once the object it names is destroyed.
    engine::Ref<engine::GameObject> extra(stun->extraEffects[1].get());
    stun->BuffDelete();
    Step(2);
    EXPECT_FALSE(extra) << "the extra rings go with the stun";
}

}  // namespace

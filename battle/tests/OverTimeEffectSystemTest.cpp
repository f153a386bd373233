// The over-time ticker: which registrations fire, in which order, and how often.
#include "battle/buffs/OverTimeEffectSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/buffs/BuffBG.h"
#include "engine/testing/EngineFixture.h"

namespace {

// A bare effect with a chosen define, overlap and key.
class KeyedBuff : public BuffBG {
  public:
    // The three fields are set here directly, so the tests need no skill rows. compareKey is what
    // the ticker ranks effects of one define by, a higher key being the stronger.
    KeyedBuff(BuffDefine d, BuffOverlap o, int key) {
        buffDefine = d;
        buffOverlap = o;
        compareKey = key;
    }
};

class OverTimeEffectSystemTest : public engine::testing::EngineFixture {
  protected:
    KeyedBuff* Make(BuffDefine d, BuffOverlap o, int key) {
        return engine::GameObject::Create("buff")->AddComponent<KeyedBuff>(d, o, key);
    }
    // The name is copied into the callback because the argument is gone by the time the ticker
    // calls it. The fixture is held by pointer, so a callback must not outlive it.
    std::function<void()> Log(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
    OverTimeEffectSystem ticker;
    std::vector<std::string> fired;
};

TEST_F(OverTimeEffectSystemTest, OfRenewEffectsOnlyTheStrongestFires) {
    ticker.AddEffect(Make(BuffDefine::AUTO_RECOVERY, BuffOverlap::RENEW, 1), Log("weak"));
    ticker.UpdateEffects(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"weak"}));
    fired.clear();
    // The weak effect fired on its own a moment ago, so its silence here comes from the stronger
    // key and not from a failed registration.
    ticker.AddEffect(Make(BuffDefine::AUTO_RECOVERY, BuffOverlap::RENEW, 4), Log("strong"));
    ticker.UpdateEffects(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"strong"}));
}

TEST_F(OverTimeEffectSystemTest, OverlapEffectsAllFireStrongestFirst) {
    // Added weakest first, so that the order seen comes from the keys and not from insertion.
    ticker.AddEffect(Make(BuffDefine::POISON, BuffOverlap::OVERLAP, 3), Log("key3"));
    ticker.AddEffect(Make(BuffDefine::POISON, BuffOverlap::OVERLAP, 5), Log("key5"));
    ticker.UpdateEffects(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"key5", "key3"}));
}

TEST_F(OverTimeEffectSystemTest, ALongStepFiresOnceAndRestartsTheClock) {
    KeyedBuff* poison = Make(BuffDefine::POISON, BuffOverlap::OVERLAP, 1);
    ticker.AddEffect(poison, Log("p"), 1.0f);
    // Two whole intervals fit into 2.5, yet it fires once and the clock goes to 0 without keeping
    // the 0.5 left over. With that rest kept, the next step of 0.5 would already fire.
    ticker.UpdateEffects(2.5f);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(ticker.EffectsOf(BuffDefine::POISON)[0].elapsed(), 0.0f);
    ticker.UpdateEffects(0.5f);
    EXPECT_EQ(fired.size(), 1u);
    ticker.UpdateEffects(0.5f);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(OverTimeEffectSystemTest, RemovingUnknownEffectsChangesNothingAndRemovedOnesStop) {
    KeyedBuff* poison = Make(BuffDefine::POISON, BuffOverlap::OVERLAP, 1);
    ticker.RemoveEffect(poison);  // no list for the define yet
    ticker.AddEffect(poison, Log("p"));
    ticker.RemoveEffect(Make(BuffDefine::POISON, BuffOverlap::OVERLAP, 2));  // never registered
    EXPECT_EQ(ticker.EffectsOf(BuffDefine::POISON).size(), 1u);
    ticker.RemoveEffect(poison);
    ticker.UpdateEffects(1.0f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(ticker.EffectsOf(BuffDefine::POISON).empty());
}

TEST_F(OverTimeEffectSystemTest, ACallbackThatEndsItsOwnEffectDoesNotDisturbTheWalk) {
    KeyedBuff* a = Make(BuffDefine::POISON, BuffOverlap::OVERLAP, 2);
    KeyedBuff* b = Make(BuffDefine::POISON, BuffOverlap::OVERLAP, 1);
    // Key 2 puts this effect before b, so the list shrinks while b is still waiting. A walk upset
    // by the removal would miss b.
    ticker.AddEffect(a, [&] {
        fired.push_back("a");
        ticker.RemoveEffect(a);
    });
    ticker.AddEffect(b, Log("b"));
    ticker.UpdateEffects(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
}

}  // namespace

// Item equipment effects: 23 effects named after their item, each with one define, its numbers from the
// equipment skill's level row, reacting to a wave start, a hit, a normal attack, damage taken, an
// evasion or a timer of its own. EquipItemBuff is what they share; eleven add an equipment variant
// (EquipVariants.h) to a unit.
#pragma once

#include <string_view>
#include <vector>

#include "battle/buffs/BuffBG.h"
#include "battle/buffs/EquipVariants.h"

// Base of the item effects. A subclass supplies its define through EquipItem and overrides the
// hooks and triggers it needs; the hooks do nothing by default.
class EquipItemBuff : public BuffBG {
  public:
    // Runs the setup steps in order: base, define, ReadValues, the caller's callback, then
    // AfterSet. Subclasses should use the two hooks and leave this order alone.
    void SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                 const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                 DeleteAction onDelete) override;

  protected:
    virtual BuffDefine ItemDefine() const = 0;
    // Takes the define from ItemDefine(), so it must run before anything that uses buffDefine,
    // such as the damage calls.
    void InitBuffDefine() override;
    // The fields from the level row.
    virtual void ReadValues() {}
    // Timed effects start their timer here.
    virtual void AfterSet() {}

    // Reads the row afresh on each call; nothing is cached here.
    float V(int which) const;  // value1..value4 of the level row
    // Turns a row value into a ratio: 35 becomes 0.35.
    float Percent(int which) const { return V(which) / 100; }
    void ShowMessage();
    void Spawn(const char* slotName, BattleUnitCtr* on);
    std::vector<BattleUnitCtr*> Enemies() const;
    // Null when there is no holder or no enemy to pick.
    BattleUnitCtr* OneEnemy() const;
    std::vector<BattleUnitCtr*> Allies() const;
    // Adds a variant of this item to a unit through its acceptance; null when refused or not added.
    template <class Variant>
    IBuff* AddVariant(BattleUnitCtr* unit);
    // The maker is a plain function pointer, so a lambda passed here must capture nothing.
    IBuff* AddVariantByMaker(BattleUnitCtr* unit, BuffBG* (*make)(engine::GameObject*));
    // A routine that runs `step` every `interval` seconds of battle time until the holder dies.
    engine::Routine Pulse(float interval, std::function<void()> step);
};

// Only the component creation depends on the variant type; the checks and the adding stay in one
// ordinary function.
template <class Variant>
IBuff* EquipItemBuff::AddVariant(BattleUnitCtr* unit) {
    return AddVariantByMaker(unit,
                             [](engine::GameObject* go) -> BuffBG* { return go->AddComponent<Variant>(); });
}

// Fixes the define at compile time, so each item class names its own in its base clause and needs
// no constructor for it.
template <BuffDefine Define>
class EquipItem : public EquipItemBuff {
  protected:
    BuffDefine ItemDefine() const override { return Define; }
};

// ---- wave start ----
class B_EQ_BraceletSylphid : public EquipItem<BuffDefine::EQ_BRACELET_SYLPHID> {
  public:
    using BuffBG::BuffTrigger;
    // Overriding one BuffTrigger overload hides the others of the same name. The using line keeps
    // them callable on the class, and the other classes that override one repeat it for that
    // reason.
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};
class B_EQ_CharmOfGod : public EquipItem<BuffDefine::EQ_CHARM_OF_GOD> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};
// Picks its target anew at each wave, so the stun can fall on a different enemy each time.
class B_EQ_EyeOfMedusa : public EquipItem<BuffDefine::EQ_EYE_OF_MEDUSA> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};
// Value1 is the heal percent from the second wave on, value2 the cool-time cut at each wave.
class B_EQ_BreathOfLife : public EquipItem<BuffDefine::EQ_BREATH_OF_LIFE> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};
class B_EQ_FlagOfSaintess : public EquipItem<BuffDefine::EQ_FLAG_OF_SAINTESS> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};
// Max hp becomes value2 % of the uncursed max hp for value1 seconds at each wave; given back when the
// curse runs out, and when the holder dies under it.
class B_EQ_CurseContract : public EquipItem<BuffDefine::EQ_CURSED_CONTRACT> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
    // Max hp as it was when the buff was set, and the value Lift writes back. A change made to the
    // unit's max hp while the curse runs is overwritten by it.
    float uncursedMaxHp = 0;
    float cursedMaxHp = 0;
    // True exactly while the unit's max hp holds the cursed value. Set by Curse after it lowers
    // the limit and cleared by Lift.
    bool cursed = false;

  protected:
    void ReadValues() override;
    void OnEnd() override;
    // Does nothing when no curse is active, so wave start, the end of the countdown and OnEnd can
    // all call it freely.
    void Lift();
    engine::Routine Curse();
};
// Keeps no state: the trigger only announces the effect in the first wave, and the bonus is worked
// out in BuffStatApply.
class B_EQ_HelmetOfGladiator : public EquipItem<BuffDefine::EQ_HELMET_OF_GLADIATOR> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
    void BuffStatApply(BattleUnitData& stats) override;
};
class B_EQ_GladiatorToken : public EquipItem<BuffDefine::EQ_GLADIATOR_TOKEN> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
    // Returns the damage that replaces the one passed in: value1 applies when the holder attacks,
    // value2 when it defends.
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float damage) override;
};

// ---- hits ----
class B_EQ_MagicalRoulette : public EquipItem<BuffDefine::EQ_MAGICAL_ROULETTE> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* defender, float damage) override;
};
class B_EQ_SnailPendant : public EquipItem<BuffDefine::EQ_SNAIL_PENDANT> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* defender, float damage) override;
    // Share of cool time added to the defender, already scaled for the holder's side by
    // ReadValues.
    float ratio = 0;

  protected:
    void ReadValues() override;
};

// ---- normal attacks ----
class B_EQ_OldPocketWatch : public EquipItem<BuffDefine::EQ_OLD_POCKET_WATCH> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger) override;
};
class B_EQ_GoldFeatherPen : public EquipItem<BuffDefine::EQ_GOLD_FEATHER_PEN> {
  public:
    static constexpr int kMaxStacks = 5;
    // Seconds of battle time the window is set back to at each successful roll.
    static constexpr float kWindow = 8;
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger) override;
    void BuffStatApply(BattleUnitData& stats) override;
    // Between 0 and kMaxStacks; further successes at the cap refresh the window without adding a
    // stack.
    int stacks = 0;
    // A field and not a local of StackWatch, because BuffTrigger resets it.
    float remainingWindow = 0;

  protected:
    void ReadValues() override;
    engine::Routine StackWatch();
    float attackPerStack_ = 0, speedPerStack_ = 0;
    // Kept so that a new success can stop the running watcher before starting another.
    engine::Coroutine watch_;
};

// ---- damage taken ----
class B_EQ_FruitOfYouth : public EquipItem<BuffDefine::EQ_FRUIT_OF_YOUTH> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    // Set after the first heal and not cleared by the trigger, so later damage is ignored.
    bool used = false;
};
class B_EQ_RoarInBottle : public EquipItem<BuffDefine::EQ_ROAR_IN_BOTTLE> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    // Marks the single stun as spent, whatever number of enemies accepted it.
    bool used = false;
};
class B_EQ_WarriorsCloak : public EquipItem<BuffDefine::EQ_WARRIORS_CLOAK> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    bool used = false;
};
// Every fifth success of its value2 % roll adds the evasion-up.
class B_EQ_RunningBackShoes : public EquipItem<BuffDefine::EQ_RUNNING_BACK_SHOES> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    // Successes since the last evasion-up, from 0 to 4 between calls.
    int counter = 0;
};

// ---- evasion ----
class B_EQ_WingBoots : public EquipItem<BuffDefine::EQ_WING_BOOTS> {
  public:
    static constexpr int kMaxStacks = 5;
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    void BuffStatApply(BattleUnitData& stats) override;
    // Rises by one per evasion up to kMaxStacks and returns to 0 in one go, not stack by stack.
    int stacks = 0;

  protected:
    void ReadValues() override;
    // Also shows the message and the effect, so on an inactive object, where it is not started, an
    // evasion stays silent.
    engine::Routine StackWatch();
    // Worked out once in ReadValues and stays 0 without a holder, so BuffStatApply needs no check.
    float defencePerStack_ = 0;
    engine::Coroutine watch_;
};

// ---- timers ----
class B_EQ_MermaidTear : public EquipItem<BuffDefine::EQ_MERMAID_TEAR> {
  protected:
    void AfterSet() override;
    void Tide();
};
// Value3 is the interval, as for the other timed items except B_EQ_QrouseFeather, which uses
// value2.
class B_EQ_GLeipnir : public EquipItem<BuffDefine::EQ_GLEIPNIR> {
  protected:
    void AfterSet() override;
    void Bind();
};
class B_EQ_DaggerOfGod : public EquipItem<BuffDefine::EQ_DAGGER_OF_GOD> {
  protected:
    void AfterSet() override;
    void Strike();
};
class B_EQ_OldBronzeShield : public EquipItem<BuffDefine::EQ_OLD_BRONZE_SHIELD> {
  public:
    // Reached after three pulses, which means three times value3 seconds of battle time.
    static constexpr int kMaxStacks = 3;
    void BuffStatApply(BattleUnitData& stats) override;
    int stacks = 0;

  protected:
    void ReadValues() override;
    void AfterSet() override;
    void Harden();
    float magicDefencePerStack_ = 0;
};
class B_EQ_QrouseFeather : public EquipItem<BuffDefine::EQ_QROUSE_FEATHER> {
  public:
    // The damage part of Gust on its own, callable from outside without the message and effect.
    // Does nothing without an enemy or a holder.
    void DamageOnEnemy();

  protected:
    void AfterSet() override;
    void Gust();
};
// Hits each enemy and then tries to mark it, so the mark is not yet there for the hit of the same
// pulse.
class B_EQ_HolyGrailOfBlood : public EquipItem<BuffDefine::EQ_HOLY_GRAIL_OF_BLOOD> {
  protected:
    void AfterSet() override;
    void Drain();
};

// Calls visit.template operator()<Item>(name) for every item effect class.
template <class Visit>
void VisitEquipItemClasses(Visit&& visit) {
    // The type is given explicitly because it cannot be deduced from the name, so the visitor
    // needs a templated call operator. Each string repeats its class name exactly; a new item
    // class has to be added here or it is not visited.
    visit.template operator()<B_EQ_OldPocketWatch>("B_EQ_OldPocketWatch");
    visit.template operator()<B_EQ_GoldFeatherPen>("B_EQ_GoldFeatherPen");
    visit.template operator()<B_EQ_MagicalRoulette>("B_EQ_MagicalRoulette");
    visit.template operator()<B_EQ_SnailPendant>("B_EQ_SnailPendant");
    visit.template operator()<B_EQ_RunningBackShoes>("B_EQ_RunningBackShoes");
    visit.template operator()<B_EQ_WingBoots>("B_EQ_WingBoots");
    visit.template operator()<B_EQ_BraceletSylphid>("B_EQ_BraceletSylphid");
    visit.template operator()<B_EQ_BreathOfLife>("B_EQ_BreathOfLife");
    visit.template operator()<B_EQ_CharmOfGod>("B_EQ_CharmOfGod");
    visit.template operator()<B_EQ_CurseContract>("B_EQ_CurseContract");
    visit.template operator()<B_EQ_FlagOfSaintess>("B_EQ_FlagOfSaintess");
    visit.template operator()<B_EQ_EyeOfMedusa>("B_EQ_EyeOfMedusa");
    visit.template operator()<B_EQ_WarriorsCloak>("B_EQ_WarriorsCloak");
    visit.template operator()<B_EQ_RoarInBottle>("B_EQ_RoarInBottle");
    visit.template operator()<B_EQ_FruitOfYouth>("B_EQ_FruitOfYouth");
    visit.template operator()<B_EQ_HelmetOfGladiator>("B_EQ_HelmetOfGladiator");
    visit.template operator()<B_EQ_MermaidTear>("B_EQ_MermaidTear");
    visit.template operator()<B_EQ_GLeipnir>("B_EQ_GLeipnir");
    visit.template operator()<B_EQ_DaggerOfGod>("B_EQ_DaggerOfGod");
    visit.template operator()<B_EQ_OldBronzeShield>("B_EQ_OldBronzeShield");
    visit.template operator()<B_EQ_QrouseFeather>("B_EQ_QrouseFeather");
    visit.template operator()<B_EQ_HolyGrailOfBlood>("B_EQ_HolyGrailOfBlood");
    visit.template operator()<B_EQ_GladiatorToken>("B_EQ_GladiatorToken");
}

// Passive skills that act at battle moments rather than only raising stats: on death, on a timer, on
// cool times, when hit or hitting, at wave and turn boundaries, with stacks and overload. Each is a
// permanent effect made by name at its holder's set-up ("B_Passive_<id>"); the stat-only passives are
// the table of PassiveStats.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/StatMessageType.h"
#include "battle/buffs/PassiveStats.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/buffs/TableKind.h"
#include "battle/units/BattleUnitData.h"
#include "engine/core/Object.h"

namespace engine {
class Tween;
}

namespace passive_rows {
using namespace kind_rows;
constexpr auto STATE_UP = BuffType::STATE_UP;
constexpr BuffKindDef Row(BuffDefine d, BuffType t, BuffOverlap o, const char* key) {
    return {d, t, o, key};
}
// clang-format off
inline constexpr BuffKindDef k241033 = Row(BuffDefine::DEAD_TRIGGER, BUFF, RENEW, "B_Passive_241033");
inline constexpr BuffKindDef k241034 = Row(BuffDefine::DEAD_TRIGGER, BUFF, RENEW, "B_Passive_241034");
inline constexpr BuffKindDef k241035 = Row(BuffDefine::DEBUFF_CANCEL_ON_TIME, BUFF, OVERLAP, "B_Passive_241035");
inline constexpr BuffKindDef k241036 = Row(BuffDefine::COOL_TIME_REDUCE_BY_KILL, BUFF, RENEW, "B_Passive_241036");
inline constexpr BuffKindDef k241078 = Row(BuffDefine::COOL_TIME_REDUCE_BY_START, BUFF, RENEW, "B_Passive_241078");
inline constexpr BuffKindDef k241049 = Row(BuffDefine::DAMAGE_DOWN_PHYSICAL, BUFF, RENEW, "B_Passive_241049");
inline constexpr BuffKindDef k241050 = Row(BuffDefine::DAMAGE_HALF_CUT_PHYSICAL, BUFF, RENEW, "B_Passive_241050");
inline constexpr BuffKindDef k241051 = Row(BuffDefine::DAMAGE_NEUTRALIZE_PHYSICAL, BUFF, RENEW, "B_Passive_241051");
inline constexpr BuffKindDef k241052 = Row(BuffDefine::DAMAGE_DOWN_MAGIC, BUFF, RENEW, "B_Passive_241052");
inline constexpr BuffKindDef k241053 = Row(BuffDefine::DAMAGE_HALF_CUT_MAGIC, BUFF, RENEW, "B_Passive_241053");
inline constexpr BuffKindDef k241054 = Row(BuffDefine::DAMAGE_NEUTRALIZE_MAGIC, BUFF, RENEW, "B_Passive_241054");
inline constexpr BuffKindDef k241059 = Row(BuffDefine::DAMAGE_DOWN, BUFF, OVERLAP, "B_Passive_241059");
inline constexpr BuffKindDef k241060 = Row(BuffDefine::ADD_DAMAGE, BUFF, OVERLAP, "B_Passive_241060");
inline constexpr BuffKindDef k241088 = Row(BuffDefine::BOSS_BUFF, BUFF, RENEW, "B_Passive_241088");
inline constexpr BuffKindDef k241089 = Row(BuffDefine::BOSS_BUFF, BUFF, RENEW, "B_Passive_241089");
inline constexpr BuffKindDef k241093 = Row(BuffDefine::DEBUFF_CANCEL_ON_TIME, BUFF, RENEW, "B_Passive_241093");
inline constexpr BuffKindDef k241094 = Row(BuffDefine::DEBUFF_CANCEL_ON_TIME, BUFF, RENEW, "B_Passive_241094");
inline constexpr BuffKindDef k241085 = Row(BuffDefine::DEBUFF_CANCEL_ON_TIME, BUFF, RENEW, "B_Passive_241085");
inline constexpr BuffKindDef k241086 = Row(BuffDefine::BOSS_BUFF, BUFF, RENEW, "B_Passive_241086");
inline constexpr BuffKindDef k241087 = Row(BuffDefine::BOSS_BUFF, BUFF, RENEW, "B_Passive_241087");
inline constexpr BuffKindDef k241090 = Row(BuffDefine::BOSS_BUFF, BUFF, RENEW, "B_Passive_241090");
inline constexpr BuffKindDef k241091 = Row(BuffDefine::BOSS_BUFF, BUFF, RENEW, "B_Passive_241091");
inline constexpr BuffKindDef k241092 = Row(BuffDefine::BOSS_BUFF, BUFF, RENEW, "B_Passive_241092");
inline constexpr BuffKindDef k241082 = Row(BuffDefine::EXP_UP, STATE_UP, RENEW, "B_Passive_241082");
inline constexpr BuffKindDef k241083 = Row(BuffDefine::HEAL_WAVE_START, STATE_UP, RENEW, "B_Passive_241083");
inline constexpr BuffKindDef k261002 = Row(BuffDefine::ATTACK_UP, STATE_UP, RENEW, "B_Passive_241002");
inline constexpr BuffKindDef k261050 = Row(BuffDefine::SPEED_UP, STATE_UP, RENEW, "B_SpeedUp");
inline constexpr BuffKindDef k261104 = Row(BuffDefine::HEAL_WAVE_START, STATE_UP, RENEW, "B_Passive_241083");
inline constexpr BuffKindDef k261113 = Row(BuffDefine::DEBUFF_CANCEL_ON_TIME, BUFF, OVERLAP, "B_Passive_241035");
inline constexpr BuffKindDef k261127 = Row(BuffDefine::BERSERK, STATE_UP, RENEW, "B_Passive_261127");
inline constexpr BuffKindDef k261144 = Row(BuffDefine::HP_UP, STATE_UP, RENEW, "UNIT_GET_TURN_REGAIN");
inline constexpr BuffKindDef k271014 = Row(BuffDefine::DAMAGE_DOWN, BUFF, RENEW, "DAMAGE_DOWN");
inline constexpr BuffKindDef k281075 = Row(BuffDefine::HEAL_WAVE_START, STATE_UP, RENEW, "B_Passive_241083");
inline constexpr BuffKindDef k281118 = Row(BuffDefine::PROTECT_DEBUFF, BUFF, RENEW, "B_ProtectDebuff");
// clang-format on
}  // namespace passive_rows

// A passive that is its row plus behaviour; the level row's values read as value1 % and so on.
template <const BuffKindDef& Row>
class PassiveKind : public TableKind<Row> {
  protected:
    float V(int which) const;
    float Percent(int which) const { return V(which) / 100; }
    void ShowMessage(BattleUnitCtr* on = nullptr);
    bool HolderUnderOblivion() const;
};

// ---- death-triggered ----
class DeathPassive : public BuffBG {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    // Acts once per effect object: on the ON_DAMAGE that finds its holder at 0 hp, or from the death.
    void BuffActive();
    void ActOnHolderDeath() override { BuffActive(); }
    bool isActivated = false;

  protected:
    // What acts once, after the message and before the allies.
    virtual void BeforeAllies() {}
    virtual void ActOnAlly(BattleUnitCtr* ally) = 0;
    void OnSetValues() override;
    float effectValue = 0;
};

// Heals every other living ally by value1 % of the dying holder's max hp.
class B_Passive_241033 : public DeathPassive {
  protected:
    const BuffKindDef& Kind() const override { return passive_rows::k241033; }
    void BeforeAllies() override;
    void ActOnAlly(BattleUnitCtr* ally) override;
};

// Gives every other living ally a barrier of value1 % of the dying holder's max hp.
class B_Passive_241034 : public DeathPassive {
  protected:
    const BuffKindDef& Kind() const override { return passive_rows::k241034; }
    void ActOnAlly(BattleUnitCtr* ally) override;
};

// The barrier the passive 241034 gives: exactly value1 % of its caster's max hp, for 999 seconds.
class B_BarrierPassive_241034 : public B_Barrier {
  protected:
    const BuffKindDef& Kind() const override;
    void OnSetValues() override;
    void OnArmed() override {}
    void OnCountdownStart() override;
};

// ---- drains ----
// Each harmful effect that lands on the holder, or that the holder lands, heals the holder by value1 %
// of the afflicted unit's attack half a second later, when the drain orb that flies from that unit to
// the holder arrives.
class B_Passive_241088 : public PassiveKind<passive_rows::k241088> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    // The next idle orb of the pool (index 0, the template's own, is never handed out); the pool grows
    // by one when every orb is in flight.
    engine::GameObject* GetFreeOrb();
    std::vector<engine::Ref<engine::GameObject>> orbPool;
    engine::Ref<engine::GameObject> healParticle;  // its own particles flare at each heal
    std::string orbTargetBone;

  protected:
    void OnArmed() override;
    virtual float OrbScale() const { return 1.5f; }
    void InitOrbEffect();
    // Sends an orb from the unit to the holder's "Effect_1" bone; its sway is drawn from the battle's
    // stream whether or not an orb shows.
    engine::GameObject* SendOrb(BattleUnitCtr* from);
    engine::Routine HealLater(float amount, engine::GameObject* orb, bool allOrbs);
};

// Once, at value1 % hp when it strikes: strips the enemies' harmful effects and heals value2 % of its
// max hp for each.
class B_Passive_241089 : public B_Passive_241088 {
  public:
    using BuffBG::BuffTrigger;
    // It drains at its own strike only, not when effects land.
    void BuffTrigger(BuffTriggerType /*trigger*/, IBuff* /*buff*/) override {}
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) override;
    bool isActivated = false;

  protected:
    const BuffKindDef& Kind() const override { return passive_rows::k241089; }
    float OrbScale() const override { return 1.2f; }
};

// ---- periodic barrier and self-destruct ----
// The barrier the passive 241093 renews: value1 % of its holder's buffed max hp, for 999 seconds.
class B_BarrierPassive_241093 : public B_Barrier {
  protected:
    const BuffKindDef& Kind() const override;
    void OnSetValues() override;
    void OnArmed() override {}
};

// A barrier every 60 seconds of battle while its holder has none (the first about 5 seconds in).
class B_Passive_241093 : public PassiveKind<passive_rows::k241093> {
  public:
    float shieldTimer = 0;

  protected:
    void OnArmed() override;
    engine::Routine ShieldTimer();
};

// Below value1 % hp, a countdown of value2 seconds of battle; then every enemy takes attack x value4 %
// and the holder destroys itself. A holder that dies first cancels it.
class B_Passive_241094 : public PassiveKind<passive_rows::k241094> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    void SelfDestruct();
    float hpThreshold = 0, countdownTime = 0, secondValue = 0;
    bool isActivated = false;

    // The countdown's look: the mark, the warning and the blast over the holder, and the blinking that
    // speeds up over the last ten seconds.
    engine::Ref<engine::GameObject> destructEffect;
    // The blinking, which the presentation starts and stops.
    std::shared_ptr<engine::Tween> blinkSequence;

  protected:
    void OnSetValues() override;
    engine::Routine Countdown(bool waitForBattle);
    void ShowCountdown();
    void HideCountdown();
};

// The same countdown, armed when the battle starts: value1 seconds, attack x value3 %.
class B_Passive_241095 : public B_Passive_241094 {
  protected:
    void OnSetValues() override;
    void OnArmed() override;
};

// ---- timed cleansing ----
class B_Passive_241035 : public PassiveKind<passive_rows::k241035> {
  public:
    float interval = 0;
    int buffValue = 0;
    float elapsedTime = 0;

  protected:
    void OnSetValues() override;
    void OnArmed() override;
    virtual void Cleanse();
    engine::Routine DebuffCancelTimer();
};

class B_Passive_241058 : public B_Passive_241035 {
  public:
    float healRatioPerDebuff = 0;

  protected:
    void OnSetValues() override;
    void Cleanse() override;
};

// ---- cool times ----
class B_Passive_241036 : public PassiveKind<passive_rows::k241036> {
  public:
    float GetCoolTimeReduceValue();
    float KillCoolTimeReduce() override { return GetCoolTimeReduceValue(); }
};

class B_Passive_241078 : public PassiveKind<passive_rows::k241078> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BattleUnitCtr* unit) override;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};

// ---- damage cut by attack type ----
enum class DamageCut { SHARE, HALF, ALL };

template <const BuffKindDef& Row, AttackType Type, DamageCut Cut>
class DamageCutPassive : public PassiveKind<Row> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, float value) override;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) override;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;

  protected:
    // The shield glow that follows the holder for the battle and flares at each cut.
    void OnArmed() override;
};

using B_Passive_241049 = DamageCutPassive<passive_rows::k241049, AttackType::PHYSICAL, DamageCut::SHARE>;
using B_Passive_241050 = DamageCutPassive<passive_rows::k241050, AttackType::PHYSICAL, DamageCut::HALF>;
using B_Passive_241051 = DamageCutPassive<passive_rows::k241051, AttackType::PHYSICAL, DamageCut::ALL>;
using B_Passive_241052 = DamageCutPassive<passive_rows::k241052, AttackType::MAGICAL, DamageCut::SHARE>;
using B_Passive_241053 = DamageCutPassive<passive_rows::k241053, AttackType::MAGICAL, DamageCut::HALF>;
using B_Passive_241054 = DamageCutPassive<passive_rows::k241054, AttackType::MAGICAL, DamageCut::ALL>;

// Lowers by value1 % the damage of attacks on a boss of its own side.
class B_Passive_241059 : public PassiveKind<passive_rows::k241059> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, BattleUnitCtr* ally,
                      float value) override;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) override;

  protected:
    void OnArmed() override;
};

// One extra damage of attack x value1 % per attack on a target behind a barrier.
class B_Passive_241060 : public PassiveKind<passive_rows::k241060> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* target, float value) override;
};

// ---- periodic, stacking, enrage ----
class B_Passive_241085 : public PassiveKind<passive_rows::k241085> {
  public:
    float elapsedTime = 0;

  protected:
    void OnArmed() override;
    engine::Routine DebuffCancelTimer();
};

// A stack of attack and speed per skill used, lost on a stun.
class B_Passive_241086 : public PassiveKind<passive_rows::k241086> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger) override;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    void BuffStatApply(BattleUnitData& stats) override;
    float firstValue = 0, secondValue = 0;
    int stackCount = 0;

  protected:
    void OnSetValues() override;
    engine::Routine PlayStackEffect();
};

// An enrage of attack and speed once its holder falls to value1 % hp; a stun takes it for good.
class B_Passive_241087 : public PassiveKind<passive_rows::k241087> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    void BuffStatApply(BattleUnitData& stats) override;
    float triggerValue = 0, firstValue = 0, secondValue = 0;
    bool isActivated = false;

  protected:
    void OnSetValues() override;
    engine::Routine PlayStackEffect();
};

// Attack and defence per step of lost hp, magic defence down by step.
class B_Passive_241090 : public PassiveKind<passive_rows::k241090> {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
    int triggerValue = 0;
    float firstValue = 0, secondValue = 0, thirdValue = 0;

  protected:
    void OnSetValues() override;
};

class B_Passive_241091 : public PassiveKind<passive_rows::k241091> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, IBuff* buff, float value) override;
};

// A value1 % chance to strike every enemy back when hit.
class B_Passive_241092 : public PassiveKind<passive_rows::k241092> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
};

// ---- heal, turn and condition ----
class B_Passive_241082 : public PassiveKind<passive_rows::k241082> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};

// Message at every wave; heals value1 % from the second wave on.
class B_Passive_241083 : public PassiveKind<passive_rows::k241083> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
};
class B_Passive_241084 : public B_Passive_241083 {};

// Attack while at half hp or more, defence below.
class B_Passive_261002 : public PassiveKind<passive_rows::k261002> {
  public:
    enum class StatMode { ATTACK_UP = 0, DEFFENCE_UP = 1 };
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) override;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    void BuffStatApply(BattleUnitData& stats) override;
    bool GetPassiveIconShow() const override { return true; }
    StatMode statMode = StatMode::ATTACK_UP;
    float attackBonus = 0, defenceBonus = 0;

  protected:
    void OnSetValues() override;
    void SetMode(StatMode mode);
    void UpdateStatMode();
};

// Guards the first attacked ally between two action ends, then gains turn points.
class B_Passive_261050 : public PassiveKind<passive_rows::k261050> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, BattleUnitCtr* target,
                      float value) override;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit) override;
    float RedueceDamage(float damage) const;
    float firstValue = 0, secondValue = 0;
    bool isReducedThisTurn = false;
    std::vector<BattleUnitCtr*> protectedUnits;

  protected:
    void OnSetValues() override;
};

class B_Passive_261104 : public PassiveKind<passive_rows::k261104> {
  protected:
    void OnArmed() override;
};

class B_Passive_261113 : public PassiveKind<passive_rows::k261113> {
  protected:
    void OnArmed() override;
    void CleanseAndHeal();
};

// Attack grows in three stages by the battle's global turn.
class B_Passive_261127 : public PassiveKind<passive_rows::k261127> {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
    bool GetPassiveIconShow() const override;
    void BuffIconUpdate();
    // What the berserk indicator shows: the turns left in the stage and the stage's define.
    void SkillIconUpdate();
    int berserkTurnsLeft = 0;
    BuffDefine berserkDefine = BuffDefine::BERSERK;
    // The stage of a global turn: 0 before the start, then 1 to 3.
    int StageAt(int turn) const;
    int GlobalTurn() const;
    float BonusAt(int stage) const;
    float firstRatio = 0, secondRatio = 0, thirdRatio = 0, effectValue = 0;
    int stageLength = 0, startTurn = 0;
    bool reached[3] = {false, false, false};
    bool shown[3] = {false, false, false};

  protected:
    void OnSetValues() override;
};

class B_Passive_261144 : public PassiveKind<passive_rows::k261144> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger) override;
    int enemyCountAtSkillStart = 0;
};

class B_Passive_271014 : public PassiveKind<passive_rows::k271014> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) override;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit) override;
    bool wasHitThisTurn = false;
};

// At each own turn end: a heal when the enemies carry more harmful effects than the holder, else a
// chance to poison the last attacker.
class B_Passive_281075 : public PassiveKind<passive_rows::k281075> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) override;
    BattleUnitCtr* lastAttacker = nullptr;

  protected:
    void OnArmed() override;
    void TurnEffect();
};
class B_Passive_281078 : public B_Passive_281075 {};
class B_Passive_281081 : public B_Passive_281075 {};

// A marker: the battle unit refuses only sleep, stun and panic while this is its only protection.
class B_Passive_281118 : public PassiveKind<passive_rows::k281118> {};

// ---- stacking and overload ----
template <class Base, StatMessageType Message, int Limit, bool RefreshIcons>
class StackingPassive : public Base {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
    bool GetPassiveIconShow() const override { return stackCount > 0; }
    void AddStack();
    int stackCount = 0;
};

class B_Passive_261041 : public StackingPassive<B_AttackUp, StatMessageType::ATTACK_UP_STACK, 3, true> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger) override;

  protected:
    const StatKindDef& StatDef() const override;
};

class B_Passive_261077 : public StackingPassive<B_DeffenceUp, StatMessageType::DEFENCE_UP_STACK, 3, true> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit) override;

  protected:
    const StatKindDef& StatDef() const override;
};

class B_Passive_281029 : public StackingPassive<B_AttackUp, StatMessageType::ATTACK_UP_STACK, 5, false> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit) override;

  protected:
    const StatKindDef& StatDef() const override;
};

// A fixed attack bonus and an overload stack at every own turn end once buff1_turn turns have passed;
// with value2 stacks its holder takes no new harmful effect.
class B_Passive_281084 : public B_AttackUp {
  public:
    void BuffTurnCount() override;
    int GetOverloadStack() const { return stack; }
    bool CheckOverload() const { return stack >= protectDebuffStack; }
    bool Overloaded() const override { return CheckOverload(); }
    int stack = 0;
    int protectDebuffStack = 0;

  protected:
    const StatKindDef& StatDef() const override;
    void InitBuffDefine() override;
    void OnSetValues() override;
    void AddOverloadStack();
};
class B_Passive_281087 : public B_Passive_281084 {};
class B_Passive_281090 : public B_Passive_281084 {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) override;
};

// Calls visit.template operator()<T>(name) for every passive class of this file.
template <class Visit>
void VisitPassiveClasses(Visit&& visit) {
    visit.template operator()<B_Passive_241033>("B_Passive_241033");
    visit.template operator()<B_Passive_241034>("B_Passive_241034");
    visit.template operator()<B_BarrierPassive_241034>("B_BarrierPassive_241034");
    visit.template operator()<B_Passive_241088>("B_Passive_241088");
    visit.template operator()<B_Passive_241089>("B_Passive_241089");
    visit.template operator()<B_BarrierPassive_241093>("B_BarrierPassive_241093");
    visit.template operator()<B_Passive_241093>("B_Passive_241093");
    visit.template operator()<B_Passive_241094>("B_Passive_241094");
    visit.template operator()<B_Passive_241095>("B_Passive_241095");
    visit.template operator()<B_Passive_241035>("B_Passive_241035");
    visit.template operator()<B_Passive_241058>("B_Passive_241058");
    visit.template operator()<B_Passive_241036>("B_Passive_241036");
    visit.template operator()<B_Passive_241078>("B_Passive_241078");
    visit.template operator()<B_Passive_241049>("B_Passive_241049");
    visit.template operator()<B_Passive_241050>("B_Passive_241050");
    visit.template operator()<B_Passive_241051>("B_Passive_241051");
    visit.template operator()<B_Passive_241052>("B_Passive_241052");
    visit.template operator()<B_Passive_241053>("B_Passive_241053");
    visit.template operator()<B_Passive_241054>("B_Passive_241054");
    visit.template operator()<B_Passive_241059>("B_Passive_241059");
    visit.template operator()<B_Passive_241060>("B_Passive_241060");
    visit.template operator()<B_Passive_241085>("B_Passive_241085");
    visit.template operator()<B_Passive_241086>("B_Passive_241086");
    visit.template operator()<B_Passive_241087>("B_Passive_241087");
    visit.template operator()<B_Passive_241090>("B_Passive_241090");
    visit.template operator()<B_Passive_241091>("B_Passive_241091");
    visit.template operator()<B_Passive_241092>("B_Passive_241092");
    visit.template operator()<B_Passive_241082>("B_Passive_241082");
    visit.template operator()<B_Passive_241083>("B_Passive_241083");
    visit.template operator()<B_Passive_241084>("B_Passive_241084");
    visit.template operator()<B_Passive_261002>("B_Passive_261002");
    visit.template operator()<B_Passive_261050>("B_Passive_261050");
    visit.template operator()<B_Passive_261104>("B_Passive_261104");
    visit.template operator()<B_Passive_261113>("B_Passive_261113");
    visit.template operator()<B_Passive_261127>("B_Passive_261127");
    visit.template operator()<B_Passive_261144>("B_Passive_261144");
    visit.template operator()<B_Passive_271014>("B_Passive_271014");
    visit.template operator()<B_Passive_281075>("B_Passive_281075");
    visit.template operator()<B_Passive_281078>("B_Passive_281078");
    visit.template operator()<B_Passive_281081>("B_Passive_281081");
    visit.template operator()<B_Passive_281118>("B_Passive_281118");
    visit.template operator()<B_Passive_261041>("B_Passive_261041");
    visit.template operator()<B_Passive_261077>("B_Passive_261077");
    visit.template operator()<B_Passive_281029>("B_Passive_281029");
    visit.template operator()<B_Passive_281084>("B_Passive_281084");
    visit.template operator()<B_Passive_281087>("B_Passive_281087");
    visit.template operator()<B_Passive_281090>("B_Passive_281090");
}

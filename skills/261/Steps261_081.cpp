// The skills and effects of the family whose steps do not fit a row: each derives from the form's class,
// keeps its row and overrides only its own steps. The skills that only add a heal, a turn-point change
// or a clean-up around their row's effects share one class and a table of those steps by id.
#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "battle/BattleEventManager.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillFollowUp.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScreenKit.h"
#include "skills/261/Family261_081.h"
#include "skills/261/StepPlays261.h"

namespace family261_081 {
namespace {

using UnitList = SkillInfoBG::UnitList;
using Rule = SkillInfoBG::SkillTargetRule;

int Count(const BattleUnitCtr* u, BuffDefine define) {
    return static_cast<int>(std::count_if(u->buffList.begin(), u->buffList.end(), [define](const IBuff* b) {
        return b && b->GetBuffDefine() == define;
    }));
}

bool AnyBleeds(const UnitList& units) {
    return std::any_of(units.begin(), units.end(),
                       [](const BattleUnitCtr* u) { return u && Count(u, BuffDefine::BLEEDING) > 0; });
}

// Effects of a buff type, of either time kind, stacked copies each counted.
int CountOfType(const BattleUnitCtr* u, std::initializer_list<BuffType> types) {
    return static_cast<int>(std::count_if(u->buffList.begin(), u->buffList.end(), [types](const IBuff* b) {
        return b && std::find(types.begin(), types.end(), b->GetBuffType()) != types.end();
    }));
}

// A whole percent as a share, exact for whole results (2000 x 10 % is 200, not 199.99).
float Percent(int value) {
    return static_cast<float>(value) / 100.0f;
}

// ---- the steps around a row's effects ----

// One callback of one use: the logic, its caster, the level row, and a figure read once before the
// targets (a heal amount).
struct Use {
    TableSkillInfo& logic;
    BattleUnitCtr* user;
    const r_skill_level& level;
    float amount = 0;
};

struct Steps {
    void (*start)(Use&) = nullptr;                   // once, before the targets
    void (*before)(Use&, BattleUnitCtr*) = nullptr;  // on each target, before its effects
    void (*after)(Use&, BattleUnitCtr*) = nullptr;   // on each target, after them
    void (*once)(Use&) = nullptr;                    // once, after the targets
    // The extra power a kept play starts with, when it depends on the field; a raised ratio is the extra
    // of the raise (buffed attack x the added percent).
    float (*extra)(BattleUnitCtr* user, const UnitList& targets, const r_skill_level& level) = nullptr;
    // Its normal attack strikes allies it only shields and heals: no damage, and its callbacks also when
    // the ally picked is the caster itself.
    bool harmless = false;
};

bool Roll(Use& use, BattleUnitCtr* unit, int percent) {
    return use.logic.RunBuffDiceFromUseUnit(unit, static_cast<float>(percent));
}
float BuffedMaxHp(BattleUnitCtr* u) {
    return u->AllBuffStatApply().max_hp;
}
float BuffedAttack(BattleUnitCtr* u) {
    return u->AllBuffStatApply().attack;
}

// A target's turn points may go: value2 % of the time, value3 % of the gauge.
void MayLoseTurnPoints(Use& use, BattleUnitCtr* t) {
    if (Roll(use, t, use.level.value2))
        t->TurnPointAdd_Special(-Percent(use.level.value3), false, true);
}
void HealByCastersMaxHp(Use& use, BattleUnitCtr* t) {
    t->HealByPoint(use.user, BuffedMaxHp(use.user) * Percent(use.level.value1));
}
void HealByAmount(Use& use, BattleUnitCtr* t) {
    t->HealByPoint(use.user, use.amount);
}
void CastersMaxHpShare(Use& use) {
    use.amount = BuffedMaxHp(use.user) * Percent(use.level.value1);
}
void ClearDebuffs(Use&, BattleUnitCtr* t) {
    t->StatDownAndDebuffCancellation(0);
}

const std::map<int, Steps>& StepTable() {
    static const std::map<int, Steps> table = {
        {261081, {.before = ClearDebuffs}},
        {261083, {.after = HealByCastersMaxHp}},
        // The amount is read once, before the first heal.
        {261084, {.start = CastersMaxHpShare, .before = HealByAmount}},
        {261087,
         {.before = [](Use& use, BattleUnitCtr* t) { t->StatUpAndBuffCancellation(use.level.value3); }}},
        {261091,
         {.extra =
              [](BattleUnitCtr* user, const UnitList&, const r_skill_level& l) {
                  const int buffs = CountOfType(user, {BuffType::STATE_UP, BuffType::BUFF});
                  return buffs >= l.value2 ? BuffedAttack(user) * Percent(l.value3) : 0.0f;
              }}},
        {261092,
         {.after =
              [](Use& use, BattleUnitCtr* t) {
                  t->TurnPointAdd_Special(Percent(use.level.value1), t == use.user, true);
              }}},
        // One bleeding target or three stacks: the same ratio.
        {261094,
         {.extra =
              [](BattleUnitCtr* user, const UnitList& targets, const r_skill_level& l) {
                  return AnyBleeds(targets) ? BuffedAttack(user) * Percent(l.value2) : 0.0f;
              }}},
        {261099,
         {.extra =
              [](BattleUnitCtr* user, const UnitList& targets, const r_skill_level&) {
                  int stacks = 0;
                  for (const BattleUnitCtr* t : targets)
                      if (t)
                          stacks += Count(t, BuffDefine::BLEEDING);
                  return static_cast<float>(stacks) * 0.2f * BuffedAttack(user);
              }}},
        {261111,
         {.before = [](Use& use, BattleUnitCtr* t) { t->StatDownAndDebuffCancellation(use.level.value1); }}},
        {261112,
         {.once =
              [](Use& use) {
                  const bool buffed =
                      std::any_of(use.user->buffList.begin(), use.user->buffList.end(), [](const IBuff* b) {
                          return b && b->GetBuffTime() == BuffTimeKind::LIMIT &&
                                 (b->GetBuffType() == BuffType::BUFF ||
                                  b->GetBuffType() == BuffType::STATE_UP);
                      });
                  const int x = use.level.value2 + (buffed ? use.level.value3 : 0);
                  use.user->TurnPointAdd_Special(Percent(x), true, true);
              }}},
        // By the target's own max hp, without its effects.
        {261116,
         {.after =
              [](Use& use, BattleUnitCtr* t) {
                  t->HealByPoint(use.user, t->unit.max_hp * Percent(use.level.value1));
              }}},
        // The barrier first, from the hp the target has before the heal.
        {261117, {.after = HealByCastersMaxHp}},
        {261118,
         {.once = [](Use& use) { use.user->TurnPointAdd_Special(Percent(use.level.value2), true, true); }}},
        // Called for each target in each wave of hits: each wave rolls again.
        {261120, {.after = MayLoseTurnPoints}},
        {261122, {.before = ClearDebuffs}},
        // Debuffs held before the play, a passive one too.
        {261123,
         {.extra =
              [](BattleUnitCtr* user, const UnitList& targets, const r_skill_level& l) {
                  int debuffs = 0;
                  for (const BattleUnitCtr* t : targets)
                      if (t)
                          debuffs += CountOfType(t, {BuffType::DEBUFF, BuffType::STATE_DOWN});
                  return Percent(debuffs * l.value2) * BuffedAttack(user);
              }}},
        // The product of the caster's buffed attack and speed.
        {261128,
         {.extra =
              [](BattleUnitCtr* user, const UnitList&, const r_skill_level&) {
                  const BattleUnitData stats = user->AllBuffStatApply();
                  return stats.attack * stats.speed * 0.001125f;
              }}},
        {261125,
         {.before =
              [](Use& use, BattleUnitCtr* t) {
                  if (Roll(use, t, use.level.value1))
                      t->StatUpAndBuffCancellation(0);
              }}},
        {261131, {.after = MayLoseTurnPoints}},
        {261132, {.start = CastersMaxHpShare, .after = HealByAmount}},
        {261135, {.start = CastersMaxHpShare, .after = HealByAmount, .harmless = true}},
        {261137,
         {.once =
              [](Use& use) {
                  if (Roll(use, use.user, use.level.value2))
                      use.user->TurnPointAdd_Special(Percent(use.level.value3), true, true);
              }}},
        // The loss comes whatever the sleep roll gave.
        {261138,
         {.after =
              [](Use& use, BattleUnitCtr* t) {
                  t->TurnPointAdd_Special(-Percent(use.level.value1), false, true);
              }}},
        // value2 % of the damage that target took from this use.
        {261147,
         {.after =
              [](Use& use, BattleUnitCtr* t) {
                  use.user->HealByPoint(use.user, t->SkillDamageProp.value * Percent(use.level.value2));
              }}},
        // A roll empties the target's gauge, before and apart from the effects' roll.
        {261148,
         {.before =
              [](Use& use, BattleUnitCtr* t) {
                  if (Roll(use, t, use.level.value2))
                      t->TurnPointAdd_Special(-1, false, true);
              }}},
    };
    return table;
}

class StepSkill : public TableSkillInfo {
  public:
    float ExtraPower(const UnitList& targets, const r_skill_level* level) override {
        const Steps* steps = Own();
        if (!steps || !steps->extra || !level || !skillUseUnit)
            return TableSkillInfo::ExtraPower(targets, level);
        return steps->extra(skillUseUnit, targets, *level);
    }
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        const Steps* steps = Own();
        if (!steps || !level || !skillUseUnit || callback != 1 || targets.empty()) {
            TableSkillInfo::ApplyImpacts(targets, only, level, callback);
            return;
        }
        Use use{*this, skillUseUnit, *level};
        if (steps->start)
            steps->start(use);
        for (BattleUnitCtr* target : only ? UnitList{only} : targets) {
            if (!target)
                continue;
            if (steps->before)
                steps->before(use, target);
            TableSkillInfo::ApplyImpacts(targets, target, level, callback);
            if (steps->after)
                steps->after(use, target);
        }
        if (steps->once && !only)
            steps->once(use);
    }

  protected:
    void Invoke(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        if (const Steps* steps = Own(); steps && steps->harmless)
            if (auto* strike = dynamic_cast<SP_NormalAttack*>(play))
                strike->harmless = true;
        TableSkillInfo::Invoke(play, targets, level);
    }

  private:
    const Steps* Own() const {
        const SkillLogicRow* row = Row();
        if (!row)
            return nullptr;
        auto it = StepTable().find(row->id);
        return it == StepTable().end() ? nullptr : &it->second;
    }
};

// ---- skills with callbacks of another form ----

// The plain callback of one use's first (or second) impacts, kept apart from the form's own hand-over.
std::function<void()> Impacts(TableSkillInfo* logic, UnitList targets, const r_skill_level* level,
                              int callback) {
    engine::Ref<TableSkillInfo> self(logic);
    return [self, targets = std::move(targets), level, callback] {
        if (TableSkillInfo* l = self.get())
            l->ApplyImpacts(targets, nullptr, level, callback);
    };
}

// The damage of the last hit on the first target drains into allies: value2 % of it each, flying from
// that target for 1.5 s. `Allies` names them: the lowest ally (261082) or every ally (261101).
template <Rule Allies, int Count>
class DrainSkill : public TableSkillInfo {
  protected:
    void SetTargets(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        BattleUnitCtr* source = targets.empty() ? nullptr : targets.front();
        play->TargetSetting(
            targets, engine::kit::WhileAlive(this, [source, level](TableSkillInfo* logic, float dealt) {
                if (!level || !logic->skillUseUnit)
                    return;
                BattleUnitCtr* user = logic->skillUseUnit;
                for (BattleUnitCtr* ally : GetTargetUnitList(user, Allies, Count))
                    if (ally)
                        ally->AttackAndHealByPoint(user, Percent(level->value2) * dealt, source, 1.5f);
            }));
    }
};

// Fire twice on its target; in stealth at the play's start, also more power and the defence-down.
class A_261090Skill : public TableSkillInfo {
  public:
    float ExtraPower(const UnitList& /*targets*/, const r_skill_level* level) override {
        if (!level || !Stealthed())
            return 0;
        return BuffedAttack(skillUseUnit) * Percent(level->value2);
    }

  protected:
    void SetTargets(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        std::function<void()> fire = Impacts(this, targets, level, 1);
        std::function<void()> weaken = Stealthed() ? Impacts(this, targets, level, 2) : nullptr;
        play->TargetSetting(
            targets,
            [fire, weaken] {
                fire();
                if (weaken)
                    weaken();
            },
            nullptr, nullptr, nullptr);
    }

  private:
    bool Stealthed() const { return skillUseUnit && skillUseUnit->HasBuff(BuffDefine::STEALTH); }
};

// Drains value2 % of the damage dealt, value3 % more for each bleeding target, into the caster.
class A_261097Skill : public TableSkillInfo {
  protected:
    void SetTargets(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        float ratio = level ? Percent(level->value2) : 0;
        for (const BattleUnitCtr* t : targets)
            if (t && level && Count(t, BuffDefine::BLEEDING) > 0)
                ratio += Percent(level->value3);
        play->TargetSetting(targets,
                            engine::kit::WhileAlive(this,
                                                    [targets, ratio](TableSkillInfo* logic) {
                                                        if (!logic->skillUseUnit || targets.empty())
                                                            return;
                                                        float dealt = 0;
                                                        for (const BattleUnitCtr* t : targets)
                                                            if (t)
                                                                dealt += t->SkillDamageProp.value;
                                                        logic->skillUseUnit->AttackAndHealByPoint(
                                                            logic->skillUseUnit, ratio * dealt,
                                                            targets.front(), 2.2f);
                                                    }),
                            nullptr, nullptr, nullptr);
    }
};

// Strikes with 5 % of the caster's hp more, and once more (without it) when a target bleeds after the
// first strike; the caster gains value2 % of its turn gauge at each.
class A_261100Skill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        BattleUnitCtr* user = skillUseUnit;
        if (!user)
            co_return;
        const r_skill_level* level = UseLevel();
        SkillPlayBG* made = skillPlayCtr.get() ? skillPlayCtr.get() : MakeKeptPlay(level);
        if (!made || !level)
            co_return;
        engine::Ref<SkillPlayBG> play(made);
        std::function<void()> gain = engine::kit::WhileAlive(this, [level](TableSkillInfo* logic) {
            if (logic->skillUseUnit)
                logic->skillUseUnit->TurnPointAdd_Special(Percent(level->value2), true, true);
        });
        play->TargetSetting(targets, gain, nullptr, nullptr, nullptr);
        play->InvokeAction(0, user->AllBuffStatApply().hp * 0.05f, 0, false);
        while (play && !play->isSkillEnd())
            co_await engine::NextFrame{};
        if (!play || !AnyBleeds(targets))
            co_return;
        play->TargetSetting(targets, gain, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        while (play && !play->isSkillEnd())
            co_await engine::NextFrame{};
    }
};

// Hands its effects to the play's each-hit callback: 261105 raises the caster's defence at each hit
// (its second impacts) and taunts at the end (its first); 261139 rolls all three after every hit.
template <bool AllAtEachHit>
class EachHitSkill : public TableSkillInfo {
  protected:
    void SetTargets(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        if (AllAtEachHit)
            play->TargetSetting(targets, nullptr, nullptr, Impacts(this, targets, level, 1), nullptr);
        else
            play->TargetSetting(targets, Impacts(this, targets, level, 1), nullptr,
                                Impacts(this, targets, level, 2), nullptr);
    }
};

// Stuns on buff1_rate; a stunned target that is silenced chains the caster's 261106 on the same targets
// once this play has ended.
class A_261108Skill : public TableSkillInfo {
  public:
    UnitList comboTargets;

    engine::Routine SkillPlay(UnitList targets) override {
        comboTargets = targets;
        engine::Routine play = TableSkillInfo::SkillPlay(std::move(targets));
        co_await std::move(play);
    }
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        // One callback rolls the stuns and decides the chain; a second roll would draw again and could
        // undo the chain after the blow already held the caster for it.
        if (callback != 1 || !level || !skillUseUnit)
            return;
        bool chain = false;
        for (BattleUnitCtr* u : comboTargets) {
            if (!u || !RunBuffDiceFromUseUnit(u, level->buff1_rate))
                continue;
            TableSkillInfo::ApplyImpacts(targets, u, level, callback);
            // Whatever the holder made of the stun.
            if (u->HasBuff(BuffDefine::SILENCE))
                chain = true;
        }
        (void)only;
        const bool allDown = std::all_of(comboTargets.begin(), comboTargets.end(),
                                         [](const BattleUnitCtr* u) { return !u || u->unit.hp_ratio <= 0; });
        if (allDown || !chain) {
            OnSkillAfter = nullptr;
            return;
        }
        skill_follow_up::Arm(*this);
    }
    void PlayFollowUpSkill(std::function<void()> done) {
        ActiveSkillInfoBG* slot = skillUseUnit ? skillUseUnit->GetActiveSkillInfoBG(261106) : nullptr;
        if (!slot || !slot->skillBG) {
            if (done)
                done();
            return;
        }
        StartCoroutine(FollowUpRoutine(slot, std::move(done)));
    }

  private:
    engine::Routine FollowUpRoutine(ActiveSkillInfoBG* slot, std::function<void()> done) {
        const bool someAlive = std::any_of(comboTargets.begin(), comboTargets.end(),
                                           [](const BattleUnitCtr* u) { return u && !u->unit.is_dead; });
        if (someAlive && slot->skillBG) {
            skill_follow_up::Tell(*slot->skillBG, comboTargets);
            engine::Routine chained = slot->skillBG->SkillPlay(comboTargets);
            co_await std::move(chained);
        }
        if (done)
            done();
    }
};

// Each target may lose value3 % of its turn gauge on value2; when one did, the readiest other ally
// gains value4 % once the play has ended.
class A_261110Skill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        auto took = std::make_shared<bool>(false);
        took_ = took;
        const r_skill_level* level = UseLevel();
        engine::Routine play = TableSkillInfo::SkillPlay(std::move(targets));
        co_await std::move(play);
        if (!*took || !level || !skillUseUnit)
            co_return;
        for (BattleUnitCtr* ally : GetTarget_TurnPointHighAlly(skillUseUnit, 1))
            if (ally)
                ally->TurnPointAdd_Special(Percent(level->value4), ally == skillUseUnit, true);
    }

  protected:
    void SetTargets(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        std::shared_ptr<bool> took = took_;
        play->TargetSetting(
            targets,
            engine::kit::WhileAlive(this,
                                    [targets, level, took](TableSkillInfo* logic) {
                                        if (!level)
                                            return;
                                        for (BattleUnitCtr* t : targets) {
                                            if (!t || !logic->RunBuffDiceFromUseUnit(
                                                          t, static_cast<float>(level->value2)))
                                                continue;
                                            *took = true;
                                            t->TurnPointAdd_Special(-Percent(level->value3), false, true);
                                        }
                                    }),
            nullptr, nullptr, nullptr);
    }

  private:
    std::shared_ptr<bool> took_ = std::make_shared<bool>(false);
};

// A critical hit on any target wins the caster the next turn, asked 0.3 s after the play.
class ExtraTurnSkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        engine::Routine play = TableSkillInfo::SkillPlay(targets);
        co_await std::move(play);
        int critical = 0;
        for (const BattleUnitCtr* t : targets)
            if (t)
                critical += t->GetCntHitCritical();
        co_await engine::WaitForSeconds{0.3f};
        if (critical > 0 && skillUseUnit)
            if (BattleEventManager* bus = BattleEventManager::Ins())
                bus->PostNotification(BattleEventType::UNIT_GET_TURN_REGAIN, this, {std::any(skillUseUnit)});
    }
};

// Strikes every enemy and shields every ally, whatever targets the battle handed over.
class A_261141Skill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList /*targets*/) override {
        if (!skillUseUnit)
            co_return;
        allies_ = GetTargetUnitList(skillUseUnit, Rule::ALL_ALLY_UNIT, 0);
        engine::Routine play =
            TableSkillInfo::SkillPlay(GetTargetUnitList(skillUseUnit, Rule::ALL_ENEMY_UNIT, 0));
        co_await std::move(play);
    }

  protected:
    void SetTargets(SkillPlayBG* play, const UnitList& enemies, const r_skill_level* level) override {
        std::function<void()> weaken = Impacts(this, enemies, level, 1);
        std::function<void()> shield = Impacts(this, allies_, level, 2);
        play->TargetSetting(
            enemies,
            [weaken, shield] {
                weaken();
                shield();
            },
            nullptr, nullptr, nullptr);
        // Its play marks the allies too, at each use.
        if (auto* kept = dynamic_cast<family261_steps::SP_261141*>(play))
            kept->AnotherTargetSetting(allies_);
    }

  private:
    UnitList allies_;
};

// ---- effects with steps of their own ----

// A share of max hp; half as large again (value1 %) on a holder healing over time.
class B_Active_261083 : public ActiveEffect<B_Barrier> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        if (battleUnitCtr && skillLevelInfo && battleUnitCtr->HasBuff(BuffDefine::HEAL_OVER_TIME))
            effectValue += effectValue * Percent(skillLevelInfo->value1);
    }
};

// Heals fixed points, buff1's value1 % of the holder's base max hp when it landed, at each turn start.
class B_Active_261084 : public ActiveEffect<B_HealOverTime> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        effectValue =
            battleUnitCtr && buffInfo1 ? battleUnitCtr->unit.max_hp * Percent(buffInfo1->buff_value1) : 0;
        turnStartAction = [this] {
            if (battleUnitCtr)
                battleUnitCtr->HealByPoint(skillUseUnitCtr, effectValue);
            StartCoroutine(DelayedTurnCount());
        };
    }
};

// An explosion deals the attacker's amount to the holder and ends the bleeding, unless it is invincible.
class B_Active_261098 : public ActiveEffect<B_Bleeding> {
  public:
    void BloodExplotion(BattleUnitCtr* attacker, float amount) override {
        BattleUnitCtr* holder = battleUnitCtr;
        if (!holder || holder->HasBuff(BuffDefine::INVINCIBLE))
            return;
        const BattleUnitData stats = attacker ? attacker->AllBuffStatApply() : BattleUnitData{};
        holder->OnDamageForBuff(attacker, &stats, BuffDefine::BLEEDING, amount, false);
        BuffDelete();
    }
};

// A barrier of points: buff1's value1 % of the holder's base max hp, value1 % more while its hp ratio is
// at least one half, read when it lands.
class B_Active_261117 : public ActiveEffect<B_Barrier> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        BattleUnitCtr* holder = battleUnitCtr;
        if (!holder || !skillLevelInfo || !buffInfo1) {
            points_ = 0;
            return;
        }
        float share = Percent(buffInfo1->buff_value1);
        if (holder->unit.hp_ratio >= 0.5f)
            share += Percent(skillLevelInfo->value1);
        points_ = holder->unit.max_hp * share;
    }
    void OnArmed() override {
        if (battleUnitCtr)
            battleUnitCtr->SetBarrier2(points_, this);
    }

  private:
    float points_ = 0;
};

// Escorted by the caster for its turns; the caster's death does not end it.
class B_Active_261135A : public ActiveEffect<B_Escort> {
  protected:
    void OnArmed() override {}
};

}  // namespace

void RegisterOwnSteps() {
    auto& r = engine::ComponentRegistry::Global();
    for (const auto& [id, steps] : StepTable())
        r.Register<StepSkill>("A_" + std::to_string(id) + "Skill");
    r.Register<DrainSkill<Rule::HP_LOWEST_ALLY, 1>>("A_261082Skill");
    r.Register<A_261090Skill>("A_261090Skill");
    r.Register<A_261097Skill>("A_261097Skill");
    r.Register<A_261100Skill>("A_261100Skill");
    r.Register<DrainSkill<Rule::ALL_ALLY_UNIT, 0>>("A_261101Skill");
    r.Register<EachHitSkill<false>>("A_261105Skill");
    r.Register<A_261108Skill>("A_261108Skill");
    r.Register<A_261110Skill>("A_261110Skill");
    r.Register<ExtraTurnSkill>("A_261124Skill");
    r.Register<ExtraTurnSkill>("A_261129Skill");
    r.Register<EachHitSkill<true>>("A_261139Skill");
    r.Register<A_261141Skill>("A_261141Skill");
    r.Register<B_Active_261083>("B_Active_261083");
    r.Register<B_Active_261084>("B_Active_261084");
    r.Register<B_Active_261098>("B_Active_261098");
    r.Register<B_Active_261117>("B_Active_261117");
    r.Register<B_Active_261135A>("B_Active_261135A");
}

}  // namespace family261_081

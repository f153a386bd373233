// The skills of 261001 to 261080 whose steps do not fit a row, and the effects whose values do not: each
// derives from the form's class, keeps its row and overrides only its own steps.
#include <algorithm>
#include <any>
#include <functional>
#include <utility>

#include "battle/BattleEventManager.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillFollowUp.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScreenKit.h"
#include "skills/261/Family261_001.h"
#include "skills/261/Steps261_001.h"

namespace family261_001 {
namespace {

using UnitList = SkillInfoBG::UnitList;
using Rule = SkillInfoBG::SkillTargetRule;

// Turns a row's whole-number percent into a factor, so 25 becomes 0.25. The drains negate the
// result to take that share of a gauge away.
float Pct(int value) {
    return static_cast<float>(value) * 0.01f;
}

// The use's targets the callback acts on: the one the play handed over, or all of them.
UnitList Acting(const UnitList& targets, BattleUnitCtr* only) {
    // A set `only` wins without a check that it is in the list; a null one means the whole list.
    return only ? UnitList{only} : targets;
}

// Null counts as not alive, so this can serve as a predicate straight over a target list, as
// A_261039Skill's follow-up does.
bool Alive(const BattleUnitCtr* u) {
    return u && !skillunit::IsDead(u);
}

// The row's effects of one target (and those of the caster, once per use), with their dice.
void RowEffects(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* t, const r_skill_level* level) {
    // The qualified call bypasses the virtual override. Inside a Stepped skill an unqualified call
    // would run the same step again and recurse without end. The 1 is the callback at which the
    // row's effects belong.
    s.TableSkillInfo::ApplyImpacts(targets, t, level, 1);
}

// The caster's buffed max hp x percent.
float ShareOfBuffedMaxHp(const TableSkillInfo& s, int percent) {
    // The base is the caster's hp, not the healed unit's: 5000 buffed max hp and 10 percent give
    // 500 for whoever is healed. The stats are read anew at each call, so effects given between
    // two calls can change the amount.
    return s.skillUseUnit->AllBuffStatApply().max_hp * Pct(percent);
}

void CoolTimeOnCritical(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr*,
                        const r_skill_level* level) {
    // One critically hit target is enough, and the reduction is made once per use however many
    // were hit.
    if (std::any_of(targets.begin(), targets.end(),
                    [](BattleUnitCtr* t) { return t && t->GetCntHitCritical() > 0; }))
        s.skillUseUnit->CoolTimeReduce(level->value2, 0, &s);
}

void HealLowestFromHit(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr*,
                       const r_skill_level* level) {
    // The ally is chosen at impact time. Taking the front of the list relies on Stepped having
    // turned away an empty one.
    for (BattleUnitCtr* a : SkillInfoBG::GetTarget_HpLowestAlly(s.skillUseUnit, 1))
        a->AttackAndHealByRatio(s.skillUseUnit, Pct(level->value2), targets.front(), 1.2f);
}

void CleanseAndHeal(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                    const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // The cancellation goes before the heal. When the caster is itself a target, its buffed
        // max hp is read after its own cancellation.
        t->StatDownAndDebuffCancellation(0);
        t->HealByPoint(s.skillUseUnit, ShareOfBuffedMaxHp(s, level->value1));
    }
}

// A dead target comes back with value1 % of its max hp and the longer invincibility.
void Revive(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // Read before the rebirth, because afterwards the unit no longer shows the state that
        // decides which effect it gets.
        const bool dead = skillunit::IsDead(t);
        if (dead)
            t->OnUnitRebirth(Pct(level->value1));
        // Impact 1 goes to a unit just brought back, impact 0 to one that was still standing. No
        // dice are rolled for either.
        GiveEffect(s, t, dead ? 1 : 0, level);
    }
}

// The use's targets play no part here; the ally is looked up from the caster when the impact
// comes.
void HealLowestByRatio(TableSkillInfo& s, const UnitList&, BattleUnitCtr*, const r_skill_level* level) {
    for (BattleUnitCtr* a : SkillInfoBG::GetTargetUnitList(s.skillUseUnit, Rule::HP_LOWEST_ALLY, 1))
        a->HealByRatio(s.skillUseUnit, Pct(level->value2));
}

void CoolTimeThenEffect(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                        const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        t->CoolTimeReduce(level->value1, 0, &s);
        // The full list is passed along with the single unit, so the base can still see the whole
        // use while it acts on this one.
        RowEffects(s, targets, t, level);
    }
}

void EffectThenHeal(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                    const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        RowEffects(s, targets, t, level);
        // The heal is worked out after the row's effects, so a change they make to the caster's
        // max hp can already count in it. HealThenEffect below takes the opposite order.
        t->HealByPoint(s.skillUseUnit, ShareOfBuffedMaxHp(s, level->value1));
    }
}

void HealThenEffect(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                    const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // Worked out before this target's effects, so they do not enter its own heal, though those
        // given to an earlier target may.
        t->HealByPoint(s.skillUseUnit, ShareOfBuffedMaxHp(s, level->value1));
        RowEffects(s, targets, t, level);
    }
}

void TurnPointsPerTarget(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr*,
                         const r_skill_level* level) {
    // The list's size is the multiplier: three targets and a value2 of 10 give the caster 3 x 0.1,
    // or 0.3 of a gauge, in one grant.
    s.skillUseUnit->TurnPointAdd_Special(static_cast<float>(targets.size()) * Pct(level->value2), true, true);
}

void DrainByDamage(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                   const r_skill_level* level) {
    // Each target makes its own heal from the damage stored on it, so the hit must be recorded
    // there before this step runs. With value2 at 30, damages of 1000 and 600 heal the caster by
    // 300 and then 180.
    for (BattleUnitCtr* t : Acting(targets, only))
        s.skillUseUnit->HealByPoint(s.skillUseUnit, t->SkillDamageProp.value * Pct(level->value2));
}

void SelfDamage(TableSkillInfo& s, const UnitList&, BattleUnitCtr*, const r_skill_level* level) {
    BattleUnitCtr* caster = s.skillUseUnit;
    // The caster is both source and victim. The loss is taken from its unbuffed max hp, once per
    // use: 8000 max hp and a value2 of 10 cost 800.
    caster->OnDamageForBuff(caster, &caster->unit, BuffDefine::SELF_DAMAGE,
                            caster->unit.max_hp * Pct(level->value2), true);
}

void HealByRatioThenEffect(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                           const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        t->HealByRatio(s.skillUseUnit, Pct(level->value1));
        RowEffects(s, targets, t, level);
    }
}

void DrainTurnPointsThenEffect(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                               const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // The minus sign makes this a loss: a value2 of 20 takes 0.2 of a gauge, with no roll
        // before it.
        t->TurnPointAdd_Special(-Pct(level->value2), false, true);
        RowEffects(s, targets, t, level);
    }
}

// A critical hit on a target that passes its roll lengthens each of its stigmas.
void LengthenStigmas(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                     const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // The roll stands on the left of the test, so it is drawn for each target, critically hit
        // or not. Swapping the two conditions would change how many dice a use draws.
        if (!s.RunBuffDiceFromUseUnit(t, static_cast<float>(level->value2)) || t->GetCntHitCritical() <= 0)
            continue;
        // The loop walks a copy, so it stays valid even if lengthening a buff alters the live
        // list.
        for (IBuff* b : std::vector<IBuff*>(t->buffList.begin(), t->buffList.end()))
            if (b && b->GetBuffDefine() == BuffDefine::STIGMA)
                if (auto* buff = dynamic_cast<BuffBG*>(b))
                    buff->DurationAdd(static_cast<float>(level->value3));
    }
}

// value2 % to pass, then value3 % of a full gauge taken.
void RolledTurnPointDrain(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                          const r_skill_level* level) {
    // Each target rolls for itself. A value2 of 50 and a value3 of 30 mean an even chance to lose
    // 0.3 of a gauge.
    for (BattleUnitCtr* t : Acting(targets, only))
        if (s.RunBuffDiceFromUseUnit(t, static_cast<float>(level->value2)))
            t->TurnPointAdd_Special(-Pct(level->value3), false, true);
}

void EffectThenTurnPoints(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                          const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        RowEffects(s, targets, t, level);
        // The second argument is true when the receiver is the caster itself; the other grants in
        // these steps follow the same rule.
        t->TurnPointAdd_Special(Pct(level->value1), t == s.skillUseUnit, true);
    }
}

// One critical hit among the targets gives every ally value2 % of a gauge, once.
void TeamTurnPointsOnCritical(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr*,
                              const r_skill_level* level) {
    int criticals = 0;
    // The sum is only compared with one, so three critical hits give the team no more than a
    // single one does.
    for (BattleUnitCtr* t : targets)
        criticals += t ? t->GetCntHitCritical() : 0;
    if (criticals < 1)
        return;
    for (BattleUnitCtr* u : SkillInfoBG::GetTargetUnitList(s.skillUseUnit, Rule::ALL_ALLY_UNIT, 0))
        u->TurnPointAdd_Special(Pct(level->value2), u == s.skillUseUnit, true);
}

void DrainTurnPoints(TableSkillInfo&, const UnitList& targets, BattleUnitCtr* only,
                     const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only))
        t->TurnPointAdd_Special(-Pct(level->value2), false, true);
}

void StripOnRoll(TableSkillInfo& s, BattleUnitCtr* t, const r_skill_level* level) {
    // value2 is the chance in percent. Callers carry on with the row's effects whether or not the
    // roll passed.
    if (s.RunBuffDiceFromUseUnit(t, static_cast<float>(level->value2)))
        t->StatUpAndBuffCancellation(0);
}

void StripThenCasterBuff(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                         const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only))
        StripOnRoll(s, t, level);
    // Called once after the loop with the callback's own `only`, not once per target, so all
    // strips are over before the row's effects are given.
    s.TableSkillInfo::ApplyImpacts(targets, only, level, 1);
}

// One roll for both rises; the turn points whatever it gave.
void RisesThenTurnPoints(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                         const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // GiveEffect rolls nothing itself, so this is the one roll that both impacts depend on.
        // Going through RowEffects would bring in the row's own dice.
        if (s.RunBuffDiceFromUseUnit(t, level->buff1_rate)) {
            GiveEffect(s, t, 0, level);
            GiveEffect(s, t, 1, level);
        }
        t->TurnPointAdd_Special(Pct(level->value1), t == s.skillUseUnit, true);
    }
}

void StripThenEffects(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                      const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // The strip precedes the effects on the same target, so it cannot remove what the row is
        // about to give.
        StripOnRoll(s, t, level);
        RowEffects(s, targets, t, level);
    }
}

// The stun's chance follows the caster's barrier (its length too, in the effect).
void StunByBarrier(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                   const r_skill_level* level) {
    // Chosen once before the loop, so all targets of the callback roll against the same chance:
    // buff2_rate with a barrier up, buff1_rate without.
    const float chance = s.skillUseUnit->HasBuff(BuffDefine::BARRIER) ? level->buff2_rate : level->buff1_rate;
    for (BattleUnitCtr* t : Acting(targets, only))
        if (s.RunBuffDiceFromUseUnit(t, chance))
            GiveEffect(s, t, 0, level);
}

// The effects on the targets, then the caster's heal with the play's second callback.
void EffectsThenCasterHeal(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                           const r_skill_level* level, int callback) {
    // The fifth parameter makes Stepped hand over every callback instead of the first alone. The
    // else branch takes any number other than 1, so a play with three callbacks would heal twice.
    if (callback == 1)
        s.TableSkillInfo::ApplyImpacts(targets, only, level, 1);
    else
        s.skillUseUnit->HealByRatio(s.skillUseUnit, Pct(level->value1));
}

void EffectThenRolledDrain(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                           const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        RowEffects(s, targets, t, level);
        // This roll is separate from the effects' dice, so a target may take the effect and keep
        // its gauge, or the reverse.
        if (s.RunBuffDiceFromUseUnit(t, static_cast<float>(level->value2)))
            t->TurnPointAdd_Special(-Pct(level->value3), false, true);
    }
}

void RolledGaugeDrain(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                      const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only))
        if (s.RunBuffDiceFromUseUnit(t, static_cast<float>(level->value2)))
            t->TurnPointAdd_Special2(BattleTurnCtr::TURN_POINT_MAX * -Pct(level->value3), false, true);
}

void TurnPointsThenEffect(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                          const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        t->TurnPointAdd_Special(Pct(level->value1), t == s.skillUseUnit, true);
        RowEffects(s, targets, t, level);
    }
}

void EffectsThenHealByRatio(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                            const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        RowEffects(s, targets, t, level);
        // The heal follows the effects, so whatever they changed on the target is in place when
        // the ratio is applied.
        t->HealByRatio(s.skillUseUnit, Pct(level->value1));
    }
}

// value2 % more for an ally at half its hp or below.
void HealMoreWhenLow(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                     const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // The ratio is read just before the unit's own heal, and exactly half counts as low. With
        // value1 at 20 and value2 at 10, a unit at 40 % hp is healed by 30 % and one at 60 % by 20
        // %.
        const int percent = level->value1 + (skillunit::HpRatio(t) <= 0.5f ? level->value2 : 0);
        t->HealByRatio(s.skillUseUnit, Pct(percent));
    }
}

// One roll for the whole use, on the caster itself.
void CasterTurnPointsOnRoll(TableSkillInfo& s, const UnitList&, BattleUnitCtr*, const r_skill_level* level) {
    BattleUnitCtr* caster = s.skillUseUnit;
    // The caster stands on both sides of the roll, so no target's stats are handed to it.
    if (SkillInfoBG::RunBuffDice(caster, caster, static_cast<float>(level->value2)))
        caster->TurnPointAdd_Special(Pct(level->value3), true, true);
}

// The stun's roll comes first; it lands only on a target hit critically.
void CriticalStun(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                  const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // The first impact needs no critical hit and has its own roll, so a target can end up with
        // both impacts, either one or none.
        if (s.RunBuffDiceFromUseUnit(t, level->buff1_rate))
            GiveEffect(s, t, 0, level);
        if (s.RunBuffDiceFromUseUnit(t, level->buff2_rate) && t->GetCntHitCritical() > 0)
            GiveEffect(s, t, 1, level);
    }
}

// value2 % of a gauge, value3 % more on a critical hit, nothing on a mismatch hit.
void TurnPointPush(TableSkillInfo&, const UnitList& targets, BattleUnitCtr* only,
                   const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        float share = Pct(level->value2);
        // Critical hits add their bonus once, not per hit: with value2 at 20 and value3 at 10 the
        // share is 0.3 instead of 0.2, whether one or three hits were critical.
        if (t->GetCntHitCritical() > 0)
            share += Pct(level->value3);
        // A single mismatch hit cancels the whole push, the critical bonus included.
        if (t->GetCntMismatch() == 0)
            t->TurnPointAdd_Special(-share, false, true);
    }
}

// Both conditions must hold: a stat rise or fall, and a LIMIT time. A stat effect of another time
// kind is not copied, and it does not spare its holder the debuff either.
bool IsStatEffect(const IBuff* b) {
    return b && (b->GetBuffType() == BuffType::STATE_UP || b->GetBuffType() == BuffType::STATE_DOWN) &&
           b->GetBuffTime() == BuffTimeKind::LIMIT;
}

// A target's stat effects are copied to every ally of the caster; a target without any is debuffed.
void CopyOrDebuff(TableSkillInfo& s, const UnitList& targets, BattleUnitCtr* only,
                  const r_skill_level* level) {
    for (BattleUnitCtr* t : Acting(targets, only)) {
        // Copying can add buffs to this very unit if it is among the allies. The snapshot keeps
        // the loop valid and stops fresh copies from being copied again.
        const std::vector<IBuff*> held(t->buffList.begin(), t->buffList.end());
        if (std::any_of(held.begin(), held.end(), IsStatEffect)) {
            // Every ally gets every matching effect, so two stat effects and three allies make six
            // copies.
            const UnitList allies = SkillInfoBG::GetTargetUnitList(s.skillUseUnit, Rule::ALL_ALLY_UNIT, 0);
            for (IBuff* e : held)
                if (IsStatEffect(e))
                    for (BattleUnitCtr* a : allies)
                        a->BuffCopy(e);
            // A target that held stat effects skips the row's effects below; the two outcomes
            // exclude each other.
            continue;
        }
        RowEffects(s, targets, t, level);
    }
}

// Makes a skill class out of one of the free functions above. Each function given as argument
// yields a distinct type, so each can be registered under a skill's name without a class of its
// own.
template <auto Steps>
class Stepped : public TableSkillInfo {
  public:
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        // The steps lean on this check: they read the caster and the level without testing them,
        // and some take the front of the list.
        if (targets.empty() || !level || !skillUseUnit)
            return;
        // The function's signature decides. One that accepts the callback number is called for
        // each callback; one with four parameters runs at callback 1 and ignores the rest.
        if constexpr (requires { Steps(*this, targets, only, level, callback); })
            Steps(*this, targets, only, level, callback);
        else if (callback == 1)
            Steps(*this, targets, only, level);
    }
};

// Its user takes the next turn after every use.
class A_261014Skill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        // The whole play is awaited first, so the notice goes out after the use has ended and not
        // during its hits.
        co_await TableSkillInfo::SkillPlay(std::move(targets));
        BattleUnitCtr* caster = skillUseUnit;
        BattleEventManager* bus = BattleEventManager::Ins();
        if (!caster || !bus)
            co_return;
        // The any holds exactly a BattleUnitCtr pointer, so a listener has to cast it back to that
        // type.
        const BattleEventArgs args{std::any(caster)};
        bus->PostNotification(BattleEventType::UNIT_GET_TURN_REGAIN, this, args);
    }
};

// The cleansing comes as the play starts, before any hit; the heal and the endurance at its impact.
class A_261017Skill : public Stepped<&HealByRatioThenEffect> {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        // Must run before the list is moved into the base play below, after which the parameter
        // can no longer be relied on.
        for (BattleUnitCtr* t : targets)
            if (t)
                t->StatDownAndDebuffCancellation(0);
        co_await Stepped::SkillPlay(std::move(targets));
    }
};

// Its kept play is made on the player's template, or on the mirrored one for an enemy user.
class A_261018Skill : public TableSkillInfo {
  public:
    SkillPlayBG* KeptPlay() override {
        // The kept play is reused until it, or the object it sits on, is missing or about to be
        // destroyed. Without a caster nothing can be made, so the result may be null.
        if (!skillPlayCtr || !goSkillPrefab || goSkillPrefab->destroyPending())
            MakeSidePlay();
        return skillPlayCtr.get();
    }

  private:
    void MakeSidePlay() {
        BattleUnitCtr* caster = skillUseUnit;
        if (!caster)
            return;
        const std::string slot =
            caster->unit.unit_side == UnitSide::PLAYER ? "PF_BS_Skill_261018" : "PF_BS_Skill_261018_R";
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        engine::GameObject* made =
            prefabs && prefabs->Get(slot) ? prefabs->CopyOf(slot, caster->transform()) : nullptr;
        // With no manager, no template or a failed copy, a bare object takes its place, so there
        // is still something to attach the play to.
        if (!made)
            made = engine::GameObject::Create(slot, caster->transform());
        goSkillPrefab = made;
        SkillPlayBG* play = AddPlay(made);
        skillPlayCtr = play;
        // Init ties the play to this caster, skill and level, so it has to come before the play is
        // handed out.
        if (play)
            play->Init(caster, this, GetRefSkillLevel(), 0);
    }
};

// The power adds the caster's attack grown by its speed.
class A_261019Skill : public TableSkillInfo {
  public:
    float ExtraPower(const UnitList&, const r_skill_level*) override {
        if (!skillUseUnit)
            return 0;
        const BattleUnitData stats = skillUseUnit->AllBuffStatApply();
        // With 1000 attack and 100 speed this is 1000 + 1000 x 100 x 0.001125 = 1112.5. Both stats
        // come from one buffed reading.
        return stats.attack + stats.attack * stats.speed * 0.001125f;
    }
};

// Every poison on the targets adds value2 % of the caster's buffed attack.
class A_261033Skill : public TableSkillInfo {
  public:
    float ExtraPower(const UnitList& targets, const r_skill_level* level) override {
        if (!skillUseUnit || !level)
            return 0;
        int poisons = 0;
        for (BattleUnitCtr* t : targets)
            if (t)
                poisons +=
                    static_cast<int>(std::count_if(t->buffList.begin(), t->buffList.end(), [](IBuff* b) {
                        return b && b->GetBuffDefine() == BuffDefine::POISON;
                    }));
        return Pct(level->value2) * skillUseUnit->AllBuffStatApply().attack * static_cast<float>(poisons);
    }
};

// The heal of the weakest ally follows the damage the hit dealt to the first target.
class A_261079Skill : public TableSkillInfo {
  public:
    // Replaces the base play instead of wrapping it, because the heal needs a callback that
    // receives the damage dealt, which ApplyImpacts is not given.
    engine::Routine SkillPlay(UnitList targets) override {
        BattleUnitCtr* caster = skillUseUnit;
        if (!caster || targets.empty())
            co_return;
        const r_skill_level* level = UseLevel();
        SkillPlayBG* play = skillPlayCtr.get();
        if (!play)
            play = MakeKeptPlay(level);
        if (!play)
            co_return;
        BattleUnitCtr* first = targets.front();
        SkillPlayBG::FloatAction healWeakest = engine::kit::WhileAlive(
            this,
            [first, level](A_261079Skill* logic, float dealt) { logic->HealWeakest(first, level, dealt); });
        // The targets and the callback must be set before InvokeAction starts the hit that reports
        // its damage to them.
        play->TargetSetting(targets, std::move(healWeakest));
        play->InvokeAction(0, ExtraPower(targets, level), 0, false);
        // The loop tests this reference on each frame, so the wait ends when the play reports its
        // end or when the reference turns empty.
        engine::Ref<SkillPlayBG> held(play);
        while (held && !held->isSkillEnd())
            co_await engine::NextFrame{};
    }

    void HealWeakest(BattleUnitCtr* first, const r_skill_level* level, float dealt) {
        BattleUnitCtr* caster = skillUseUnit;
        if (!caster || !level)
            return;
        // The second part does not depend on the hit. With value2 at 50, 2000 dealt and 10000
        // unbuffed max hp, the heal is 1000 + 1500 = 2500. Negative damage is raised to zero,
        // which leaves the 1500.
        const float amount = Pct(level->value2) * std::max(dealt, 0.0f) + caster->unit.max_hp * 0.15f;
        // Each unit returned receives the full amount; it is not split among them.
        for (BattleUnitCtr* a : GetTargetUnitList(caster, Rule::HP_LOWEST_ALLY, 0))
            a->AttackAndHealByPoint(caster, amount, first, 1.2f);
    }
};

// A barrier of the holder's own max hp x buff_value1 %, counted down in turns.
template <class Base = B_Barrier>
class PointBarrier : public ActiveEffect<Base> {
  protected:
    // The base sets its values first and these lines then replace two of them; in the other order
    // the base could overwrite them. A holder with 6000 max hp and a buff_value1 of 15 gets a
    // barrier of 900. Without a holder or a row it is 0.
    void OnSetValues() override {
        ActiveEffect<Base>::OnSetValues();
        this->buffTime = BuffTimeKind::LIMIT;
        const r_buff* row = this->BuffInfo(1);
        this->effectValue =
            this->battleUnitCtr && row ? this->battleUnitCtr->unit.max_hp * Pct(row->buff_value1) : 0;
    }
    // Hands over the value worked out in OnSetValues, which therefore has to run earlier.
    void OnArmed() override {
        if (this->battleUnitCtr)
            this->battleUnitCtr->SetBarrier2(this->effectValue, this);
    }
    // The empty body keeps the base's own step from running at this point.
    void OnCountdownStart() override {}
};

// Stuns for buff2_turn while its caster holds a barrier.
class B_Active_261046 : public ActiveEffect<B_Stun> {
  protected:
    // The base's duration stands unless a caster with a barrier is found. The barrier is looked up
    // again here, apart from the check in StunByBarrier that picked the chance.
    void OnSetValues() override {
        ActiveEffect<B_Stun>::OnSetValues();
        if (skillUseUnitCtr && skillUseUnitCtr->HasBuff(BuffDefine::BARRIER))
            buffDurationTime = static_cast<float>(ValueFrom(BuffValueFrom::BUFF2_TURN));
    }
};

// Lowers speed by buff_value1 points, not percent.
class B_Active_261064 : public ActiveEffect<B_SpeedDown> {
  protected:
    void OnSetValues() override {
        ActiveEffect<B_SpeedDown>::OnSetValues();
        const r_buff* row = BuffInfo(1);
        // Written after the base's values so that it replaces them. A buff_value1 of 12 becomes
        // -12 speed, and a missing row becomes 0.
        SetAmount(0, row ? -static_cast<float>(row->buff_value1) : 0.0f);
    }
};

}  // namespace

// Gives one impact of the skill's row by zero-based index, without any roll; callers that want a
// chance roll first. It returns null if the row, the holder or that impact is missing, and
// otherwise whatever BuffAdd returns, which Landed can then check.
IBuff* GiveEffect(TableSkillInfo& s, BattleUnitCtr* holder, size_t impact, const r_skill_level* level) {
    const SkillLogicRow* row = s.Row();
    if (!row || !holder || impact >= row->impacts.size())
        return nullptr;
    const SkillImpactRow& fx = row->impacts[impact];
    // The name is copied into a string that the factory captures by value, so the factory does not
    // depend on the row or on this call's locals.
    const std::string effectClass(fx.effectClass);
    BattleUnitCtr::BuffClass make = [effectClass](engine::GameObject* go) -> BuffBG* {
        // Gives null when the component made under that name is not a BuffBG.
        return dynamic_cast<BuffBG*>(go->AddComponent(effectClass));
    };
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    // The model is optional: with no template named or no manager present, the buff is still
    // added, with a null model.
    engine::GameObject* model =
        fx.effectTemplate.empty() || !prefabs ? nullptr : prefabs->ModelOf(fx.effectTemplate);
    return holder->BuffAdd(s.skillUseUnit, make, s.skillRefInfo, level, model);
}

// A pointer back from BuffAdd is not enough to count as landed: the buff must also not have ended
// and must sit in the holder's own list. A null buff or holder gives false.
bool Landed(const IBuff* buff, const BattleUnitCtr* holder) {
    const auto* b = dynamic_cast<const BuffBG*>(buff);
    return b && !b->IsEnded() && holder &&
           std::find(holder->buffList.begin(), holder->buffList.end(), buff) != holder->buffList.end();
}

// Ties each class to its name. GiveEffect makes its component from the name in the row, so an
// effect's name here and the one in its row have to agree.
void RegisterOwnSteps() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<Stepped<&CoolTimeOnCritical>>("A_261001Skill");
    r.Register<Stepped<&HealLowestFromHit>>("A_261004Skill");
    r.Register<Stepped<&CleanseAndHeal>>("A_261005Skill");
    r.Register<Stepped<&Revive>>("A_261006Skill");
    r.Register<Stepped<&HealLowestByRatio>>("A_261007Skill");
    r.Register<Stepped<&CoolTimeThenEffect>>("A_261008Skill");
    r.Register<Stepped<&EffectThenHeal>>("A_261009Skill");
    r.Register<Stepped<&TurnPointsPerTarget>>("A_261012Skill");
    r.Register<Stepped<&DrainByDamage>>("A_261013Skill");
    r.Register<A_261014Skill>("A_261014Skill");
    r.Register<Stepped<&SelfDamage>>("A_261015Skill");
    r.Register<A_261017Skill>("A_261017Skill");
    r.Register<A_261018Skill>("A_261018Skill");
    r.Register<A_261019Skill>("A_261019Skill");
    r.Register<Stepped<&DrainTurnPointsThenEffect>>("A_261021Skill");
    r.Register<Stepped<&LengthenStigmas>>("A_261022Skill");
    r.Register<A_261024Skill>("A_261024Skill");
    r.Register<Stepped<&RolledTurnPointDrain>>("A_261027Skill");
    r.Register<Stepped<&EffectThenTurnPoints>>("A_261029Skill");
    r.Register<Stepped<&HealThenEffect>>("A_261030Skill");
    r.Register<A_261033Skill>("A_261033Skill");
    r.Register<Stepped<&TeamTurnPointsOnCritical>>("A_261036Skill");
    r.Register<Stepped<&DrainTurnPoints>>("A_261037Skill");
    r.Register<A_261039Skill>("A_261039Skill");
    r.Register<Stepped<&StripThenCasterBuff>>("A_261042Skill");
    r.Register<Stepped<&RisesThenTurnPoints>>("A_261044Skill");
    r.Register<Stepped<&StripThenEffects>>("A_261045Skill");
    r.Register<Stepped<&StunByBarrier>>("A_261046Skill");
    r.Register<Stepped<&EffectsThenCasterHeal>>("A_261051Skill");
    r.Register<Stepped<&EffectThenRolledDrain>>("A_261052Skill");
    r.Register<Stepped<&RolledGaugeDrain>>("A_261054Skill");
    r.Register<Stepped<&TurnPointsThenEffect>>("A_261056Skill");
    r.Register<A_261057Skill>("A_261057Skill");
    r.Register<Stepped<&EffectsThenHealByRatio>>("A_261059Skill");
    r.Register<Stepped<&HealMoreWhenLow>>("A_261060Skill");
    r.Register<Stepped<&CasterTurnPointsOnRoll>>("A_261067Skill");
    r.Register<Stepped<&CriticalStun>>("A_261069Skill");
    // Shares its step with 261027; the two differ through the values in their levels and rows, not
    // in code.
    r.Register<Stepped<&RolledTurnPointDrain>>("A_261073Skill");
    r.Register<Stepped<&TurnPointPush>>("A_261075Skill");
    r.Register<A_261079Skill>("A_261079Skill");
    r.Register<Stepped<&CopyOrDebuff>>("A_261080Skill");

    // Both barrier effects use the same class; their sizes differ only as far as the buff rows do.
    r.Register<PointBarrier<>>("B_Active_261026");
    r.Register<PointBarrier<>>("B_Active_261047A");
    r.Register<B_Active_261046>("B_Active_261046");
    r.Register<B_Active_261064>("B_Active_261064");
}

void Register() {
    // The classes with steps of their own go in before the logic rows of the family are
    // registered.
    RegisterOwnSteps();
    RegisterActiveEffectRows(EffectRows());
    RegisterPlainPlays();
    RegisterSkillLogicRows(LogicRows());
}

}  // namespace family261_001

namespace family261_001 {

std::function<float(BattleUnitCtr*, float)> A_261024Skill::DamageModifier(const r_skill_level* level) const {
    // The percent is copied into the returned function, which so does not need the level to
    // outlive it. With 30, a hit of 1000 on a target with a stigma becomes 1300; a null level
    // gives 0 and leaves the amount as it was.
    const int percent = level ? level->value2 : 0;
    return [percent](BattleUnitCtr* target, float amount) {
        return target && target->HasBuff(BuffDefine::STIGMA)
                   ? amount + static_cast<float>(percent) * amount * 0.01f
                   : amount;
    };
}

engine::Routine A_261039Skill::SkillPlay(UnitList targets) {
    // Copied before the list is moved away, because the arming check and the follow-up both read
    // the targets from here later.
    comboTargets = targets;
    co_await TableSkillInfo::SkillPlay(std::move(targets));
}

// The row's effects are not applied by this override; its one task is to arm the follow-up at the
// first callback.
void A_261039Skill::ApplyImpacts(const UnitList&, BattleUnitCtr*, const r_skill_level* level, int callback) {
    if (callback == 1)
        ArmFollowUp(level);
}

void A_261039Skill::ArmFollowUp(const r_skill_level* level) {
    // Cleared before any check, so a use that fails one of them does not keep a follow-up armed by
    // an earlier use.
    OnSkillAfter = nullptr;
    if (!skillUseUnit || !level)
        return;
    // The follow-up needs at least one of the use's targets with hp left.
    if (std::none_of(comboTargets.begin(), comboTargets.end(),
                     [](BattleUnitCtr* t) { return t && skillunit::HpRatio(t) > 0; }))
        return;
    // One roll per use, made on the caster itself, with value2 as the chance.
    if (!RunBuffDiceFromUseUnit(skillUseUnit, static_cast<float>(level->value2)))
        return;
    skill_follow_up::Arm(*this);
}

// The follow-up is the same unit's skill 261037. `done` is called on both paths, at once if that
// skill is missing and otherwise after the play, so whoever waits for it can go on.
void A_261039Skill::PlayFollowUpSkill(std::function<void()> done) {
    ActiveSkillInfoBG* slot = skillUseUnit ? skillUseUnit->GetActiveSkillInfoBG(261037) : nullptr;
    if (!slot || !slot->skillBG) {
        if (done)
            done();
        return;
    }
    StartCoroutine(FollowUpRoutine(slot, std::move(done)));
}

engine::Routine A_261039Skill::FollowUpRoutine(ActiveSkillInfoBG* slot, std::function<void()> done) {
    SkillInfoBG* logic = slot->skillBG;
    const bool anyAlive = std::any_of(comboTargets.begin(), comboTargets.end(), Alive);
    // One living target is enough to reuse the original list as a whole, fallen units included. If
    // none is left, the follow-up skill chooses its own targets.
    UnitList targets = anyAlive ? comboTargets : logic->GetTarget();
    // Must come before the next line, which moves the list away.
    skill_follow_up::Tell(*logic, targets);
    co_await logic->SkillPlay(std::move(targets));
    if (done)
        done();
}

engine::Routine A_261057Skill::SkillPlay(UnitList targets) {
    // A normal use starts with no follow-up armed. The combo variant below does not touch this.
    OnSkillAfter = nullptr;
    co_await TableSkillInfo::SkillPlay(std::move(targets));
}

engine::Routine A_261057Skill::SkillPlayForCombo(UnitList targets) {
    // ApplyImpacts runs inside the awaited play and reads this flag, so it stays set until the
    // play has ended.
    combo_ = true;
    co_await TableSkillInfo::SkillPlay(std::move(targets));
    combo_ = false;
}

// Rolls for each target and returns the units the poison really landed on, leaving out failed
// rolls and buffs that did not stay. A unit listed twice is skipped once poisoned, but rolls again
// if its first try failed.
UnitList A_261057Skill::Poison(const UnitList& targets, const r_skill_level* level, float rate) {
    UnitList poisoned;
    for (BattleUnitCtr* t : targets) {
        if (!t || std::find(poisoned.begin(), poisoned.end(), t) != poisoned.end())
            continue;
        if (!RunBuffDiceFromUseUnit(t, rate))
            continue;
        if (Landed(GiveEffect(*this, t, 0, level), t))
            poisoned.push_back(t);
    }
    return poisoned;
}

void A_261057Skill::ApplyImpacts(const UnitList& targets, BattleUnitCtr*, const r_skill_level* level,
                                 int callback) {
    if (callback != 1 || !level || !skillUseUnit)
        return;
    // In the follow-up the poison's chance is value2 instead of buff1_rate. Returning here also
    // keeps a follow-up from arming another one.
    if (combo_) {
        Poison(targets, level, static_cast<float>(level->value2));
        return;
    }
    const UnitList poisoned = Poison(targets, level, level->buff1_rate);
    if (poisoned.empty())
        return;
    // The follow-up is dropped if every poisoned unit has no hp left or was hit with a mismatch;
    // one living unit without a mismatch keeps it possible.
    if (std::all_of(poisoned.begin(), poisoned.end(), [](BattleUnitCtr* t) {
            return skillunit::HpRatio(t) <= 0 || t->SkillDamageProp.isMismatch;
        }))
        return;
    // The same value2 that is the poison's chance in the combo is here the chance of the
    // follow-up, rolled once on the caster.
    if (!RunBuffDiceFromUseUnit(skillUseUnit, static_cast<float>(level->value2)))
        return;
    skill_follow_up::Arm(*this);
}

void A_261057Skill::PlayFollowUpSkill(std::function<void()> done) {
    // The id is this skill's own, so the follow-up is a second use of the same skill through its
    // slot.
    ActiveSkillInfoBG* slot = skillUseUnit ? skillUseUnit->GetActiveSkillInfoBG(261057) : nullptr;
    if (slot && slot->skillBG)
        StartCoroutine(FollowUpRoutine(slot, std::move(done)));
    else if (done)
        done();
    // Cleared whether or not the follow-up could start, so one arming leads to one follow-up at
    // most.
    OnSkillAfter = nullptr;
}

engine::Routine A_261057Skill::FollowUpRoutine(ActiveSkillInfoBG* slot, std::function<void()> done) {
    co_await engine::WaitForSeconds{0.3f};
    // The slot is read after the pause. If it holds another kind of skill, or none, nothing is
    // played but `done` is still called.
    auto* logic = dynamic_cast<A_261057Skill*>(slot->skillBG);
    if (logic) {
        // Targets are chosen afresh after the pause, unlike in A_261039Skill, which prefers those
        // of the first use.
        UnitList targets = logic->GetTarget();
        skill_follow_up::Tell(*logic, targets);
        co_await logic->SkillPlayForCombo(std::move(targets));
    }
    if (done)
        done();
}

}  // namespace family261_001

// The skills and plays of the family whose steps do not fit a row: each derives from the form's class,
// keeps its row and overrides only its own steps. The impacts beyond effects (turn points, heals,
// clean-ups, cool times, drains) and the conditions on effects are one table by id, run by one class.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "battle/BattleEventManager.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/Passives.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillFollowUp.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillThrow.h"
#include "battle/skills/SkillTimeline.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "skills/271-281/Family281.h"
#include "skills/271-281/Plays281.h"
#include "skills/TickingEffect.h"

namespace family281 {
namespace {

using UnitList = SkillInfoBG::UnitList;
// The function types below take StepsSkill by reference and Steps stores them, while the class
// itself reads a Steps. Declaring the name first breaks that circle.
class StepsSkill;
using TargetStep = void (*)(StepsSkill&, BattleUnitCtr*, const r_skill_level&);
using Gate = bool (*)(StepsSkill&, BattleUnitCtr*, const r_skill_level&);
using UseStep = void (*)(StepsSkill&, const UnitList&, const r_skill_level&);

// What a skill does at impact besides its row's effects: on each target before them, the condition on
// them, on each target after them, and once per use.
struct Steps {
    // Runs whatever the gate answers, so a drain or a clean-up placed here reaches a target whose
    // row effects are then held back.
    TargetStep before = nullptr;
    // Null means the effects go ahead. A false answer holds back the row's effects for that one
    // target; `before` and `after` still run on it.
    Gate gate = nullptr;
    TargetStep after = nullptr;
    // Runs ahead of the loop over the targets, so it sees them before this impact's own steps and
    // effects have changed them.
    UseStep once = nullptr;
};

// Declared ahead of the class that calls it and defined after the table, because the table's
// entries use the complete class.
const Steps* StepsOf(int id);

// A logic with table steps at impact. A use may leave its row's effects out (a second strike).
class StepsSkill : public TableSkillInfo {
  public:
    // The table takes part on callback 1, with a level row and an entry for the row's id; any
    // other call goes to the base class unchanged. `only` narrows the call to one target while
    // `targets` stays the whole list. With targets A and B, one call without `only` runs `once`,
    // then A, then B; a call for A and a call for B run `once` in the first of them.
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        // A replay leaves out the table's steps as well as the row's effects, so this test stands
        // before both. The empty test also covers the targets.front() calls further down and in
        // the steps themselves.
        if (withoutImpacts_ || targets.empty())
            return;
        const SkillLogicRow* row = Row();
        const Steps* steps = row ? StepsOf(row->id) : nullptr;
        if (!steps || !level || callback != 1) {
            TableSkillInfo::ApplyImpacts(targets, only, level, callback);
            return;
        }
        if (steps->once && (!only || only == targets.front()))
            steps->once(*this, targets, *level);
        for (BattleUnitCtr* target : only ? UnitList{only} : targets) {
            if (!target)
                continue;
            if (steps->before)
                steps->before(*this, target, *level);
            // The base class is handed one target at a time, even when the call was for all of
            // them. That is what lets the steps interleave: before A, effects on A, after A, then
            // the same for B.
            if (!steps->gate || steps->gate(*this, target, *level))
                TableSkillInfo::ApplyImpacts(targets, target, level, callback);
            if (steps->after)
                steps->after(*this, target, *level);
        }
    }

    BattleUnitCtr* User() const { return skillUseUnit; }
    bool Roll(BattleUnitCtr* target, float rate) const { return RunBuffDiceFromUseUnit(target, rate); }
    // Adds the effect without any dice, so the caller rolls first. The class is made by its
    // registered name, and a name that yields no BuffBG gives null. An empty template means an
    // effect with no model.
    void Give(BattleUnitCtr* holder, const r_skill_level& level, const std::string& effectClass,
              std::string_view effectTemplate) {
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        engine::GameObject* model =
            effectTemplate.empty() || !prefabs ? nullptr : prefabs->ModelOf(effectTemplate);
        // The name is captured by value because callers pass temporaries such as "B_Active_" + id
        // + "A", and a reference would tie the closure to a string it does not own.
        BattleUnitCtr::BuffClass make = [effectClass](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent(effectClass));
        };
        holder->BuffAdd(skillUseUnit, make, skillRefInfo, &level, model);
    }
    bool raised = false;  // 281089: its speed-up landed in this use

  protected:
    // The first play again on a fresh target list, with no impact, then the slot's continuation.
    engine::Routine Replay(std::function<void()> next) {
        // The targets are chosen anew because the first strike may have changed who can be hit.
        // With none left the play is left out, but `next` below still runs, so the continuation is
        // not lost.
        UnitList targets = GetTarget();
        if (!targets.empty()) {
            skill_follow_up::Tell(*this, targets);
            // The flag stays up for the whole play, since the impacts arrive while it runs, and
            // comes down afterwards so that the next ordinary use has its effects again. The call
            // names TableSkillInfo on purpose: going through the override would reach FollowUp
            // once more, and a second strike could earn a third.
            withoutImpacts_ = true;
            co_await TableSkillInfo::SkillPlay(targets);
            withoutImpacts_ = false;
            OnSkillPlayEnd(targets);
        }
        if (next)
            next();
    }
    // Sets OnSkillAfter to a second strike of this skill (found through the user's slot of its id).
    void FollowUp(bool earned) {
        // OnSkillAfter outlives the use that set it. Without this reset, a use that earns nothing
        // would repeat the second strike granted by an earlier one.
        if (!earned) {
            OnSkillAfter = nullptr;
            return;
        }
        // The continuation is run later, when this logic may be gone. The Ref then gives null and
        // the closure falls through to `next`, where a raw `this` would dangle.
        engine::Ref<StepsSkill> self(this);
        OnSkillAfter = [self](std::function<void()> next) {
            StepsSkill* logic = self.get();
            ActiveSkillInfoBG* slot =
                logic && logic->User() ? logic->User()->GetActiveSkillInfoBG(logic->Row()->id) : nullptr;
            // The slot is asked at the moment of the second strike, so the replay runs on whatever
            // logic it holds by then, which need not be this object. With no slot, or a logic of
            // another kind, the strike is dropped and `next` runs at once.
            auto* replaying = slot ? dynamic_cast<StepsSkill*>(slot->skillBG) : nullptr;
            if (!replaying) {
                if (next)
                    next();
                return;
            }
            // From here Replay owns `next` and calls it when the strike is over, so it must not be
            // called here too.
            replaying->StartCoroutine(replaying->Replay(std::move(next)));
        };
    }
    // The user gets the next turn at once.
    void RegainTurn() {
        // Without an event manager nothing is posted and the turn is simply not regained.
        if (BattleEventManager* bus = BattleEventManager::Ins())
            bus->PostNotification(BattleEventType::UNIT_GET_TURN_REGAIN, this, {skillUseUnit});
    }

    // Raised by Replay around its play and tested first in ApplyImpacts.
    bool withoutImpacts_ = false;
};

// ---- the steps ----

float Pct(int value) {
    // Turns whole percents from the data rows into a factor: 25 becomes 0.25, and -10 becomes
    // -0.1.
    return static_cast<float>(value) * 0.01f;
}

// The list's entries go to `which` unchecked, so a predicate given here has to accept null, as the
// two below do. A null unit or an empty list carries nothing.
bool Carries(const BattleUnitCtr* u, bool (*which)(const IBuff*)) {
    return u && std::any_of(u->buffList.begin(), u->buffList.end(), which);
}
bool IsStateUp(const IBuff* b) {
    return b && b->GetBuffType() == BuffType::STATE_UP;
}
bool IsBarrier(const IBuff* b) {
    return b && b->GetBuffDefine() == BuffDefine::BARRIER;
}
// Counts entries, not kinds, so the same debuff held twice counts as two. Lowered stats count
// along with debuffs proper.
int Debuffs(const BattleUnitCtr* u) {
    if (!u)
        return 0;
    return static_cast<int>(std::count_if(u->buffList.begin(), u->buffList.end(), [](const IBuff* b) {
        return b && (b->GetBuffType() == BuffType::DEBUFF || b->GetBuffType() == BuffType::STATE_DOWN);
    }));
}

// The user's overload passive of class P (or one derived from it) at value2 stacks or more.
template <class P>
bool Overloaded(StepsSkill& s, BattleUnitCtr*, const r_skill_level& l) {
    // The first passive that is a B_Passive_281084 settles the answer: if it is not a P, the
    // result is false and the rest of the list is not searched. With value2 at 3, two stacks give
    // false and three give true. The target is not used, which is why OverloadStrikeSkill can pass
    // null for it.
    for (IBuff* b : s.User()->buffList)
        if (auto* passive = dynamic_cast<B_Passive_281084*>(b))
            return dynamic_cast<P*>(passive) && passive->GetOverloadStack() >= l.value2;
    return false;
}

// Takes the loss as a positive percentage and turns the sign here: 30 becomes -0.3 of the gauge. A
// negative number from a row would fill the gauge instead.
void LoseGauge(BattleUnitCtr* t, int percent) {
    t->TurnPointAdd_Special(-Pct(percent), false, true);
}
// The second argument is true just when the user fills its own gauge, in line with the table's
// direct calls on the user, which pass true.
void GainGauge(StepsSkill& s, BattleUnitCtr* t, int percent) {
    t->TurnPointAdd_Special(Pct(percent), t == s.User(), true);
}

// value2 is the chance and value3 the size. With 40 and 25 the dice is rolled at 40, and a hit
// takes 0.25 of the gauge; a miss leaves the target as it was.
void DrainOnRoll(StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
    if (s.Roll(t, static_cast<float>(l.value2)))
        LoseGauge(t, l.value3);
}
void Drain(StepsSkill&, BattleUnitCtr* t, const r_skill_level& l) {
    LoseGauge(t, l.value3);
}
void Rally(StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
    GainGauge(s, t, l.value1);
}
void Heal(StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
    t->HealByRatio(s.User(), Pct(l.value1));
}

// A poison (on 1) or a bleeding (on 0), drawn once the dice has landed.
template <int Id>
void PoisonOrBleeding(StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
    // The chance comes from the row's buff1_rate, unlike the drains, which roll on value2. A miss
    // returns before the kind is drawn, so it uses up no second random number.
    if (!s.Roll(t, l.buff1_rate))
        return;
    // The name is put together from the id: 281073 gives B_Active_281073A for the poison and
    // B_Active_281073B for the bleeding. These strings must match the registered class names
    // exactly, or the effect cannot be made.
    const std::string id = std::to_string(Id);
    // The upper bound of this integer range is left out, so the draw is 0 or 1 with even odds.
    if (skillunit::Random(s.User()).Range(0, 2) == 1)
        s.Give(t, l, "B_Active_" + id + "A", "PF_Poison");
    else
        s.Give(t, l, "B_Active_" + id + "B", "PF_Bleeding");
}

// The cool times of the user's other skills recharge when the targets carry more debuffs than the user;
// `each` repeats the test once per entry of the target list.
template <bool Each>
void RechargeOnDebuffs(StepsSkill& s, const UnitList& targets, const r_skill_level& l) {
    // The debuffs of all targets are added up and set against the user's own. Targets with 2, 0
    // and 1 make 3: a user with 2 debuffs recharges, a user with 3 does not, since a tie is not
    // enough.
    int sum = 0;
    for (BattleUnitCtr* t : targets)
        sum += Debuffs(t);
    // With Each, three entries in the target list mean up to three reductions by value2. Null
    // entries add nothing to the sum but still count here.
    const int times = Each ? static_cast<int>(targets.size()) : 1;
    for (int i = 0; i < times; ++i)
        if (Debuffs(s.User()) < sum)
            s.User()->CoolTimeReduce(l.value2, 0, &s);
}

const std::map<int, Steps>& StepTable() {
    // Built on the first call and not changed afterwards, so the addresses StepsOf hands out stay
    // good. The lambdas capture nothing, which is what lets them become plain function pointers.
    // Steps not named in an entry stay null, and ApplyImpacts takes null as no step.
    static const std::map<int, Steps> table = {
        {281001,
         {.once = [](StepsSkill& s, const UnitList&,
                     const r_skill_level& l) { s.User()->TurnPointAdd_Special(Pct(l.value2), true, true); }}},
        {281003, {.before = DrainOnRoll}},
        {281005,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  if (s.Roll(t, static_cast<float>(l.value1)))
                      t->StatUpAndBuffCancellation(0);
              }}},
        {281006,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  if (s.Roll(t, static_cast<float>(l.value2)))
                      t->CoolTimeAdd(static_cast<float>(l.value3));
              }}},
        {281008,
         {.before = [](StepsSkill&, BattleUnitCtr* t, const r_skill_level&) { t->DebuffCancellation(); }}},
        {281010,
         {.gate = [](StepsSkill& s, BattleUnitCtr*,
                     const r_skill_level&) { return Carries(s.User(), IsStateUp); }}},
        {281014, {.after = Rally}},
        {281018, {.before = DrainOnRoll}},
        {281020,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  GainGauge(s, t, l.value1);
                  t->CoolTimeReduce(l.value2, 0, &s);
              }}},
        {281023, {.before = Heal}},
        {281026, {.before = Heal}},
        // One dice, two bleedings that tick each on its own.
        {281032,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  if (!s.Roll(t, l.buff1_rate))
                      return;
                  s.Give(t, l, "B_Active_281032", "PF_Bleeding");
                  s.Give(t, l, "B_Active_281032", "PF_Bleeding");
              }}},
        {281035,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  if (s.Roll(t, static_cast<float>(l.value2)))
                      t->StatUpAndBuffCancellation(l.value3);
              }}},
        // One dice, both effects.
        {281041,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  if (!s.Roll(t, l.buff1_rate))
                      return;
                  s.Give(t, l, "B_Active_281041A", "");
                  s.Give(t, l, "B_Active_281041B", "");
              }}},
        {281050, {.before = Rally}},
        {281056,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  // The amount comes from the damage recorded on the target, so this relies on the
                  // hit having been booked before the impact. A recorded 1000 with value2 at 30
                  // heals the user by 300, and each target adds a heal of its own.
                  s.User()->HealByPoint(s.User(), t->SkillDamageProp.value * Pct(l.value2));
              }}},
        {281057,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  // A whole gauge, the same as LoseGauge with 100 percent; value2 decides only
                  // whether it happens.
                  if (s.Roll(t, static_cast<float>(l.value2)))
                      t->TurnPointAdd_Special(-1, false, true);
              }}},
        {281058,
         {.gate = [](StepsSkill&, BattleUnitCtr* t,
                     const r_skill_level&) { return t->GetCntHitCritical() > 0; }}},
        {281064,
         {.gate = [](StepsSkill&, BattleUnitCtr* t,
                     const r_skill_level&) { return t->GetCntHitCritical() > 0; }}},
        {281059,
         {.gate = [](StepsSkill& s, BattleUnitCtr*,
                     const r_skill_level&) { return Carries(s.User(), IsBarrier); }}},
        {281060,
         {.gate = [](StepsSkill& s, BattleUnitCtr*,
                     const r_skill_level&) { return Carries(s.User(), IsBarrier); }}},
        {281062,
         {.gate = [](StepsSkill& s, BattleUnitCtr*,
                     const r_skill_level&) { return Carries(s.User(), IsBarrier); }}},
        {281073, {.before = PoisonOrBleeding<281073>}},
        {281076, {.before = PoisonOrBleeding<281076>}},
        {281079, {.before = PoisonOrBleeding<281079>}},
        {281074, {.once = RechargeOnDebuffs<false>}},
        {281077, {.once = RechargeOnDebuffs<true>}},
        {281080, {.once = RechargeOnDebuffs<true>}},
        {281083, {.gate = Overloaded<B_Passive_281084>}},
        {281086, {.gate = Overloaded<B_Passive_281087>}},
        {281088, {.gate = Overloaded<B_Passive_281090>}},
        {281089,
         {.gate =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  // A gate that also leaves a note: RegainSkill clears `raised` before the play
                  // and reads it afterwards. The note is set when the condition holds, just before
                  // the base class applies the effects.
                  const bool met = Overloaded<B_Passive_281090>(s, t, l);
                  if (met)
                      s.raised = true;
                  return met;
              }}},
        {281101,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level& l) {
                  t->StatDownAndDebuffCancellation(0);
                  Heal(s, t, l);
              }}},
        {281103, {.before = DrainOnRoll}},
        {281106, {.before = DrainOnRoll}},
        {281108, {.before = DrainOnRoll}},
        {281109,
         {.once =
              [](StepsSkill& s, const UnitList& targets, const r_skill_level& l) {
                  // The damage of all targets goes into one heal that flies from the first of
                  // them. Recorded damage of 400 and 600 with value2 at 50 gives a single heal of
                  // 500.
                  float sum = 0;
                  for (BattleUnitCtr* t : targets)
                      if (t)
                          sum += t->SkillDamageProp.value;
                  s.User()->AttackAndHealByPoint(s.User(), sum * Pct(l.value2), targets.front(), 1.2f);
              }}},
        // Each target's whole damage flies back, each in 1.20 to 1.40 s.
        {281110,
         {.before =
              [](StepsSkill& s, BattleUnitCtr* t, const r_skill_level&) {
                  // The draw is in whole hundredths and its upper bound is left out, so 141 is
                  // needed for 140, or 1.40 s, to come up.
                  const float time = static_cast<float>(skillunit::Random(s.User()).Range(120, 141)) * 0.01f;
                  s.User()->AttackAndHealByPoint(s.User(), t->SkillDamageProp.value, t, time);
              }}},
        {281111, {.before = Drain}},
        {281112,
         {.once =
              [](StepsSkill& s, const UnitList&, const r_skill_level& l) {
                  if (s.Roll(s.User(), static_cast<float>(l.value2)))
                      s.User()->TurnPointAdd_Special(Pct(l.value3), true, true);
              }}},
        {281113, {.after = Heal}},
    };
    return table;
}

// Null means the id has no table steps, and ApplyImpacts then leaves everything to the base class.
// The pointer may be kept, as the table is static and const.
const Steps* StepsOf(int id) {
    const auto& table = StepTable();
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

// ---- the skills with steps of their own around the play ----

// 281004: another turn when a critical hit was counted on the targets, 0.3 s after the attack.
class A_281004Skill : public StepsSkill {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        // The list is copied into the play rather than moved, because the same targets are counted
        // once it is over.
        co_await StepsSkill::SkillPlay(targets);
        int criticals = 0;
        for (BattleUnitCtr* t : targets)
            if (t)
                criticals += t->GetCntHitCritical();
        // The pause comes whether or not a critical hit was counted; only the extra turn depends
        // on the sum.
        co_await engine::WaitForSeconds{0.3f};
        if (criticals > 0)
            RegainTurn();
    }
};

// 281023: another turn after every use; 281089: after a use whose speed-up landed.
template <bool Always>
class RegainSkill : public StepsSkill {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        // The logic is kept from use to use, so a mark left by the last use would otherwise earn a
        // turn in this one.
        raised = false;
        co_await StepsSkill::SkillPlay(std::move(targets));
        if (Always || raised)
            RegainTurn();
    }
};

// 281012: a second strike on value2 % (rolled for the user itself).
class A_281012Skill : public StepsSkill {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        co_await StepsSkill::SkillPlay(std::move(targets));
        const r_skill_level* level = UseLevel();
        // The roll is made once the first strike is over and answers for this use alone; a miss or
        // a missing level row clears whatever OnSkillAfter held. The second strike does not come
        // back here, so it cannot roll for another.
        FollowUp(level && skillUseUnit && Roll(skillUseUnit, static_cast<float>(level->value2)));
    }
};

// 281082, 281085, 281088: a second strike once the user's overload passive P reaches value2.
template <class P>
class OverloadStrikeSkill : public StepsSkill {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        co_await StepsSkill::SkillPlay(std::move(targets));
        const r_skill_level* level = UseLevel();
        // The stacks are read after the first strike, so a stack gained during it already counts
        // towards value2.
        FollowUp(level && skillUseUnit && Overloaded<P>(*this, nullptr, *level));
    }
};

// The strikes that start their play with a critical chance of value2 or a bash.
class CriticalChanceSkill : public StepsSkill {
  protected:
    // The third argument carries the critical chance and the fourth asks for a bash, so this skill
    // sets the one and A_281061Skill the other. Without a level row the chance is 0 and the play
    // starts all the same.
    void Invoke(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        play->InvokeAction(0, ExtraPower(targets, level), level ? static_cast<float>(level->value2) : 0,
                           false);
    }
};
class A_281061Skill : public StepsSkill {
  protected:
    void Invoke(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) override {
        play->InvokeAction(0, ExtraPower(targets, level), 0, true);
    }
};
// value2 % of the buffed attack more while the user holds a barrier when the play starts.
class A_281065Skill : public StepsSkill {
  protected:
    void Invoke(SkillPlayBG* play, const UnitList&, const r_skill_level* level) override {
        // This bonus takes the place of the ExtraPower that the two strikes above pass on. It is
        // fixed as the play starts, so a barrier that breaks later does not take it back. A buffed
        // attack of 2000 with value2 at 30 adds 600.
        const float bonus = level && Carries(skillUseUnit, IsBarrier)
                                ? skillUseUnit->AllBuffStatApply().attack * Pct(level->value2)
                                : 0;
        play->InvokeAction(0, bonus, 0, false);
    }
};

// 281102: the right-facing copy of the template for any side but the player's.
class A_281102Skill : public StepsSkill {
  public:
    SkillPlayBG* KeptPlay() override {
        if (!skillUseUnit)
            return nullptr;
        // A kept play is reused as long as its object will stay. An object already marked for
        // destruction can still be non-null for the moment, so the pending mark is asked for as
        // well.
        if (skillPlayCtr && goSkillPrefab && !goSkillPrefab->destroyPending())
            return skillPlayCtr.get();
        const bool player = skillUseUnit->unit.unit_side == UnitSide::PLAYER;
        const std::string slot = player ? "PF_BS_Skill_261018" : "PF_BS_Skill_261018_R";
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        // The template is looked up before it is copied. If either step gives nothing,
        // goSkillPrefab keeps what it had and MakeKeptPlay goes on from there.
        engine::GameObject* made =
            prefabs && prefabs->Get(slot) ? prefabs->CopyOf(slot, skillUseUnit->transform()) : nullptr;
        if (made)
            goSkillPrefab = made;
        return MakeKeptPlay(UseLevel());
    }
};

// 281106: its normal attack strikes with a sword, from the first use to the end of the battle.
class A_281106Skill : public StepsSkill {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        // No kept play yet marks the first use. This method is not a coroutine itself: the weapon
        // changes at the call, before the base routine is even created.
        if (!skillPlayCtr && skillUseUnit)
            skillUseUnit->unit.weapon_id = WeaponType::SWORD;
        return StepsSkill::SkillPlay(std::move(targets));
    }
};

// ---- the effects with steps of their own ----

// A stacking deep wound: each renewal by the same class adds a stack, 10 % of the base max hp each;
// it never runs out by turns.
class StackingWound : public ActiveEffect<B_DeepWound> {
  public:
    int Stack() const { return stack_; }
    void RenewBuff(IBuff* older) override {
        // The class is registered under several names, so the cast alone would let the wound of
        // one skill add to that of another; comparing the registered names keeps them apart. An
        // older wound of the same name with 2 stacks makes this one 3. Anything else leaves it at
        // the single stack set in OnSetValues.
        auto* previous = dynamic_cast<StackingWound*>(older);
        if (previous && BattleUnitCtr::BuffClassName(older) == BattleUnitCtr::BuffClassName(this)) {
            stack_ = previous->stack_ + 1;
            SetValue();
        }
    }
    void BuffTurnCount() override {}
    std::string AddMessage() const override { return "+" + std::to_string(stack_); }

  protected:
    void OnSetValues() override {
        // The base class goes first so that the value set here is the one that stays.
        ActiveEffect::OnSetValues();
        stack_ = 1;
        SetValue();
    }

  private:
    void SetValue() {
        // The value is negative because it is taken from the holder. With 10000 max hp, one stack
        // gives -1000 and three give -3000. No limit on the stacks is applied here.
        buffValue = battleUnitCtr ? battleUnitCtr->unit.max_hp * -0.1f * static_cast<float>(stack_) : 0;
    }
    int stack_ = 1;
};

// A barrier of a fixed number of hit points: value1 of the level row, or buff1's value for 281113.
class PointsBarrier : public ActiveEffect<B_Barrier> {
  protected:
    virtual float Points() const { return skillLevelInfo ? static_cast<float>(skillLevelInfo->value1) : 0; }
    // The points are asked for through the virtual Points(), so a subclass can change the size
    // without touching how the barrier is put up. The effect passes itself along with the points.
    void OnArmed() override {
        if (battleUnitCtr)
            battleUnitCtr->SetBarrier2(Points(), this);
    }
    // Left empty so that the base class's step at the start of a countdown does not run for these
    // barriers.
    void OnCountdownStart() override {}
};
class B_Active_281113 : public PointsBarrier {
  protected:
    float Points() const override { return buffInfo1 ? static_cast<float>(buffInfo1->buff_value1) : 0; }
};
// The barrier that also raises the holder's defence by buff2's second value % of its base defence.
class B_Active_281060 : public PointsBarrier {
  public:
    // Adds an amount fixed in OnSetValues instead of a share of `stats`, so applying the buffs
    // again, or in another order, gives the same rise.
    void BuffStatApply(BattleUnitData& stats) override { stats.defence += bonus_; }

  protected:
    void OnSetValues() override {
        PointsBarrier::OnSetValues();
        // Taken from the unit's own defence, not the buffed one: a base of 400 with a second value
        // of 20 gives 80.
        bonus_ = battleUnitCtr && buffInfo2 ? Pct(buffInfo2->buff_value2) * battleUnitCtr->unit.defence : 0;
    }

  private:
    float bonus_ = 0;
};
// The barrier that hurts back: 5 % of each amount it is triggered with, with its holder as attacker.
class B_Active_281066 : public PointsBarrier {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BattleUnitCtr* unit, float amount) override {
        if (!unit || !battleUnitCtr)
            return;
        // `unit` is the one hurt and the holder's data stand for the attacker. A trigger with 1000
        // deals 50 back.
        unit->OnDamageForBuff(battleUnitCtr, &battleUnitCtr->unit, BuffDefine::BARRIER, kReflect * amount,
                              false);
    }
    static constexpr float kReflect = 0.05f;
};

}  // namespace

// ---- the plays with rules of their own ----

void SP_281006::DealDamage(BattleUnitCtr* target, float amount) {
    if (casterData && target)
        target->OnDefencePireceDamageForSkill(caster, *casterData, amount, pierceRatio);
}

void SP_281006::Start() {
    // Bound while the children stand in the template's order, before the pool takes the hit away.
    charge = Child(0);
    lightning = Child(1);
    for (engine::GameObject* part : {charge.get(), lightning.get()})
        if (part)
            part->SetActive(false);
    TableSkillPlay::Start();
}

void SP_281006::OnClipStart() {
    StartCoroutine(ChargeRoutine());
}

engine::Routine SP_281006::ChargeRoutine() {
    co_await engine::WaitForSeconds{1.0f};
    if (!charge)
        co_return;
    engine::Transform* t = charge->transform();
    skillscene::EffectLayerSetting(charge.get(), caster, 3);
    // The last use left the charge at 0.7 of its size and in its lowered place, so scale and
    // position are set again before it shows. It appears one second after the clip starts, slides
    // from -120 to -180 over the next second, then shrinks and drops within 0.1 s.
    t->SetLocalScale(engine::Vector3::one);
    t->SetLocalPosition(engine::Vector3{-120, 90, 0});
    engine::DOLocalMoveX(t, -180, 1.0f);
    charge->SetActive(true);
    co_await engine::WaitForSeconds{1.0f};
    // Checked again because the object may have been destroyed during the wait.
    if (!charge)
        co_return;
    t = charge->transform();
    engine::DOScale(t, 0.7f, 0.1f);
    engine::DOLocalMoveY(t, 60, 0.1f);
}

void SP_281006::AfterHitStep() {
    // The lightning belongs to the first hit alone; the later hits of the same use leave it
    // running.
    if (hitIndex != 0 || !lightning)
        return;
    engine::Transform* lines = lightning->transform();
    skillscene::EffectLayerSetting(lightning.get(), caster, 50);
    // The ends stand in a column before the caster; the even ones sweep up by 200 from 100 below their
    // place, the odd ones down from 100 above, each at its own pace.
    for (int k = 0; k < kLines && k < lines->childCount(); ++k) {
        engine::Transform* end = lines->GetChild(k)->FindDeep("LightningEnd");
        if (!end)
            continue;
        const float sweep = k % 2 == 0 ? 200.0f : -200.0f;
        // Drawn from the presentation's random stream and not the battle's, so the look of the
        // lightning takes no numbers from the dice that decide the fight.
        const float seconds = PresentationRandom(PresentationStream::EnemyPlay).Range(0.3f, 0.5f);
        end->SetLocalPosition(engine::Vector3{-1200, 750.0f - 375.0f * static_cast<float>(k) - sweep / 2, 0});
        // Six loops there and back are three full swings, so the end comes to rest where it
        // started, after 1.8 to 3 seconds.
        engine::DOLocalMoveY(end, sweep, seconds)
            ->SetRelative()
            .SetLoops(6, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    lightning->SetActive(true);
}

void SP_281006::LastHit() {
    TableSkillPlay::LastHit();
    if (lightning)
        lightning->SetActive(false);
}

void SP_281035::Start() {
    // Bound while the children stand in the template's order, before the pool takes the even hit away.
    oddHit_ = Child(2);
    if (oddHit_)
        oddHit_->SetActive(false);
    TableSkillPlay::Start();
}

void SP_281035::OnClipStart() {
    if (laidOut_ || !oddHit_)
        return;
    // The pool keeps the swapped copies for later uses, so the swap is done once per play object.
    laidOut_ = true;
    // The pool holds a block of the struck targets per hit: the blocks of odd hits take the odd template.
    const size_t n = StruckCount();
    for (size_t slot = 0; n > 0 && slot < effectPool.size(); ++slot) {
        engine::GameObject* even = effectPool[slot].get();
        // slot / n is the number of the hit. With three struck targets, slots 0 to 2 belong to hit
        // 0 and stay, 3 to 5 belong to hit 1 and are swapped, 6 to 8 stay again. The n > 0 in the
        // loop's condition keeps this from dividing by zero.
        if ((slot / n) % 2 == 0 || !even)
            continue;
        engine::GameObject* odd = engine::Instantiate(oddHit_.get(), even->transform()->parent());
        odd->transform()->SetLocalScale(oddHit_->transform()->localScale());
        odd->SetActive(false);
        // The new copy takes the very slot of the old one, so the pool keeps its length and its
        // order of hits and targets.
        effectPool[slot] = odd;
        engine::Destroy(even);
    }
}

float SP_281009::HitAmount(BattleUnitCtr* target, float amount) {
    const int weakening = Debuffs(target);
    // Counted at each hit, so a debuff that lands during the play strengthens the hits after it.
    // An amount of 1000 with value2 at 10 and three debuffs becomes 1300; without a level row it
    // stays as it was.
    return amount * (1.0f + (levelRow ? Pct(levelRow->value2) : 0) * static_cast<float>(weakening));
}

size_t SP_281009::Blades() const {
    // The loops below index both lists with the same number, so the shorter one sets the limit.
    return std::min(targets.size(), effectPool.size());
}

float SP_281009::StepsLead() const {
    // Each blade group after the first flies in a tenth of a second later.
    return kApart * static_cast<float>(std::max<size_t>(Blades(), 1) - 1);
}

void SP_281009::OnClipStart() {
    PlaySkillSFX();
    StartCoroutine(BladeRoutine());
}

engine::Routine SP_281009::BladeRoutine() {
    // The stage and the strikes show at their moments only.
    for (auto& blades : effectPool)
        for (int part = 0; part < 3; ++part)
            ShowPart(blades.get(), part, false);
    co_await engine::WaitForSeconds{kFlyIn};
    // The play can be stopped while the routine is suspended, so what it relies on is tested again
    // after the wait before the camera is touched.
    if (stopped_ || !CasterAlive())
        co_return;
    skillscene::CameraZoom(0.5f, 1.1f);
    for (size_t i = 0; i < Blades(); ++i) {
        if (i > 0)
            co_await engine::WaitForSeconds{kApart};
        engine::GameObject* blades = effectPool[i].get();
        BattleUnitCtr* target = targets[i];
        if (!blades || !target)
            continue;
        engine::Transform* t = blades->transform();
        blades->SetActive(true);
        // Placing the blades on the target in world space first lets its height be read back in
        // local space. The side position is then fixed at -225, with the blades 90 above that
        // height.
        t->SetPosition(skillunit::TransformOf(target)->position());
        const engine::Vector3 at{-225, t->localPosition().y + 90, t->localPosition().z};
        t->SetLocalPosition(at);
        // Its second strike lines up with its target.
        if (t->childCount() > 2) {
            engine::Transform* aligned = t->GetChild(2);
            // This has to happen while the blades stand in their final place. Once they are moved
            // out to their starting point, the strike would be lined up 600 off and carried past
            // the target by the flight.
            aligned->SetPosition(engine::Vector3{skillunit::TransformOf(target)->position().x,
                                                 t->position().y, aligned->position().z});
        }
        // In from 600 to the right and 600 above.
        t->SetLocalPosition(at + engine::Vector3{600, 600, 0});
        engine::DOLocalMoveX(t, at.x, 0.5f);
        engine::DOLocalMoveY(t, at.y, 0.5f)->SetEase(engine::Ease::OutQuad);
    }
    // The length of the flight, counted from the last blade's start, so all blades have arrived
    // before they begin to tremble.
    co_await engine::WaitForSeconds{0.5f};
    if (stopped_)
        co_return;
    for (size_t i = 0; i < Blades(); ++i)
        if (engine::GameObject* blades = effectPool[i].get()) {
            // Ten swings of 0.1 s fill the one-second wait below, and an even number of them
            // brings the blades back to their place before the stronger shaking starts from it.
            engine::DOLocalMoveX(blades->transform(), 3, 0.1f)
                ->SetRelative()
                .SetLoops(10, engine::LoopType::Yoyo);
            ShowPart(blades, 0, true);
        }
    skillscene::CameraZoomOut(0.5f);
    co_await engine::WaitForSeconds{1.0f};
    if (stopped_)
        co_return;
    for (size_t i = 0; i < Blades(); ++i)
        if (engine::GameObject* blades = effectPool[i].get()) {
            // Forty swings of 0.05 s last two seconds and again end where they began.
            engine::DOLocalMoveX(blades->transform(), 10, 0.05f)
                ->SetRelative()
                .SetLoops(40, engine::LoopType::Yoyo);
            ShowPart(blades, 1, true);
            ShowPart(blades, 2, true);
        }
    skillscene::CameraZoom(0.3f, 0.95f);
    skillscene::CameraMove(engine::Vector3{100.0f * static_cast<float>(direction), 0, 0}, 0.3f);
    skillscene::CameraShake(50, 2, 0, 0.95f, 2, 0.02f);
}

engine::Routine SP_281009::Closing() {
    for (size_t i = 0; i < Blades(); ++i) {
        if (i > 0)
            co_await engine::WaitForSeconds{kApart};
        engine::GameObject* blades = effectPool[i].get();
        if (!blades)
            continue;
        ShowPart(blades, 1, false);
        ShowPart(blades, 2, false);
        engine::Transform* t = blades->transform();
        engine::DOLocalMoveX(t, t->localPosition().x - 1000, 0.5f);
        engine::DOLocalMoveY(t, t->localPosition().y + 1200, 0.5f)->SetEase(engine::Ease::InQuad);
    }
    // The last blade needs 0.5 s to fly out; the rest of this second is a margin before the
    // closing counts as done.
    co_await engine::WaitForSeconds{1.0f};
}

float SP_281021::HitAmount(BattleUnitCtr*, float amount) {
    // It is the caster's own buffs that count here, not the target's. Four of them with value2 at
    // 5 turn 500 into 600.
    int buffs = 0;
    if (caster)
        for (const IBuff* b : caster->buffList)
            if (b && (b->GetBuffType() == BuffType::STATE_UP || b->GetBuffType() == BuffType::BUFF))
                ++buffs;
    return amount * (1.0f + static_cast<float>(buffs) * (levelRow ? Pct(levelRow->value2) : 0));
}

float SP_281042::HitAmount(BattleUnitCtr* target, float amount) {
    // Each poison entry counts, so several on one target add up: two with value2 at 20 turn 1000
    // into 1400.
    int poisons = 0;
    if (target)
        for (const IBuff* b : target->buffList)
            if (b && b->GetBuffDefine() == BuffDefine::POISON)
                ++poisons;
    return amount * (1.0f + static_cast<float>(poisons) * (levelRow ? Pct(levelRow->value2) : 0));
}

void SP_281051::DealDamage(BattleUnitCtr* target, float amount) {
    if (casterData && target)
        target->OnAlwaysCriDamageForSkill(caster, *casterData, amount);
}

void SP_281108::InitHitEffectRoot() {
    // Read before the base call, which does the set-up this flag stands for; afterwards a first
    // call could not be told from a later one. The other plays that build parts here do the same.
    const bool first = !isHitEffectRootReady;
    TableSkillPlay::InitHitEffectRoot();
    if (!first || slam)
        return;
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    engine::GameObject* made = prefabs ? prefabs->CopyOf("PF_BluntEffect", transform()) : nullptr;
    // Without the template the play goes on with no slam effect; the attack event tests for it and
    // still lands its blows.
    if (!made)
        return;
    made->transform()->SetLocalPosition(engine::Vector3{80.0f * static_cast<float>(direction), 150, 0});
    made->transform()->SetLocalScale(engine::Vector3::one * 1.5f);
    made->transform()->SetLocalEulerAngles(engine::Vector3{0, 180, 0});
    skillscene::EffectLayerOrder(made, 80);
    made->SetActive(true);
    slam = made;
}

void SP_281108::OnAttackEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    // The hit count has to be at least 1 because SlamHit divides by it.
    if (stopped_ || !IsHit(event.name) || !CasterAlive() || hitCount < 1)
        return;
    if (engine::GameObject* whole = slam.get()) {
        engine::Transform* t = whole->transform();
        skillscene::PlayParticles(t->childCount() > 0 ? t->GetChild(0)->gameObject() : whole);
    }
    skillscene::CameraZoomInLocal(engine::Vector3{200.0f * static_cast<float>(direction), 0, 0}, 0.2f, 0.9f);
    // The current use number travels with the blow, so that after its delay it can tell whether it
    // still belongs to the running use.
    StartCoroutine(SlamHit(use_));
}

// The blows land in the order of their slams: each takes the hit count as it lands.
engine::Routine SP_281108::SlamHit(int use) {
    co_await engine::WaitForSeconds{kSlamLead};
    // ParkEffectPool raises use_, so a blow still waiting when its use is put away finds another
    // number and does not strike into the next one.
    if (use != use_ || stopped_)
        co_return;
    // Each blow carries an equal share: with a hit count of 4 it is a quarter, and four slams make
    // up the whole.
    Hit(1.0f / static_cast<float>(hitCount));
}

void SP_281108::ParkEffectPool() {
    // Raised before the pool is parked, so that delayed blows of this use are void from here on.
    ++use_;
    TableSkillPlay::ParkEffectPool();
}

void MuzzlePlay::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    // The muzzle is the template's first child, taken before the base set-up adds the pool's root.
    engine::GameObject* model = first ? Child(0) : nullptr;
    TableSkillPlay::InitHitEffectRoot();
    if (!model || !muzzleEffects.empty())
        return;
    for (int k = 0; k < kMuzzles; ++k) {
        // The first muzzle is the template's own child and the others are copies of it, so the
        // child is used up instead of lying idle beside them.
        engine::GameObject* muzzle = k == 0 ? model : engine::Instantiate(model, transform());
        muzzle->transform()->SetLocalScale(engine::Vector3::one * 1.5f);
        skillscene::EffectLayerOrder(muzzle, 80);
        muzzle->SetActive(false);
        muzzleEffects.emplace_back(muzzle);
    }
}

engine::Routine MuzzlePlay::SkillAction() {
    co_await TableSkillPlay::SkillAction();
    // The muzzles stay lit until the whole action is over. They are then put away for the next
    // use, which also stops a waiting Charge from lighting its later parts.
    for (auto& muzzle : muzzleEffects)
        if (muzzle)
            muzzle->SetActive(false);
}

void MuzzlePlay::OnClipStart() {
    PlaySkillSFX();
    StartCoroutine(LightRoutine());
    StartCoroutine(ClipRoutine());
}

engine::Routine MuzzlePlay::ClipRoutine() {
    const SkillPlayRow* row = Row();
    // A negative background moment counts as 0. A background at 0.5 s puts the clip at 0.6 s,
    // after the steps' lead of 0.1 s.
    co_await UntilClipAt(kStepsLead + (row ? std::max(row->background.at, 0.0f) : 0));
    if (stopped_ || !CasterAlive())
        co_return;
    if (skillunit::HasClip(caster, clip_))
        PlayAnimation(clip_, "", IdleBattleClip);
}

engine::Routine MuzzlePlay::LightRoutine() {
    co_await UntilClipAt(litAt_);
    if (stopped_ || !caster)
        co_return;
    // The caster moves relative to where it stands, so trembles_ has to be even: an odd number of
    // swings would leave it 15 higher.
    engine::DOLocalMoveY(caster->transform(), 15, 0.05f)
        ->SetRelative()
        .SetLoops(trembles_, engine::LoopType::Yoyo);
    skillscene::CameraShake(2, shake_, 0, 0.99f, 2, 0.02f);
    const engine::Vector3 figure =
        caster->skAni ? caster->skAni->transform()->localPosition() : engine::Vector3{};
    for (size_t k = 0; k < muzzleEffects.size(); ++k) {
        // Each moment is counted from the clip's start and not from the muzzle before, so late
        // frames do not add up. With litAt_ at 1.0 and apart_ at 0.2 the muzzles light at 1.0, 1.2
        // and 1.4 s; with apart_ at 0 they light together.
        if (k > 0 && apart_ > 0)
            co_await UntilClipAt(litAt_ + apart_ * static_cast<float>(k));
        engine::Ref<engine::GameObject> muzzle = muzzleEffects[k];
        if (stopped_ || !muzzle || !caster)
            co_return;
        muzzle->SetActive(true);
        skillstage::Track(muzzle.get(), caster, "Effect_" + std::to_string(k + 1), follow_, false, figure.x,
                          figure.y, true);
        StartCoroutine(Charge(muzzle, litAt_ + apart_ * static_cast<float>(k)));
    }
}

namespace {
// The first particle system of each copy still shown stops emitting after `delay`; a copy put away by
// then is left alone.
engine::Routine StopCopies(std::vector<engine::Ref<engine::GameObject>> copies, float delay) {
    // The list is taken by value because the routine outlives its caller's temporary; a reference
    // would dangle after this wait.
    co_await engine::WaitForSeconds{delay};
    for (const auto& copy : copies)
        if (copy && copy->activeInHierarchy())
            if (auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>())
                particles->Stop(true);
}

// The one copy per target of the targets struck this use.
std::vector<engine::Ref<engine::GameObject>> StruckCopies(const TableSkillPlay& play, size_t struck) {
    const size_t n = std::min(struck, play.effectPool.size());
    return {play.effectPool.begin(), play.effectPool.begin() + static_cast<std::ptrdiff_t>(n)};
}
}  // namespace

void SP_281082::AfterLastHit() {
    StartCoroutine(StopCopies(StruckCopies(*this, StruckCount()), 0.25f));
}

void SP_281074::AfterHitStep() {
    // The steps run a blow's interval in halves, the waves one half apart: step w + 2 (kBlows - 1) is the
    // last blow of wave w.
    const int wave = hitIndex - 2 * (kBlows - 1);
    // If kBlows were 4, step 6 would be the last blow of wave 0 and step 7 that of wave 1. Earlier
    // steps give a negative wave, and steps past the last wave have nothing to stop.
    if (wave < 0 || wave >= static_cast<int>(std::size(kWaves)))
        return;
    std::vector<engine::Ref<engine::GameObject>> copies;
    // Each wave is a mask of field positions: a target on position 2 belongs to it when the bit
    // worth 4 is set. ShowWaves uses the same test and the same index into the pool, so the copies
    // stopped are those the wave showed.
    for (size_t i = 0; i < targets.size() && i < effectPool.size(); ++i)
        if (targets[i] && (kWaves[wave] & (1 << skillunit::PositionOf(targets[i]))))
            copies.push_back(effectPool[i]);
    StartCoroutine(StopCopies(std::move(copies), kStopAfter));
}

engine::Routine SP_281082::Charge(engine::Ref<engine::GameObject> muzzle, float litAt) {
    engine::GameObject* flash = engine::kit::ChildAt(muzzle.get(), 0);
    engine::GameObject* second = engine::kit::ChildAt(muzzle.get(), 1);
    if (flash)
        flash->SetActive(false);
    if (second)
        second->SetActive(false);
    if (flash)
        flash->SetActive(true);  // from its beginning
    co_await UntilClipAt(litAt + 1.0f);
    // The muzzle may have been put away or destroyed during the second's wait; its second part is
    // then left off.
    if (muzzle && second && muzzle->activeSelf())
        second->SetActive(true);
}

engine::Routine SP_281083::Charge(engine::Ref<engine::GameObject> muzzle, float litAt) {
    engine::GameObject* charge = engine::kit::Child(muzzle.get(), "charge");
    engine::GameObject* beam = engine::kit::Child(muzzle.get(), "beam");
    engine::GameObject* burn = engine::kit::Child(muzzle.get(), "burn");
    // The three parts work as one effect, so if any is missing none of them is started.
    if (!charge || !beam || !burn)
        co_return;
    engine::Ref<engine::GameObject> beamObject(beam), burnObject(burn);
    // Back to its start, as the flight of the last use left it far out to the side.
    burn->transform()->SetLocalPosition(engine::Vector3{0, -200, 0});
    for (engine::GameObject* part : {charge, beam, burn})
        part->SetActive(false);
    charge->SetActive(true);
    co_await UntilClipAt(litAt + 1.6f);
    if (!muzzle || !beamObject || !burnObject || !muzzle->activeSelf())
        co_return;
    beamObject->SetActive(true);
    burnObject->SetActive(true);
    // The point speeds 1200 to the side in half a second. Its climb begins at 0.4 s and ends at
    // 1.0 s, so it goes from -200 to 400 in height just as the beam has faded.
    engine::DOLocalMoveX(burnObject->transform(), -1200, 0.5f)->SetEase(engine::Ease::InQuad);
    engine::DOLocalMoveY(burnObject->transform(), 600, 0.6f)
        ->SetRelative()
        .SetDelay(0.4f)
        .SetEase(engine::Ease::InOutSine);
    auto* line = beamObject->GetComponent<engine::LineRenderer>();
    if (line) {
        // The beam fades out from white at both ends over its second, slowly at first.
        line->startColor = line->endColor = engine::Color::white;
        std::function<engine::Color()> colour = [line] { return line->startColor; };
        std::function<void(const engine::Color&)> paint = [line](const engine::Color& c) {
            line->startColor = c;
            line->endColor = c;
        };
        engine::DOValue<engine::Color>(line, std::move(colour), std::move(paint), engine::Color{1, 1, 1, 0},
                                       1.0f)
            ->SetEase(engine::Ease::InExpo);
    }
    // For a second the beam ends at the flying point, its middle halfway there.
    const double until = engine::Time::timeAsDouble() + 1.0;
    // Everything is tested again on each frame, because the beam or the flying point can be
    // destroyed while it runs.
    while (line && beamObject && burnObject && engine::Time::timeAsDouble() < until) {
        const engine::Vector3 at = burnObject->transform()->localPosition();
        // Point 0 stays where the template has it. With the flying point at (-1200, 400), point 1
        // goes to (-600, 200) and point 2 to the end itself; a line with fewer points gets as many
        // as it has.
        for (int i = 1; i < line->positionCount() && i < 3; ++i)
            line->SetPosition(i, at * (0.5f * static_cast<float>(i)));
        co_await engine::NextFrame{};
    }
}

namespace {

size_t IndexOf(const std::vector<BattleUnitCtr*>& units, const BattleUnitCtr* unit) {
    // A unit that is not in the list gives the list's size, so callers must test the result
    // against a size before using it as an index.
    return static_cast<size_t>(std::find(units.begin(), units.end(), unit) - units.begin());
}

// Seconds from the clip's start to a timed row's first hit: the form's 0.1 s, then the first step's wait.
float FirstHitAt(const TableSkillPlay& play) {
    const SkillPlayRow* row = play.Row();
    // A first wait of 0.8 s gives 0.9 s. Without a row or timed steps, just the lead remains.
    return TableSkillPlay::kStepsLead + (row && !row->timed.empty() ? row->timed.front().wait : 0);
}

// The waves go down the field: the targets from the highest on it (ties keep their order), kept so until
// the next use sets its own.
void DownTheField(SkillPlayBG::UnitList& targets) {
    std::stable_sort(targets.begin(), targets.end(), [](BattleUnitCtr* a, BattleUnitCtr* b) {
        return a && b && skillunit::TransformOf(a)->position().y > skillunit::TransformOf(b)->position().y;
    });
}

// Waits until `lead` seconds before the first hit.
engine::WaitForSeconds Before(const TableSkillPlay& play, float lead) {
    // With the first hit at 0.9 s, a lead of 0.2 waits until 0.7 s. A lead longer than the time
    // there is becomes 0 and does not wait past the clip's start.
    return play.UntilClipAt(std::max(FirstHitAt(play) - lead, 0.0f));
}

}  // namespace

void SP_281074::OnClipStart() {
    StagePlay::OnClipStart();
    // Copies are paired with targets by index, so the order has to be settled before ShowWaves
    // starts placing them; sorting later would separate a copy from its target.
    DownTheField(targets);
    StartCoroutine(ShowWaves());
}

engine::Routine SP_281074::ShowWaves() {
    constexpr float kLead = 0.2f;
    co_await Before(*this, kLead);
    const SkillPlayRow* row = Row();
    for (size_t w = 0; w < std::size(kWaves); ++w) {
        if (w > 0)
            co_await engine::WaitForSeconds{kWaveApart};
        if (stopped_ || !CasterAlive())
            co_return;
        for (size_t i = 0; i < targets.size() && i < effectPool.size(); ++i) {
            BattleUnitCtr* target = targets[i];
            engine::GameObject* copy = effectPool[i].get();
            // A target outside this wave's mask is passed over, and so is a slot with no target or
            // no copy left.
            if (!target || !copy || !(kWaves[w] & (1 << skillunit::PositionOf(target))))
                continue;
            skillscene::EffectLayerSetting(copy, target, row ? row->hitOrder : 3);
            copy->transform()->SetPosition(skillunit::TransformOf(target)->position());
            copy->SetActive(true);
        }
    }
}

float SubHitPlay::HitAmount(BattleUnitCtr*, float amount) {
    // The full amount is split here and the share kept for SubHits. With kSubHits at 4, 1000
    // becomes 250: the base class deals the first share and the routine the other three.
    subHit_ = amount / static_cast<float>(kSubHits);
    return subHit_;
}

void SubHitPlay::OnStrike(BattleUnitCtr* target) {
    if (IndexOf(targets, target) < targets.size())
        StartCoroutine(SubHits(target, use_));
}

engine::Routine SubHitPlay::SubHits(BattleUnitCtr* target, int use) {
    const SkillPlayRow* row = Row();
    // Copied at once, before the first wait, because the next target's HitAmount overwrites the
    // shared field. This needs HitAmount to run before OnStrike for the same target.
    const float amount = subHit_;
    // The target may be gone before its later sub-hits. The closures hold this Ref by reference,
    // which works because it lives in the routine's frame until timeline.Run() is done.
    engine::Ref<BattleUnitCtr> struck(target);
    // The later sub-hits land on the target alone, its one hit effect of the event already shown; each at
    // its own time from the event, so that the waits do not add up their frames.
    SkillTimeline timeline(SkillTimeline::Clock::ANCHORED);
    for (int k = 1; k < kSubHits; ++k)
        timeline.At(kApart * static_cast<float>(k), SkillTimeline::Kind::HIT, [=, this, &struck] {
            // The same use number test as for any delayed hit: parking the pool or stopping the
            // play ends the sub-hits still to come.
            if (use != use_ || stopped_ || !struck)
                return false;
            if (!row || row->deals)
                DealDamage(struck.get(), amount);
            return true;
        });
    co_await timeline.Run();
}

void SubHitPlay::LastHit() {
    // The last hit of the steps is only the first share of its blow, so the base class's closing
    // work is put off until the sub-hits have had time to land.
    StartCoroutine(EndAfterHits(use_));
}

engine::Routine SubHitPlay::EndAfterHits(int use) {
    co_await engine::WaitForSeconds{kEndAfter};
    // If the use was put away during the wait, closing it now would end the next one early.
    if (use != use_ || stopped_)
        co_return;
    TableSkillPlay::LastHit();
}

void SubHitPlay::ParkEffectPool() {
    // Voids both kinds of waiting routine, the sub-hits and the delayed end.
    ++use_;
    TableSkillPlay::ParkEffectPool();
}

void StagePlay::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    // The stages are the template's first children, taken before the base set-up pools the hit.
    std::vector<engine::GameObject*> found;
    // On later calls `first` is false and the loop does not start, so the stages are collected
    // once. A missing child is passed over and the list is then shorter than stageCount_.
    for (int k = 0; first && k < stageCount_; ++k)
        if (engine::GameObject* stage = Child(k))
            found.push_back(stage);
    TableSkillPlay::InitHitEffectRoot();
    if (!first)
        return;
    for (engine::GameObject* stage : found) {
        skillscene::EffectLayerOrder(stage, 81);
        if (engine::GameObject* core = engine::kit::ChildAt(stage, 0))
            skillscene::EffectLayerOrder(core, 5);
        stage->SetActive(false);
        stages.emplace_back(stage);
    }
    // Comes last because the grade set-up works on the filled list of stages, all hidden by now.
    SetUpGrade();
}

int StagePlay::Grade() const {
    const SkillPlayRow* row = Row();
    const r_skill* skill = skillInfo ? skillInfo->GetSkillRefInfo() : nullptr;
    const int id = skill ? skill->skill_id : levelRow ? levelRow->skill_id : 0;
    // Skills of one line lie three ids apart. With a row id of 281059, skill 281059 gives 0,
    // 281062 gives 1 and 281065 gives 2. Anything outside 1 and 2, such as an id of 0 that makes
    // the result negative, falls back to the first grade.
    const int grade = row ? (id - row->id) / 3 : 0;
    return grade == 1 || grade == 2 ? grade : 0;
}

engine::Routine StagePlay::SkillAction() {
    co_await TableSkillPlay::SkillAction();
    for (auto& stage : stages)
        if (stage)
            stage->SetActive(false);
    HideGrade();
}

void StagePlay::OnClipStart() {
    PlaySkillSFX();
    StartCoroutine(StageRoutine());
}

engine::Routine StagePlay::StageRoutine() {
    // With the special background: the form's 0.1 s, then its moment in the timed steps.
    const SkillPlayRow* row = Row();
    const float first = kStepsLead + (row ? std::max(row->background.at, 0.0f) : 0);
    // The stages are timed from the clip's start, so a late frame at one does not push back those
    // after it.
    co_await UntilClipAt(first);
    if (stopped_)
        co_return;
    ShowGrade();
    for (size_t k = 0; k < stages.size(); ++k) {
        if (k > 0 && apart_ > 0)
            co_await UntilClipAt(first + apart_ * static_cast<float>(k));
        if (stopped_)
            co_return;
        if (stages[k])
            stages[k]->SetActive(true);
    }
}

engine::GameObject* SP_281059::Field() const {
    const int grade = Grade();
    // Null for the first grade, which has no field; ShowGrade and HideGrade then do nothing.
    return grade == 2 ? Child(4) : grade == 1 ? Child(3) : nullptr;
}

void SP_281059::SetUpGrade() {
    const int grade = Grade();
    // Both fields are placed and hidden whatever the grade, so the one that does not belong to it
    // cannot stay visible from the template.
    for (int k : {3, 4})
        if (engine::GameObject* field = Child(k)) {
            skillscene::EffectLayerOrder(field, 82);
            field->transform()->SetPosition(engine::Vector3{0.5f, 1, 0});
            field->SetActive(false);
        }
    // The grade parts (children 1 and 2) of every stage, and of the third grade's field.
    std::vector<engine::GameObject*> graded;
    for (auto& stage : stages)
        graded.push_back(stage.get());
    graded.push_back(Child(4));
    // Grades count from 0. The extras of the stages come on from grade 1, those of the field at
    // child 4 at grade 2 alone.
    for (engine::GameObject* part : graded)
        for (int k : {1, 2})
            if (engine::GameObject* extra = engine::kit::ChildAt(part, k))
                extra->SetActive(part == Child(4) ? grade == 2 : grade > 0);
}

void SP_281059::ShowGrade() {
    if (engine::GameObject* field = Field())
        field->SetActive(true);
}

void SP_281059::HideGrade() {
    if (engine::GameObject* field = Field())
        field->SetActive(false);
}

void SP_281060::SetUpGrade() {
    skillscene::EffectLayerSetting(gameObject(), caster, 3);
    // The first grade shows one layer, each grade above one more.
    const size_t shown = static_cast<size_t>(Grade()) + 1;
    // Dropping a stage from the list is enough to keep it out of sight: it was hidden before this
    // call, and StageRoutine shows just what the list still holds.
    if (stages.size() > shown)
        stages.resize(shown);
}

void ChargeStrikePlay::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    TableSkillPlay::InitHitEffectRoot();
    if (!first)
        return;
    for (int k : {0, 1})
        if (engine::GameObject* part = Child(k)) {
            skillscene::EffectLayerOrder(part, k == 0 ? look_.chargeOrder : look_.strikeOrder);
            part->SetActive(false);
        }
}

engine::Routine ChargeStrikePlay::SkillAction() {
    // The charge and the strike are hidden once the action is over, so the strike's particles can
    // still fade after StopStrike has ended their emission.
    co_await TableSkillPlay::SkillAction();
    for (int k : {0, 1})
        if (engine::GameObject* part = Child(k))
            part->SetActive(false);
}

void ChargeStrikePlay::OnClipStart() {
    PlaySkillSFX();
    StartCoroutine(ChargeRoutine());
    if (!look_.skillClip.empty())
        StartCoroutine(ClipRoutine());
}

engine::Routine ChargeStrikePlay::ClipRoutine() {
    // A tenth of a second before the background: its moment on the steps' clock, which starts that much in.
    const SkillPlayRow* row = Row();
    co_await UntilClipAt(std::max(row ? row->background.at : 0.0f, 0.0f));
    if (stopped_ || !CasterAlive())
        co_return;
    if (skillunit::HasClip(caster, look_.skillClip))
        PlayAnimationThenLoop(look_.skillClip, look_.skillIdleClip);
}

engine::Routine ChargeStrikePlay::BackRoutine() {
    const SkillPlayRow* row = Row();
    // From the last hit's own moment, as the background's going counts.
    const double due = (StrikeDueAt() >= 0 ? StrikeDueAt() : engine::Time::timeAsDouble()) +
                       (row ? std::max(row->background.offAfterLastHit, 0.0f) : 0);
    // The wait is measured against the due moment, so time already lost is taken off. If the hit
    // was due at 10.0 s, the background goes 0.5 s later and it is now 10.2 s, 0.3 s remain. A
    // moment already past waits no further.
    co_await engine::WaitForSeconds{std::max(static_cast<float>(due - engine::Time::timeAsDouble()), 0.0f)};
    if (stopped_)
        co_return;
    // Stopped before the caster is tested, so the beam also goes when the caster has fallen in the
    // meantime.
    StopStrike();
    if (!CasterAlive())
        co_return;
    if (skillunit::HasClip(caster, look_.backClip))
        PlayAnimationThenLoop(look_.backClip, IdleClip);
}

engine::Routine ChargeStrikePlay::ChargeRoutine() {
    const SkillPlayRow* row = Row();
    const float backdrop = kStepsLead + (row ? std::max(row->background.at, 0.0f) : 0);
    // The charge cannot begin before the clip does. With the backdrop at 0.6 s, a lead of 0.4
    // starts it at 0.2 s, and a lead of 1.0 is cut to 0.6 and starts it at once.
    const float lead = std::min(look_.chargeLead, backdrop);
    co_await UntilClipAt(backdrop - lead);
    if (stopped_ || !caster)
        co_return;
    // The place of the figure inside its unit, or zero without a skeleton. Both parts are set off
    // from it: the charge follows the caster, the strike stays where it is put.
    const engine::Vector3 figure =
        caster->skAni ? caster->skAni->transform()->localPosition() : engine::Vector3{};
    if (engine::GameObject* charge = Child(0)) {
        charge->SetActive(true);
        skillstage::Track(charge, caster, "Effect_1", 5, false, figure.x + look_.follow.x,
                          figure.y + look_.follow.y, true);
    }
    if (look_.chargeShake > 0)
        skillscene::CameraShake(look_.chargeShake, look_.chargeShakeSeconds, 0, 0.99f, 2, 0.02f);
    co_await UntilClipAt(backdrop);
    if (stopped_)
        co_return;
    if (engine::GameObject* strike = Child(1)) {
        strike->transform()->SetLocalPosition(figure + look_.strikeAt);
        strike->SetActive(true);
    }
    if (look_.strikeShake > 0)
        skillscene::CameraShake(look_.strikeShake, look_.strikeShakeSeconds, 0, 0.99f, 2, 0.02f);
}

void ChargeStrikePlay::StopStrike() {
    if (engine::GameObject* strike = Child(1))
        if (auto* particles = strike->GetComponent<engine::ParticleSystem>())
            particles->Stop();
}

void ChargeStrikePlay::AfterLastHit() {
    // A play with a clip back keeps its beam until that clip, as the background goes.
    if (look_.backClip.empty())
        StopStrike();
    else
        StartCoroutine(BackRoutine());
}

void SP_281032::Start() {
    // Bound while the children stand in the template's order, before the pool takes the hit away.
    sky = Child(0);
    rain = Child(1);
    if (sky) {
        skillscene::EffectLayerSetting(sky.get(), caster, 3);
        sky->SetActive(false);
    }
    if (rain) {
        skillscene::EffectLayerSetting(rain.get(), caster, 60);
        // Moving to the world's origin first makes the offset count from there and not from where
        // the play's object stands.
        rain->transform()->SetPosition(engine::Vector3::zero);
        rain->transform()->SetLocalPosition(rain->transform()->localPosition() +
                                            engine::Vector3{450, 1050, 0});
        rain->SetActive(false);
    }
    TableSkillPlay::Start();
}

void SP_281032::OnClipStart() {
    StartCoroutine(SkyRoutine());
}

engine::Routine SP_281032::SkyRoutine() {
    // The sky comes 1.2 s before the first hit and the rain 0.2 s before it. For a hit at 1.5 s
    // that means 0.3 s and 1.3 s; both are counted from the clip, so the second wait is not added
    // to the first.
    co_await Before(*this, 1.2f);
    if (stopped_ || !sky)
        co_return;
    sky->transform()->SetLocalPosition(engine::Vector3{0, 650, 0});
    sky->SetActive(true);
    co_await Before(*this, 0.2f);
    if (!stopped_ && rain)
        rain->SetActive(true);
}

void SP_281110::OnClipStart() {
    StartCoroutine(FlyRoutine());
}

engine::Routine SP_281110::FlyRoutine() {
    // The flights take the last 0.3 s before the hit.
    co_await Before(*this, 0.3f);
    if (stopped_)
        co_return;
    for (size_t i = 0; i < targets.size() && i < effectPool.size(); ++i) {
        engine::GameObject* entry = effectPool[i].get();
        BattleUnitCtr* target = targets[i];
        if (!entry || !target)
            continue;
        const engine::Vector3 aim = skillunit::TransformOf(target)->position() + engine::Vector3{0, 75, 0};
        skillscene::EffectLayerSetting(entry, target, 3);
        // The last use ended with the burst on and the flight off, so both are turned back before
        // the entry shows again.
        if (engine::GameObject* burst = engine::kit::ChildAt(entry, 1)) {
            skillscene::EffectLayerSetting(burst, target, 4);
            burst->SetActive(false);
        }
        if (engine::GameObject* flight = engine::kit::ChildAt(entry, 0))
            flight->SetActive(true);
        entry->transform()->SetLocalPosition(engine::Vector3{100.0f * static_cast<float>(direction), 170, 0});
        entry->SetActive(true);
        // The flight lasts exactly the lead waited for above, so it arrives as the hit lands;
        // change the two together.
        engine::DOMove(entry->transform(), aim, 0.3f);
    }
}

void SP_281110::OnStrike(BattleUnitCtr* target) {
    const size_t i = IndexOf(targets, target);
    // A target outside the list, or one with no entry in the pool, gives null here, and the strike
    // passes without an effect.
    engine::GameObject* entry = i < effectPool.size() ? effectPool[i].get() : nullptr;
    if (engine::GameObject* flight = engine::kit::ChildAt(entry, 0))
        flight->SetActive(false);
    if (engine::GameObject* burst = engine::kit::ChildAt(entry, 1))
        burst->SetActive(true);
}

void SP_281111::OnClipStart() {
    StartCoroutine(SlowRoutine());
}

engine::Routine SP_281111::SlowRoutine() {
    co_await Before(*this, 0.5f);
    if (stopped_)
        co_return;
    if (engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster))
        sk->timeScale = kSlow;
    co_await engine::WaitForSeconds{1.0f};
    // The speed is put back without asking whether the play was stopped; otherwise a caster
    // stopped in mid-play would stay slow. The skeleton is looked up again because it may have
    // gone during the wait.
    if (engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster))
        sk->timeScale = 1;
}

void SP_281116::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    // The projectile is the template's first child, taken before the base set-up pools the burst.
    engine::GameObject* model = first ? Child(0) : nullptr;
    TableSkillPlay::InitHitEffectRoot();
    if (!model || !projectiles.empty())
        return;
    // Done before the copies are made, so that the template's projectile and its copies share one
    // parent and one scale.
    model->transform()->SetParent(hitEffectRoot, false);
    // The full number is made once, up front, so a later use with more targets needs no new
    // copies.
    for (int i = 0; i < kMaxTargets; ++i) {
        engine::GameObject* thrown = i == 0 ? model : engine::Instantiate(model, hitEffectRoot.get());
        thrown->transform()->SetLocalScale(model->transform()->localScale());
        thrown->SetActive(false);
        projectiles.emplace_back(thrown);
    }
}

void SP_281116::OnClipStart() {
    StartCoroutine(ThrowRoutine());
}

engine::Routine SP_281116::ThrowRoutine() {
    co_await Before(*this, 0.5f);
    if (stopped_)
        co_return;
    // The aims belong to one use. An entry is added for every target, null ones too, so that
    // aims_[i] goes on matching targets[i] in OnStrike.
    aims_.clear();
    engine::RandomSource& shown = PresentationRandom(PresentationStream::EnemyPlay);
    for (size_t i = 0; i < targets.size(); ++i) {
        BattleUnitCtr* target = targets[i];
        const int dx = shown.Range(-100, 100);
        const int dy = shown.Range(-30, 30);
        const engine::Vector3 aim =
            target ? skillunit::TransformOf(target)->position() +
                         engine::Vector3{static_cast<float>(dx), static_cast<float>(dy), 0}
                   : engine::Vector3{};
        aims_.push_back(aim);
        engine::GameObject* thrown = i < projectiles.size() ? projectiles[i].get() : nullptr;
        if (!thrown || !target)
            continue;
        const int turn = shown.Range(120, 240);
        // The flight of 0.5 s matches the lead above, so the projectile comes down as the hit
        // lands.
        skillthrow::ThrowInArc(thrown, engine::Vector3{200.0f * static_cast<float>(direction), 150, 0}, aim,
                               0.5f, 200, static_cast<float>(turn));
    }
}

void SP_281116::OnStrike(BattleUnitCtr* target) {
    const size_t i = IndexOf(targets, target);
    if (i < projectiles.size() && projectiles[i])
        projectiles[i]->SetActive(false);
    engine::GameObject* burst = i < effectPool.size() ? effectPool[i].get() : nullptr;
    // The burst opens where the projectile was sent, with its random offset, and not at the
    // target's exact place. If no aim was stored, it is not moved.
    if (burst && i < aims_.size()) {
        skillscene::EffectLayerSetting(burst, target, 8);
        burst->transform()->SetPosition(aims_[i]);
    }
    // Each burst shakes the camera and is heard a tenth of a second later.
    skillscene::CameraShake(kBurstShake, kBurstShakeSeconds, 0, 0.7f, 2, 0.02f);
    StartCoroutine(BurstSound());
}

engine::Routine SP_281116::BurstSound() {
    co_await engine::WaitForSeconds{0.1f};
    if (skillscene::SeVolume() > 0)
        skillscene::PlaySFX(kBurstSound, 1);
}

engine::Routine SP_281117::SkillAction() {
    co_await TableSkillPlay::SkillAction();
    // The strike stopped emitting at the last hit; this half second lets what is left of it fade
    // before the parts are hidden.
    co_await engine::WaitForSeconds{0.5f};
    for (int k : {0, 1})
        if (engine::GameObject* part = Child(k))
            part->SetActive(false);
}

void SP_281117::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    TableSkillPlay::InitHitEffectRoot();
    if (!first)
        return;
    if (engine::GameObject* charge = Child(0)) {
        skillscene::EffectLayerSetting(charge, caster, 61);
        charge->SetActive(false);
    }
    if (engine::GameObject* strike = Child(1))
        strike->SetActive(false);
}

void SP_281117::OnClipStart() {
    PlaySkillSFX();
    StartCoroutine(StrikeRoutine());
}

engine::Routine SP_281117::StrikeRoutine() {
    // The strike shows a quarter second before the first wave.
    co_await Before(*this, 0.25f);
    if (stopped_)
        co_return;
    // Sorted a quarter second before the first hit, so that the waves meet the targets in their
    // new order.
    DownTheField(targets);
    engine::GameObject* strike = Child(1);
    if (!strike)
        co_return;
    skillscene::EffectLayerSetting(strike, caster, 60);
    // Set on each use because the turn is relative: it goes from 110 to 170 degrees in 1.2 s and
    // would otherwise start from where the last use ended.
    strike->transform()->SetLocalEulerAngles(engine::Vector3{0, 0, 110});
    engine::DOLocalRotate(strike->transform(), engine::Vector3{0, 0, 60}, 1.2f)->SetRelative();
    strike->SetActive(true);
}

void SP_281117::AfterLastHit() {
    if (engine::GameObject* strike = Child(1))
        if (auto* particles = strike->GetComponent<engine::ParticleSystem>())
            particles->Stop();
}

void SP_281058::LoadHitEffects() {
    // The pool is kept between uses, so a second call must not build another on top of it.
    if (!effectPool.empty())
        return;
    // At least one hit, so that the pool is not empty whatever attack count the caster reports.
    hitCount = std::max(1, skillunit::AttackCount(caster));
    hitColor = engine::Color::blue;
    hitSpread = 5;
    // No weapon of its own: the plain hit sound, whatever the caster.
    attackType = 0;
    // Its own template's first child is the hit, four copies for each hit; not turned for the enemy side.
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    engine::GameObject* copy = prefabs ? prefabs->CopyOf("PF_BS_Skill_281058", transform()) : nullptr;
    engine::GameObject* hit = engine::kit::ChildAt(copy, 0);
    if (!hit) {
        // A bundle without the template: the weapon's own hits stand in, so the hits still land.
        if (copy)
            engine::Destroy(copy);
        SP_NormalAttack::LoadHitEffects();
        // Set a second time because the base class has just loaded the weapon's hits, which may
        // bring their own colour and spread.
        hitColor = engine::Color::blue;
        hitSpread = 5;
        return;
    }
    hit->transform()->SetParent(hitEffectRoot ? hitEffectRoot.get() : transform(), false);
    // Three hits make twelve copies, four for each.
    CreateEffectPool4(hit, hitCount);
    KeepOwnPool();
}

void RegisterOwnSteps() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<A_281004Skill>("A_281004Skill");
    r.Register<A_281012Skill>("A_281012Skill");
    // One template serves both skills: this one regains its turn after every use, the next when
    // the gate in the table has set `raised`.
    r.Register<RegainSkill<true>>("A_281023Skill");
    r.Register<RegainSkill<false>>("A_281089Skill");
    r.Register<CriticalChanceSkill>("A_281058Skill");
    r.Register<CriticalChanceSkill>("A_281064Skill");
    r.Register<A_281061Skill>("A_281061Skill");
    r.Register<A_281065Skill>("A_281065Skill");
    r.Register<OverloadStrikeSkill<B_Passive_281084>>("A_281082Skill");
    r.Register<OverloadStrikeSkill<B_Passive_281087>>("A_281085Skill");
    r.Register<OverloadStrikeSkill<B_Passive_281090>>("A_281088Skill");
    r.Register<A_281102Skill>("A_281102Skill");
    r.Register<A_281106Skill>("A_281106Skill");
    // Fills in the plain StepsSkill for each id in the table that has no class yet. It must come
    // after the registrations above: 281023, 281058 and 281089, for example, stand in both, and
    // their own classes have to be there for the Contains test to find.
    for (const auto& [id, steps] : StepTable()) {
        const std::string name = "A_" + std::to_string(id) + "Skill";
        if (!r.Contains(name))
            r.Register<StepsSkill>(name);
    }
    // One class under several names; StackingWound compares these names so that stacks of
    // different skills stay apart.
    for (const char* wound : {"B_Active_281036", "B_Active_281052", "B_Active_281067", "B_Active_281070A"})
        r.Register<StackingWound>(wound);
    r.Register<PointsBarrier>("B_Active_281063");
    r.Register<B_Active_281060>("B_Active_281060");
    r.Register<B_Active_281066>("B_Active_281066");
    r.Register<B_Active_281113>("B_Active_281113");
    // Bleedings that never read their buff rows: the 3 % they start with.
    for (const char* bleeding :
         {"B_Active_281025B", "B_Active_281032", "B_Active_281044", "B_Active_281046", "B_Active_281048",
          "B_Active_281070B", "B_Active_281073B", "B_Active_281076B", "B_Active_281079B", "B_Active_281105"})
        r.Register<skill_effects::TickingEffect<B_Bleeding, skill_effects::START_RATIO>>(bleeding);
    r.Register<SP_281006>("SP_281006");
    r.Register<SP_281009>("SP_281009");
    r.Register<SP_281035>("SP_281035");
    r.Register<SP_281021>("SP_281021");
    r.Register<SP_281042>("SP_281042");
    r.Register<SP_281051>("SP_281051");
    r.Register<SP_281058>("SP_281058");
    r.Register<SP_281108>("SP_281108");
    r.Register<SubHitPlay>("SP_281039");
    r.Register<SubHitPlay>("SP_281105");
    r.Register<SP_281082>("SP_281082");
    r.Register<SP_281083>("SP_281083");
    r.Register<SP_281032>("SP_281032");
    r.Register<SP_281053>("SP_281053");
    r.Register<SP_281059>("SP_281059");
    r.Register<SP_281060>("SP_281060");
    r.Register<SP_281073>("SP_281073");
    r.Register<SP_281074>("SP_281074");
    r.Register<SP_281110>("SP_281110");
    r.Register<SP_281111>("SP_281111");
    r.Register<SP_281116>("SP_281116");
    r.Register<SP_281117>("SP_281117");
}

void Register() {
    RegisterOwnSteps();
    RegisterActiveEffectRows(EffectRows());
    RegisterSkillPlayRows(PlayRows());
    RegisterSkillLogicRows(LogicRows());
}

}  // namespace family281

/*
 * Implements the passives that do more than raise a stat: they answer battle triggers, run timers
 * as coroutines, or add bonuses that depend on the state of the fight. Most follow one pattern:
 * OnSetValues turns the skill level's columns into ratios and counts, OnArmed starts a timer,
 * stores an action or builds an effect, and the BuffTrigger overloads react to events. Overloads
 * that take a value are a filter: they return the number that goes on, changed or not. Visual work
 * goes through StageOn and prefab copies and is skipped when a prefab is absent, while the game
 * effect still takes place. State such as isActivated, stackCount or elapsedTime lives in the buff
 * object and links one trigger to the next.
 */
#include "battle/buffs/Passives.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "battle/BattleEventManager.h"
#include "battle/BattleFacts.h"
#include "battle/BattleField.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/EquipVariants.h"
#include "battle/buffs/SkillLevelValue.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/units/BattleUnitView.h"
#include "data/TextTranslator.h"
#include "data/master/SkillRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace {

float LevelValue(const r_skill_level* l, int which) {
    return SkillLevelValue(l, which);
}

// Copies the target list into a vector of its own, so the callers below loop over a fixed set of
// units while they heal or buff them. A null unit gives an empty list, which lets callers loop
// without a check.
std::vector<BattleUnitCtr*> Allies(BattleUnitCtr* u) {
    if (!u)
        return {};
    auto l = SkillInfoBG::GetTarget_AllAllyUnit(u);
    return {l.begin(), l.end()};
}

// The counterpart of Allies for the opposing side, with the same copy and the same empty result
// for null.
std::vector<BattleUnitCtr*> Enemies(BattleUnitCtr* u) {
    if (!u)
        return {};
    auto l = SkillInfoBG::GetTarget_AllEnemyUnit(u);
    return {l.begin(), l.end()};
}

// Null counts as not alive, so one call covers both the missing and the dead holder.
bool Alive(const BattleUnitCtr* u) {
    return u && !View(u)->unit().is_dead;
}

using Stage = BattleFact::Stage;
using buffs::StageOn;

// The heal glow a little above the unit, over its figure.
void HealEffectOn(BattleUnitCtr* u) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    if (!u || !registry || !registry->Get("PF_EQ_Heal"))
        return;
    engine::GameObject* fx = registry->CopyOf("PF_EQ_Heal", View(u)->transform(), engine::Vector3{0, 30, 0});
    if (fx && View(u)->skAni())
        StageOn(u, Stage::FigureLayer, {.object = fx, .order = 8});
}

// The damage-cut passives' shield: on the holder for the rest of the battle, mirrored on the enemy side,
// on real time; its particles flare at each cut.
engine::GameObject* DamageShieldOn(BattleUnitCtr* u, const char* slot) {
    // Returns null when the unit, the registry or the named prefab is absent; callers keep the
    // result and test it before they play the flare.
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    if (!u || !registry || !registry->Get(slot))
        return nullptr;
    engine::GameObject* fx = registry->CopyOf(slot, View(u)->transform());
    if (!fx)
        return nullptr;
    // Tests for anything other than PLAYER, so bosses are mirrored along with ordinary enemies.
    if (View(u)->unit().unit_side != UnitSide::PLAYER)
        StageOn(u, Stage::Mirror, {.object = fx});
    StageOn(u, Stage::TimeBase, {.object = fx, .flag = true});
    if (View(u)->skAni())
        StageOn(u, Stage::FigureLayer, {.object = fx, .order = 2});
    StageOn(u, Stage::Follow, {.object = fx, .seconds = 100000});
    return fx;
}

// Three copies of the stack effect on the holder's "Effect_1" to "Effect_3" bones.
void PlaceStackEffects(BattleUnitCtr* u, const char* slot, engine::Vector3 offset) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    // A null unit leads to a null skeleton, so the single check below covers both.
    engine::SkeletonAnimation* sk = u ? View(u)->skAni() : nullptr;
    if (!sk || !registry || !registry->Get(slot))
        return;
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject* fx = registry->CopyOf(slot, sk->transform());
        if (!fx)
            continue;
        StageOn(u, Stage::FigureLayer, {.object = fx, .order = 3});
        const std::string bone = "Effect_" + std::to_string(i);
        // A skeleton without the bone gives the zero vector, and the copy then sits at the offset
        // alone. Depth is dropped in either case, as only x and y are carried over.
        engine::Vector3 at = sk->HasBone(bone) ? sk->BoneWorldPosition(bone) : engine::Vector3{};
        fx->transform()->SetLocalPosition(engine::Vector3{at.x, at.y, 0} + offset);
    }
}

// The barrier glow the passive barriers come with, when the battle has loaded it.
engine::GameObject* ShieldModel() {
    // Null when the glow is not loaded; the barrier is still added, with no model.
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    return registry && registry->Get("PF_Shield") ? registry->ModelOf("PF_Shield") : nullptr;
}

// The label of a stack message: 3 becomes "X3".
std::string StackText(int n) {
    return "X" + std::to_string(n);
}

}  // namespace

// Reads a column of the skill level by number, unscaled. The members of the base are reached
// through this-> because the base depends on the template argument and plain names would not be
// looked up there.
template <const BuffKindDef& Row>
float PassiveKind<Row>::V(int which) const {
    return LevelValue(this->skillLevelInfo, which);
}

// Shows this buff's message over the given unit, or over the holder when none is given; with
// neither it does nothing.
template <const BuffKindDef& Row>
void PassiveKind<Row>::ShowMessage(BattleUnitCtr* on) {
    BattleUnitView target = on ? on : this->battleUnitCtr;
    if (target)
        View(target)->PopupBuffMessage(this);
}

// False when there is no holder, so it cannot stand in for a holder check.
template <const BuffKindDef& Row>
bool PassiveKind<Row>::HolderUnderOblivion() const {
    return this->battleUnitCtr && this->Holder()->unit().is_oblivion;
}

// ---- death-triggered -----------------------------------------------------------------------------

void DeathPassive::OnSetValues() {
    // Value1 is a percent: 25 becomes 0.25. The subclasses multiply it by the caster's max hp.
    effectValue = skillLevelInfo ? skillLevelInfo->value1 / 100.0f : 0.0f;
}

// Damage that brings the holder to a ratio of 0 or less sets the passive off; lighter damage
// passes by.
void DeathPassive::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    if (trigger == BuffTriggerType::ON_DAMAGE && battleUnitCtr && Holder()->unit().hp_ratio <= 0 &&
        !isActivated)
        BuffActive();
}

// Repeats the guards because it can be entered other than through the trigger above. Under
// oblivion it returns before the flag is set, so the passive is not used up by that attempt.
void DeathPassive::BuffActive() {
    if (isActivated || !battleUnitCtr || Holder()->unit().is_oblivion)
        return;
    Holder()->PopupBuffMessage(this);
    BeforeAllies();
    // The allies are those of the skill's user, and the user itself is left out; only the living
    // are served. With no user the list is empty and ActOnAlly is never reached, which is why the
    // subclasses read Caster() without a check.
    for (BattleUnitView ally : Allies(skillUseUnitCtr)) {
        if (ally != skillUseUnitCtr && Alive(ally))
            ActOnAlly(ally);
    }
    // Set even if no ally was left to help: the passive is spent by its first activation.
    isActivated = true;
}

// One sound for the whole heal, however many allies it reaches.
void B_Passive_241033::BeforeAllies() {
    skillscene::PlaySFX(950034, 1.0f);
}

// The heal is a share of the caster's max hp, not of the ally's: 10000 max hp at 0.25 heals each
// ally by 2500.
void B_Passive_241033::ActOnAlly(BattleUnitCtr* ally) {
    View(ally)->HealByPoint(skillUseUnitCtr, Caster()->unit().max_hp * effectValue);
}

// Here the sound plays once for each ally reached, unlike the shared sound of 241033.
void B_Passive_241034::ActOnAlly(BattleUnitCtr* ally) {
    skillscene::PlaySFX(950034, 1.0f);
    View(ally)->BuffAdd<B_BarrierPassive_241034>(battleUnitCtr, refSkill, skillLevelInfo, ShieldModel());
}

// The row takes no duration from the skill level, though the effect ends by seconds; OnSetValues
// supplies the time itself.
const BuffKindDef& B_BarrierPassive_241034::Kind() const {
    static constexpr BuffKindDef row{
        BuffDefine::BARRIER,    BuffType::BUFF,        BuffOverlap::RENEW, "B_Barrier",
        BuffValueFrom::NONE,    BuffValueFrom::VALUE1, BuffEndBy::SECONDS, true,
        EffectPlacement::FOLLOW};
    return row;
}

// Stores barrier points, not a ratio: a caster with 10000 max hp and a value1 of 20 gives 2000.
// Without a caster or a skill level the barrier is 0.
void B_BarrierPassive_241034::OnSetValues() {
    effectValue =
        skillUseUnitCtr && skillLevelInfo ? Caster()->unit().max_hp * skillLevelInfo->value1 / 100.0f : 0;
    buffDurationTime = 999;
}

// Hands the finished points to the holder together with this buff, so it has to run after
// OnSetValues.
void B_BarrierPassive_241034::OnCountdownStart() {
    if (!battleUnitCtr)
        return;
    Holder()->PopupBuffMessage(this);
    Holder()->SetBarrier2(effectValue, this);
}

// ---- drains -------------------------------------------------------------------------------------

void B_Passive_241088::OnArmed() {
    InitOrbEffect();
}

// Builds the heal particle and the pool of orbs. The prefab must have its particle as child 0 and
// its orb as child 1; with fewer children the pool stays empty and GetFreeOrb returns null.
void B_Passive_241088::InitOrbEffect() {
    BattleUnitView holder = battleUnitCtr;
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    if (!holder || !registry || !registry->Get("PF_BS_Skill_241088"))
        return;
    orbTargetBone = "Effect_1";
    engine::Transform* under = holder->skAni() ? holder->skAni()->transform() : holder->transform();
    engine::GameObject* effect = registry->CopyOf("PF_BS_Skill_241088", under);
    if (!effect || effect->transform()->childCount() < 2)
        return;
    StageOn(holder, Stage::FigureLayer, {.object = effect, .order = 3});
    healParticle = effect->transform()->GetChild(0)->gameObject();
    engine::GameObject* orb = effect->transform()->GetChild(1)->gameObject();
    // Slot 0 keeps the prefab's own orb as the pattern for the copies; the search for a free orb
    // starts at slot 1 and never hands it out.
    orbPool.emplace_back(orb);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* copy = engine::Instantiate(orb, effect->transform());
        copy->transform()->SetLocalScale(engine::Vector3::one * OrbScale());
        // An inactive orb is a free orb: this flag is the pool's only record of what is in use.
        copy->SetActive(false);
        orbPool.emplace_back(copy);
    }
}

// Gives out an orb and marks it as taken by activating it. When all are in flight the pool grows:
// with the five first copies busy, a sixth request clones slot 1 and keeps the new orb for later
// use.
engine::GameObject* B_Passive_241088::GetFreeOrb() {
    if (orbPool.size() < 2 || !orbPool[1])
        return nullptr;
    for (size_t i = 1; i < orbPool.size(); ++i) {
        if (orbPool[i] && !orbPool[i]->activeSelf()) {
            orbPool[i]->SetActive(true);
            return orbPool[i].get();
        }
    }
    engine::GameObject* copy = engine::Instantiate(orbPool[1].get(), orbPool[1]->transform()->parent());
    copy->transform()->SetLocalScale(engine::Vector3::one * OrbScale());
    copy->SetActive(true);
    orbPool.emplace_back(copy);
    return copy;
}

// Sends an orb from the given unit toward the holder and returns it, or null when none can be had.
engine::GameObject* B_Passive_241088::SendOrb(BattleUnitCtr* from) {
    // Rolled before the check for an orb, so one roll is drawn whether or not an orb flies.
    const int sway = buffs::RollRange(-300, 300);
    engine::GameObject* orb = from ? GetFreeOrb() : nullptr;
    if (!orb)
        return nullptr;
    engine::Transform* t = orb->transform();
    t->SetPosition(View(from)->transform()->position());
    t->SetLocalPosition(t->localPosition() + engine::Vector3{0, 75, 0});
    // The start doubles as the default target: without a holder, a figure or the bone the flight
    // has zero length.
    engine::Vector3 to = t->localPosition();
    if (battleUnitCtr && Holder()->skAni() && Holder()->skAni()->HasBone(orbTargetBone)) {
        const engine::Vector3 bone = Holder()->skAni()->BoneWorldPosition(orbTargetBone);
        to = {bone.x - 60, bone.y - 30, 0};
    }
    // The stage receives the distance to travel, not the end point: from (100, 75) to (-200, 50)
    // it is (-300, -25).
    const engine::Vector3 by = to - t->localPosition();
    StageOn(battleUnitCtr ? battleUnitCtr : from, Stage::OrbFlight,
            {.object = orb, .value = sway, .seconds = 0.5f, .x = by.x, .y = by.y, .z = by.z});
    return orb;
}

// Reacts to any harmful buff reported to it, whatever the trigger. The heal is a percent of the
// afflicted unit's attack with its buffs applied: 1000 attack at a value1 of 10 heals 100. The
// amount is fixed now, so later changes to that unit do not alter it.
void B_Passive_241088::BuffTrigger(BuffTriggerType /*trigger*/, IBuff* buff) {
    if (!Alive(battleUnitCtr) || !buff || !IsHarmful(buff->GetBuffType()) || !buff->GetBattleUnitCtr())
        return;
    BattleUnitView afflicted = buff->GetBattleUnitCtr();
    const float amount = afflicted->AllBuffStatApply().attack * Percent(1);
    if (gameObject()->activeInHierarchy())
        StartCoroutine(HealLater(amount, SendOrb(afflicted), false));
}

// The orb's flight takes half a second; the heal comes when it arrives.
engine::Routine B_Passive_241088::HealLater(float amount, engine::GameObject* orb, bool allOrbs) {
    // The orb is held by a Ref across the wait and tested again before it is touched.
    engine::Ref<engine::GameObject> flying(orb);
    co_await engine::WaitForSeconds{0.5f};
    if (flying)
        flying->SetActive(false);
    // Used by 241089, which sends one orb for each living enemy but heals once: every orb in the
    // pool is put away together.
    if (allOrbs)
        for (auto& o : orbPool)
            if (o)
                o->SetActive(false);
    // The holder may be gone after the wait, so it is checked again before the heal.
    if (!battleUnitCtr)
        co_return;
    if (healParticle)
        StageOn(battleUnitCtr, Stage::Play, {.object = healParticle.get(), .flag = true});
    Holder()->HealByPoint(battleUnitCtr, amount);
    ShowMessage();
}

// Works once in a battle life of the buff, on the holder's first attack at or below the value1
// percent of hp. The attack's value always passes through unchanged.
float B_Passive_241089::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/, float value) {
    if (trigger != BuffTriggerType::ATTACK_ON_ENEMY || !Alive(battleUnitCtr) || isActivated ||
        Holder()->unit().hp_ratio > Percent(1))
        return value;
    isActivated = true;
    int count = 0;
    for (BattleUnitView enemy : Enemies(battleUnitCtr)) {
        if (!Alive(enemy))
            continue;
        // Sums what was removed over all living enemies; an orb leaves each of them whether or not
        // it had anything to remove.
        count += enemy->StatDownAndDebuffCancellation(0);
        SendOrb(enemy);
    }
    // Each removed effect is worth value2 percent of the holder's buffed max hp: with 10000 max
    // hp, 5 percent and three effects, the heal is 1500.
    const float per = Holder()->AllBuffStatApply().max_hp * Percent(2);
    if (gameObject()->activeInHierarchy())
        StartCoroutine(HealLater(per * static_cast<float>(count), nullptr, true));
    return value;
}

// ---- periodic barrier and self-destruct ------------------------------------------------------------

const BuffKindDef& B_BarrierPassive_241093::Kind() const {
    static constexpr BuffKindDef row{
        BuffDefine::BARRIER,    BuffType::BUFF,        BuffOverlap::RENEW, "B_Barrier",
        BuffValueFrom::NONE,    BuffValueFrom::VALUE1, BuffEndBy::SECONDS, true,
        EffectPlacement::FOLLOW};
    return row;
}

// Keeps a share here, not points as the barrier of 241034 does: a value1 of 20 is stored as 0.2.
void B_BarrierPassive_241093::OnSetValues() {
    effectValue = skillLevelInfo ? skillLevelInfo->value1 / 100.0f : 0.0f;
    buffDurationTime = 999;
}

void B_Passive_241093::OnArmed() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(ShieldTimer());
}

// Offers a barrier every 60 seconds of battle time. Starting at 55 makes the first one come after
// about 5 seconds. Frames outside a battle do not count, and the routine ends for good once the
// holder is found dead in battle.
engine::Routine B_Passive_241093::ShieldTimer() {
    constexpr float kPeriod = 60;
    shieldTimer = 55;
    while (true) {
        if (buffs::InBattle(battleUnitCtr)) {
            if (!Alive(battleUnitCtr))
                co_return;
            if (shieldTimer < kPeriod) {
                shieldTimer += engine::Time::deltaTime();
            } else {
                // A barrier that is still standing is left alone. The timer restarts either way,
                // so a skipped turn means waiting the full period again.
                if (!Holder()->HasBuff(BuffDefine::BARRIER)) {
                    ShowMessage();
                    Holder()->BuffAdd<B_BarrierPassive_241093>(battleUnitCtr, refSkill, skillLevelInfo,
                                                               ShieldModel());
                }
                shieldTimer = 0;
            }
        }
        // Gives control back until the next frame; without it the endless loop would never return.
        co_yield nullptr;
    }
}

// Value1 is the hp percent that lights the fuse, value2 the fuse in seconds and value4 the blast
// as a percent of attack.
void B_Passive_241094::OnSetValues() {
    hpThreshold = Percent(1);
    countdownTime = V(2);
    secondValue = Percent(4);
}

// Lights the fuse once, on damage that leaves the holder alive at or below the threshold. The flag
// is set before the routine starts, so further hits do not start a second countdown.
void B_Passive_241094::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !Alive(battleUnitCtr) || isActivated ||
        Holder()->unit().hp_ratio > hpThreshold)
        return;
    isActivated = true;
    if (gameObject()->activeInHierarchy())
        countdownRoutine = StartCoroutine(Countdown(false));
}

// Counts down and then detonates. The argument lets 241095, which arms at set-up, wait for the
// battle to begin before anything is shown.
engine::Routine B_Passive_241094::Countdown(bool waitForBattle) {
    while (waitForBattle && !buffs::InBattle(battleUnitCtr))
        co_yield nullptr;
    ShowCountdown();
    float elapsed = 0;
    while (true) {
        // Checked on every frame before the time is added, so a holder that dies just before the
        // end does not explode.
        if (!Alive(battleUnitCtr)) {
            HideCountdown();
            co_return;
        }
        // Only battle time burns the fuse; during a pause between fights the routine keeps looping
        // without progress.
        if (buffs::InBattle(battleUnitCtr))
            elapsed += engine::Time::deltaTime();
        if (elapsed >= countdownTime) {
            SelfDestruct();
            co_return;
        }
        co_yield nullptr;
    }
}

// Purely visual: if the prefab is absent this returns early and the countdown goes on unseen.
void B_Passive_241094::ShowCountdown() {
    BattleUnitView holder = battleUnitCtr;
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    if (!holder || !registry || !registry->Get("PF_SelfDestory"))
        return;
    engine::GameObject* effect = registry->CopyOf("PF_SelfDestory", holder->transform());
    if (!effect)
        return;
    destructEffect = effect;
    StageOn(holder, Stage::Countdown, {.effect = this, .object = effect, .seconds = countdownTime});
}

// A holder that died first: no blast, no blinking.
void B_Passive_241094::HideCountdown() {
    if (battleUnitCtr)
        StageOn(battleUnitCtr, Stage::CountdownEnd, {.effect = this, .object = destructEffect.get()});
}

// Sets the flag itself because 241095 gets here without passing the hp trigger that sets it for
// 241094.
void B_Passive_241094::SelfDestruct() {
    isActivated = true;
    if (!Alive(battleUnitCtr))
        return;
    ShowMessage();
    // One snapshot of the holder's buffed stats serves the whole blast, so anything that happens
    // while the enemies are hit does not change the damage of the next one.
    const BattleUnitData stats = Holder()->AllBuffStatApply();
    for (BattleUnitView enemy : Enemies(battleUnitCtr))
        enemy->OnDamageForBuff(battleUnitCtr, &stats, BuffDefine::DEBUFF_CANCEL_ON_TIME,
                               stats.attack * secondValue, true);
    // The holder is struck last, after all enemies, for more than its full hp: 5000 max hp takes
    // 5500.
    Holder()->OnDamageForBuff(battleUnitCtr, &stats, BuffDefine::DEBUFF_CANCEL_ON_TIME, stats.max_hp * 1.1f,
                              true);
}

// No hp condition here: the countdown starts when the buff is armed. The columns differ from
// 241094 as well, with value1 for the seconds and value3 for the blast percent.
void B_Passive_241095::OnSetValues() {
    hpThreshold = 0;
    countdownTime = V(1);
    secondValue = Percent(3);
}

void B_Passive_241095::OnArmed() {
    if (gameObject()->activeInHierarchy())
        countdownRoutine = StartCoroutine(Countdown(true));
}

// ---- timed cleansing -----------------------------------------------------------------------------

void B_Passive_241035::OnSetValues() {
    interval = skillLevelInfo ? static_cast<float>(skillLevelInfo->cool_time) : 0.0f;
    buffValue = skillLevelInfo ? skillLevelInfo->value1 : 0;
}

void B_Passive_241035::OnArmed() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(DebuffCancelTimer());
}

// Time gathers only in battle, but it goes on under oblivion. When the caster is under oblivion at
// the due moment the cleansing waits, and it comes on the first frame after oblivion ends because
// elapsedTime is still past the interval.
engine::Routine B_Passive_241035::DebuffCancelTimer() {
    while (true) {
        if (buffs::InBattle(battleUnitCtr))
            elapsedTime += engine::Time::deltaTime();
        if (elapsedTime >= interval && skillUseUnitCtr && !Caster()->unit().is_oblivion) {
            Cleanse();
            // Reset even if nothing was there to remove, so the next attempt is a full interval
            // away.
            elapsedTime = 0;
        }
        co_yield nullptr;
    }
}

// Stays silent when nothing was removed. It reads Caster() unchecked, since the timer calls it
// only with a caster present.
void B_Passive_241035::Cleanse() {
    if (Caster()->DeleteRamdomOnDebuff(buffValue) > 0)
        ShowMessage();
}

// The base call supplies the interval. Value1 means something else here, the percent healed per
// removed effect, so the count the base took from it is cleared.
void B_Passive_241058::OnSetValues() {
    B_Passive_241035::OnSetValues();
    buffValue = 0;
    healRatioPerDebuff = skillLevelInfo ? skillLevelInfo->value1 / 100.0f : 0.0f;
}

void B_Passive_241058::Cleanse() {
    const int n = Caster()->DebuffCancellation();
    if (n <= 0)
        return;
    ShowMessage();
    // Eight removed effects at 0.15 would make 1.2; the clamp holds the heal at the full hp bar.
    if (battleUnitCtr)
        Holder()->HealByRatio(battleUnitCtr, std::clamp(healRatioPerDebuff * n, 0.0f, 1.0f));
}

// ---- cool times ----------------------------------------------------------------------------------

float B_Passive_241036::GetCoolTimeReduceValue() {
    ShowMessage();
    return HolderUnderOblivion() ? 0.0f : V(1);
}

// Both the message and the reduction go to the unit passed in, which need not be the holder.
void B_Passive_241078::BuffTrigger(BattleUnitCtr* unit) {
    if (!unit)
        return;
    View(unit)->PopupBuffMessage(this);
    View(unit)->CoolTimeReduce(static_cast<int>(V(1)), 1, nullptr);
}

void B_Passive_241078::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger == BuffTriggerType::WAVE_START && wave == 1)
        ShowMessage();
}

// ---- damage cut ----------------------------------------------------------------------------------

template <const BuffKindDef& Row, AttackType Type, DamageCut Cut>
float DamageCutPassive<Row, Type, Cut>::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker,
                                                    float value) {
    if (trigger != BuffTriggerType::DEFFENCE_ON_ENEMY || !attacker ||
        View(attacker)->unit().attack_type != Type)
        return value;
    switch (Cut) {
        case DamageCut::SHARE:
            return std::max(0.0f, value - value * this->Percent(1));
        case DamageCut::HALF:
            return std::max(0.0f, value - value * 0.5f);
        case DamageCut::ALL:
            return 0.0f;
    }
    return value;
}

// Runs after the damage and only shows it: the reduction itself is done by the overload that
// returns a value. It answers the same attack type, so the shield does not flare for hits it did
// not cut.
template <const BuffKindDef& Row, AttackType Type, DamageCut Cut>
void DamageCutPassive<Row, Type, Cut>::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !attacker || View(attacker)->unit().attack_type != Type)
        return;
    if (this->buffParticle)
        StageOn(this->battleUnitCtr, Stage::Play, {.object = this->buffParticle.get()});
    this->ShowMessage();
}

template <const BuffKindDef& Row, AttackType Type, DamageCut Cut>
void DamageCutPassive<Row, Type, Cut>::OnArmed() {
    this->buffParticle = DamageShieldOn(
        this->battleUnitCtr, Type == AttackType::MAGICAL ? "PF_Damage_Shield_Magic" : "PF_Damage_Shield");
}

template <const BuffKindDef& Row, AttackType Type, DamageCut Cut>
void DamageCutPassive<Row, Type, Cut>::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger == BuffTriggerType::WAVE_START && wave == 1)
        this->ShowMessage();
}

// The member bodies live in this source file, so each combination in use has to be instantiated
// here; a new row or type without its line would fail at link time.
template class DamageCutPassive<passive_rows::k241049, AttackType::PHYSICAL, DamageCut::SHARE>;
template class DamageCutPassive<passive_rows::k241050, AttackType::PHYSICAL, DamageCut::HALF>;
template class DamageCutPassive<passive_rows::k241051, AttackType::PHYSICAL, DamageCut::ALL>;
template class DamageCutPassive<passive_rows::k241052, AttackType::MAGICAL, DamageCut::SHARE>;
template class DamageCutPassive<passive_rows::k241053, AttackType::MAGICAL, DamageCut::HALF>;
template class DamageCutPassive<passive_rows::k241054, AttackType::MAGICAL, DamageCut::ALL>;

void B_Passive_241059::OnArmed() {
    buffParticle = DamageShieldOn(battleUnitCtr, "PF_Damage_Shield");
}

// Protects others, not the holder: the damage is cut only when the unit under attack is on the
// BOSS side. 1000 damage at a value1 of 40 becomes 600.
float B_Passive_241059::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*attacker*/, BattleUnitCtr* ally,
                                    float value) {
    if (trigger != BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY || !ally ||
        View(ally)->unit().unit_side != UnitSide::BOSS)
        return value;
    return std::max(0.0f, value - value * Percent(1));
}

void B_Passive_241059::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !attacker)
        return;
    if (buffParticle)
        StageOn(battleUnitCtr, Stage::Play, {.object = buffParticle.get()});
    ShowMessage();
}

// Adds a separate blow against a target that has a barrier: 2000 buffed attack at a value1 of 50
// deals 1000 more. The original value is returned untouched, so the two damages stay apart.
float B_Passive_241060::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* target, float value) {
    if (trigger != BuffTriggerType::ATTACK_ON_ENEMY || !target || !battleUnitCtr ||
        !View(target)->HasBuff(BuffDefine::BARRIER))
        return value;
    const BattleUnitData stats = Holder()->AllBuffStatApply();
    View(target)->OnDamageForBuff(battleUnitCtr, &stats, BuffDefine::ADD_DAMAGE, stats.attack * Percent(1),
                                  false);
    View(target)->PopupBuffMessage(this);
    return value;
}

// ---- periodic, stacking, enrage ------------------------------------------------------------------

void B_Passive_241085::OnArmed() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(DebuffCancelTimer());
}

// Works like the timer of 241035, but time stands still while the holder is dead and the cleansing
// goes to one chosen ally.
engine::Routine B_Passive_241085::DebuffCancelTimer() {
    while (true) {
        if (buffs::InBattle(battleUnitCtr) && Alive(battleUnitCtr)) {
            elapsedTime += engine::Time::deltaTime();
            const float period = skillLevelInfo ? static_cast<float>(skillLevelInfo->cool_time) : 0.0f;
            if (elapsedTime >= period && skillUseUnitCtr && !Caster()->unit().is_oblivion) {
                // The most afflicted ally, the first in list order among equals.
                BattleUnitView target = nullptr;
                // The strict comparison keeps the earlier ally when two have the same number of
                // debuffs.
                for (BattleUnitView ally : Allies(battleUnitCtr))
                    if (!target || View(ally)->GetDebuffCnt() > View(target)->GetDebuffCnt())
                        target = ally;
                // When no ally has a debuff, the holder takes the turn, so the target is never
                // null below. The timer is then reset as after a real cleansing.
                if (!target || View(target)->GetDebuffCnt() <= 0)
                    target = battleUnitCtr;
                ShowMessage(target);
                View(target)->DeleteRamdomDebuffAndStatDown(static_cast<int>(V(1)));
                elapsedTime = 0;
            }
        }
        co_yield nullptr;
    }
}

// The speed per stack is a percent of the base speed, like the attack per stack.
void B_Passive_241086::OnSetValues() {
    // The amounts for one stack are fixed at set-up from the holder's own record: 1000 attack at a
    // value1 of 10 gives 100, so three stacks later add 300. Without a holder the fields keep
    // their earlier values.
    if (!battleUnitCtr)
        return;
    firstValue = Holder()->unit().attack * Percent(1);
    secondValue = Holder()->unit().speed * Percent(2);
}

// One stack for each skill the holder finishes; a holder that is stunned at that moment gains
// none. No upper limit is applied here.
void B_Passive_241086::BuffTrigger(BuffTriggerType trigger) {
    if (trigger != BuffTriggerType::SKILL_ACTIVE_END || !Alive(battleUnitCtr) ||
        Holder()->HasBuff(BuffDefine::STUN))
        return;
    ShowMessage();
    ++stackCount;
    if (gameObject()->activeInHierarchy())
        StartCoroutine(PlayStackEffect());
}

engine::Routine B_Passive_241086::PlayStackEffect() {
    co_await engine::WaitForSeconds{0.3f};
    PlaceStackEffects(battleUnitCtr, "PF_BS_Skill_241086", engine::Vector3{150, 0, 0});
}

// A stun reported as it is added wipes all stacks; other buffs leave them alone.
void B_Passive_241086::BuffTrigger(BuffTriggerType trigger, IBuff* buff) {
    if (trigger == BuffTriggerType::BUFF_ADD_IMMEDIATELY && Alive(battleUnitCtr) && buff &&
        buff->GetBuffDefine() == BuffDefine::STUN)
        stackCount = 0;
}

void B_Passive_241086::BuffStatApply(BattleUnitData& stats) {
    if (stats.is_oblivion)
        return;
    stats.attack += firstValue * static_cast<float>(stackCount);
    stats.speed += secondValue * static_cast<float>(stackCount);
}

// The speed bonus is a percent of the base speed, like the attack bonus.
void B_Passive_241087::OnSetValues() {
    // The threshold does not depend on the holder and is set before the holder check; the two
    // bonuses do and come after it.
    triggerValue = Percent(1);
    if (!battleUnitCtr)
        return;
    firstValue = Holder()->unit().attack * Percent(2);
    secondValue = Holder()->unit().speed * Percent(3);
}

// Enrages once, when damage leaves a living holder at or below the threshold, and breaks an active
// stun as it does so. A stun that is added sets both bonuses to zero while isActivated stays set,
// so the hp trigger does not fire again.
void B_Passive_241087::BuffTrigger(BuffTriggerType trigger, IBuff* buff) {
    if (!Alive(battleUnitCtr))
        return;
    if (trigger == BuffTriggerType::ON_DAMAGE && !isActivated && Holder()->unit().hp_ratio <= triggerValue) {
        isActivated = true;
        Holder()->DeleteBuff(std::vector<BuffDefine>{BuffDefine::STUN});
        ShowMessage();
        if (gameObject()->activeInHierarchy())
            StartCoroutine(PlayStackEffect());
    } else if (trigger == BuffTriggerType::BUFF_ADD_IMMEDIATELY && buff &&
               buff->GetBuffDefine() == BuffDefine::STUN) {
        firstValue = secondValue = 0;
    }
}

// A roar when the figure stands idle, then the enrage marks on its bones.
engine::Routine B_Passive_241087::PlayStackEffect() {
    engine::Vector3 offset{100, -50, 0};
    engine::SkeletonAnimation* sk = battleUnitCtr ? Holder()->skAni() : nullptr;
    // The roar is played only over an idle animation and only if the figure has one, so a running
    // skill or hit animation is not cut off.
    if (sk && sk->AnimationName().starts_with("Idle") && sk->FindAnimation("Skill_3")) {
        if (auto roar = sk->SetAnimation(0, "Skill_3", false))
            roar->SetMixDuration(0.2f);
        // Queues the idle loop behind the roar; otherwise the figure would stay without a looping
        // animation once the roar has ended.
        if (sk->FindAnimation("Idle"))
            if (auto idle = sk->AddAnimation(0, "Idle", true, 0))
                idle->SetMixDuration(0.2f);
        offset = {150, 0, 0};
    }
    co_await engine::WaitForSeconds{0.3f};
    PlaceStackEffects(battleUnitCtr, "PF_BS_Skill_241087", offset);
}

void B_Passive_241087::BuffStatApply(BattleUnitData& stats) {
    if (!isActivated || stats.is_oblivion)
        return;
    stats.attack += firstValue;
    stats.speed += secondValue;
}

// Value1 is the size of one step in percent of hp. The third amount is negative: magic defence
// drops as attack and defence climb.
void B_Passive_241090::OnSetValues() {
    triggerValue = static_cast<int>(V(1));
    if (!battleUnitCtr)
        return;
    firstValue = Holder()->unit().attack * Percent(2);
    secondValue = Holder()->unit().defence * Percent(3);
    thirdValue = Holder()->unit().magic_defence * -Percent(4);
}

// The zero check protects the integer division below.
void B_Passive_241090::BuffStatApply(BattleUnitData& stats) {
    if (stats.is_oblivion || triggerValue == 0)
        return;
    // Lost hp in whole percent, never below 0 even if the ratio exceeds 1. At a ratio of 0.655 the
    // kept part is cut to 65, so 35 is lost; with steps of 10, integer division gives 3 steps and
    // each bonus is added three times.
    const int lost = std::max(0, 100 - static_cast<int>(std::trunc(stats.hp_ratio * 100)));
    const float steps = static_cast<float>(lost / triggerValue);
    stats.attack += firstValue * steps;
    stats.defence += secondValue * steps;
    stats.magic_defence += thirdValue * steps;
}

// Softens the change to a boss's stun ratio: a change of 0.2 with a value1 of 25 becomes 0.15. A
// dead holder leaves the value as it is.
float B_Passive_241091::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, float value) {
    if (trigger != BuffTriggerType::BOSS_STUN_RATIO_CHANGE || !Alive(battleUnitCtr))
        return value;
    return std::max(0.0f, value - value * Percent(1));
}

// Each damage event rolls the value1 chance again. The amount comes from the holder's buffed
// attack and is worked out once, so all enemies are dealt the same figure.
void B_Passive_241092::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !Alive(battleUnitCtr) || !buffs::RollChance(Percent(1)))
        return;
    const float amount = Holder()->AllBuffStatApply().attack * Percent(2);
    for (BattleUnitView enemy : Enemies(battleUnitCtr)) {
        const BattleUnitData stats = enemy->AllBuffStatApply();
        enemy->OnDamageForBuff(enemy, &stats, BuffDefine::BOSS_BUFF, amount, false);
    }
}

// ---- heal, turn and condition --------------------------------------------------------------------

void B_Passive_241082::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger == BuffTriggerType::WAVE_START && wave == 1)
        ShowMessage();
}

// Announces itself at every wave but heals only from the second on, as a reward for getting
// through the one before.
void B_Passive_241083::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger != BuffTriggerType::WAVE_START || !battleUnitCtr)
        return;
    ShowMessage();
    if (wave > 1)
        Holder()->HealByRatio(battleUnitCtr, Percent(1));
}

void B_Passive_261002::OnSetValues() {
    if (!battleUnitCtr)
        return;
    attackBonus = Holder()->unit().attack * Percent(1);
    defenceBonus = Holder()->unit().defence * Percent(2);
    // Half hp or more means attack, less means defence. The first mode is set through SetMode
    // directly, so no change message appears at set-up.
    const StatMode mode = Holder()->unit().hp_ratio >= 0.5f ? StatMode::ATTACK_UP : StatMode::DEFFENCE_UP;
    SetMode(mode);
}

// Changes the buff's define and text along with the mode, so that it presents itself as an attack
// or a defence buff to whoever reads those fields.
void B_Passive_261002::SetMode(StatMode mode) {
    statMode = mode;
    const bool attack = mode == StatMode::ATTACK_UP;
    buffDefine = attack ? BuffDefine::ATTACK_UP : BuffDefine::DEFFENCE_UP;
    buffMessage = TextTranslator::GetText(attack ? "B_AttackUp" : "B_DeffenceUp");
}

// Called after damage and healing alike. It does nothing while the mode stays the same, which
// keeps the message and the refresh of the buff list to real crossings of the half mark.
void B_Passive_261002::UpdateStatMode() {
    if (!Alive(battleUnitCtr))
        return;
    const StatMode mode = Holder()->unit().hp_ratio >= 0.5f ? StatMode::ATTACK_UP : StatMode::DEFFENCE_UP;
    if (mode == statMode)
        return;
    SetMode(mode);
    ShowMessage();
    Holder()->PlayBuffList();
}

void B_Passive_261002::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger == BuffTriggerType::WAVE_START && wave == 1)
        ShowMessage();
}

// Uses the per-attack trigger only as a moment to look at the hp again; the damage value is passed
// on unchanged.
float B_Passive_261002::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/, float value) {
    if (trigger == BuffTriggerType::ON_DAMAGE_PER_ATTACK)
        UpdateStatMode();
    return value;
}

void B_Passive_261002::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    if (trigger == BuffTriggerType::ON_DAMAGE || trigger == BuffTriggerType::ON_HEAL)
        UpdateStatMode();
}

void B_Passive_261002::BuffStatApply(BattleUnitData& stats) {
    if (statMode == StatMode::DEFFENCE_UP) {
        stats.defence += defenceBonus;
    } else {
        stats.attack += attackBonus;
    }
}

// The reduction is stored as a negative ratio, so a value2 of 30 becomes -0.3 and RedueceDamage
// can simply add it: 1000 + 1000 * -0.3 = 700. The skill level serves as the compare key.
void B_Passive_261050::OnSetValues() {
    buffDurationTime = 0;
    firstValue = Percent(1);
    secondValue = -Percent(2);
    compareKey = skillLevelInfo ? skillLevelInfo->skill_level : 0;
}

float B_Passive_261050::RedueceDamage(float damage) const {
    return std::max(0.0f, damage + damage * secondValue);
}

// Cuts only the first hit on an ally. The entry in protectedUnits blocks later hits until the turn
// end clears it, and it is added even for a null target, so the limit holds in that case too.
float B_Passive_261050::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, BattleUnitCtr* target,
                                    float value) {
    if (trigger != BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY || !attacker || !protectedUnits.empty())
        return value;
    isReducedThisTurn = true;
    protectedUnits.push_back(target);
    if (target)
        View(target)->PopupStatMessage(StatMessageType::REDUECE_DAMAGE);
    return RedueceDamage(value);
}

// Pays out turn points only if a hit was reduced since the last payout, then opens the guard for
// the next one.
void B_Passive_261050::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/) {
    if (trigger != BuffTriggerType::TURN_END || !isReducedThisTurn)
        return;
    protectedUnits.clear();
    if (battleUnitCtr)
        Holder()->TurnPointAdd_Special(firstValue, false, true);
    isReducedThisTurn = false;
}

// Stores the action instead of running it. The holder is checked inside, at the moment of the
// call, because it may have gone since the buff was armed.
void B_Passive_261104::OnArmed() {
    turnStartAction = [this] {
        if (!battleUnitCtr)
            return;
        Holder()->HealByRatio(battleUnitCtr, Percent(1));
        HealEffectOn(battleUnitCtr);
    };
}

void B_Passive_261113::OnArmed() {
    turnStartAction = [this] { CleanseAndHeal(); };
}

// Serves up to the number of allies in value1. The heal is given to each chosen ally, while the
// message appears only for those that had something to remove.
void B_Passive_261113::CleanseAndHeal() {
    if (!battleUnitCtr)
        return;
    for (BattleUnitView ally : SkillInfoBG::GetTarget_DebuffHighAlly(battleUnitCtr, static_cast<int>(V(1)))) {
        if (View(ally)->GetDebuffCnt() > 0) {
            View(ally)->DeleteRamdomDebuffAndStatDown(static_cast<int>(V(2)));
            ShowMessage(ally);
        }
        View(ally)->HealByRatio(battleUnitCtr, Percent(3));
        HealEffectOn(ally);
    }
}

// Values 1 to 3 are the increases of the three stages, value4 is the length of a stage in turns,
// and the cool time is the turn at which the first one starts. effectValue keeps the base attack
// they build on.
void B_Passive_261127::OnSetValues() {
    firstRatio = Percent(1);
    secondRatio = Percent(2);
    thirdRatio = Percent(3);
    stageLength = static_cast<int>(V(4));
    startTurn = skillLevelInfo ? skillLevelInfo->cool_time : 0;
    effectValue = battleUnitCtr ? Holder()->unit().attack : 0.0f;
}

// The turns the holder's battle has played (none outside a battle scene).
int B_Passive_261127::GlobalTurn() const {
    const BattleField* field = buffs::FieldOf(battleUnitCtr);
    return field ? field->GlobalTurn() : 0;
}

// With a start at turn 5 and a length of 3, turns before 5 are stage 0, turns 5 to 7 stage 1,
// turns 8 to 10 stage 2, and from turn 11 on it stays at stage 3.
int B_Passive_261127::StageAt(int t) const {
    if (t < startTurn)
        return 0;
    if (t < startTurn + stageLength)
        return 1;
    if (t < startTurn + 2 * stageLength)
        return 2;
    return 3;
}

// The attack the stage reaches, compounded over the base attack.
float B_Passive_261127::BonusAt(int stage) const {
    // Returns the whole attack, not the increase. From 1000 with 10, 20 and 30 percent the stages
    // reach 1100, 1320 and 1716, because each percent applies to the result of the one before.
    if (stage < 1)
        return effectValue;
    float value = effectValue * (1 + firstRatio);
    if (stage >= 2)
        value *= 1 + secondRatio;
    if (stage >= 3)
        value *= 1 + thirdRatio;
    return value;
}

// Only the increase over the base attack is added: the base is already in the record.
void B_Passive_261127::BuffStatApply(BattleUnitData& stats) {
    const int stage = StageAt(GlobalTurn());
    if (stage == 0)
        return;
    // The stat build also notes which stage has been seen; BuffIconUpdate relies on this to know
    // what to announce. Stage 0 has left already, so the index cannot be negative.
    reached[stage - 1] = true;
    stats.attack += BonusAt(stage) - effectValue;
}

bool B_Passive_261127::GetPassiveIconShow() const {
    return GlobalTurn() >= startTurn;
}

// Announces at most one stage in a call, the highest one reached and not yet shown, and marks it
// so that it is not repeated.
void B_Passive_261127::BuffIconUpdate() {
    static const char* const kTexts[] = {" I", " II", " III"};
    for (int stage = 3; stage >= 1; --stage) {
        if (reached[stage - 1] && !shown[stage - 1]) {
            shown[stage - 1] = true;
            if (battleUnitCtr)
                Holder()->PopupStatMessage(StatMessageType::BERSERK, kTexts[stage - 1]);
            return;
        }
    }
}

void B_Passive_261127::SkillIconUpdate() {
    const int t = GlobalTurn();
    engine::Debug::LogDebug("B_Passive_261127: skill icon at global turn " + std::to_string(t));
    // Counts the turns to the next stage. With a start at 5 and a length of 3, turn 3 shows 3 left
    // and turn 5 shows 1; turn 6 begins the second count at 3, turn 9 the third, and from turn 12
    // it stays at 0. The bounds lie one turn later than in StageAt, so a count ends on 1.
    const int s = startTurn, l = stageLength;
    if (t < s + 1) {
        berserkTurnsLeft = s - t + 1;
        berserkDefine = BuffDefine::BERSERK;
    } else if (t < s + 1 + l) {
        berserkTurnsLeft = s + l - t + 1;
        berserkDefine = BuffDefine::BERSERK_2;
    } else if (t < s + 1 + 2 * l) {
        berserkTurnsLeft = s + 2 * l - t + 1;
        berserkDefine = BuffDefine::BERSERK_3;
    } else {
        berserkTurnsLeft = 0;
        berserkDefine = BuffDefine::BERSERK_3;
    }
    if (battleUnitCtr)
        StageOn(battleUnitCtr, Stage::Berserk,
                {.order = berserkTurnsLeft, .value = static_cast<int>(berserkDefine)});
}

// The reward follows a skill that leaves fewer living enemies than it found: one that defeats a foe.
void B_Passive_261144::BuffTrigger(BuffTriggerType trigger) {
    if (!battleUnitCtr)
        return;
    if (trigger == BuffTriggerType::SKILL_ACTIVE_BEGIN) {
        enemyCountAtSkillStart = static_cast<int>(Enemies(battleUnitCtr).size());
    } else if (trigger == BuffTriggerType::SKILL_ACTIVE_END) {
        // Compares the enemy count with the one noted when the skill began: 3 before and 2 after
        // earns the reward, 3 and 3 does not. The begin trigger must therefore have come first.
        if (static_cast<int>(Enemies(battleUnitCtr).size()) >= enemyCountAtSkillStart)
            return;
        Holder()->HealByRatio(battleUnitCtr, Percent(1));
        // The regained turn is requested through an event that names the skill's user; with no
        // event manager only the heal happens.
        if (BattleEventManager* events = BattleEventManager::Ins())
            events->PostNotification(BattleEventType::UNIT_GET_TURN_REGAIN, this,
                                     {std::any(skillUseUnitCtr)});
    }
}

// Cuts every hit on the holder, not just the first, and notes that one came: 1000 damage at a
// value1 of 20 becomes 800.
float B_Passive_271014::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/, float value) {
    if (trigger != BuffTriggerType::DEFFENCE_ON_ENEMY)
        return value;
    wasHitThisTurn = true;
    return std::max(0.0f, value - Percent(1) * value);
}

// However many hits were cut, the turn points are given once per turn end.
void B_Passive_271014::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/) {
    if (trigger != BuffTriggerType::TURN_END || !wasHitThisTurn)
        return;
    if (skillUseUnitCtr)
        Caster()->TurnPointAdd_Special(Percent(2), false, true);
    wasHitThisTurn = false;
}

// Each hit overwrites the last, so only the most recent attacker is remembered; the damage itself
// is not changed.
float B_Passive_281075::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) {
    if (trigger == BuffTriggerType::ON_DAMAGE_PER_ATTACK)
        lastAttacker = unit;
    return value;
}

void B_Passive_281075::OnArmed() {
    expireAction = [this] { TurnEffect(); };
}

// Compares the holder's debuffs with the sum over all enemies. Fewer on the holder means a heal;
// an equal or larger number turns to the last attacker, who may be poisoned. With 2 against 2 it
// is the poison branch.
void B_Passive_281075::TurnEffect() {
    if (!battleUnitCtr)
        return;
    int enemies = 0;
    for (BattleUnitView e : Enemies(battleUnitCtr))
        enemies += e->GetDebuffCnt();
    const int own = Holder()->GetDebuffCnt();
    if (own < enemies) {
        Holder()->HealByRatio(battleUnitCtr, Percent(1));
        HealEffectOn(battleUnitCtr);
    } else if (lastAttacker && skillLevelInfo &&
               SkillInfoBG::RunBuffDice(battleUnitCtr, lastAttacker, skillLevelInfo->buff1_rate)) {
        // Skill 281075's own poison, made by name: its class lives with the skill classes.
        const BattleUnitView::BuffClass poison = [](engine::GameObject* go) -> BuffBG* {
            // The class is looked up by name at run time, so the cast yields null if the component
            // made is not a buff.
            return dynamic_cast<BuffBG*>(go->AddComponent("B_Active_281075"));
        };
        SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
        engine::GameObject* look =
            registry && registry->Get("PF_Poison") ? registry->ModelOf("PF_Poison") : nullptr;
        View(lastAttacker)->BuffAdd(battleUnitCtr, poison, refSkill, skillLevelInfo, look);
    }
    // Forgotten after each run, so an attacker can be poisoned only by the first run after its
    // hit.
    lastAttacker = nullptr;
}

// ---- stacking and overload -----------------------------------------------------------------------

template <class Base, StatMessageType Message, int Limit, bool RefreshIcons>
void StackingPassive<Base, Message, Limit, RefreshIcons>::BuffStatApply(BattleUnitData& stats) {
    // Starts from an empty record so that the base class writes the bonus of a single stack and
    // nothing else. If that is 80 attack and there are 3 stacks, 240 is added. Only attack and
    // defence are carried over, so a kind that raises another stat would need a line of its own
    // here.
    BattleUnitData bonus{};
    Base::BuffStatApply(bonus);  // the kind's amount for one stack
    stats.attack += bonus.attack * static_cast<float>(stackCount);
    stats.defence += bonus.defence * static_cast<float>(stackCount);
}

// At the limit nothing happens, not even a message. The count rises first, so the text shows the
// new number.
template <class Base, StatMessageType Message, int Limit, bool RefreshIcons>
void StackingPassive<Base, Message, Limit, RefreshIcons>::AddStack() {
    if (stackCount >= Limit || !this->battleUnitCtr)
        return;
    ++stackCount;
    this->Holder()->PopupStatMessage(Message, StackText(stackCount));
    if (RefreshIcons)
        this->Holder()->PlayBuffList();
}

namespace {
using namespace stat_kinds;
// Turns an ordinary stat kind into one that lasts: no duration, no way to end by counting, and
// exactly one bonus. The other two slots are cleared so that nothing of the source kind remains in
// them.
constexpr StatKindDef StackRow(const StatKindDef& kind, StatBonusDef bonus) {
    StatKindDef row = kind;
    row.kind.duration = BuffValueFrom::NONE;
    row.kind.compareKey = BuffValueFrom::SKILL_LEVEL;
    row.kind.endBy = BuffEndBy::NONE;
    row.bonuses = {bonus, StatBonusDef{}, StatBonusDef{}};
    return row;
}
constexpr StatKindDef kAttackStack = StackRow(kAttackUp, {ATTACK, PERCENT, VALUE1});
constexpr StatKindDef kDefenceStack = StackRow(kDeffenceUp, {DEFENCE, PERCENT, VALUE1});
}  // namespace

const StatKindDef& B_Passive_261041::StatDef() const {
    return kAttackStack;
}
const StatKindDef& B_Passive_261077::StatDef() const {
    return kDefenceStack;
}
const StatKindDef& B_Passive_281029::StatDef() const {
    return kAttackStack;
}

// Gains a stack for each finished skill, while 261077 and 281029 below gain theirs from damage the
// holder survives.
void B_Passive_261041::BuffTrigger(BuffTriggerType trigger) {
    if (trigger == BuffTriggerType::SKILL_ACTIVE_END)
        AddStack();
}

void B_Passive_261077::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/) {
    if (trigger == BuffTriggerType::ON_DAMAGE && Alive(battleUnitCtr))
        AddStack();
}

void B_Passive_281029::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/) {
    if (trigger == BuffTriggerType::ON_DAMAGE && Alive(battleUnitCtr))
        AddStack();
}

namespace {
// Keeps the bonuses of the attack buff but takes its duration from buff1_turn and does not end by
// it: the duration serves as the wait before the first overload stack.
constexpr StatKindDef kOverload = [] {
    StatKindDef row = kAttackUp;
    row.kind.duration = BuffValueFrom::BUFF1_TURN;
    row.kind.compareKey = BuffValueFrom::SKILL_LEVEL;
    row.kind.endBy = BuffEndBy::NONE;
    return row;
}();
}  // namespace

const StatKindDef& B_Passive_281084::StatDef() const {
    return kOverload;
}

// The base call comes first so that the text set here is the one that stays.
void B_Passive_281084::InitBuffDefine() {
    B_AttackUp::InitBuffDefine();
    buffMessage = TextTranslator::GetText("B_Immune");
}

void B_Passive_281084::OnSetValues() {
    B_AttackUp::OnSetValues();
    protectDebuffStack = skillLevelInfo ? skillLevelInfo->value2 : 0;
    expireAction = [this] { AddOverloadStack(); };
}

// The count to the first stack runs at the holder's turn ends whatever the skill row's time kind, so a
// permanent overload passive stacks too once buff1_turn turns have passed.
void B_Passive_281084::BuffTurnCount() {
    // With a duration of 3 the count goes 2, 1, 0, and the third turn end gives the first stack.
    // The duration then stays at 0, so each later turn end adds another one while the holder
    // lives.
    if (buffDurationTime > 0)
        buffDurationTime -= 1;
    if (buffDurationTime <= 0 && !buffs::IsDead(battleUnitCtr) && expireAction)
        expireAction();
}

// A buff block costs the holder this stack only; the count has already run out, so the next turn
// end tries again.
void B_Passive_281084::AddOverloadStack() {
    if (!battleUnitCtr || Holder()->HasBuff(BuffDefine::BUFF_BLOCK))
        return;
    ++stack;
    Holder()->PopupStatMessage(StatMessageType::OVERLOAD, StackText(stack));
    Holder()->PlayBuffList();
}

// Answers damage with a counter attack while the overload check passes. Damage from the holder's
// own side is ignored, so allies and self-inflicted blows do not provoke one.
void B_Passive_281090::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !attacker || !battleUnitCtr || !CheckOverload())
        return;
    if (View(attacker)->unit().unit_side == Holder()->unit().unit_side)
        return;
    // The counter attack is only requested here: the event carries the holder as sender and the
    // attacker as its argument.
    if (BattleEventManager* events = BattleEventManager::Ins())
        events->PostNotification(BattleEventType::ACTIVE_COUNTER_ATTACK, Holder()->component(),
                                 {std::any(attacker)});
}

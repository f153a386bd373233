/*
 * Runs the equipment effects that belong to single items. EquipItemBuff::SetBuff prepares the buff
 * in a fixed order; after that an item acts when one of its BuffTrigger overloads is called or
 * when a coroutine it started comes due. From there it works on its holder or on units picked
 * through SkillInfoBG, for instance by healing, shifting cool time, dealing damage or adding a
 * variant buff. Items with stacks only change a counter in those calls, and the bonus enters the
 * stats in BuffStatApply. Level-row values are read on use, except where ReadValues fixes an
 * amount at set time.
 */
#include "battle/buffs/EquipItemEffects.h"

#include <algorithm>

#include "battle/buffs/EquipGradeTable.h"
#include "battle/buffs/SkillLevelValue.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/units/BattleUnitView.h"
#include "data/TextTranslator.h"
#include "data/master/SkillRecords.h"
#include "engine/core/Time.h"

namespace {

// Slot names handed to SpawnSharedEffect. The gauge pair follows cool time: fill goes with a cut
// on the holder, drain with an addition on a defender.
constexpr const char* kStatUp = "PF_EQ_StatUp";
constexpr const char* kHeal = "PF_EQ_Heal";
constexpr const char* kGaugeFill = "PF_EQ_CoolTimeDecrease";
constexpr const char* kGaugeDrain = "PF_EQ_CoolTimeIncrease";

// Gives 0 while the battle timers are paused, so a countdown that subtracts it keeps yielding
// through the pause without losing time.
float FrameTime(const BattleUnitCtr* holder) {
    return buffs::BattleTimersPaused(holder) ? 0.0f : engine::Time::deltaTime();
}

}  // namespace

// ---- the shared base ---------------------------------------------------------------------------

void EquipItemBuff::SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                            const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                            DeleteAction onDelete) {
    // The base step comes first because ReadValues works from the holder and the level row. The
    // define and message are also in place before the caller's callback sees the buff.
    SetBuffBase(caster, holder, effectObject, skill, level, std::move(onDelete));
    InitBuffDefine();
    ReadValues();
    if (afterSet)
        afterSet(caster, this);
    // Last on purpose: timers start only after the caller's callback has finished with the buff.
    AfterSet();
}

// The icon is looked up by the define's name but the text by ClassName(), so a renamed class
// changes the message key and leaves the icon alone.
void EquipItemBuff::InitBuffDefine() {
    buffDefine = ItemDefine();
    buffType = BuffType::BUFF;
    buffOverlap = BuffOverlap::RENEW;
    // A numbered slot speaks with its item's key ("B_EQ_OldPocketWatch").
    buffMessage = TextTranslator::GetText(equip_grade::ItemMessageKey(ClassName()));
    SetIcon(std::string(BuffDefineName(buffDefine)));
}

float EquipItemBuff::V(int which) const {
    return SkillLevelValue(skillLevelInfo, which);
}

void EquipItemBuff::ShowMessage() {
    if (battleUnitCtr)
        Holder()->PopupBuffMessage(this);
}

void EquipItemBuff::Spawn(const char* slotName, BattleUnitCtr* on) {
    buffs::SpawnSharedEffect(slotName, on);
}

// Returns a vector of its own, so a unit that dies or leaves while a caller loops over it does not
// disturb the loop. Empty without a holder.
std::vector<BattleUnitCtr*> EquipItemBuff::Enemies() const {
    if (!battleUnitCtr)
        return {};
    auto list = SkillInfoBG::GetTarget_AllEnemyUnit(battleUnitCtr);
    return {list.begin(), list.end()};
}

// Takes the first unit of the target list; null without a holder or when the list is empty, so
// callers must check or pass it to something that accepts null.
BattleUnitCtr* EquipItemBuff::OneEnemy() const {
    if (!battleUnitCtr)
        return nullptr;
    auto list = SkillInfoBG::GetTarget_OneEnemyUnit(battleUnitCtr);
    return list.empty() ? nullptr : list.front();
}

std::vector<BattleUnitCtr*> EquipItemBuff::Allies() const {
    if (!battleUnitCtr)
        return {};
    auto list = SkillInfoBG::GetTarget_AllAllyUnit(battleUnitCtr);
    return {list.begin(), list.end()};
}

// Hands the unit this item's skill and level row, so the variant works from the same numbers as
// the item. A null unit is allowed, which lets callers pass OneEnemy() straight in.
IBuff* EquipItemBuff::AddVariantByMaker(BattleUnitCtr* unit, BuffBG* (*make)(engine::GameObject*)) {
    if (!unit)
        return nullptr;
    IBuff* added = View(unit)->BuffAdd(battleUnitCtr, make, refSkill, skillLevelInfo, nullptr);
    // The acceptance may have refused it at once.
    auto* buff = dynamic_cast<BuffBG*>(added);
    // A buff that has already ended counts as refused, so a caller that pops up a message for the
    // result does not announce one that never took hold.
    return buff && !buff->IsEnded() ? added : nullptr;
}

// The first step comes after a full interval, not at once. The interval restarts from its full
// length and any overshoot is dropped: with 3 seconds and frames of 0.4, the step runs on the
// eighth frame at -0.2 and the next count begins at 3, not 2.8. Both parameters are taken by value
// so that they live in the coroutine across its yields.
engine::Routine EquipItemBuff::Pulse(float interval, std::function<void()> step) {
    float remaining = interval;
    while (true) {
        remaining -= FrameTime(battleUnitCtr);
        // Checked before the step, so a holder that dies on the frame the interval runs out no
        // longer acts. The routine ends for good here; a revival does not resume it.
        if (buffs::IsDead(battleUnitCtr))
            co_return;
        if (remaining <= 0) {
            step();
            remaining = interval;
        }
        co_yield nullptr;
    }
}

// ---- wave start --------------------------------------------------------------------------------

void B_EQ_BraceletSylphid::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger != BuffTriggerType::WAVE_START)
        return;
    // The message appears in the first wave only, while the variant is added again at each wave.
    if (wave == 1)
        ShowMessage();
    AddVariant<B_SpeedUpEQ_BraceletSylphid>(battleUnitCtr);
    Spawn(kStatUp, battleUnitCtr);
}

void B_EQ_CharmOfGod::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger != BuffTriggerType::WAVE_START)
        return;
    if (wave == 1)
        ShowMessage();
    AddVariant<B_ProtectStatDownEQ_CharmOfGod>(battleUnitCtr);
    Spawn(kStatUp, battleUnitCtr);
}

void B_EQ_EyeOfMedusa::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int /*wave*/) {
    if (trigger != BuffTriggerType::WAVE_START)
        return;
    ShowMessage();
    // Without an enemy OneEnemy() is null and no stun is added, but the message and the holder's
    // effect still appear.
    AddVariant<B_StunEQ_EyeOfMedusa>(OneEnemy());
    Spawn(kStatUp, battleUnitCtr);
}

void B_EQ_BreathOfLife::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger != BuffTriggerType::WAVE_START || !battleUnitCtr)
        return;
    ShowMessage();
    // The heal starts with the second wave; the cool-time cut below applies from the first.
    if (wave > 1) {
        Holder()->HealByRatio(battleUnitCtr, Percent(1));
        Spawn(kHeal, battleUnitCtr);
    }
    Holder()->CoolTimeReduceByRatio(Percent(2));
    Spawn(kGaugeFill, battleUnitCtr);
}

void B_EQ_FlagOfSaintess::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int /*wave*/) {
    if (trigger != BuffTriggerType::WAVE_START)
        return;
    for (BattleUnitView ally : Allies()) {
        // The holder pays with a defence-down while the other allies get the attack-up. An ally's
        // message and effect depend on the variant being accepted; the holder's message does not.
        if (ally == battleUnitCtr) {
            AddVariant<B_DeffenceDownEQ_FlagOfSaintess>(ally);
            ShowMessage();
        } else if (IBuff* added = AddVariant<B_AttackUpEQ_FlagOfSaintess>(ally)) {
            ally->PopupBuffMessage(added);
            Spawn(kStatUp, ally);
        }
    }
}

// Both limits are fixed when the buff is set. With max hp 2000 and value2 at 60, the cursed limit
// is 1200.
void B_EQ_CurseContract::ReadValues() {
    uncursedMaxHp = battleUnitCtr ? Holder()->unit().max_hp : 0.0f;
    cursedMaxHp = uncursedMaxHp * Percent(2);
}

// The flag makes this harmless to call twice, which happens when the routine ends and OnEnd
// follows.
void B_EQ_CurseContract::Lift() {
    if (!cursed || !battleUnitCtr)
        return;
    cursed = false;
    BattleUnitData& u = Holder()->unit();
    u.max_hp = uncursedMaxHp;
    // Current hp is rebuilt from hp_ratio, so the holder keeps its share of the bar. In the 2000
    // and 1200 case a half-full holder has 600 under the curse and 1000 after it.
    u.hp = u.max_hp * u.hp_ratio;
}

void B_EQ_CurseContract::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int /*wave*/) {
    if (trigger != BuffTriggerType::WAVE_START || !battleUnitCtr)
        return;
    // Needed before the stop: a stopped routine never reaches its own Lift, and on an inactive
    // object no new curse would follow, leaving the max hp lowered.
    Lift();
    if (countdownRoutine)
        StopCoroutine(countdownRoutine);
    if (gameObject()->activeInHierarchy())
        countdownRoutine = StartCoroutine(Curse());
}

engine::Routine B_EQ_CurseContract::Curse() {
    float remaining = V(1);
    ShowMessage();
    BattleUnitData& u = Holder()->unit();
    u.max_hp = cursedMaxHp;
    u.hp = cursedMaxHp * u.hp_ratio;
    cursed = true;
    while (true) {
        // Tested before time is subtracted, so a value1 of 0 lifts the curse in the same pass that
        // laid it.
        if (remaining <= 0 || buffs::IsDead(battleUnitCtr)) {
            // Also on death: the holder gets its max hp back for a revival.
            Lift();
            co_return;
        }
        remaining -= FrameTime(battleUnitCtr);
        co_yield nullptr;
    }
}

// The unit's death empties its buff list and stops the curse with it; the max hp comes back then too.
void B_EQ_CurseContract::OnEnd() {
    Lift();
}

void B_EQ_HelmetOfGladiator::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger != BuffTriggerType::WAVE_START || wave != 1)
        return;
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
}

void B_EQ_HelmetOfGladiator::BuffStatApply(BattleUnitData& stats) {
    if (!battleUnitCtr)
        return;
    // Counted on each stat pass, so the bonus follows the number of enemies as it changes. With
    // value1 30, value2 5 and three enemies the ratio is 0.30 - 0.05 * 2 = 0.20; with one enemy or
    // none it is the full 0.30.
    const int n = static_cast<int>(Enemies().size());
    float ratio = Percent(1);
    if (n > 1)
        ratio += -Percent(2) * static_cast<float>(n - 1);
    // Based on the unit's own attack rather than stats.attack, so what other buffs have already
    // added to stats is not multiplied.
    stats.attack += ratio * Holder()->unit().attack;
}

void B_EQ_GladiatorToken::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger == BuffTriggerType::WAVE_START && wave == 1)
        ShowMessage();
}

float B_EQ_GladiatorToken::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/, float damage) {
    // The sign of the row value sets the direction: damage 500 becomes 600 with value1 at 20, and
    // on the defending side 450 with value2 at -10. Other triggers pass the damage through.
    if (trigger == BuffTriggerType::ATTACK_ON_ENEMY)
        return Percent(1) * damage + damage;
    if (trigger == BuffTriggerType::DEFFENCE_ON_ENEMY)
        return Percent(2) * damage + damage;
    return damage;
}

// ---- hits --------------------------------------------------------------------------------------

float B_EQ_MagicalRoulette::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* defender, float damage) {
    if (trigger != BuffTriggerType::ATTACK_ON_ENEMY || !defender || !battleUnitCtr)
        return damage;
    if (!(buffs::RollFloat() < Percent(2)))
        return damage;
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    const BattleUnitData buffed = Holder()->AllBuffStatApply();
    // The extra hit is dealt separately, so the triggering damage is returned unchanged. Its
    // amount uses the buffed attack, while the stats passed along are the holder's plain unit
    // data.
    View(defender)->OnDamageForBuff(battleUnitCtr, &Holder()->unit(), AttackType::MAGICAL, buffDefine,
                                    buffed.attack * Percent(1), false);
    return damage;
}

void B_EQ_SnailPendant::ReadValues() {
    ratio = Percent(1);
    const UnitSide side = battleUnitCtr ? Holder()->unit().unit_side : UnitSide::NONE;
    // For a holder on the PLAYER or BOSS side value3 scales the effect: value1 20 and value3 50
    // give 0.2 * 0.5 = 0.1. Other sides, and a missing holder, keep the plain 0.2.
    if (side == UnitSide::PLAYER || side == UnitSide::BOSS)
        ratio *= Percent(3);
}

float B_EQ_SnailPendant::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* defender, float damage) {
    // The roll stands last in the condition, so a random number is drawn only for an attack that
    // has a defender.
    if (trigger != BuffTriggerType::ATTACK_ON_ENEMY || !defender || !buffs::RollChance(Percent(2)))
        return damage;
    ShowMessage();
    View(defender)->CoolTimeAddByRatio(ratio);
    Spawn(kGaugeDrain, defender);
    return damage;
}

// ---- normal attacks ----------------------------------------------------------------------------

void B_EQ_OldPocketWatch::BuffTrigger(BuffTriggerType trigger) {
    if (trigger != BuffTriggerType::NORMAL_ATTACK_BEGIN || !battleUnitCtr)
        return;
    // This one roll draws from 1 to 999.
    if (!(Percent(2) > buffs::RollRange(1, 1000) * 0.001f))
        return;
    ShowMessage();
    Spawn(kGaugeFill, battleUnitCtr);
    Holder()->CoolTimeReduceByRatio(Percent(1));
}

void B_EQ_GoldFeatherPen::ReadValues() {
    if (!battleUnitCtr)
        return;
    // Fixed at set time, so later changes to the unit's attack or speed do not alter the stacks.
    // Attack 400 with value1 at 5 gives 20 per stack, 100 at the cap of five.
    attackPerStack_ = Holder()->unit().attack * Percent(1);
    speedPerStack_ = Holder()->unit().speed * Percent(1);
}

void B_EQ_GoldFeatherPen::BuffTrigger(BuffTriggerType trigger) {
    if (trigger != BuffTriggerType::NORMAL_ATTACK_BEGIN || !buffs::RollChance(Percent(2)))
        return;
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    stacks = std::min(stacks + 1, kMaxStacks);
    remainingWindow = kWindow;
    // The old watcher must stop first: both would subtract from the same remainingWindow, and it
    // would run down at twice the speed.
    if (watch_)
        StopCoroutine(watch_);
    if (gameObject()->activeInHierarchy())
        watch_ = StartCoroutine(StackWatch());
}

engine::Routine B_EQ_GoldFeatherPen::StackWatch() {
    while (remainingWindow > 0) {
        if (buffs::IsDead(battleUnitCtr)) {
            stacks = 0;
            co_return;
        }
        remainingWindow -= FrameTime(battleUnitCtr);
        co_yield nullptr;
    }
}

void B_EQ_GoldFeatherPen::BuffStatApply(BattleUnitData& stats) {
    stats.attack += attackPerStack_ * static_cast<float>(stacks);
    stats.speed += speedPerStack_ * static_cast<float>(stacks);
}

// ---- damage taken ------------------------------------------------------------------------------

void B_EQ_FruitOfYouth::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    // The limit of 0.35 is fixed here and not read from the level row; a ratio of exactly 0.35
    // triggers the heal. The used flag limits it to one heal.
    if (trigger != BuffTriggerType::ON_DAMAGE || used || !battleUnitCtr || Holder()->unit().hp_ratio > 0.35f)
        return;
    ShowMessage();
    Holder()->HealByRatio(battleUnitCtr, Percent(1));
    used = true;
    Spawn(kHeal, battleUnitCtr);
}

void B_EQ_RoarInBottle::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    // Like the heal above this works once, but its hp limit is value2 %. The flag is set even if
    // no enemy accepts the stun.
    if (trigger != BuffTriggerType::ON_DAMAGE || used || !battleUnitCtr ||
        Holder()->unit().hp_ratio > Percent(2))
        return;
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    for (BattleUnitView enemy : Enemies())
        AddVariant<B_StunEQ_RoarInBottle>(enemy);
    used = true;
}

void B_EQ_WarriorsCloak::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    if (trigger != BuffTriggerType::ON_DAMAGE || used || !battleUnitCtr ||
        Holder()->unit().hp_ratio > Percent(2))
        return;
    AddVariant<B_AttackUpEQ_WarriorsClock>(battleUnitCtr);
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    used = true;
}

// value2 is a percent chance, rolled on the integer roll like every other chance.
void B_EQ_RunningBackShoes::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !buffs::RollChance(Percent(2)))
        return;
    counter += 1;
    ShowMessage();
    // The first four successes only count and show the message. The fifth brings the counter to 5,
    // which resets it and adds the variant.
    if (counter > 4) {
        counter = 0;
        Spawn(kStatUp, battleUnitCtr);
        AddVariant<B_EvasionUpEQ_RunningBackShoes>(battleUnitCtr);
    }
}

// ---- evasion -----------------------------------------------------------------------------------

void B_EQ_WingBoots::ReadValues() {
    // The defence per stack is a share of the holder's attack: attack 300 and value1 10 give 30
    // per stack.
    defencePerStack_ = battleUnitCtr ? Holder()->unit().attack * Percent(1) : 0.0f;
}

void B_EQ_WingBoots::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    if (trigger != BuffTriggerType::ON_EVASION)
        return;
    stacks = std::min(stacks + 1, kMaxStacks);
    // Each evasion restarts the full duration for all stacks together. With value2 at 6, evasions
    // at 0 and 4 seconds hold two stacks until second 10, when both drop.
    if (watch_)
        StopCoroutine(watch_);
    if (gameObject()->activeInHierarchy())
        watch_ = StartCoroutine(StackWatch());
}

engine::Routine B_EQ_WingBoots::StackWatch() {
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    float remaining = V(2);
    while (remaining > 0) {
        // Subtracts the raw frame time instead of FrameTime, so the battle timers' pause flag does
        // not hold this countdown.
        remaining -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    stacks = 0;
}

void B_EQ_WingBoots::BuffStatApply(BattleUnitData& stats) {
    stats.defence += defencePerStack_ * static_cast<float>(stacks);
}

// ---- timers ------------------------------------------------------------------------------------

void B_EQ_MermaidTear::AfterSet() {
    // The timer is started only here, so an object that is inactive at this moment gets no pulses.
    // The lambda calls back into this buff, whose coroutine runs it.
    if (gameObject()->activeInHierarchy())
        StartCoroutine(Pulse(V(3), [this] { Tide(); }));
}

void B_EQ_MermaidTear::Tide() {
    if (!battleUnitCtr)
        return;
    Holder()->CoolTimeReduceByRatio(Percent(1));
    AddVariant<B_SpeedUpEQ_MermaidTear>(battleUnitCtr);
    Spawn(kStatUp, battleUnitCtr);
    ShowMessage();
}

void B_EQ_GLeipnir::AfterSet() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(Pulse(V(3), [this] { Bind(); }));
}

void B_EQ_GLeipnir::Bind() {
    ShowMessage();
    AddVariant<B_StunEQ_Gleipnir>(OneEnemy());
    Spawn(kStatUp, battleUnitCtr);
}

void B_EQ_DaggerOfGod::AfterSet() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(Pulse(V(3), [this] { Strike(); }));
}

void B_EQ_DaggerOfGod::Strike() {
    if (!battleUnitCtr)
        return;
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    // The amount comes from the plain attack, while the stats passed with the hit are the buffed
    // ones. The snapshot is taken once, so each enemy is hit with the same numbers.
    const float damage = Holder()->unit().attack * Percent(1);
    const BattleUnitData buffed = Holder()->AllBuffStatApply();
    for (BattleUnitView enemy : Enemies()) {
        enemy->OnDamageForBuff(battleUnitCtr, &buffed, AttackType::MAGICAL, buffDefine, damage, false);
        AddVariant<B_FireEQ_DaggerOfGod>(enemy);
    }
}

void B_EQ_OldBronzeShield::ReadValues() {
    magicDefencePerStack_ = battleUnitCtr ? Holder()->unit().magic_defence * Percent(1) : 0.0f;
}

void B_EQ_OldBronzeShield::AfterSet() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(Pulse(V(3), [this] { Harden(); }));
}

void B_EQ_OldBronzeShield::Harden() {
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    // Past the third pulse the message and effect go on but the bonus stays. With magic defence
    // 200 and value1 10 it goes 20, 40, 60, 60.
    stacks = std::min(stacks + 1, kMaxStacks);
}

void B_EQ_OldBronzeShield::BuffStatApply(BattleUnitData& stats) {
    stats.magic_defence += magicDefencePerStack_ * static_cast<float>(stacks);
}

void B_EQ_QrouseFeather::AfterSet() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(Pulse(V(2), [this] { Gust(); }));
}

void B_EQ_QrouseFeather::Gust() {
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    // The message and effect have already been shown, so they appear even when there is no enemy
    // to hit.
    DamageOnEnemy();
}

void B_EQ_QrouseFeather::DamageOnEnemy() {
    BattleUnitView enemy = OneEnemy();
    if (!enemy || !battleUnitCtr)
        return;
    const BattleUnitData buffed = Holder()->AllBuffStatApply();
    enemy->OnDamageForBuff(battleUnitCtr, &buffed, AttackType::MAGICAL, buffDefine,
                           buffed.attack * Percent(1), true);
}

void B_EQ_HolyGrailOfBlood::AfterSet() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(Pulse(V(3), [this] { Drain(); }));
}

void B_EQ_HolyGrailOfBlood::Drain() {
    if (!battleUnitCtr)
        return;
    ShowMessage();
    Spawn(kStatUp, battleUnitCtr);
    // Taken before the loop, so marks and damage dealt on the way do not change the amount for
    // later enemies.
    const BattleUnitData buffed = Holder()->AllBuffStatApply();
    for (BattleUnitView enemy : Enemies()) {
        enemy->OnDamageForBuff(battleUnitCtr, &buffed, buffDefine, buffed.attack * Percent(1), false);
        AddVariant<B_VampireMarkEQ_HolyGrailOfBlood>(enemy);
    }
}

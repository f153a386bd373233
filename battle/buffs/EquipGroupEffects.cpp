/*
 * Implements equipment effects that each work on one group of four debuffs. The define given to an
 * effect fixes its family and group, and the tables here translate between the three in both
 * directions. SetBuff stores the units and rows, then ReadValues turns the level's values into
 * ratios, charges or intervals. After that the families act when triggered, on a timer, or when
 * stats are computed, and use the shared group test to decide whether a debuff concerns them.
 */
#include "battle/buffs/EquipGroupEffects.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/buffs/EquipGradeTable.h"
#include "battle/buffs/SkillLevelValue.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitView.h"
#include "data/TextTranslator.h"
#include "data/master/SkillRecords.h"
#include "engine/core/Time.h"

namespace {

using D = BuffDefine;

// Groups in the order of EquipGroup.
constexpr std::array<std::array<BuffDefine, 4>, 5> kGroups{{
    {D::ATTACK_DOWN, D::CRITICAL_RATIO_DOWN, D::SPEED_DOWN, D::ACCURACY_DOWN},
    {D::PROVOCATION, D::PARALYSIS, D::FREEZING, D::OBLIVION},
    {D::DEFFENCE_DOWN, D::MAGIC_DEFFENCE_DOWN, D::ALL_DEFFENCE_DOWN, D::EVASION_DOWN},
    {D::POISON, D::BLEEDING, D::FIRE, D::VAMPIRE_MARK},
    {D::SILENCE, D::STUN, D::PANIC, D::SLEEP},
}};

// Each family's define per group, in the order of EquipGroup (ATTACK, BIND, DEFFENCE, INFECTION,
// REPRESSION); families in the order of EquipFamily.
constexpr std::array<std::array<BuffDefine, 5>, 9> kFamilyDefines{{
    {D::EQ_LIMIT_RESISTANCE_ATTACK, D::EQ_LIMIT_RESISTANCE_BIND, D::EQ_LIMIT_RESISTANCE_DEFENCE,
     D::EQ_LIMIT_RESISTANCE_INFECTION, D::EQ_LIMIT_RESISTANCE_REPRESSION},
    {D::EQ_RESISTANCE_ATTACK, D::EQ_RESISTANCE_BIND, D::EQ_RESISTANCE_DEFFENCE, D::EQ_RESISTANCE_INFECTION,
     D::EQ_RESISTANCE_REPRESSION},
    {D::EQ_NATURAL_HEALING_ATTACK, D::EQ_NATURAL_HEALING_BIND, D::EQ_NATURAL_HEALING_DEFENSE,
     D::EQ_NATURAL_HEALING_INFECTION, D::EQ_NATURAL_HEALING_REPRESSION},
    {D::EQ_EFFECT_DOWN_ATTACK, D::EQ_EFFECT_DOWN_BIND, D::EQ_EFFECT_DOWN_DEFFENCE,
     D::EQ_EFFECT_DOWN_INFECTION, D::EQ_EFFECT_DOWN_REPRESSION},
    {D::EQ_ENCHANT_RATIO_UP_ATTACK, D::EQ_ENCHANT_RATIO_UP_BIND, D::EQ_ENCHANT_RATIO_UP_DEFFENCE,
     D::EQ_ENCHANT_RATIO_UP_INFECTION, D::EQ_ENCHANT_RATIO_UP_REPRESSION},
    {D::EQ_EFFECT_UP_ATTACK, D::EQ_EFFECT_UP_BIND, D::EQ_EFFECT_UP_DEFFENCE, D::EQ_EFFECT_UP_INFECTION,
     D::EQ_EFFECT_UP_REPRESSION},
    {D::EQ_ADD_DAMAGE_ATTACK, D::EQ_ADD_DAMAGE_BIND, D::EQ_ADD_DAMAGE_DEFFENCE, D::EQ_ADD_DAMAGE_INFECTION,
     D::EQ_ADD_DAMAGE_REPRESSION},
    {D::EQ_BOOST_ATTACK, D::EQ_BOOST_BIND, D::EQ_BOOST_DEFFENCE, D::EQ_BOOST_INFECTION,
     D::EQ_BOOST_REPRESSION},
    {D::EQ_ABSORPTION_ATTACK, D::EQ_ABSORPTION_BIND, D::EQ_ABSORPTION_DEFFENCE, D::EQ_ABSORPTION_INFECTION,
     D::EQ_ABSORPTION_REPRESSION},
}};

float LevelValue(const r_skill_level* l, int which) {
    return SkillLevelValue(l, which);
}

std::vector<BuffDefine> GroupList(EquipGroup group) {
    const auto& g = GroupDefines(group);
    return {g.begin(), g.end()};
}

}  // namespace

const std::array<BuffDefine, 4>& GroupDefines(EquipGroup group) {
    // The enum value is the row index, so reordering EquipGroup without reordering kGroups would
    // silently swap the groups.
    return kGroups[static_cast<size_t>(group)];
}

bool InGroup(EquipGroup group, const IBuff* buff) {
    // A null effect belongs to no group, so the trigger handlers can pass on what they receive
    // without testing it first.
    if (!buff)
        return false;
    const auto& g = GroupDefines(group);
    return std::find(g.begin(), g.end(), buff->GetBuffDefine()) != g.end();
}

bool HasGroupDebuff(EquipGroup group, const BattleUnitCtr* unit) {
    if (!unit)
        return false;
    return std::any_of(View(unit)->buffList().begin(), View(unit)->buffList().end(),
                       [&](const IBuff* b) { return InGroup(group, b); });
}

BuffDefine FamilyDefine(EquipFamily family, EquipGroup group) {
    // Both indexes come straight from the enums with no range check; SlotDefine tests the slot
    // range before calling this.
    return kFamilyDefines[static_cast<size_t>(family)][static_cast<size_t>(group)];
}

// The reverse of FamilyDefine within one family: the column found is the group. A define of
// another family gives none.
std::optional<EquipGroup> GroupOfDefine(EquipFamily family, BuffDefine define) {
    const auto& row = kFamilyDefines[static_cast<size_t>(family)];
    auto it = std::find(row.begin(), row.end(), define);
    if (it == row.end())
        return std::nullopt;
    return static_cast<EquipGroup>(it - row.begin());
}

// The skill id is tried first and the digits in the class name second. Without a skill,
// "B_EQ_242307" gives slot 7 and so EQ_RESISTANCE_REPRESSION. Item slots and names without a
// number give none.
std::optional<BuffDefine> NumberedDefine(const r_skill* skill, std::string_view className) {
    int id = skill ? skill->skill_id : 0;
    if (!equip_grade::IsNumberedId(id) && className.starts_with("B_EQ_")) {
        id = std::atoi(std::string(className.substr(5)).c_str());
    }
    if (!equip_grade::IsNumberedId(id))
        return std::nullopt;
    return equip_grade::SlotDefine(equip_grade::SlotOf(id));
}

// ---- the common base ---------------------------------------------------------------------------

void EquipGroupBuff::SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                             const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                             DeleteAction onDelete) {
    // Must come before ReadValues, which reads the level row and, for B_EQ_Boost, the holder's
    // stats.
    SetBuffBase(caster, holder, effectObject, skill, level, std::move(onDelete));
    InitBuffDefine(buffDefine);
    ReadValues();
    if (afterSet)
        afterSet(caster, this);
    // Runs after the caller's afterSet action, so natural healing starts its timer only once that
    // action is done.
    AfterSet();
}

void EquipGroupBuff::InitBuffDefine(BuffDefine define) {
    buffDefine = define;
    buffType = BuffType::BUFF;
    buffOverlap = BuffOverlap::RENEW;
    const std::string_view name = BuffDefineName(define);
    SetIcon(name.empty() ? std::to_string(ToInt(define)) : std::string(name));
    // Only a define that belongs to a group gets a message text; the icon is set either way.
    if (Group())
        buffMessage = TextTranslator::GetText(name);
}

void EquipGroupBuff::ShowMessage() {
    if (battleUnitCtr)
        Holder()->PopupBuffMessage(this);
}

void EquipGroupBuff::SpawnEffect(const char* slotName) {
    buffs::SpawnSharedEffect(slotName, battleUnitCtr);
}

bool EquipGroupBuff::InMyGroup(const IBuff* buff) const {
    const auto group = Group();
    return group && InGroup(*group, buff);
}

// ---- the nine families -------------------------------------------------------------------------

void B_EQ_LimitResistance::ReadValues() {
    charges = LevelValue(skillLevelInfo, 1);
}

void B_EQ_LimitResistance::Handle(BuffTriggerType trigger, IBuff* buff) {
    // Each cured debuff uses one charge. With 2 charges the first two debuffs of the group are
    // removed as they arrive and the third stays.
    if (trigger != BuffTriggerType::BUFF_ADD_IMMEDIATELY || !InMyGroup(buff) || charges <= 0)
        return;
    ShowMessage();
    SpawnEffect("PF_EQ_Cure");
    buff->BuffDelete();
    charges -= 1;
}

void B_EQ_Resistance::ReadValues() {
    chance = LevelValue(skillLevelInfo, 1) / 100;
}

void B_EQ_Resistance::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/) {
    // The roll does not depend on which effect was added; a success clears the whole group from
    // the holder.
    if (trigger == BuffTriggerType::BUFF_ADD_IMMEDIATELY && buffs::RollChance(chance))
        CureGroupDebuffs();
}

void B_EQ_Resistance::CureGroupDebuffs() {
    ShowMessage();
    if (battleUnitCtr && Group())
        Holder()->DeleteBuff(GroupList(*Group()));
    SpawnEffect("PF_EQ_Cure");
}

void B_EQ_NaturalHealing::ReadValues() {
    chance = LevelValue(skillLevelInfo, 1) / 100;
    interval = LevelValue(skillLevelInfo, 2);
}

void B_EQ_NaturalHealing::AfterSet() {
    // The timer starts only while this object is active, and nothing here starts it later.
    if (gameObject()->activeInHierarchy())
        StartCoroutine(NaturalHealingTimer());
}

void B_EQ_NaturalHealing::CureGroupDebuffs() {
    ShowMessage();
    SpawnEffect("PF_EQ_Cure");
    if (battleUnitCtr && Group())
        Holder()->DeleteBuff(GroupList(*Group()));
}

engine::Routine B_EQ_NaturalHealing::NaturalHealingTimer() {
    float remaining = interval;
    while (true) {
        // Time spent paused does not count towards the interval.
        if (!buffs::BattleTimersPaused(battleUnitCtr))
            remaining -= engine::Time::deltaTime();
        // Death ends the routine for good; a holder that is revived gets no new timer from here.
        if (buffs::IsDead(battleUnitCtr))
            co_return;
        if (remaining <= 0) {
            if (buffs::RollChance(chance))
                CureGroupDebuffs();
            // The full interval starts again whether or not the roll succeeded, and any overshoot
            // is dropped.
            remaining = interval;
        }
        co_yield nullptr;
    }
}

void B_EQ_EffectDown::ReadValues() {
    // The minus sign is what sets it apart from B_EQ_EffectUp: a level value of 30 gives -0.3 here
    // and 0.3 there.
    ratio = -LevelValue(skillLevelInfo, 1) / 100;
}

void B_EQ_EffectUp::ReadValues() {
    ratio = LevelValue(skillLevelInfo, 1) / 100;
}

void B_EQ_EffectDown::Handle(BuffTriggerType trigger, IBuff* buff) {
    if (trigger != BuffTriggerType::BUFF_ADD_IMMEDIATELY || !InMyGroup(buff))
        return;
    ShowMessage();
    buff->SetBuffDuration(ratio);
}

void B_EQ_EnchantRatioUp::ReadValues() {
    bonus = LevelValue(skillLevelInfo, 1) / 100;
}

float B_EQ_EnchantRatioUp::Handle(BuffTriggerType /*trigger*/, IBuff* debuff) {
    // 0 means no bonus; for a debuff of the group, a level value of 15 returns 0.15.
    if (!InMyGroup(debuff))
        return 0;
    ShowMessage();
    return bonus;
}

void B_EQ_AddDamage::ReadValues() {
    ratio = LevelValue(skillLevelInfo, 1) / 100;
}

float B_EQ_AddDamage::Handle(BuffTriggerType trigger, BattleUnitCtr* defender, float damage) {
    if (trigger != BuffTriggerType::ATTACK_ON_ENEMY || !Group() || !::HasGroupDebuff(*Group(), defender))
        return damage;
    // With a ratio of 0.2, 100 damage becomes 120. The other path returns the damage as it came,
    // so the result can be used directly.
    return ratio * damage + damage;
}

void B_EQ_AddDamage::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger == BuffTriggerType::WAVE_START && wave == 1)
        ShowMessage();
}

void B_EQ_Boost::ReadValues() {
    if (!battleUnitCtr)
        return;
    // The choice between defence and attack must match the branch in BuffStatApply, or the amount
    // would be taken from one stat and added to the other.
    const float base =
        buffDefine == BuffDefine::EQ_BOOST_BIND ? Holder()->unit().defence : Holder()->unit().attack;
    // Worked out once, when the effect is set: 200 attack at a level value of 10 gives 20, and
    // later stat changes do not alter it.
    amount = base * LevelValue(skillLevelInfo, 1) / 100;
}

bool B_EQ_Boost::HasGroupDebuff() const {
    // The leading :: is needed, because inside the class the plain name finds this member, which
    // takes no arguments.
    return Group() && ::HasGroupDebuff(*Group(), battleUnitCtr);
}

void B_EQ_Boost::BuffStatApply(BattleUnitData& stats) {
    // Tested each time stats are computed, so the bonus comes and goes with the debuffs, and
    // oblivion switches it off.
    if (stats.is_oblivion || !HasGroupDebuff())
        return;
    if (buffDefine == BuffDefine::EQ_BOOST_BIND) {
        stats.defence += amount;
    } else {
        stats.attack += amount;
    }
}

void B_EQ_Boost::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger == BuffTriggerType::WAVE_START && wave == 1)
        ShowMessage();
}

void B_EQ_Absorption::ReadValues() {
    healRatio = LevelValue(skillLevelInfo, 1) / 100;
    // A plain count, not a percent. Without a level row it is 0, so the first matching debuff
    // already triggers the heal.
    threshold = skillLevelInfo ? skillLevelInfo->value2 : 0;
}

void B_EQ_Absorption::Handle(BuffTriggerType trigger, IBuff* buff) {
    if (trigger != BuffTriggerType::BUFF_ADD_IMMEDIATELY || !InMyGroup(buff))
        return;
    // With a threshold of 3, two arrivals only count; the third clears the group, heals and starts
    // again from 0.
    counter += 1;
    if (counter < threshold)
        return;
    if (battleUnitCtr) {
        // Group() can be read without a test here, because InMyGroup is true only when it has a
        // value.
        Holder()->DeleteBuff(GroupList(*Group()));
        ShowMessage();
        Holder()->HealByRatio(battleUnitCtr, healRatio);
    }
    SpawnEffect("PF_EQ_Heal");
    counter = 0;
}

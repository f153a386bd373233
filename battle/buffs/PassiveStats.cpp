/*
 * Builds the fixed tables of stat passives and team buffs and decides, for the passives that carry
 * a condition, when their bonus counts. Each row is made at compile time by the Passive helper and
 * read back through Row(), so one class serves them all. OnSetValues turns value1 into an hp
 * threshold and, for hp passives, records whether the condition holds at the start.
 * CheckPassiveState later flips that record, while BonusActive reads either the record or the live
 * condition when asked whether the bonus applies. BuffTrigger only announces the passive at the
 * first wave.
 */
#include "battle/buffs/PassiveStats.h"

#include <algorithm>
#include <array>

#include "battle/BattleField.h"
#include "battle/data/BattleDataManager.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/units/BattleUnitView.h"
#include "data/master/SkillRecords.h"

namespace {

// Makes a percent bonus. The literal 1 fills the field before base so that base can be given at
// all; when it is left out it stays NONE. Row 241024 is the one that passes it: it raises
// MAGIC_DEFENCE and names DEFENCE as the base.
constexpr StatBonusDef Pct(BuffStat stat, BuffValueFrom value, BuffStat base = BuffStat::NONE) {
    return {stat, BonusForm::PERCENT, value, 1, base};
}
// Makes a flat bonus; the table uses it for accuracy, dodge, critical and critical damage, while
// hp, attack, speed and the two defences go through Pct.
constexpr StatBonusDef Flat(BuffStat stat, BuffValueFrom value) {
    return {stat, BonusForm::FLAT, value};
}
// Makes a ratio bonus, used by the two rows that reduce the enemy's defences (241031 and 241032).
constexpr StatBonusDef Ratio(BuffStat stat, BuffValueFrom value) {
    return {stat, BonusForm::RATIO, value};
}

// Builds one table row. The defaults describe the plain case: no condition, a message at wave 1
// and the STATE_UP type, which is why the team rows can stop after their bonuses. The id and the
// text key are separate on purpose: 241019 carries the key and define of 241002 but has its own
// condition and takes its amount from VALUE2.
constexpr PassiveStatRow Passive(int id, BuffDefine define, const char* key, StatBonusList bonuses,
                                 PassiveCondition condition = PassiveCondition::ALWAYS,
                                 WaveMessage wave = WaveMessage::AT_WAVE_1,
                                 BuffType type = BuffType::STATE_UP) {
    // Value initialisation gives every field that is not set below its default, which a constexpr
    // function needs before it can return the row.
    PassiveStatRow row{};
    row.id = id;
    // RENEW is fixed for the whole table, so a row cannot choose another overlap rule through this
    // helper.
    row.stat.kind = {define, type, BuffOverlap::RENEW, key};
    row.stat.bonuses = bonuses;
    // Set for every row alike, in step with BonusActive, which refuses the bonus while the holder
    // is under oblivion.
    row.stat.oblivionBlocks = true;
    row.condition = condition;
    row.wave = wave;
    return row;
}

// clang-format off
constexpr std::array kRows{
    Passive(241001, BuffDefine::HP_UP, "B_Passive_241001", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241002, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241003, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241004, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241005, BuffDefine::ACCURACY_UP, "B_Passive_241005", {Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241006, BuffDefine::EVASION_UP, "B_Passive_241006", {Flat(BuffStat::DODGE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241007, BuffDefine::CRITICAL_RATIO_UP, "B_Passive_241007", {Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241008, BuffDefine::CRITICAL_DAMAGE_UP, "B_Passive_241008", {Flat(BuffStat::CRITICAL_DAMAGE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241009, BuffDefine::HP_AND_ATTACK_UP, "B_Passive_241009", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::ATTACK, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241010, BuffDefine::HP_AND_DEFFENCE_UP, "B_Passive_241010", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241011, BuffDefine::HP_AND_M_DEFFENCE_UP, "B_Passive_241011", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241012, BuffDefine::HP_AND_ACCURACY_UP, "B_Passive_241012", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241013, BuffDefine::HP_AND_EVASION_UP, "B_Passive_241013", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Flat(BuffStat::DODGE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241014, BuffDefine::ATTACK_AND_DEFFENCE_UP, "B_Passive_241014", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241015, BuffDefine::ATTACK_AND_M_DEFFENCE_UP, "B_Passive_241015", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241016, BuffDefine::ATTACK_AND_EVASION_UP, "B_Passive_241016", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), Flat(BuffStat::DODGE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241017, BuffDefine::ALL_DEFFENCE_UP, "B_Passive_241017", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241018, BuffDefine::ACCURACY_UP_AND_EVASION_UP, "B_Passive_241018", {Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE1), Flat(BuffStat::DODGE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241019, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_LEAST, WaveMessage::AT_WAVE_1),
    Passive(241020, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::AT_WAVE_1),
    Passive(241021, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_LEAST, WaveMessage::AT_WAVE_1),
    Passive(241022, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::AT_WAVE_1),
    Passive(241023, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_LEAST, WaveMessage::AT_WAVE_1),
    Passive(241024, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2, BuffStat::DEFENCE), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::AT_WAVE_1),
    Passive(241025, BuffDefine::ACCURACY_UP, "B_Passive_241005", {Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_LEAST, WaveMessage::AT_WAVE_1),
    Passive(241026, BuffDefine::ACCURACY_UP, "B_Passive_241005", {Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::AT_WAVE_1),
    Passive(241027, BuffDefine::CRITICAL_RATIO_UP, "B_Passive_241007", {Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_LEAST, WaveMessage::AT_WAVE_1),
    Passive(241028, BuffDefine::CRITICAL_RATIO_UP, "B_Passive_241007", {Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::AT_WAVE_1),
    Passive(241029, BuffDefine::CRITICAL_DAMAGE_UP, "B_Passive_241008", {Flat(BuffStat::CRITICAL_DAMAGE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_LEAST, WaveMessage::AT_WAVE_1),
    Passive(241030, BuffDefine::CRITICAL_DAMAGE_UP, "B_Passive_241008", {Flat(BuffStat::CRITICAL_DAMAGE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::AT_WAVE_1),
    Passive(241031, BuffDefine::ENEMY_DEFENCE_REDUCE, "B_Passive_241031", {Ratio(BuffStat::ENEMY_DEFENCE_REDUCE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::NONE, BuffType::BUFF),
    Passive(241032, BuffDefine::ENEMY_M_DEFENCE_REDUCE, "B_Passive_241032", {Ratio(BuffStat::ENEMY_M_DEFENCE_REDUCE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::NONE, BuffType::BUFF),
    Passive(241037, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_STORY, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241038, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_DUNGEON, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241039, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_HIDDEN_SPACE, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241040, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::NEVER, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241041, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_STORY, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241042, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_DUNGEON, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241043, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_HIDDEN_SPACE, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241044, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::NEVER, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241045, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_STORY, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241046, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_DUNGEON, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241047, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_HIDDEN_SPACE, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241048, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::NEVER, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241061, BuffDefine::HP_UP, "B_Passive_241001", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241062, BuffDefine::HP_UP, "B_Passive_241001", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241063, BuffDefine::HP_UP, "B_Passive_241001", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241064, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241065, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241066, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241067, BuffDefine::ALL_DEFFENCE_UP, "B_Passive_241017", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241068, BuffDefine::ALL_DEFFENCE_UP, "B_Passive_241017", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2), {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241069, BuffDefine::EVASION_UP, "B_Passive_241006", {Flat(BuffStat::DODGE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241070, BuffDefine::ACCURACY_UP, "B_Passive_241005", {Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241071, BuffDefine::ACCURACY_UP, "B_Passive_241005", {Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241072, BuffDefine::CRITICAL_RATIO_UP, "B_Passive_241007", {Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241073, BuffDefine::SPEED_UP, "B_Passive_241073", {Pct(BuffStat::SPEED, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALWAYS, WaveMessage::AT_WAVE_1),
    Passive(241074, BuffDefine::EVASION_UP, "B_Passive_241006", {Flat(BuffStat::DODGE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST_NOW, WaveMessage::AT_WAVE_1),
    Passive(241075, BuffDefine::CRITICAL_DAMAGE_UP, "B_Passive_241008", {Flat(BuffStat::CRITICAL_DAMAGE, BuffValueFrom::VALUE2), {}, {}}, PassiveCondition::HP_AT_MOST, WaveMessage::AT_WAVE_1),
    Passive(241076, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_HIDDEN_OR_DUNGEON, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241077, BuffDefine::ATTACK_UP, "B_Passive_241002", {Pct(BuffStat::ATTACK, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::AREA_HIDDEN_OR_DUNGEON, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241079, BuffDefine::CRITICAL_RATIO_UP, "B_Passive_241007", {Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::SIDE_HAS_112069_OR_112010, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241080, BuffDefine::DEFFENCE_UP, "B_Passive_241003", {Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALLIES_HAVE_112065_OR_112069, WaveMessage::WHEN_MET_AT_WAVE_1),
    Passive(241081, BuffDefine::MAGIC_DEFFENCE_UP, "B_Passive_241004", {Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE1), {}, {}}, PassiveCondition::ALLIES_HAVE_112010_OR_112065, WaveMessage::WHEN_MET_AT_WAVE_1),
};

// Team buffs use all three bonus slots and take VALUE1, VALUE2 and VALUE3 in that order, so the
// columns of the skill level must follow the same order as the bonuses here. With the default
// condition they count at all times except under oblivion.
constexpr std::array kTeamRows{
    Passive(242569, BuffDefine::TEAM_BUFF, "B_Team_242569", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::ATTACK, BuffValueFrom::VALUE2), Pct(BuffStat::SPEED, BuffValueFrom::VALUE3)}),
    Passive(242570, BuffDefine::TEAM_BUFF, "B_Team_242570", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::ATTACK, BuffValueFrom::VALUE2), Pct(BuffStat::DEFENCE, BuffValueFrom::VALUE3)}),
    Passive(242571, BuffDefine::TEAM_BUFF, "B_Team_242571", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::ATTACK, BuffValueFrom::VALUE2), Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE3)}),
    Passive(242572, BuffDefine::TEAM_BUFF, "B_Team_242572", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::ATTACK, BuffValueFrom::VALUE2), Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE3)}),
    Passive(242573, BuffDefine::TEAM_BUFF, "B_Team_242573", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::MAGIC_DEFENCE, BuffValueFrom::VALUE2), Pct(BuffStat::SPEED, BuffValueFrom::VALUE3)}),
    Passive(242574, BuffDefine::TEAM_BUFF, "B_Team_242574", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Pct(BuffStat::SPEED, BuffValueFrom::VALUE2), Flat(BuffStat::CRITICAL_DAMAGE, BuffValueFrom::VALUE3)}),
    Passive(242575, BuffDefine::TEAM_BUFF, "B_Team_242575", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Flat(BuffStat::ACCURACY, BuffValueFrom::VALUE2), Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE3)}),
    Passive(242576, BuffDefine::TEAM_BUFF, "B_Team_242576", {Pct(BuffStat::MAX_HP, BuffValueFrom::VALUE1), Flat(BuffStat::CRITICAL, BuffValueFrom::VALUE2), Flat(BuffStat::CRITICAL_DAMAGE, BuffValueFrom::VALUE3)}),
};
// clang-format on

static_assert(std::is_sorted(kRows.begin(), kRows.end(),
                             [](const auto& a, const auto& b) { return a.id < b.id; }));

// True when the current battle area is one of the given types. Without a data manager or a loaded
// area the answer is false, so area passives add nothing there rather than failing.
bool AreaIs(std::initializer_list<r_area::AreaType> types) {
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data || !data->battleArea)
        return false;
    return std::find(types.begin(), types.end(), data->battleArea->area_type) != types.end();
}

// Compares the unit's origin id with two candidates; a null unit matches neither.
bool HasOrigin(const BattleUnitCtr* unit, int a, int b) {
    return unit && (View(unit)->unit().origin_id == a || View(unit)->unit().origin_id == b);
}

// Searches the ally list of the holder for either origin id and stops at the first match. No
// holder means no allies and the answer false.
bool AllyHasOrigin(const BattleUnitCtr* holder, int a, int b) {
    if (!holder)
        return false;
    // The target search takes a non-const unit, while the condition check that leads here is
    // const; the cast bridges the two and nothing in this loop changes the holder.
    for (BattleUnitView u : SkillInfoBG::GetTarget_AllAllyUnit(const_cast<BattleUnitCtr*>(holder))) {
        if (HasOrigin(u, a, b))
            return true;
    }
    return false;
}

}  // namespace

// The span points into a constexpr array of static storage, so it stays valid for the whole run. A
// row's position is also its identity for PassiveStatAt, which looks it up by index.
std::span<const PassiveStatRow> PassiveStatRows() {
    return kRows;
}
std::span<const PassiveStatRow> TeamBuffRows() {
    return kTeamRows;
}

// Tells the hp conditions from the rest. HP_AT_MOST_NOW belongs here too: its bonus is tested live
// in BonusActive, but its icon and its message still follow the remembered flag.
bool PassiveStatBuff::RemembersState() const {
    const PassiveCondition c = Row().condition;
    return c == PassiveCondition::HP_AT_LEAST || c == PassiveCondition::HP_AT_MOST ||
           c == PassiveCondition::HP_AT_MOST_NOW;
}

// The base class fills the bonus values first; the threshold and the starting state come on top. A
// value1 of 30 gives a threshold of 0.3, and no skill level gives 0. Because value1 is the
// threshold, the rows with an hp condition take their bonus from VALUE2; a new hp row has to do
// the same.
void PassiveStatBuff::OnSetValues() {
    StatModifierBuff::OnSetValues();
    hpRatioThreshold = skillLevelInfo ? skillLevelInfo->value1 / 100.0f : 0.0f;
    // Must come after the threshold is set, since the check compares against it. The starting
    // state is recorded silently, so a passive whose condition already holds does not pop a
    // message from here.
    if (RemembersState())
        isActivated = IsPassiveConditionMet();
}

// Evaluates the row's condition afresh and changes nothing, so it can be called at any time. It
// reads the holder's own record, not a stat record that is still being built.
bool PassiveStatBuff::IsPassiveConditionMet() const {
    BattleUnitView holder = battleUnitCtr;
    // A missing holder counts as ratio 0: an at-least condition with a positive threshold then
    // fails, and an at-most condition holds.
    const float ratio = holder ? View(holder)->unit().hp_ratio : 0.0f;
    using AT = r_area::AreaType;
    switch (Row().condition) {
        case PassiveCondition::ALWAYS:
            return true;
        case PassiveCondition::HP_AT_LEAST:
            // Both comparisons include the threshold itself: with value1 at 50 and a ratio of
            // exactly 0.5, an at-least passive and an at-most passive are both active.
            return ratio >= hpRatioThreshold;
        case PassiveCondition::HP_AT_MOST:
        case PassiveCondition::HP_AT_MOST_NOW:
            // The two at-most conditions share one test. They differ in BonusActive, where one
            // uses the remembered answer and the other comes back here.
            return ratio <= hpRatioThreshold;
        case PassiveCondition::AREA_STORY:
            // All three story difficulties count as the same kind of area.
            return AreaIs({AT::STORY_NORMAL, AT::STORY_HARD, AT::STORY_VERY_HARD});
        case PassiveCondition::AREA_DUNGEON:
            return AreaIs({AT::DUNGEON});
        case PassiveCondition::AREA_HIDDEN_SPACE:
            return AreaIs({AT::HIDDEN_SPACE});
        case PassiveCondition::AREA_HIDDEN_OR_DUNGEON:
            return AreaIs({AT::HIDDEN_SPACE, AT::DUNGEON});
        case PassiveCondition::NEVER:
            // Rows with this condition stay in the table with their ids, but neither add a bonus
            // nor announce themselves, as their wave message waits for the condition.
            return false;
        case PassiveCondition::SIDE_HAS_112069_OR_112010: {
            // Needs the battlefield itself, because this condition looks at more than the holder's
            // ally list.
            const BattleField* field = buffs::FieldOf(holder);
            if (!field || !holder)
                return false;
            // Walks both unit lists and lets unit_side decide, not the list a unit was found in.
            // There is no test for death, so a fallen unit with a matching origin id still
            // satisfies the condition.
            for (bool playerSide : {true, false}) {
                for (BattleUnitView u : field->Units(playerSide)) {
                    if (HasOrigin(u, 112069, 112010) && u->unit().unit_side == View(holder)->unit().unit_side)
                        return true;
                }
            }
            return false;
        }
        case PassiveCondition::ALLIES_HAVE_112065_OR_112069:
            // Unlike the side condition above, this one trusts the ally target search for which
            // units count.
            return AllyHasOrigin(holder, 112065, 112069);
        case PassiveCondition::ALLIES_HAVE_112010_OR_112065:
            return AllyHasOrigin(holder, 112010, 112065);
    }
    // Reached only by a value that is none of the listed conditions; such a row counts as not met.
    return false;
}

// Decides whether the bonus goes into the stats being built. Oblivion is tested first and silences
// the unconditional passives as well.
bool PassiveStatBuff::BonusActive(const BattleUnitData& stats) const {
    if (stats.is_oblivion)
        return false;
    switch (Row().condition) {
        case PassiveCondition::ALWAYS:
            return true;
        case PassiveCondition::HP_AT_LEAST:
        case PassiveCondition::HP_AT_MOST:
            // These two follow the remembered flag, so the bonus changes together with the icon
            // and the message, when CheckPassiveState notices the crossing, and not in the middle
            // of a stat build.
            return isActivated;
        default:
            // Covers the area conditions, the ally and side conditions and HP_AT_MOST_NOW. They
            // are tested anew on each call, so here the bonus can change without CheckPassiveState
            // having run.
            return IsPassiveConditionMet();
    }
}

// Only hp passives ever show an icon, and only while their remembered condition holds. An
// unconditional passive answers false although its bonus is active.
bool PassiveStatBuff::GetPassiveIconShow() const {
    return RemembersState() && isActivated;
}

// Re-tests an hp condition and reports whether it flipped, so the caller can tell a change from a
// repeat. With HP_AT_MOST and a threshold of 0.3, a fall from 0.35 to 0.25 sets the flag, shows
// the message and returns true; a further fall to 0.2 returns false; healing to 0.5 clears the
// flag silently and returns true again.
bool PassiveStatBuff::CheckPassiveState() {
    if (!RemembersState())
        return false;
    const bool met = IsPassiveConditionMet();
    if (met == isActivated)
        return false;
    isActivated = met;
    // The message belongs to switching on; switching off is reported through the return value
    // alone.
    if (met && battleUnitCtr)
        Holder()->PopupBuffMessage(this);
    return true;
}

// Announces the passive once, at the start of wave 1; later waves and other triggers are ignored.
void PassiveStatBuff::BuffTrigger(BuffTriggerType trigger, IBuff* /*buff*/, int wave) {
    if (trigger != BuffTriggerType::WAVE_START || wave != 1 || !battleUnitCtr)
        return;
    // AT_WAVE_1 announces without looking at the condition, so an hp passive set that way shows
    // its message even while its bonus is off. WHEN_MET_AT_WAVE_1 keeps an area or ally passive
    // quiet in a battle where it does nothing. NONE shows nothing here.
    const WaveMessage when = Row().wave;
    if (when == WaveMessage::AT_WAVE_1 ||
        (when == WaveMessage::WHEN_MET_AT_WAVE_1 && IsPassiveConditionMet()))
        Holder()->PopupBuffMessage(this);
}

// The header's counts are plain numbers, while PassiveStatAt indexes the tables without a range
// check. Adding or removing a row fails to compile until the matching count is changed as well.
static_assert(kRows.size() == PassiveStatRowCount);
static_assert(kTeamRows.size() == TeamBuffRowCount);

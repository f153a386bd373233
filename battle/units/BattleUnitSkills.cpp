// Skill points and cool times of a unit: each skill gathers one point per turn of its holder towards its
// cool time; a skill is ready once its point has reached it; using it sets the point back to 0.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/AreaType.h"
#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/StatMessageType.h"
#include "battle/buffs/IBuff.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattlePlayerState.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/InitGameManager.h"
#include "engine/core/Debug.h"

// Keeps the points and cool times of a unit's three skill slots and carries a skill from choice to
// end of turn. SetupSkills has to run first, since slots are recognised by their object's pointer.
// A player's choice goes from SkillActiveForTurnCtr over a tapped target to SkillActiveNowAct and
// SkillActiveNow, which clears the point and starts SkillRoutine. The skill then reports back to
// SkillEnd, which ends the turn. AutoSkillActive joins at SkillActiveNow without a target.
int* BattleUnitCtr::SkillPointOf(const ActiveSkillInfoBG* skill) {
    if (!skill)
        return nullptr;
    if (skill == activeSkill_[0])
        return &skillPoint_1;
    if (skill == activeSkill_[1])
        return &skillPoint_2;
    if (skill == activeSkill_[2])
        return &skillPoint_3;
    return nullptr;
}

const int* BattleUnitCtr::SkillPointOf(const ActiveSkillInfoBG* skill) const {
    // The cast only lets both versions share one lookup, which changes nothing; the caller still
    // gets a pointer to const.
    return const_cast<BattleUnitCtr*>(this)->SkillPointOf(skill);
}

int BattleUnitCtr::CoolTimeOf(const ActiveSkillInfoBG* skill) const {
    // The null test matters because an empty slot is null too, and a null skill would otherwise
    // match it.
    if (skill && skill == activeSkill_[0])
        return coolTime_1;
    if (skill && skill == activeSkill_[1])
        return coolTime_2;
    if (skill && skill == activeSkill_[2])
        return coolTime_3;
    return 0;
}

void BattleUnitCtr::CapSkillPoints() {
    skillPoint_1 = std::min(skillPoint_1, coolTime_1);
    skillPoint_2 = std::min(skillPoint_2, coolTime_2);
    skillPoint_3 = std::min(skillPoint_3, coolTime_3);
}

int BattleUnitCtr::Get1SkillId() const {
    return refSkill_1 ? refSkill_1->skill_id : 0;
}
int BattleUnitCtr::Get2SkillId() const {
    return refSkill_2 ? refSkill_2->skill_id : 0;
}
int BattleUnitCtr::Get3SkillID() const {
    return refSkill_3 ? refSkill_3->skill_id : 0;
}

bool BattleUnitCtr::IsSkillCoolTimeMaxNow(const ActiveSkillInfoBG* skill) const {
    const int* point = SkillPointOf(skill);
    // A skill that belongs to none of the slots is never ready.
    return point && *point >= CoolTimeOf(skill);
}

float BattleUnitCtr::SkillCoolTimeNow(const ActiveSkillInfoBG* skill) const {
    const int* point = SkillPointOf(skill);
    // Turns still missing: cool time 4 with point 1 gives 3. It falls below 0 for a first skill
    // that silence has let run past its cool time.
    return point ? static_cast<float>(CoolTimeOf(skill) - *point) : 0.0f;
}

// True means only that the unit is silenced. An unknown skill returns false, just as a normal gain
// does.
bool BattleUnitCtr::SkillPointAdd(int amount, const ActiveSkillInfoBG* skill) {
    int* point = SkillPointOf(skill);
    if (!point)
        return false;
    if (!unit.is_silence) {
        *point += amount;
        // All three points are capped, so a first skill that ran over during silence is cut back
        // by the next normal gain of any slot.
        CapSkillPoints();
        return false;
    }
    // A silenced unit gathers only towards its normal attack, past its cool time.
    if (skill == activeSkill_[0])
        skillPoint_1 += amount;
    return true;
}

void BattleUnitCtr::CoolTimeAdd(float turns) {
    // The extra 1 is added before the cut to a whole number: 2 and 2.5 both take 3 points. The
    // first skill loses nothing.
    const int lost = static_cast<int>(turns + 1);
    if (activeSkill_[1])
        skillPoint_2 = std::max(0, skillPoint_2 - lost);
    if (activeSkill_[2])
        skillPoint_3 = std::max(0, skillPoint_3 - lost);
    PopupStatMessage(StatMessageType::COOL_TIME_INCREASE);
}

void BattleUnitCtr::CoolTimeReduceByRatio(float ratio) {
    // The share is cut down to whole points: 5 at 0.3 gives 1, and 3 at 0.3 gives nothing. The
    // third skill is left alone.
    skillPoint_1 = std::min(coolTime_1, skillPoint_1 + static_cast<int>(coolTime_1 * ratio));
    if (activeSkill_[1])
        skillPoint_2 = std::min(coolTime_2, skillPoint_2 + static_cast<int>(coolTime_2 * ratio));
}

void BattleUnitCtr::CoolTimeAddByRatio(float ratio) {
    // The loss is worked out and cut like the gain above, but stops at 0, so a skill never needs
    // more than its full cool time.
    skillPoint_1 = std::max(0, skillPoint_1 - static_cast<int>(coolTime_1 * ratio));
    if (activeSkill_[1])
        skillPoint_2 = std::max(0, skillPoint_2 - static_cast<int>(coolTime_2 * ratio));
    PopupStatMessage(StatMessageType::COOL_TIME_INCREASE);
}

namespace {

// A second or third skill of this type goes to the passive list instead of an active slot.
constexpr int kPassiveSkillType = 250002;

const r_skill* FindSkill(int skillId) {
    // Id 0 stands for no skill and skips the table. Null also comes back when the tables are not
    // there, so callers test the result.
    InitGameManager* tables = skillId != 0 ? InitGameManager::Ins() : nullptr;
    return tables ? tables->SkillRow(skillId) : nullptr;
}

// The cool time of a skill at a level: the level row's, at least 1.
int CoolTimeAt(const r_skill* skill, int level) {
    if (!skill)
        return 1;
    // The level must match exactly. A missing level gives 1 below, not the value of the nearest
    // one.
    for (const auto& row : skill->levels)
        if (row && row->skill_level == level)
            return row->cool_time > 0 ? row->cool_time : 1;
    return 1;
}

}  // namespace

void BattleUnitCtr::SetupSkills() {
    // Slots that get no active skill below must read as null, and the cleared list keeps a second
    // setup from doubling the passives.
    activeSkill_[0] = activeSkill_[1] = activeSkill_[2] = nullptr;
    passiveSkillEntries.clear();
    refSkill_1 = r_unit ? FindSkill(r_unit->skill_1_id) : nullptr;
    refSkill_2 = r_unit ? FindSkill(r_unit->skill_2_id) : nullptr;
    refSkill_3 = r_unit ? FindSkill(r_unit->skill_3_id) : nullptr;

    // Each skill object keeps its own copy of the row's levels; the unit needs none.
    if (refSkill_1) {
        coolTime_1 = CoolTimeAt(refSkill_1, unit.skill_1_lv);
        activeSkill_[0] = MakeSkill(refSkill_1, refSkill_1->levels, unit.skill_1_lv, false);
    } else {
        // A first skill of id 0 is the sample data's own design: the unit attacks through A_0Skill. Only
        // an id that names no skill row is wrong data.
        if (unit.skill_1_id != 0)
            engine::Debug::LogError(
                "BattleUnitCtr: the basic attack data is empty or does not match. Unit: " +
                std::to_string(unit.origin_id) + " Skill: " + std::to_string(unit.skill_1_id));
        coolTime_1 = 1;
        activeSkill_[0] = MakeSkill(nullptr, {}, 1, false);
    }
    // Each active skill starts with its point at its cool time, so it is ready on the first turn.
    skillPoint_1 = coolTime_1;

    // The references let one loop write straight into the members of the second and third slots.
    // Only a player's third skill counts as a main skill.
    struct Slot {
        const r_skill* row;
        int level;
        int& coolTime;
        int& point;
        ActiveSkillInfoBG*& object;
        bool mainSkill;
    };
    Slot slots[] = {{refSkill_2, unit.skill_2_lv, coolTime_2, skillPoint_2, activeSkill_[1], false},
                    {refSkill_3, unit.skill_3_lv, coolTime_3, skillPoint_3, activeSkill_[2], IsPlayer()}};
    for (Slot& slot : slots) {
        if (!slot.row)
            continue;
        // The slot's object then stays null, and its cool time and point are not set here.
        if (slot.row->skill_type == kPassiveSkillType) {
            AddPassiveSkill(slot.row, slot.level);
            continue;
        }
        slot.coolTime = CoolTimeAt(slot.row, slot.level);
        slot.object = MakeSkill(slot.row, slot.row->levels, slot.level, slot.mainSkill);
        slot.point = slot.coolTime;
    }

    BattleDataManager* battle = BattleDataManager::Ins();
    const bool arena = battle && battle->IsArenaMode;
    const bool guildBoss =
        battle && battle->CurrentAreaType() == AreaType::GUILDBOSS && unit.unit_side == UnitSide::BOSS;
    // In the arena every unit gets this passive; in the guild boss area only the boss does.
    if (arena || guildBoss)
        AddPassiveSkill(FindSkill(kBerserkPassive), 1);
    if (r_unit) {
        for (int id : {r_unit->passive_skill_1_id, r_unit->passive_skill_2_id, r_unit->passive_skill_3_id})
            if (id != 0)
                AddPassiveSkill(FindSkill(id), 1);
    }
    AddEquipPassiveSkills();
}

void BattleUnitCtr::AddPassiveSkill(const r_skill* skill, int level) {
    // An entry is added even when the skill is null, as for an id without a row, so readers of the
    // list have to expect that.
    passiveSkillEntries.push_back({PassiveSkillKind{}, skill, level});
}

ActiveSkillInfoBG* BattleUnitCtr::MakeSkill(const r_skill* skill, SkillLevelList levels, int level,
                                            bool isMainSkill) {
    // No row: a stand-by normal attack (one level, power 100, no cool time) kept out of the side's list.
    const bool standBy = skill == nullptr;
    if (standBy) {
        skill = ActiveSkillInfoBG::EmptyNormalAttackSkill();
        // The caller's levels are replaced along with the row, so both describe the same skill.
        levels = skill->levels;
        level = 1;
    }
    auto* slot = gameObject()->AddComponent<ActiveSkillInfoBG>();
    // Init comes before AddSkill, so the battle receives a slot that is already filled.
    slot->Init(this, skill, std::move(levels), level, isMainSkill);
    if (!standBy) {
        if (BattleField* battle = Battle())
            battle->AddSkill(slot, IsPlayer());
    }
    return slot;
}

ActiveSkillInfoBG* BattleUnitCtr::GetActiveSkillInfoBG(int skillId) const {
    for (ActiveSkillInfoBG* slot : activeSkill_)
        if (slot && slot->GetRefSkillInfo() && slot->GetRefSkillInfo()->skill_id == skillId)
            return slot;
    return nullptr;
}

void BattleUnitCtr::CoolTimeReduce(int turns, int which, const SkillInfoBG* caller) {
    PopupStatMessage(StatMessageType::COOL_TIME_DECREASE);
    auto reduce = [&](int index, int& point, int coolTime) {
        ActiveSkillInfoBG* slot = activeSkill_[index];
        // The skill that grants the reduction is passed over, so it cannot shorten its own cool
        // time.
        if (!slot || (caller && slot->skillBG == caller))
            return;
        // With cool time 5 and point 3, a reduction of 4 stops at 5.
        point = std::min(coolTime, point + turns);
    };
    // 0 means both skills, 1 the second and 2 the third; the first is never reduced here. The
    // message pops up even if no point changes.
    if (which == 0 || which == 1)
        reduce(1, skillPoint_2, coolTime_2);
    if (which == 0 || which == 2)
        reduce(2, skillPoint_3, coolTime_3);
}

void BattleUnitCtr::SkillCoolTimeBonus() {
    bool killBonus = false;
    for (IBuff* b : buffList)
        if (b && b->GetBuffDefine() == BuffDefine::COOL_TIME_REDUCE_BY_KILL)
            killBonus = true;
    // Two conditions have to hold: some buff of the kill kind is present, and one whose skill is
    // the passive supplies the amount. They need not be the same buff.
    if (!killBonus)
        return;
    for (IBuff* b : buffList) {
        if (!b || !b->GetRefSkill() || b->GetRefSkill()->skill_id != kCoolTimeByKillPassive)
            continue;
        // Fractions are dropped, so 1.9 gives 1. Only the first matching buff counts, as the loop
        // returns after it.
        const int bonus = static_cast<int>(b->KillCoolTimeReduce());
        skillPoint_1 = std::min(coolTime_1, skillPoint_1 + bonus);
        if (activeSkill_[1])
            skillPoint_2 = std::min(coolTime_2, skillPoint_2 + bonus);
        return;
    }
}

void BattleUnitCtr::SkillActiveForTurnCtr(int slotNumber, Action callback) {
    // Slot numbers count from 1 here, while activeSkill_ counts from 0. A wrong number, an empty
    // slot or an unready skill marks no target.
    if (slotNumber < 1 || slotNumber > 3)
        return;
    ActiveSkillInfoBG* slot = activeSkill_[slotNumber - 1];
    if (!slot || !IsSkillCoolTimeMaxNow(slot))
        return;
    // Each target gets its own handler with the same callback, and the skill starts only when one
    // of them is tapped.
    for (BattleUnitCtr* target : slot->SkillTargetType())
        if (target)
            target->UnitSelectActiveForTurnBattle(this, callback, slot);
}

void BattleUnitCtr::SkillActiveNowAct(ActiveSkillInfoBG* skill, BattleUnitCtr* target) {
    // The fire burns first, because its damage decides whether the skill is still cast.
    FireDamageBeforeSkill();
    if (unit.hp <= 0) {
        // Burnt down by its own fire: the turn ends without the skill.
        SkillEnd();
        return;
    }
    UnitTurnEffectOff();
    SkillActiveNow(skill, target);
}

void BattleUnitCtr::SkillActiveNow(ActiveSkillInfoBG* skill, BattleUnitCtr* target) {
    const BattleField* battle = Battle();
    // When the battle is at its end the turn is closed without a skill, and the point is kept.
    if (battle && battle->AtFieldEnd()) {
        EndTurn();
        return;
    }
    if (!skill) {
        // A unit without a usable skill ends its turn rather than waiting for a skill that never comes.
        EndTurn();
        return;
    }
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::UNIT_SKILL, this);
    // Whatever is neither the first nor the second skill speaks with the third skill's voices.
    std::vector<std::shared_ptr<r_voice>>* voices = skill == activeSkill_[0]   ? &skill1Voices
                                                    : skill == activeSkill_[1] ? &skill2Voices
                                                                               : &skill3Voices;
    const bool voiced =
        IsPlayer() || (r_unit && r_unit->is_boss == 1 && CurrentPlayerTutorial().tutorial == 891000);
    // An empty list is skipped, because there would be no entry for the draw to pick.
    if (voiced && !voices->empty())
        PlayVoice(*(*voices)[static_cast<size_t>(
            Presentation(PresentationStream::Voice).Range(0, static_cast<int>(voices->size())))]);
    // Cleared before the routine starts, so the skill no longer counts as ready while it runs.
    if (int* point = SkillPointOf(skill))
        *point = 0;
    StartCoroutine("SkillRoutine", SkillRoutine(skill, target));
}

engine::Routine BattleUnitCtr::SkillRoutine(ActiveSkillInfoBG* skill, BattleUnitCtr* target) {
    // Leaves before isSkillUseNow is set, so a victory animation does not mark the unit as busy.
    if (GetVictoryAnimationPlay())
        co_return;
    isSkillUseNow = true;
    isSkillAttackEnd = false;
    if (const BattleField* battle = Battle(); battle && battle->AtFieldEnd())
        co_return;
    // The cut-in is only for a player's second or third skill. It is posted before the wait below,
    // which then holds the skill back while it plays.
    if (IsPlayer() && (skill == activeSkill_[1] || skill == activeSkill_[2]) && skill->GetRefSkillInfo()) {
        if (BattleEventManager* bus = BattleEventManager::Ins())
            bus->PostNotification(BattleEventType::SKILL_CUT_IN, this, {skill->GetRefSkillInfo()});
    }
    engine::Ref<BattleUnitCtr> waiting(this);
    engine::WaitWhile cutIn([waiting] {
        // If the unit goes away during the cut-in, the wait ends instead of holding on forever.
        const BattleField* battle = waiting ? waiting->Battle() : nullptr;
        return battle && battle->CutInPlaying();
    });
    co_await cutIn;
    BuffActiveSkillActiveBegin();
    engine::Ref<BattleUnitCtr> self(this);
    // The skill runs as a routine of its own component, and its callback is what leads to
    // SkillEnd. A skill that never calls back leaves the turn open.
    skill->StartCoroutine(skill->SkillActive(target, [self] {
        if (BattleUnitCtr* u = self.get())
            u->SkillEnd();
    }));
    // This routine ends 0.6 real seconds later, whatever the game speed, and does not wait for the
    // skill to finish.
    co_await engine::WaitForSecondsRealtime{0.6f};
}

void BattleUnitCtr::SkillEnd() {
    BattleEventManager* bus = BattleEventManager::Ins();
    if (IsPlayer() && bus)
        bus->PostNotification(BattleEventType::SKILL_EFFECT_ONOFF, this, {true});
    BuffEffectOnOff(true);
    // Cleared before UNIT_ATTACK_END goes out, so its listeners no longer find the unit busy,
    // while isSkillAttackEnd turns true only after they were told.
    isSkillUseNow = false;
    if (bus)
        bus->PostNotification(BattleEventType::UNIT_ATTACK_END, this);
    isSkillAttackEnd = true;
    EndTurn();
    // The end triggers run after EndTurn, so the buffs act on a unit whose turn has already been
    // closed.
    BuffActiveSkillActiveEnd();
}

void BattleUnitCtr::AutoSkillActive(ActiveSkillInfoBG* skill) {
    const BattleField* battle = Battle();
    if (unit.is_dead || !battle || !battle->InBattle())
        return;
    // Silence blocks every automatic skill, the first one too. Whether the skill's point has
    // reached its cool time is not tested here.
    if (unit.is_attacking || isSkillUseNow || unit.is_sleep || unit.is_stun || unit.is_silence)
        return;
    SkillActiveNow(skill, nullptr);
}

void BattleUnitCtr::BuffActiveSkillActiveBegin() {
    // A trigger may add or remove buffs, which would upset a loop over buffList itself, so a copy
    // is walked.
    const std::vector<IBuff*> buffs = buffList;
    for (IBuff* b : buffs)
        if (b)
            b->BuffTrigger(BuffTriggerType::SKILL_ACTIVE_BEGIN);
}

void BattleUnitCtr::BuffActiveSkillActiveEnd() {
    // Copied for the same reason as at the beginning; buffs added by these triggers are not
    // triggered in this round.
    const std::vector<IBuff*> buffs = buffList;
    for (IBuff* b : buffs)
        if (b)
            b->BuffTrigger(BuffTriggerType::SKILL_ACTIVE_END);
}

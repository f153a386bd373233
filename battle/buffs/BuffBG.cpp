/*
 * Carries one effect on a unit from set-up to removal. SetBuff stores the caster, holder and level
 * row, reads the kind's row, lets the subclass set its values and roll the landing, hands the
 * effect to the caller and only then arms the way it runs out. The remaining time is one number,
 * buffDurationTime, worn down by BuffTurnCount and, for effects that end by seconds, by a
 * coroutine too. EndBuff does the removal, and its flag turns a second call into nothing.
 */
#include "battle/buffs/BuffBG.h"

#include <algorithm>

#include "battle/BattleFacts.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "data/TextTranslator.h"
#include "data/master/SkillRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

constexpr int kSkillTypeAlsoLimit = 250004;

const IBuff::DeleteAction& SharedEmptyAction() {
    static const IBuff::DeleteAction empty = [] {};
    return empty;
}

}  // namespace

const BuffKindDef& BuffBG::Kind() const {
    static const BuffKindDef plain{BuffDefine::ATTACK_UP, BuffType::STATE_UP, BuffOverlap::RENEW};
    return plain;
}

std::string BuffBG::ClassName() const {
    return className();
}

void BuffBG::InitBuffDefine() {
    const BuffKindDef& kind = Kind();
    buffOverlap = kind.overlap;
    buffType = kind.type;
    buffDefine = kind.define;
    // A kind without a key has its text looked up by class name, so renaming such a class also
    // changes its text key.
    if (kind.messageKey)
        TextTranslator::GetText(kind.messageKey, buffMessage);
    else
        TextTranslator::GetText(ClassName(), buffMessage);
    SetIcon(std::string(BuffDefineName(buffDefine)));
}

void BuffBG::SetIcon(std::string name) {
    buffIcon = std::move(name);
    PostBattleFact({.kind = BattleFact::Kind::EffectStaged,
                    .unit = battleUnitCtr,
                    .effect = this,
                    .text = buffIcon,
                    .stage = BattleFact::Stage::Icon,
                    .object = gameObject()});
}

void BuffBG::InitBuffDefine(BuffTimeKind timeKind) {
    InitBuffDefine();
    buffTime = timeKind;
}

void BuffBG::SetBuffBase(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                         const r_skill* skill, const r_skill_level* level, DeleteAction onDelete) {
    skillUseUnitCtr = caster;
    battleUnitCtr = holder;
    buffEffectDestory = effectObject;
    refSkill = skill;
    skillLevelInfo = level;
    buffInfo1 = level ? level->buff1.get() : nullptr;
    buffInfo2 = level ? level->buff2.get() : nullptr;
    buffInfo3 = level ? level->buff3.get() : nullptr;
    deleteAction = onDelete ? std::move(onDelete) : SharedEmptyAction();
    if (!skill) {
        buffTime = BuffTimeKind::LIMIT;
    } else {
        // Other skill types are cast straight to BuffTimeKind, so that enum's numbers have to
        // match the skill table's.
        buffTime = skill->skill_type == kSkillTypeAlsoLimit ? BuffTimeKind::LIMIT
                                                            : static_cast<BuffTimeKind>(skill->skill_type);
    }
}

void BuffBG::SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                     const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                     DeleteAction onDelete) {
    // Has to come first: InitBuffDefine stages an icon for the holder stored here, and ValueFrom
    // reads the level row stored here.
    SetBuffBase(caster, holder, effectObject, skill, level, std::move(onDelete));
    InitBuffDefine();
    const BuffKindDef& kind = Kind();
    if (kind.alwaysLimit)
        buffTime = BuffTimeKind::LIMIT;
    buffDurationTime = static_cast<float>(ValueFrom(kind.duration));
    compareKey = ValueFrom(kind.compareKey);
    OnSetValues();
    // A miss ends the effect before afterSet and OnArmed are called, yet EndBuff still runs OnEnd
    // and the delete callback. An OnEnd override must therefore cope with things OnArmed never
    // made.
    if (!RollLanding()) {
        EndBuff();
        return;
    }
    if (afterSet)
        afterSet(caster, this);
    if (ended_)
        return;  // refused by the holder
    switch (kind.endBy) {
        case BuffEndBy::TURNS:
            expireAction = [this] { BuffDelete(); };
            break;
        case BuffEndBy::SECONDS:
            StartDurationCountdown();
            break;
        case BuffEndBy::NONE:
            break;
    }
    PlaceEffectObject();
    OnArmed();
}

// A missing level or buff row reads as 0 instead of failing. A LIMIT effect with a duration of 0
// is ended by the seconds countdown on its first check.
int BuffBG::ValueFrom(BuffValueFrom from) const {
    const r_skill_level* l = skillLevelInfo;
    switch (from) {
        case BuffValueFrom::NONE:
            return 0;
        case BuffValueFrom::SKILL_LEVEL:
            return l ? l->skill_level : 0;
        case BuffValueFrom::VALUE1:
            return l ? l->value1 : 0;
        case BuffValueFrom::VALUE2:
            return l ? l->value2 : 0;
        case BuffValueFrom::VALUE3:
            return l ? l->value3 : 0;
        case BuffValueFrom::VALUE4:
            return l ? l->value4 : 0;
        case BuffValueFrom::BUFF1_TURN:
            return l ? l->buff1_turn : 0;
        case BuffValueFrom::BUFF2_TURN:
            return l ? l->buff2_turn : 0;
        case BuffValueFrom::BUFF3_TURN:
            return l ? l->buff3_turn : 0;
        case BuffValueFrom::BUFF1_VALUE1:
            return buffInfo1 ? buffInfo1->buff_value1 : 0;
        case BuffValueFrom::BUFF1_VALUE2:
            return buffInfo1 ? buffInfo1->buff_value2 : 0;
        case BuffValueFrom::BUFF2_VALUE1:
            return buffInfo2 ? buffInfo2->buff_value1 : 0;
        case BuffValueFrom::BUFF2_VALUE2:
            return buffInfo2 ? buffInfo2->buff_value2 : 0;
        case BuffValueFrom::BUFF3_VALUE1:
            return buffInfo3 ? buffInfo3->buff_value1 : 0;
    }
    return 0;
}

const r_buff* BuffBG::BuffInfo(int index) const {
    switch (index) {
        case 1:
            return buffInfo1;
        case 2:
            return buffInfo2;
        case 3:
            return buffInfo3;
        default:
            return nullptr;
    }
}

void BuffBG::EndBuff() {
    if (ended_)
        return;
    // Set before the callbacks, so an OnEnd or delete action that calls EndBuff again returns at
    // once.
    ended_ = true;
    if (countdownRoutine)
        StopCoroutine(countdownRoutine);
    buffs::UnregisterOverTime(battleUnitCtr, this);
    OnEnd();
    DeleteAction action = deleteAction;  // the callback may drop this effect's own copy
    if (action)
        action();
    if (!gameObject()->destroyPending())
        engine::Destroy(gameObject());
}

void BuffBG::BuffEffectOnOff(bool on) {
    if (buffEffectDestory)
        buffEffectDestory->gameObject()->SetActive(on);
}

int BuffBG::SkillIdOf(const IBuff* buff) {
    const r_skill_level* l = buff ? buff->GetSkillLevelInfo() : nullptr;
    return l ? l->skill_id : 0;
}

int BuffBG::LevelOf(const IBuff* buff) {
    const r_skill_level* l = buff ? buff->GetSkillLevelInfo() : nullptr;
    return l ? l->skill_level : 0;
}

// Outside BUFF and DEBUFF the define alone decides, so two STATE_UP effects with one define match
// whatever skills they come from. BUFF and DEBUFF also need the same skill and level: level 2 and
// level 3 of one skill do not match.
bool BuffBG::ComparerBuffType(const IBuff* other) const {
    if (!other || other->GetBuffDefine() != buffDefine)
        return false;
    if (buffType != BuffType::BUFF && buffType != BuffType::DEBUFF)
        return true;
    return SkillIdOf(this) == SkillIdOf(other) && LevelOf(this) == LevelOf(other);
}

// The ratio is relative: 4 left with 0.5 becomes 6, with -0.5 becomes 2, and -1 or less gives 0.
// Reaching 0 ends nothing here; the next count or countdown check does that.
float BuffBG::SetBuffDuration(float ratio) {
    buffDurationTime = std::max(0.0f, buffDurationTime + buffDurationTime * ratio);
    return buffDurationTime;
}

void BuffBG::BuffTurnCount() {
    // A seconds effect is counted here too: its holder's turn ends wear it down beside the clock.
    if (buffTime == BuffTimeKind::LIMIT)
        buffDurationTime -= 1;
    // A duration of 2 goes to 1, then 0, and expires on the second count. SetBuff gives an
    // expireAction to effects that end by TURNS; one that ends by SECONDS is left to its
    // countdown.
    if (buffDurationTime <= 0 && !buffs::IsDead(battleUnitCtr) && expireAction)
        expireAction();
}

bool BuffBG::BuffEffectActive() {
    if (!turnStartAction)
        return false;
    turnStartAction();
    return true;
}

void BuffBG::StartDurationCountdown() {
    if (!gameObject()->activeInHierarchy())
        return;
    countdownRoutine = StartCoroutine(DurationCountdown());
}

engine::Routine BuffBG::DurationCountdown() {
    OnCountdownStart();
    if (buffTime != BuffTimeKind::LIMIT)
        co_return;
    while (true) {
        // Checked before the frame's time is taken off, so the effect ends on the frame after it
        // reaches 0, even while the timers are paused.
        if (buffDurationTime <= 0) {
            EndBuff();
            co_return;
        }
        if (!buffs::BattleTimersPaused(battleUnitCtr))
            buffDurationTime -= engine::Time::deltaTime();
        co_yield nullptr;
    }
}

engine::Routine BuffBG::DelayedTurnCount() {
    co_await engine::WaitForSeconds{0.5f};
    // The qualified call skips overrides, so an override of BuffTurnCount can start this routine
    // without being entered again from it.
    BuffBG::BuffTurnCount();
}

// Main skill staging: hiding and showing the units around a skill, moving the other performances and
// the tracking effects out of sight while a main skill has the screen, and the field music. Also the
// damage of a plain normal attack, which the scene computes for the unit's OnAttack.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/sound/SoundManager.h"
#include "battle/BattleRandom.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/NormalAttackRoll.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/DamageResult.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace {

// Stages the scene around a main skill and works out the damage of a plain normal attack. The hide
// functions pick a side's unit list and pass it to HideAround or HideKeeping, which start fade
// routines on the units. MainSkillPlaySet and MainSkillEnd form a pair: the first shifts the other
// plays away and remembers them in movedAwayPlays, the second shifts the remembered ones back.
// DamageCalculate_NomalAttack collects the buffed stats, leaves the random part to
// RollNormalAttack, then sends the result through the target's buffs, shield and barrier.
void FadeUnit(BattleUnitCtr* unit, bool hide, bool onlyWidgets) {
    // A unit taken off the field runs no routine.
    if (!unit->gameObject()->activeInHierarchy())
        return;
    unit->StartCoroutine(hide ? unit->HideCharacter(onlyWidgets) : unit->AppearCharacter(onlyWidgets));
}

void HideAround(BattleUnitCtr* caster, const BattleSceneManager::UnitList& side, bool hide) {
    for (BattleUnitCtr* u : side) {
        if (!u || u == caster)
            continue;
        // The caster's widgets fade once for every other unit; all of them tween to the same value.
        FadeUnit(caster, hide, true);
        // The others fade whole, figure included, while the caster loses only its widgets. A
        // caster alone on its side therefore keeps even those.
        FadeUnit(u, hide, false);
    }
}

// Fades every unit of the side, but a unit found in the keep list fades only its widgets. An empty
// list hides the whole side.
void HideKeeping(const std::vector<BattleUnitCtr*>& keep, const BattleSceneManager::UnitList& side,
                 bool hide) {
    for (BattleUnitCtr* u : side) {
        if (!u)
            continue;
        bool kept = std::find(keep.begin(), keep.end(), u) != keep.end();
        FadeUnit(u, hide, kept);
    }
}

}  // namespace

void BattleSceneManager::BattleUnitHide_Player(BattleUnitCtr* caster, bool hide) {
    // A null caster or one from the other side changes nothing; the overload taking a list makes
    // no such check.
    if (!caster || caster->unit.unit_side != UnitSide::PLAYER)
        return;
    HideAround(caster, battleUnitCtrList_Main, hide);
}

void BattleSceneManager::BattleUnitHide_Player(const std::vector<BattleUnitCtr*>& keep, bool hide) {
    HideKeeping(keep, battleUnitCtrList_Main, hide);
}

void BattleSceneManager::BattleUnitHide_Enemy(BattleUnitCtr* caster, bool hide) {
    if (!caster || caster->unit.unit_side == UnitSide::PLAYER)
        return;
    HideAround(caster, battleUnitCtrList_Enemy, hide);
}

void BattleSceneManager::BattleUnitHide_Enemy(const std::vector<BattleUnitCtr*>& keep, bool hide) {
    HideKeeping(keep, battleUnitCtrList_Enemy, hide);
}

void BattleSceneManager::MainSkillPlaySet(SkillPlayBG* play) {
    // Dropping empty references first lets the loop below use each entry without a null check.
    std::erase_if(PlayingSkillList, [](const engine::Ref<SkillPlayBG>& p) { return !p; });
    movedAwayPlays.clear();
    const engine::Vector3 away{5000, 5000, 5000};
    for (SkillPlayBG* other : PlayingSkillList) {
        if (other == play)
            continue;
        other->transform()->SetLocalPosition(other->transform()->localPosition() + away);
        movedAwayPlays.emplace_back(other);
    }
    SetTrackingEffectsOff(true);
}

void BattleSceneManager::MainSkillEnd(SkillPlayBG* play) {
    std::erase_if(PlayingSkillList, [](const engine::Ref<SkillPlayBG>& p) { return !p; });
    // Only the plays the set moved away come back: a play that started meanwhile was never moved.
    const engine::Vector3 back{-5000, -5000, -5000};
    for (auto& moved : movedAwayPlays) {
        SkillPlayBG* other = moved.get();
        // A remembered play may be gone by now, so its reference is checked before use.
        if (!other || other == play)
            continue;
        other->transform()->SetLocalPosition(other->transform()->localPosition() + back);
    }
    movedAwayPlays.clear();
    SetTrackingEffectsOff(false);
}

void BattleSceneManager::SetTrackingEffectsOff(bool off) {
    std::erase_if(TrackingEffectList, [](const engine::Ref<TrackingEffectOffCheck>& c) { return !c; });
    for (auto& check : TrackingEffectList)
        check->offEffect = off;
}

void BattleSceneManager::SetSound() {
    BattleDataManager* data = BattleDataManager::Ins();
    // fieldCurrent counts from 1, so field 1 reads index 0. It is 0 until the first field starts,
    // and then no music is chosen.
    if (!data || fieldCurrent < 1 || fieldCurrent > static_cast<int>(data->battleFieldList.size()))
        return;
    SetSound(data->battleFieldList[fieldCurrent - 1].field_sound);
}

// ---------------------------------------------------------------------------------------------
// The normal attack
// ---------------------------------------------------------------------------------------------

NormalAttackRoll RollNormalAttack(const NormalAttackInput& in, engine::RandomSource& random) {
    // The number of random draws depends on the matchup and on earlier results, so reordering the
    // branches changes what a given random sequence produces.
    NormalAttackRoll roll;
    // Piercing removes a share of the defence: 200 with a ratio of 0.25 leaves 150. A ratio above
    // 1 would go negative, so the clamp keeps the divisor below at 100 or more.
    const float defence =
        std::clamp(in.defence - in.defence * in.defencePierceRatio, 0.0f, std::numeric_limits<float>::max());
    float m = 1, h = 1;
    // Critical damage is a percentage on top of the normal hit: 50 gives a factor of 1.5.
    const float critHit = 1 + in.criticalDamage * 0.01f;
    if (in.matchup == AttributeMatchup::LOSE) {
        // A losing matchup never rolls for a critical hit or a bash; about 60% of its hits are
        // weakened instead.
        if (random.Range(0.0f, 100.0f) <= 60) {
            roll.isMismatch = true;
            m = 0.6f;
        }
    } else {
        const float bonus = in.matchup == AttributeMatchup::WIN ? 15.0f : 0.0f;
        // A winning matchup adds 15 points to the chance: a critical of 20 succeeds about 35% of
        // the time.
        if (random.Range(0.0f, 100.0f) <= in.critical + bonus) {
            roll.isCri = true;
            h = critHit;
        } else if (in.matchup == AttributeMatchup::WIN && !in.targetAsleep) {
            // Rolled only after the critical hit has failed, so with a 35% critical chance about
            // 32.5% of all hits are bashes.
            if (random.Range(0.0f, 100.0f) <= 50) {
                roll.isBash = true;
                h = 1.3f;
            }
        }
    }
    if (in.targetAsleep) {
        // A sleeping target always takes a critical hit, in place of a bash.
        roll.isCri = true;
        roll.isBash = false;
        // This replaces the bash factor but leaves a mismatch in force: 0.6 times a critical
        // factor of 1.5 gives 0.9.
        h = critHit;
    }
    const float f = random.Range(0.9f, 1.1f);
    // Defence has diminishing effect: attack 300 against defence 150 gives 300 * 100 / 250 = 120,
    // and a critical factor of 1.5 with a spread of 1.0 makes it 180.
    roll.raw = m * h * f * (in.attack * 100.0f / (defence + 100.0f));
    return roll;
}

DamageResult BattleSceneManager::DamageCalculate_NomalAttack(BattleUnitCtr* attacker, BattleUnitCtr* target) {
    DamageResult result;
    if (!attacker || !target)
        return result;
    BattleUnitData a = attacker->AllBuffStatApply();
    BattleUnitData d = target->AllBuffStatApply();
    NormalAttackInput in;
    in.attack = a.attack;
    in.defence = d.defence;
    in.defencePierceRatio = a.defence_pierce_ratio;
    in.critical = a.critical;
    in.criticalDamage = a.critical_damage;
    in.targetAsleep = target->unit.is_sleep;
    // A unit without its record counts as attribute 0.
    in.matchup = AttributeMatchupOf(attacker->r_unit ? static_cast<int>(attacker->r_unit->attribute) : 0,
                                    target->r_unit ? static_cast<int>(target->r_unit->attribute) : 0);
    NormalAttackRoll roll = RollNormalAttack(in, BattleRandom());
    result.isCri = roll.isCri;
    result.isBash = roll.isBash;
    result.isMismatch = roll.isMismatch;
    // The order matters: each stage works on what the one before returned, so the barrier sees
    // only what the shield let through.
    float damage = target->OnAttackOnEnemyBuffTriger(roll.raw, attacker, target);
    damage = target->GetShieldSystem().AbsorbHit(damage);
    damage = target->GetBarrierSystem().AbsorbDamage(damage);
    // The fraction is dropped once, after all stages, so 120.9 becomes 120.
    result.value = std::trunc(damage);

    BattleDataManager* data = BattleDataManager::Ins();
    if (data && data->CurrentAreaType() == r_area::AreaType::GUILDBOSS &&
        target->unit.unit_side != UnitSide::PLAYER) {
        // The running total counts damage after shield and barrier, and only hits on the boss's
        // side.
        gve_damage += result.value;
        float bar = target->unit.hp_ratio;
        if (BossHpVar)
            if (auto* slider = BossHpVar->GetComponent<engine::UIProgressBar>())
                slider->SetValue(bar);
        // Rounds down except in the last percent, which rounds up: 56.7 shows 56, but 0.4 shows 1,
        // so a boss with health left does not read 0%.
        float percent = bar * 100.0f <= 1.0f ? std::ceil(bar * 100.0f) : std::floor(bar * 100.0f);
        if (auto* cur = labelBossCurHp ? labelBossCurHp->GetComponent<engine::UILabel>() : nullptr)
            cur->SetText(engine::FormatNumber(std::trunc(target->unit.hp), "F0"));
        if (auto* max = labelBossMaxHp ? labelBossMaxHp->GetComponent<engine::UILabel>() : nullptr)
            max->SetText("/" + engine::FormatNumber(std::trunc(target->unit.max_hp), "F0") + "(" +
                         engine::FormatNumber(percent, "F0") + "%)");
    }
    return result;
}

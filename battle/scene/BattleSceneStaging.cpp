// Main skill staging: hiding and showing the units around a skill, moving the other performances and
// the tracking effects out of sight while a main skill has the screen, and the field music. Also the
// damage of a plain normal attack, which the scene computes for the unit's OnAttack.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace {

void FadeUnit(BattleUnitCtr* unit, bool hide, bool onlyWidgets) {
    unit->StartCoroutine(hide ? unit->HideCharacter(onlyWidgets) : unit->AppearCharacter(onlyWidgets));
}

void HideAround(BattleUnitCtr* caster, const BattleSceneManager::UnitList& side, bool hide) {
    for (BattleUnitCtr* u : side) {
        if (!u || u == caster)
            continue;
        // The caster's widgets fade once for every other unit; all of them tween to the same value.
        FadeUnit(caster, hide, true);
        FadeUnit(u, hide, false);
    }
}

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
    std::erase_if(PlayingSkillList, [](SkillPlayBG* p) { return !p; });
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
    std::erase_if(PlayingSkillList, [](SkillPlayBG* p) { return !p; });
    // Only the plays the set moved away come back: a play that started meanwhile was never moved.
    const engine::Vector3 back{-5000, -5000, -5000};
    for (auto& moved : movedAwayPlays) {
        SkillPlayBG* other = moved.get();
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
    if (!data || fieldCurrent < 1 || fieldCurrent > static_cast<int>(data->battleFieldList.size()))
        return;
    SetSound(data->battleFieldList[fieldCurrent - 1].field_sound);
}

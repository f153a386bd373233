// Plain bodies of unit services that the turn loop and the set-up already call, standing in until the
// code that owns each lands (damage, buffs, animation, icons, floating texts, target choice, event
// handling). Each owner deletes the bodies it writes for real; nothing else lives in this file.
#include "battle/units/BattleUnitCtr.h"

// --- stats with buffs ---
BattleUnitData BattleUnitCtr::AllBuffStatApply() { return unit; }


// --- damage ---
bool BattleUnitCtr::TurnEndUnitDeadCheck() {
    if (unit.hp_ratio <= 0) unit.is_dead = true;
    return unit.is_dead;
}


// --- automatic choice and target selection ---
BattleUnitCtr* BattleUnitCtr::GetProvocationBUC() { return nullptr; }


void BattleUnitCtr::TurnBattleAutoLogic() { SkillActiveNowAct(GetActiveSkillIns_1(), nullptr); }


void BattleUnitCtr::CheckSelectable(bool, bool) {}


void BattleUnitCtr::UnitSelectActiveForTurnBattle(BattleUnitCtr*, Action, ActiveSkillInfoBG*) {}


// --- event handling ---
void BattleUnitCtr::OnEvent(BattleEventType, engine::Component*, const BattleEventArgs&) {}


// --- permanent effects ---
void BattleUnitCtr::AttachPassiveEffects() {}


// --- buff management ---
void BattleUnitCtr::PlayBuffList() {}


void BattleUnitCtr::AllActiveBuffDelete() {}


void BattleUnitCtr::BuffActiveBattleStart(int) {}


// --- animation and visibility ---
float BattleUnitCtr::SetUnitAnimation(UnitAnimationType, bool) { return 0; }


engine::Routine BattleUnitCtr::AppearCharacter(bool) { co_return; }


void BattleUnitCtr::HideCharacterUI(bool) {}


void BattleUnitCtr::BuffEffectOnOff(bool) {}


// --- turn-order icons ---
void BattleUnitCtr::TurnIconCurrent() {}


void BattleUnitCtr::TurnIconPointChanged(bool) {}


void BattleUnitCtr::TurnIconOff() {}


// --- floating texts ---
void BattleUnitCtr::PopupStatMessage(StatMessageType) {}


// --- skill-use tutorial ---
bool BattleUnitCtr::TutorialAsksSilence() const { return false; }


// --- normal attack ---
engine::Routine BattleUnitCtr::OnAttack(BattleUnitCtr*, const DamageResult&) { co_return; }


// --- fire and the cool-time passive ---
void BattleUnitCtr::FireDamageBeforeSkill() {}


float BattleUnitCtr::CoolTimeReduceValueOf(IBuff*) const { return 0; }

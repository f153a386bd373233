// Plain bodies of scene services that the set-up, the field start and the turn loop already call,
// standing in until the code that owns each lands (event handling, end flows, controls, field
// transitions, cut scenes, main skill staging, the effect templates). Each owner deletes the bodies it
// writes for real; nothing else lives in this file.
#include "battle/scene/BattleSceneManager.h"
#include "engine/core/Time.h"

// --- event handling ---
void BattleSceneManager::RegisterBattleEvents() {}


void BattleSceneManager::OnEvent(BattleEventType, engine::Component*, const BattleEventArgs&) {}


// --- end flows ---
void BattleSceneManager::StartVictory() {}


void BattleSceneManager::RunLoseFlow() {}


// --- main skill staging ---
DamageResult BattleSceneManager::DamageCalculate_NomalAttack(BattleUnitCtr*, BattleUnitCtr*) { return {}; }


void BattleSceneManager::SetSound(int) {}


void BattleSceneManager::skillTimeScaleReset() { engine::Time::SetTimeScale(IsSpeedUp ? SpeedUpTimeScale : NormalSpeedTimeScale); }


// --- skill cut-in ---
bool BattleSceneManager::IsCutInPlaying() const { return false; }


// --- field transitions ---
engine::Routine BattleSceneManager::CurtainRoutine(bool) { co_return; }


engine::Routine BattleSceneManager::RunIn() { co_return; }


engine::Routine BattleSceneManager::BetweenFields() { co_return; }


// --- cut scenes ---
engine::Routine BattleSceneManager::OpeningCutScene() { co_return; }


// --- camera ---
void BattleSceneManager::SetCameraGetTurn(BattleUnitCtr*) {}


// --- controls ---
void BattleSceneManager::ApplySpeedSwitch() { skillTimeScaleReset(); }


// --- in-battle tutorials ---
void BattleSceneManager::OpenSecondFieldTutorial() {}


// --- boss panel ---
void BattleSceneManager::FadeBossSkillPanel(bool) {}

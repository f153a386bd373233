// The scene's answers to what the battle's rules ask of their battle (battle/BattleField.h).
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/SkillUseTutorial.h"

BattleStateType BattleSceneManager::Field::State() const {
    return scene.GetBattleStateType();
}

// Gives 0 while the scene has no turn control, so rules that ask for the turn need no null check
// of their own.
int BattleSceneManager::Field::GlobalTurn() const {
    return scene.battleTurnCtr ? scene.battleTurnCtr->GrobalTurn() : 0;
}

// Hands out the scene's live list, not a copy. Entries can be null, since an empty position keeps
// its place, and the scene rebuilds the lists, so take no iterator or reference to an element
// across a field change.
const std::vector<BattleUnitCtr*>& BattleSceneManager::Field::Units(bool playerSide) const {
    return playerSide ? scene.battleUnitCtrList_Player : scene.battleUnitCtrList_Enemy;
}

bool BattleSceneManager::Field::CutInPlaying() const {
    return scene.IsCutInPlaying();
}

engine::Transform* BattleSceneManager::Field::UnitRoot() const {
    return scene.battleObjRoot;
}

engine::GameObject* BattleSceneManager::Field::BossHpBar() const {
    return scene.BossHpVar;
}

bool BattleSceneManager::Field::TutorialTalking() const {
    return scene.battleTutorialCtr && scene.battleTutorialCtr->isNotVoice;
}

void BattleSceneManager::Field::AddSkill(engine::Component* slot, bool playerSide) {
    (playerSide ? scene.Player_1_SkillList : scene.Player_2_SkillList).push_back(slot);
}

void BattleSceneManager::Field::UnTarget(int position) {
    scene.UnTargetting(static_cast<FormationPosition>(position));
}

void BattleSceneManager::Field::AddBossDamage(float hp) {
    scene.gve_damage += hp;
}

void BattleSceneManager::Field::DropItemBox(BattleUnitCtr* unit, const npc_reward& reward) {
    auto& drop = BattleSceneServices::Ins().itemBoxDrop;
    if (!drop)
        return;
    // The callback may run after this call has returned. It therefore holds a Ref to the scene
    // instead of this Field, which lives inside it, and a scene gone or about to be destroyed gets
    // no count.
    engine::Ref<BattleSceneManager> battle(&scene);
    drop(unit, reward, [battle] {
        if (BattleSceneManager* s = battle.get(); s && !s->destroyPending())
            s->SetItemBoxCnt(s->GetItemBoxCnt + 1);
    });
}

// Does nothing without a turn control, as there is then no wait to end.
void BattleSceneManager::Field::EndTurnWait() {
    if (scene.battleTurnCtr)
        scene.battleTurnCtr->EndTurnWait();
}

// The scene's answers to what the battle's rules ask of their battle (battle/BattleField.h).
#include "battle/scene/BattleSceneManager.h"
#include "battle/turn/BattleTurnCtr.h"

bool BattleSceneManager::Field::InBattle() const {
    return scene.GetBattleStateType() == BattleStateType::STATE_IN_BATTLE;
}

bool BattleSceneManager::Field::AtFieldEnd() const {
    return scene.GetBattleStateType() == BattleStateType::STATE_FIELD_END;
}

int BattleSceneManager::Field::GlobalTurn() const {
    return scene.battleTurnCtr ? scene.battleTurnCtr->GrobalTurn() : 0;
}

const std::vector<BattleUnitCtr*>& BattleSceneManager::Field::Units(bool playerSide) const {
    return playerSide ? scene.battleUnitCtrList_Player : scene.battleUnitCtrList_Enemy;
}

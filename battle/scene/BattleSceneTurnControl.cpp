// The turn control's ties to its battle: it runs the turns of the battle it was handed, and the camera
// goes back to rest at each shown turn's end.
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/turn/BattleTurnCtr.h"

void BattleSceneManager::HandTurnControlTheBattle() {
    battleTurnCtr->SetBattle({.context = &context_,
                              .players = &battleUnitCtrList_Player,
                              .enemies = &battleUnitCtrList_Enemy,
                              .field = &fieldCurrent},
                             this);
    battleTurnCtr->onPushPoint = [](BattleUnitCtr* unit, int push) {
        if (unit->turnUnitIconCtr)
            unit->turnUnitIconCtr->pushPoint = push;
    };
    engine::Ref<BattleSceneManager> self(this);
    battleTurnCtr->onTurnEndEffect = [self] {
        if (CameraControlManager* cameras = CameraControlManager::Ins(); cameras && self)
            cameras->Camera_ZoomOut(self->battleCamera, 0.3f, /*independent=*/false);
    };
}

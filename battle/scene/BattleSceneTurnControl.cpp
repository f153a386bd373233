// The turn control's ties to its battle: it runs the turns of the battle it was handed, and the camera
// goes back to rest at each shown turn's end.
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/ui/ScreenKit.h"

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
    battleTurnCtr->onTurnEndEffect = engine::kit::WhileAlive(this, [](BattleSceneManager* me) {
        if (CameraControlManager* cameras = CameraControlManager::Ins())
            cameras->Camera_ZoomOut(me->battleCamera, 0.3f, /*independent=*/false);
    });
}

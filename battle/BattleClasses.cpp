#include "battle/BattleClasses.h"

#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleEventManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/ClassRegistry.h"

void RegisterBattleClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<BattleDataManager>("BattleDataManager");
    r.Register<BattleEventManager>("BattleEventManager");
    r.Register<BattleSceneManager>("BattleSceneManager");
    r.Register<BattleTurnCtr>("BattleTurnCtr");
    r.Register<BattleUnitCtr>("BattleUnitCtr");
    // The skill framework keeps its own list.
    RegisterSkillFrameworkClasses();
}

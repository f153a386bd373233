#include "battle/BattleClasses.h"

#include "battle/BattleEventManager.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/BattleFactPresenter.h"
#include "battle/presentation/BattleScreenClasses.h"
#include "battle/scene/AdvBattleTutorial.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/SkillUseTutorial.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/ClassRegistry.h"

void RegisterBattleClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<BattleDataManager>("BattleDataManager");
    r.Register<BattleEventManager>("BattleEventManager");
    r.Register<BattleSceneManager>("BattleSceneManager");
    r.Register<BattleTurnCtr>("BattleTurnCtr");
    r.Register<BattleUnitCtr>("BattleUnitCtr");
    r.Register<AdvBattleTutorial>("AdvBattleTutorial");
    r.Register<AdvBattleTutorial_Phase1>("AdvBattleTutorial_Phase1");
    r.Register<AdvBattleTutorial_Phase2>("AdvBattleTutorial_Phase2");
    r.Register<SkillUseTutorial>("SkillUseTutorial");
    // An effect object's keeper: a copy of the object (the stun's rings on the three-headed boss) takes it
    // along.
    r.Register<BuffEffectDestory>("BuffEffectDestory");
    // The skill framework keeps its own list.
    RegisterSkillFrameworkClasses();
    // The status effects, which units create by name.
    RegisterBuffClasses();
    RegisterBattleScreenClasses();
    // The one listener that shows the rules' facts.
    BattleEventManager::SetFactPresenter(&BattleFactPresenter::Show);
}

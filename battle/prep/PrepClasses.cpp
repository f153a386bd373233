/*
 * Enters the battle preparation components in the global component registry, each under a string
 * equal to its class name, which ties the name to the type.
 */
#include "battle/prep/AreaBattleReadyCtr.h"
#include "battle/prep/DungeonEventManager.h"
#include "battle/prep/DungeonLists.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/DungeonTutorials.h"
#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/prep/GVEUnitSlotCtr.h"
#include "battle/prep/GuildReadyToBattleCtr.h"
#include "battle/prep/PF_EnemyInfo_PopupCtr.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/prep/ReadyToBattleEnemyListCtr.h"
#include "battle/prep/ReadyToBattleUnitSlotCtr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/prep/enemy_entry.h"
#include "engine/core/ClassRegistry.h"

// The type and the string on each line are independent, so the compiler does not notice when they
// differ; renaming a class means changing both. A new component of this folder that has to be
// found by name needs its own line here and its header above.
void RegisterPrepClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<AreaBattleReadyCtr>("AreaBattleReadyCtr");
    r.Register<DungeonEventManager>("DungeonEventManager");
    r.Register<DungeonListPanelCtr>("DungeonListPanelCtr");
    r.Register<DungeonPopupCtr>("DungeonPopupCtr");
    r.Register<DungeonSceneManager>("DungeonSceneManager");
    r.Register<DungeonTutorial>("DungeonTutorial");
    r.Register<DungeonTutorialCtr_Phase1>("DungeonTutorialCtr_Phase1");
    r.Register<Dungeon_NewTutorial>("Dungeon_NewTutorial");
    r.Register<Dungeon_Page_Ctr>("Dungeon_Page_Ctr");
    r.Register<GVEUnitSlotCtr>("GVEUnitSlotCtr");
    r.Register<GuildReadyToBattleCtr>("GuildReadyToBattleCtr");
    // The PF_, pf_ and unprefixed spellings belong to the class names, so a key must keep its
    // exact case and underscores.
    r.Register<PF_DungeonPopupItemCtr>("PF_DungeonPopupItemCtr");
    r.Register<PF_DungeonSetPopup_Ctr>("PF_DungeonSetPopup_Ctr");
    r.Register<PF_Dungeon_R_ItemCtr>("PF_Dungeon_R_ItemCtr");
    r.Register<PF_EnemyInfo_PopupCtr>("PF_EnemyInfo_PopupCtr");
    r.Register<RaidBattleStart>("RaidBattleStart");
    r.Register<ReadyToBattleCtr>("ReadyToBattleCtr");
    r.Register<ReadyToBattleEnemyListCtr>("ReadyToBattleEnemyListCtr");
    r.Register<ReadyToBattleUnitSlotCtr>("ReadyToBattleUnitSlotCtr");
    r.Register<RealDungeonSceneManager>("RealDungeonSceneManager");
    r.Register<pf_Dungeon_List_Ctr>("pf_Dungeon_List_Ctr");
}

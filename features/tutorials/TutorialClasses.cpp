/*
 * Ties the name of each tutorial component to its C++ class in the global component registry, in
 * one function that has to run before a tutorial is looked up there by name.
 */
#include "features/tutorials/TutorialClasses.h"

#include "engine/core/ClassRegistry.h"
#include "features/tutorials/FeatureTutorials.h"
#include "features/tutorials/GachaTutorialCtr.h"
#include "features/tutorials/TypeTutorialCtr.h"
#include "features/tutorials/UnitPageTutorials.h"
#include "world/story/StoryTutorials.h"

void RegisterTutorialClasses() {
    auto& r = engine::ComponentRegistry::Global();
    // The string is a key of its own: renaming a class does not change it, and a new tutorial
    // class needs its own line here.
    r.Register<GachaTutorialCtr>("GachaTutorialCtr");
    r.Register<TypeTutorialCtr>("TypeTutorialCtr");
    r.Register<BattlePathTutorial>("BattlePathTutorial");
    r.Register<BattlePath2Tutorial>("BattlePath2Tutorial");
    r.Register<BattlePath3Tutorial>("BattlePath3Tutorial");
    r.Register<CharacterEnhanceTutorialCtr>("CharacterEnhanceTutorialCtr");
    r.Register<EquipmentWearTutorial>("EquipmentWearTutorial");
    r.Register<EquipmentEnhanceTutorial>("EquipmentEnhanceTutorial");
    r.Register<LimitBreakTutorial>("LimitBreakTutorial");
    r.Register<LinkTutorial>("LinkTutorial");
    r.Register<SupplyTutorial>("SupplyTutorial");
    r.Register<ProduceTutorial>("ProduceTutorial");
    r.Register<IncubateTutorial>("IncubateTutorial");
}

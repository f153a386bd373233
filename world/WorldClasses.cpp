/*
 * Fills the engine's global component registry with the components of the world map and the daily
 * contents. Each entry ties a C++ type to the string that scene and template data use for it, so
 * the data can name a component without this code knowing who asks for it. The single function
 * holds no state of its own; its effect is on the shared registry.
 */
#include "world/WorldClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/explore/DungeonSitePage.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/explore/PF_GetInventoryItemRewards_Ctr.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/AreaRewardInfoPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StageItemCtr.h"
#include "world/map/StarRewardPanelCtr.h"
#include "world/map/StationCtr.h"
#include "world/map/StationPanelCtr.h"

// Has to run before a scene or template that names one of these components is loaded, since the
// names are known to the registry only after this call.
void RegisterWorldClasses() {
    auto& r = engine::ComponentRegistry::Global();
    // The template argument and the string are independent, so the compiler does not catch a
    // misspelt name. When a class is renamed, the string has to keep matching what the data files
    // carry. A new component needs its header above and its own line here.
    r.Register<MainStorySceneManager>("MainStorySceneManager");
    r.Register<MainStoryEventManager>("MainStoryEventManager");
    r.Register<ExploreEventManager>("ExploreEventManager");
    r.Register<MissionDataManager>("MissionDataManager");
    r.Register<ExploreDataManager>("ExploreDataManager");
    r.Register<ContinentCtr>("ContinentCtr");
    r.Register<ContinentPanelCtr>("ContinentPanelCtr");
    r.Register<MapSizeCtr>("MapSizeCtr");
    r.Register<StationPanelOpenAnimationCtr>("StationPanelOpenAnimationCtr");
    r.Register<StationCtr>("StationCtr");
    r.Register<StationCtr_Tuto>("StationCtr_Tuto");
    r.Register<StationPanelCtr>("StationPanelCtr");
    r.Register<AreaListPanelCtr>("AreaListPanelCtr");
    r.Register<AreaListItemCtr>("AreaListItemCtr");
    r.Register<StarRewardPanelCtr>("StarRewardPanelCtr");
    r.Register<StarRewardItemCtr>("StarRewardItemCtr");
    r.Register<AreaRewardInfoPanelCtr>("AreaRewardInfoPanelCtr");
    r.Register<AreaRewardInfoItem>("AreaRewardInfoItem");
    r.Register<ExploreScene_Manager>("ExploreScene_Manager");
    r.Register<Explore_Page_Ctr>("Explore_Page_Ctr");
    r.Register<SimulatorRoom_Page_Ctr>("SimulatorRoom_Page_Ctr");
    r.Register<LostLibrary_Page_Ctr>("LostLibrary_Page_Ctr");
    r.Register<pf_DailyList_Ctr>("pf_DailyList_Ctr");
    r.Register<PF_GetInventoryItemRewards_Ctr>("PF_GetInventoryItemRewards_Ctr");
    r.Register<DeepForest_Page_Ctr>("DeepForest_Page_Ctr");
    r.Register<WaterSource_Page_Ctr>("WaterSource_Page_Ctr");
    r.Register<Plateau_Page_Ctr>("Plateau_Page_Ctr");
    r.Register<Sun_Site_Page_Ctr>("Sun_Site_Page_Ctr");
    r.Register<Moon_Site_Page_Ctr>("Moon_Site_Page_Ctr");
    r.Register<StageItemCtr>("StageItemCtr");
    r.Register<LabListCtr>("LabListCtr");
    r.Register<RuinsListCtr>("RuinsListCtr");
}

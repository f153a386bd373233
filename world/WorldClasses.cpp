#include "world/WorldClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/explore/ExploreDataManager.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StarRewardPanelCtr.h"
#include "world/map/StationCtr.h"
#include "world/map/StationPanelCtr.h"

void RegisterWorldClasses() {
    auto& r = engine::ComponentRegistry::Global();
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
}

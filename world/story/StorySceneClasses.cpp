/*
 * Adds the components of the story book, side story and related widgets to the same global
 * registry that RegisterStoryClasses fills, each under its class name.
 */
#include "world/story/StorySceneClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/story/BuySearchCountPopCtr.h"
#include "world/story/PF_JunkmarketItemCtr.h"
#include "world/story/SideStoryCtr.h"
#include "world/story/SideStoryEpisodeWidgets.h"
#include "world/story/SideStoryExchangeCtr.h"
#include "world/story/SideStorySceneManager.h"
#include "world/story/StarRewardWidgets.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/pf_Main_Story_Reward_Button_Ctr.h"

// Each string must match the name used by the scene files exactly, since nothing ties it to the
// type beside it. A new component for these scenes needs its own line here.
void RegisterStorySceneClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<BuySearchCountPopCtr>("BuySearchCountPopCtr");
    r.Register<StoryBookScene_Manager>("StoryBookScene_Manager");
    // The scene controller's Awake also adds this component itself when the page object does not
    // carry it.
    r.Register<StoryBookMain_Page_Ctr>("StoryBookMain_Page_Ctr");
    r.Register<SideStorySceneManager>("SideStorySceneManager");
    r.Register<StarRewardBoxCtr>("StarRewardBoxCtr");
    r.Register<pf_Main_Story_Reward_Button_Ctr>("pf_Main_Story_Reward_Button_Ctr");
    r.Register<StarRewardInfoPanelCtr>("StarRewardInfoPanelCtr");
    // The side story's page, its widgets and its exchange shop.
    r.Register<SideStoryCtr>("SideStoryCtr");
    r.Register<EpisodeCtr>("EpisodeCtr");
    r.Register<SideStoryAreaListCtr>("SideStoryAreaListCtr");
    r.Register<SideStoryAreaItemCtr>("SideStoryAreaItemCtr");
    r.Register<SideStoryExchangeCtr>("SideStoryExchangeCtr");
    r.Register<PF_JunkmarketItemCtr>("PF_JunkmarketItemCtr");
}

#include "world/story/StorySceneClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/story/BuySearchCountPopCtr.h"
#include "world/story/SideStorySceneManager.h"
#include "world/story/pf_Main_Story_Reward_Button_Ctr.h"
#include "world/story/StarRewardWidgets.h"
#include "world/story/StoryBookScene_Manager.h"

void RegisterStorySceneClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<BuySearchCountPopCtr>("BuySearchCountPopCtr");
    r.Register<StoryBookScene_Manager>("StoryBookScene_Manager");
    r.Register<StoryBookMain_Page_Ctr>("StoryBookMain_Page_Ctr");
    r.Register<SideStorySceneManager>("SideStorySceneManager");
    r.Register<StarRewardBoxCtr>("StarRewardBoxCtr");
    r.Register<pf_Main_Story_Reward_Button_Ctr>("pf_Main_Story_Reward_Button_Ctr");
    r.Register<StarRewardInfoPanelCtr>("StarRewardInfoPanelCtr");
}

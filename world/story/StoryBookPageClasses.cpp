/*
 * Enters the story book's page and reward-button components in the global ComponentRegistry, each
 * under a string equal to its class name. The registration has to run before anything asks the
 * registry for one of these names.
 */
#include "world/story/StoryBookPageClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/story/Main_Story_Page_Ctr.h"
#include "world/story/StoryBook_MainStory_Page_Ctr.h"
#include "world/story/SubStoryChapterPages.h"
#include "world/story/Sub_Story_Index_Page_Ctr.h"
#include "world/story/Sub_Story_Page_Ctr.h"
#include "world/story/pf_Sub_Story_Reward_Button_Ctr.h"

// A new chapter page needs its own line here as well as its class: SChapter01 to SChapter08 are
// listed one by one, with no loop or pattern that would pick up a ninth.
void RegisterStoryBookPageClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<StoryBook_MainStory_Page_Ctr>("StoryBook_MainStory_Page_Ctr");
    r.Register<Main_Story_Index_Page_Ctr>("Main_Story_Index_Page_Ctr");
    r.Register<Main_Story_Page_Ctr>("Main_Story_Page_Ctr");
    r.Register<pf_Sub_Story_Reward_Button_Ctr>("pf_Sub_Story_Reward_Button_Ctr");
    r.Register<SChapter01_Page_Ctr>("SChapter01_Page_Ctr");
    r.Register<SChapter02_Page_Ctr>("SChapter02_Page_Ctr");
    r.Register<SChapter03_Page_Ctr>("SChapter03_Page_Ctr");
    r.Register<SChapter04_Page_Ctr>("SChapter04_Page_Ctr");
    r.Register<SChapter05_Page_Ctr>("SChapter05_Page_Ctr");
    r.Register<SChapter06_Page_Ctr>("SChapter06_Page_Ctr");
    r.Register<SChapter07_Page_Ctr>("SChapter07_Page_Ctr");
    r.Register<SChapter08_Page_Ctr>("SChapter08_Page_Ctr");
    r.Register<Sub_Story_Index_Page_Ctr>("Sub_Story_Index_Page_Ctr");
    r.Register<Sub_Story_Page_Ctr>("Sub_Story_Page_Ctr");
}

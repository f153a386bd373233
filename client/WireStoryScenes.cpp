// The story scenes in the running game: their components by class name, and where the ready screen
// of the story book's sub stories hands back when it closes.
#include "battle/prep/PrepServices.h"
#include "client/GameWiring.h"
#include "world/story/StoryBookPageClasses.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StorySceneClasses.h"
#include "world/story/Sub_Story_Page_Ctr.h"

namespace client {

void RegisterStoryScenes() {
    RegisterStorySceneClasses();
    RegisterStoryBookPageClasses();
    PrepServices::Ins().storyBookReadyOff = [] {
        StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
        if (book && book->sub_Story_Page_Ctr)
            book->sub_Story_Page_Ctr->Close_ReadyToBattle(nullptr);
    };
}

}  // namespace client

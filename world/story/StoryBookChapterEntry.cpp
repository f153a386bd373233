// The story book's ways into its chapter pages: the main-story page's and the sub-story page's
// controllers, and the first page's sub-story button.
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"
#include "world/story/Main_Story_Page_Ctr.h"
#include "world/story/StoryBookPageParts.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryPageParts.h"
#include "world/story/Sub_Story_Page_Ctr.h"

using engine::GameObject;

// The sub-story button is wired only if storyBookMain_Page_Ctr is already set, so the first page
// must be found before this runs; otherwise the button gets no click handler here.
void StoryBookScene_Manager::FindChapterPages() {
    main_Story_Page_Ctr = engine::kit::EnsureWidget<Main_Story_Page_Ctr>(main_Story_Page, "");
    main_Story_Index_Page_Ctr =
        engine::kit::EnsureWidget<Main_Story_Index_Page_Ctr>(main_Story_Page, "Main_Story_Index_Page");
    sub_Story_Page_Ctr = engine::kit::EnsureWidget<Sub_Story_Page_Ctr>(anchorCenter, "Sub_Story_Page");
    if (StoryBookMain_Page_Ctr* first = storyBookMain_Page_Ctr) {
        first->subStoryButton = engine::kit::Child(first->gameObject(), "Sub_Story_Button");
        engine::kit::OnButtonClick(first->subStoryButton,
                                   [first](GameObject* g) { first->Click_Sub_Story_Button(g); });
    }
}

void StoryBookMain_Page_Ctr::Click_Sub_Story_Button(GameObject* /*clicked*/) {
    // Both the scene and the sub-story page are checked before anything changes. If either is
    // missing the click does nothing, and the first page stays visible with its old pState instead
    // of being hidden with no page to replace it.
    StoryBookScene_Manager* scene = StoryBookScene_Manager::Ins();
    if (!scene || !scene->sub_Story_Page_Ctr)
        return;
    pState = StoryBookPageState::Sub_Story;
    SoundManager::PlayEffect(922001);
    gameObject()->SetActive(false);
    scene->sub_Story_Page_Ctr->Open_Sub_Story_Page();
}

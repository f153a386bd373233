/*
 * Builds one chapter's list of replay buttons. Init_Page picks the continent's episodes from the
 * master data, sorts them and makes a button for each in the table; DestroyPrefabs removes them.
 * Init_Page adds to the buttons already held, so DestroyPrefabs must run before a page is filled
 * again.
 */
#include "world/story/StoryBook_MainStory_Page_Ctr.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "data/InitGameManager.h"
#include "world/story/StoryBookPageParts.h"
#include "world/story/StoryPageParts.h"
#include "world/story/pf_Main_Story_Reward_Button_Ctr.h"

using engine::GameObject;

namespace {
// Made off to the right; the grid puts each button in its row.
constexpr float kMadeAtX = 2000.0f;
}  // namespace

void StoryBook_MainStory_Page_Ctr::Awake() {
    scrollView = engine::kit::Child(gameObject(), "ScrollView");
    table = engine::kit::Child(gameObject(), "ScrollView/Table");
}

void StoryBook_MainStory_Page_Ctr::Init_Page(int continentId) {
    // Init_Page may be called before the engine has run Awake, so the objects are looked up here
    // if they are still missing.
    if (!table)
        Awake();
    const InitGameManager* holder = InitGameManager::Ins();
    GameObject* rows = table.get();
    if (!holder || !rows)
        return;
    std::vector<r_main_story> episodes;
    for (const r_main_story& row : holder->data_r_main_story)
        if (row.continent_id == continentId && row.area_id != 0)
            episodes.push_back(row);
    // Sorts copies, leaving the master table's order alone; rows with equal ids keep their table
    // order.
    std::stable_sort(episodes.begin(), episodes.end(),
                     [](const r_main_story& a, const r_main_story& b) { return a.story_id < b.story_id; });
    const engine::Template* shape = story_parts::StoryTemplate(&PrefabManager::PF_Main_Story_Reward_Button);
    for (const r_main_story& row : episodes) {
        GameObject* button =
            shape ? story_pages::MakeRowButton(*shape, rows, scrollView.get(), kMadeAtX) : nullptr;
        // Without a template this ends the loop at the first row, and the table is laid out with
        // no new buttons.
        if (!button)
            break;
        engine::kit::EnsureWidget<pf_Main_Story_Reward_Button_Ctr>(button, "")
            ->Init_PF_Main_Story_Reward_Button(row);
        buttons.emplace_back(button);
    }
    story_parts::Relayout(scrollView.get(), rows, true);
}

void StoryBook_MainStory_Page_Ctr::DestroyPrefabs() {
    story_parts::DestroyAll(buttons);
}

// One chapter page of the story book's main story: the chapter's episodes as replay buttons in a
// scrolling table. The chapter index fills the shown page and empties the others.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class StoryBook_MainStory_Page_Ctr : public engine::Component {
  public:
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::GameObject> table;
    std::vector<engine::Ref<engine::GameObject>> buttons;

    void Awake() override;
    // The episodes of the continent (story_id order, rows without an area left out), one button each.
    void Init_Page(int continentId);
    void DestroyPrefabs();
    int GetStoryCount() const { return static_cast<int>(buttons.size()); }
};

// The story book's character-story list: the player's units that have character stories, in rarity
// tabs N, R and SR, sortable, with a check mark on each tab that holds an episode ready to play.
// Each row opens the unit's info page.
#pragma once

#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/player/CharacterStoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "units/p_unit.h"
#include "world/story/CharacterStoryRules.h"

class PF_Sort_Popup_Ctr;

class CharacterStoryPageCtr : public ScreenCtr<CharacterStoryPageCtr> {
  public:
    story::CharacterStoryTab currentTab = story::CharacterStoryTab::N;
    std::vector<p_unit> unitList;
    std::vector<p_character_story> storyList;
    std::vector<engine::Ref<engine::GameObject>> rowObjects;
    engine::Ref<PF_Sort_Popup_Ctr> sortPopupCtr;
    engine::Color selectedTabColor{0.28f, 0.2f, 0.48f, 1};
    engine::Color normalTabColor{0.56f, 0.55f, 0.68f, 1};

    void Init_UnitList();
    void InitCharacterStoryList();
    void CheckCharacterStory();
    void Sort_UnitList(int top, int bottom);
    void Click_Back_Button(engine::GameObject* clicked = nullptr);
    void Click_Tab(story::CharacterStoryTab tab);
    void Click_Sort_Button(engine::GameObject* clicked);
    void OnSortChosen(int top, int bottom);

  private:
    void BindParts() override;
    void ClearUnitButtons();
    void RefreshTabButtons();
    engine::GameObject* Tab(story::CharacterStoryTab tab) const;
};

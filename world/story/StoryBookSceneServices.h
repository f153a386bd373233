// What the character-story pages ask of the story book scene and of the ready-to-battle screen,
// which are built elsewhere. The scene fills these when it starts; an empty hook does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/master/WorldRecords.h"
#include "data/player/CharacterStoryRecords.h"
#include "engine/core/GameObject.h"

struct StoryBookSceneServices {
    // StoryBookScene_Manager: the centre anchor, the title, the top bar's currencies and back action.
    std::function<engine::GameObject*()> anchorCenter;
    std::function<void(const std::string& title)> setStationName;
    std::function<void()> backButtonRegisterAndTitle;
    std::function<void()> updateLonGold;
    std::function<void(std::function<void()> action)> setTopBarBackAction;
    std::function<void(const std::vector<int>& unitUids)> setStoryDeck;  // storyDeck_uid_List
    // The scene's reward popup for an episode, with its close action.
    std::function<void(const p_character_story& episode, std::function<void()> onClose)> initRewardPopup;
    // StoryBookMain_Page_Ctr: the main page comes back; its character-story mark is hidden.
    std::function<void(float delay)> returnMainPage;
    std::function<void()> hideCharacterStoryMark;
    // The ready-to-battle screen on `ready` for an area and the story's unit (InitReadyToBattleCtr).
    std::function<void(engine::GameObject* ready, const r_area& area, int unitUid)> initReadyToBattle;

    static StoryBookSceneServices& Ins() {
        static StoryBookSceneServices services;
        return services;
    }
};

// The notice that a character story has opened: the heroine's small card, her name, the tag line
// and the story's title, filled from one p_character_story row. It only reads the row.
#pragma once

#include "data/player/CharacterStoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class PF_Open_StoryBook_Alram_Ctr : public engine::Component {
  public:
    engine::Ref<engine::UISprite> unitSprite;
    engine::Ref<engine::UILabel> characterStoryLabel;
    engine::Ref<engine::UILabel> characterNameLabel;
    engine::Ref<engine::UILabel> storyNameLabel;

    void Awake() override;
    void InitData(const p_character_story& row);
};

/*
 * Binds four child widgets in Awake and lets InitData fill them from one story row, skipping a
 * widget that was not found; Awake must therefore have run before InitData is called.
 */
#include "app/popup/PF_Open_StoryBook_Alram_Ctr.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

void PF_Open_StoryBook_Alram_Ctr::Awake() {
    unitSprite = engine::kit::Widget<engine::UISprite>(gameObject(), "Unit_Spr");
    characterStoryLabel = engine::kit::Widget<engine::UILabel>(gameObject(), "CharacterStory");
    characterNameLabel = engine::kit::Widget<engine::UILabel>(gameObject(), "CharacterName");
    storyNameLabel = engine::kit::Widget<engine::UILabel>(gameObject(), "StoryName");
}

void PF_Open_StoryBook_Alram_Ctr::InitData(const p_character_story& row) {
    if (engine::UISprite* sprite = unitSprite.get()) {
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadSpriteCard_S(6, "Card_S", std::to_string(row.unit_id), sprite);
        sprite->MakePixelPerfect();
        // The scale is an absolute value, so a second InitData leaves 0.85 and does not shrink the
        // card to 0.7225; a sprite 200 wide shows at 170.
        sprite->transform()->SetLocalScale(engine::Vector3(0.85f, 0.85f, 0.85f));
    }
    if (engine::UILabel* name = characterNameLabel.get()) {
        // A story whose unit has no master row shows no name.
        const r_unit* unit = MasterUnit(row.unit_id);
        name->SetText(unit ? TextTranslator::GetText(unit->name_tk) : std::string());
    }
    // The tag text comes from one fixed key, so it is the same for every story; only the brackets
    // are added here.
    if (engine::UILabel* tag = characterStoryLabel.get())
        tag->SetText("[" + TextTranslator::GetText("r_area_area_name_32220903") + "]");
    if (engine::UILabel* title = storyNameLabel.get())
        title->SetText(TextTranslator::GetText(row.unit_story_name_tk));
}

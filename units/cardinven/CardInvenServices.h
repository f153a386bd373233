// What the card inventory scene and the unit picker ask of screens in later modules: the press
// effects of the battle's effect manager, the top bar, the unit detail page and the arena, story
// book and supply screens that carry a picker. Each owner fills its hooks when it starts; an empty
// hook does nothing and a question hook that is empty answers "nothing known".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/master/ItemRecords.h"
#include "data/master/UnitRecords.h"
#include "data/player/CharacterStoryRecords.h"
#include "engine/core/GameObject.h"
#include "units/DeckRecords.h"
#include "units/p_unit.h"

struct CardInvenServices {
    std::function<void(engine::GameObject* button)> clickButton;   // EffectManager::ClickButton
    std::function<void(engine::GameObject* grid)> gridItemEffect;  // EffectManager::GridItemEffect
    std::function<void()> updateTopInfo;                           // Topinfo_Moonkindle_Ctr::Update_Topinfo
    // The unit detail page on an owned unit (with the list it pages through) or on a master unit.
    std::function<void(engine::GameObject* page, const p_unit& unit, const std::vector<p_unit*>& list)>
        unitInfoInit;
    std::function<void(engine::GameObject* page, const r_unit& unit)> unitInfoInitMaster;
    // The tab a tutorial opens on the detail page ("UnitEnhanceShow", "UnitEquipShow", ...).
    std::function<void(engine::GameObject* page, const char* tab)> unitInfoTab;

    // The area of the open ready screen (BattleDataManager::readyArea), none when no area is readied.
    std::function<std::optional<int>()> readyAreaId;

    // --- screens that carry the picker ---
    std::function<std::vector<int>()> storyDeckUids;  // StoryBookScene_Manager::storyDeck_uid_List
    std::function<void(engine::GameObject* page)>
        closeStoryBookList;  // StoryBookEventManager CLOSE_UNIT_LIST
    // The arena's deck panel of its current state (ArenaSceneManager::GetDeckPanel); none outside.
    std::function<class ArenaDeckPanel*()> arenaDeckPanel;
    // ArenaSceneManager::SaveArenaDeck; the action runs once the save has been answered.
    std::function<void(std::function<void()> done)> arenaSaveDeck;
    // ArenaEventManager DECK_SELECT_OPEN from a deck panel.
    std::function<void(engine::GameObject* panel)> arenaDeckSelectOpen;
    // ArenaEventManager DECK_NAME_CHANGE_CLOSE from the arena's rename popup.
    std::function<void(engine::GameObject* popup)> arenaDeckNameClosed;
    // --- the shop's unit page ---
    // Check_Buy_Panel_Ctr::Init_Check_Buy_Panel of the shop scene.
    std::function<void(const std::string& question, const r_shop& product, const r_unit& unit)>
        shopBuyQuestion;
    // Skill_Details_Info_Ctr::SetSkill (level 1) and PF_Skill_Info_Ctr::Init_PF_Skill_Info (level 1).
    std::function<void(engine::GameObject* popup, int skillId, const r_unit& unit)> skillDetails;
    std::function<void(engine::GameObject* tip, engine::GameObject* icon)> skillTip;
    // CameraControlManager::Camera_Shake on that camera (the unit result screen's limit break).
    std::function<void(engine::GameObject* camera, float strength, float duration)> cameraShake;
    // --- the cavalier pledge window ---
    // StoryBookDataManager::data_p_Character_Story_List; the story book on the unit's character stories.
    std::function<const std::vector<p_character_story>&()> characterStories;
    std::function<void(const p_unit& unit)> openCharacterStories;
    // The equipment slot expansion popup (InventoryAddCtr::init); `bought` runs after each purchase.
    std::function<void(engine::GameObject* popup, std::function<void()> bought)> equipSlotExpansion;
    // --- the equipment bag's unit choice (EquipEventManager) ---
    std::function<void(engine::GameObject* cell, const p_unit& unit)>
        equipBagUnitChosen;                   // ITEM_BAG_EQUIP_CHANGE
    std::function<void()> equipBagUnitClose;  // ITEM_BAG_EQUIP_UNIT_CLOSE

    // --- the supply expedition window that serves the picker (pf_Detail_Window_Ctr) ---
    std::function<std::vector<int>()> supplyChosenUids;  // GetSupply_Unit_List
    std::function<void(const p_unit& unit, engine::GameObject* tapped)>
        supplyInspect;                                     // InspectionSetSupply_Unit_List
    std::function<void(const p_unit& unit)> supplyToggle;  // SetSupply_Unit_List
    std::function<void()> supplyStart;  // Update_Unit_Slot, OnOff_Start_Button, its back handler off

    // The running supply expeditions' unit uids (unit1_uid .. unit5_uid of each).
    std::function<std::vector<int>()> supplyingUnitUids;

    static CardInvenServices& Ins() {
        static CardInvenServices services;
        return services;
    }
};

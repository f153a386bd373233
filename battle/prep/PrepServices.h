// What the ready screens and the dungeon scenes ask of screens and managers that live in later
// modules (exploration, story, guild, unit picker, top bar, events, tutorials). Each owner fills its
// hooks when it starts; an empty hook does nothing, and a question hook that is empty answers
// "nothing known". The dialogue, mission, daily-quest and inventory questions the battle already
// asks are those of BattleSceneServices.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/master/ItemRecords.h"
#include "data/master/MissionRecords.h"
#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"
#include "units/p_unit.h"

struct PrepServices {
    using Done = std::function<void()>;
    using BattleStart = std::function<void(const r_area& area, const p_deck& deck)>;

    // --- top bar (Topinfo_Moonkindle_Ctr) ---
    std::function<void(bool raised)> topBarDepth;
    std::function<void(std::function<void()> action)> topBarBackAction;  // SetBackButtonAction
    std::function<void(bool shown)> topBarBackButton;                    // On_/Off_BackButton
    std::function<bool()> topBarBackButtonShown;
    std::function<void()> topBarProfileButton;  // On_Profile_Button
    std::function<void()> topBarUpdate;         // Update_Topinfo

    // --- where the ready screen hands a battle over (the scenes' buses) ---
    std::function<bool()> explorePageOpen;  // the exploration page's manager exists
    BattleStart exploreBattleStart;         // ExploreEventManager BATTLE_START
    BattleStart mainStoryBattleStart;       // MainStoryEventManager BATTLE_START
    BattleStart storyBookBattleStart;       // StoryBookEventManager BATTLE_START
    BattleStart guildBattleStart;           // GuildEventManager GUILDBOSS_BATTLESTART
    BattleStart sideStoryBattleStartCheck;  // SideStorySceneManager::BattleStartCheck

    // --- where a closed ready screen hands back ---
    Done characterStoryBattleReadyOff;  // pf_characterStoryInfoPageCtr::BattleReadyOff
    Done exploreBattleReadyOff;         // ExploreScene_Manager::BattleReadyOff
    Done storyBookReadyOff;             // Sub_Story_Page_Ctr::Close_ReadyToBattle
    // The story scene's area list again: true for a search stage (SEARCH_MODE), else AREA_LIST and
    // BackOpenArea.
    std::function<void(bool search)> mainStoryBackToAreas;

    // --- the ready screen's own helpers from other modules ---
    // The unit picker for a slot (UnitListPage_Ctr::ChangeCardListState); state 0 card switch,
    // 1 story book, 2 guild boss deck.
    std::function<void(engine::GameObject* picker, int state, int slot)> openUnitPicker;
    std::function<bool()> exploreInLostLibrary;        // the exploration page shows the lost library
    std::function<void(int unitUid)> storyDeckRemove;  // StoryBookScene_Manager::storyDeck_uid_List
    std::function<void(int unitUid)> storyDeckAdd;
    Done openInventoryFromLobby;  // SceneManager::DeepMove(2)
    // Draws a reward item widget (RewardItemCtr, without its effect).
    std::function<void(engine::GameObject* item, const RewardItemInfo& reward)> drawRewardItem;

    // --- day-of-week dungeons (exploration and events) ---
    // ExploreDataManager::Check_p_daily_quest: asks whether the dungeon may be entered today and
    // shows the refusal itself; the answer is Get_Check_Daily.
    std::function<engine::Routine(int dungeonId)> checkDailyQuest;
    std::function<bool()> checkDaily;
    std::function<std::vector<p_daily_complete>()> dailyCompleteList;
    // The opening operation of a continent's area page (DeepForest, WaterSource, Plateau).
    std::function<void(engine::GameObject* page, int continent, const r_quest& quest)> openAreaPage;
    // The dungeon event's icon: whether it runs, its end, and the event page of event 862001.
    std::function<std::optional<engine::DateTime>()> dungeonEventEnd;
    std::function<std::string()> dungeonEventIcon;
    std::function<bool()> openDungeonEventPage;
    std::function<void(engine::DateTime end, engine::GameObject* label)> setEventRemainTime;

    // The skill details popup (Skill_Details_Info_Ctr::SetSkill) of an enemy's skill.
    std::function<void(engine::GameObject* popup, int skillId, const r_unit& enemy)> openSkillDetails;

    // --- station dungeons (inventory widgets) ---
    // The enchantment item of a station (MainInventoryItemCtr::InitItemForRealDungeon).
    std::function<void(engine::GameObject* widget, const r_main_inventory_item& item)> drawEnchantItem;
    // The material tooltip (PF_MaterialInfo_ToolTip_Ctr::OnToolTip / HideToolTip).
    std::function<void(const r_main_inventory_item& item, engine::GameObject* at)> showItemTooltip;
    Done hideItemTooltip;

    // --- guild ---
    std::function<std::vector<int>()> guildBossAttackUnitUids;  // data_p_guild_boss_attack_unit_List

    // --- the lobby's dungeon popup, for the way back from the station dungeons ---
    Done openLobbyDungeonPopup;

    static PrepServices& Ins() {
        static PrepServices services;
        return services;
    }
};

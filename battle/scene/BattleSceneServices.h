// What the battle scene's end flows and controls ask of screens and managers that live in later
// modules (dialogue and story, missions, chat, guild, inventory, exploration, dungeons, the result
// screens). Each owner fills its hooks when it starts; an empty hook does nothing (a question hook
// that is empty answers "nothing known"), so a battle runs on its own in tests and tools.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/master/MissionRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Routine.h"

class BattleUnitCtr;
struct npc_reward;

struct BattleSceneServices {
    using Done = std::function<void()>;

    // --- story and dialogue ---
    // Plays a dialogue scene and calls `onEnd` when it is over (DialogueManager::Dialogue_On).
    std::function<void(int dialogueId, Done onEnd)> dialogueOn;
    std::function<void()> dialogueEnd;                 // DialogueManager::DialogueEnd
    std::function<bool(int dialogueId)> dialogueSeen;  // in DialogueManager::p_dialougue_List
    std::function<void()> clearStoryBookBattle;        // StoryBookDataManager battle records := null

    // --- missions ---
    std::function<std::vector<p_area>()> playerAreaList;  // MissionDataManager::GetPlayerAreaInfo_List
    std::function<void(int)> setMissionEndState;          // MissionDataManager::endState
    // MissionDataManager::LastPlayedMainStoryAreaInfo (none clears it).
    std::function<void(std::optional<r_area>)> setLastPlayedMainStoryArea;

    // --- result screens ---
    std::function<void(const r_area& area, int stars)> initBattleResult;  // BattleResultCtr::InitBattleResult
    // The arena's result call and panel (1 win, 0 loss).
    std::function<void(int result)> openArenaBattleResult;

    // --- reward boxes ---
    // BattleReward::ItemBoxDrop: the reward box of the unit's slot pops up and opens with the reward,
    // then `onOpen` runs. Called once per enemy at its death, only when it carries a reward.
    std::function<void(BattleUnitCtr* unit, const npc_reward& reward, Done onOpen)> itemBoxDrop;

    // --- arena ---
    std::function<int()> arenaSeasonId;  // the arena state's season_id (the versus screen's title)

    // --- chat ---
    std::function<void(const std::string& text, int channel)>
        chatSystemMessage;              // ChatManager::SystemMessage
    std::function<void()> chatOutGame;  // P_Chat::OutGame

    // --- guild boss ---
    std::function<int()> guildBossId;      // GuildDataManager::p_guild_boss_now "guild_boss_id"
    std::function<int()> guildBossRound;   // "boss_round"
    std::function<int()> guildBossSeason;  // GuildDataManager::b_guild_boss "season"

    // --- repeat battle ---
    // The battle preparation call before the battle scene loads again
    // (BattleDataManager::PreviousWork_inBattle).
    std::function<engine::Routine()> previousWorkInBattle;
    // Whether the server accepted that entry (BattleDataManager::battleEntered); empty: accepted.
    std::function<bool()> battleEntered;
    std::function<bool(int extra)> checkNormalEquipSlot;       // InvenDataManager::CheckNormalEquipSlot
    std::function<std::optional<p_daily_quest>()> dailyQuest;  // ExploreDataManager::data_p_daily_quest

    // --- leaving ---
    // Opens the exploration page on the simulator room (352101) or the lost library (352102).
    std::function<void(int questId)> openExplorePage;
    std::function<void(int questId)> openDungeonPage;  // DungeonSceneManager::Turn_On_Dungeon_Page
    std::function<void()> enterRealDungeon;            // hands saveDungeonStationId to the dungeon scene

    static BattleSceneServices& Ins() {
        static BattleSceneServices services;
        return services;
    }
};
